/*
 * Builds leaves by handing the volume to the node base, which deletes it, and keeping the triangle
 * list, copied or moved in.
 */
#include "MoxCldBoundingVolumeLeaf.h"

MoxCldBoundingVolumeLeaf::MoxCldBoundingVolumeLeaf(MoxCldBoundingVolume* iVolume, const MoxRawCollint& iTriangles)
    : MoxCldBoundingVolumeNode(iVolume), _triangles(iTriangles) {}

MoxCldBoundingVolumeLeaf::MoxCldBoundingVolumeLeaf(MoxCldBoundingVolume* iVolume, MoxRawCollint&& iTriangles)
    : MoxCldBoundingVolumeNode(iVolume), _triangles(static_cast<MoxRawCollint&&>(iTriangles)) {}

MoxBoolean MoxCldBoundingVolumeLeaf::IsLeaf() const { return TRUE; }
