/*
 * Gives volumes a default BuildFromBox that declines, making the tree call Build.
 */
#include "MoxCldBoundingVolume.h"

MoxCldBoundingVolume::~MoxCldBoundingVolume() = default;

MoxBoolean MoxCldBoundingVolume::BuildFromBox(const MoxMathBox&) { return FALSE; }
