#include "MoxCldBoundingVolumeLeaf.h"

MoxCldBoundingVolumeLeaf::MoxCldBoundingVolumeLeaf(MoxCldBoundingVolume* iVolume, const MoxRawCollint& iTriangles)
    : MoxCldBoundingVolumeNode(iVolume), _triangles(iTriangles) {}

MoxBoolean MoxCldBoundingVolumeLeaf::IsLeaf() const { return TRUE; }
