#include "MoxCldBoundingVolume.h"

MoxCldBoundingVolume::~MoxCldBoundingVolume() = default;

MoxBoolean MoxCldBoundingVolume::BuildFromTriangleBoxes(const float*, int, int) { return FALSE; }
