#pragma once
// Leaf of a MoxCldBoundingVolumeTree: its volume and the triangle numbers it
// covers, normally one, several when no split plane could tell them apart.
// Leaves have no children.

#include "MoxCldBoundingVolumeNode.h"
#include "MoxRawCollint.h"

class MoxCldBoundingVolumeLeaf : public MoxCldBoundingVolumeNode {
 public:
  // Takes ownership of iVolume; copies the list.
  MoxCldBoundingVolumeLeaf(MoxCldBoundingVolume* iVolume, const MoxRawCollint& iTriangles);
  // Same, taking the list over.
  MoxCldBoundingVolumeLeaf(MoxCldBoundingVolume* iVolume, MoxRawCollint&& iTriangles);

  MoxBoolean IsLeaf() const override;
  const MoxRawCollint& GetTriangles() const { return _triangles; }

 private:
  MoxRawCollint _triangles;
};
