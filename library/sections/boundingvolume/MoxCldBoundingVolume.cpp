#include "MoxCldBoundingVolume.h"

MoxCldBoundingVolume::~MoxCldBoundingVolume() = default;
