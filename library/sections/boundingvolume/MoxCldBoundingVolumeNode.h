#pragma once
// Inner node of a MoxCldBoundingVolumeTree: a volume bounding every triangle
// below it and two children. The node owns its volume; the tree owns the
// nodes, so deleting a node leaves its children alone. Inner nodes of a
// built tree always have both children.

#include "MoxTypes.h"

class MoxCldBoundingVolume;

class MoxCldBoundingVolumeNode {
 public:
  // Takes ownership of iVolume (may be null).
  explicit MoxCldBoundingVolumeNode(MoxCldBoundingVolume* iVolume = nullptr) : _volume(iVolume) {}
  MoxCldBoundingVolumeNode(const MoxCldBoundingVolumeNode&) = delete;
  MoxCldBoundingVolumeNode& operator=(const MoxCldBoundingVolumeNode&) = delete;
  // Deletes the volume, not the children.
  virtual ~MoxCldBoundingVolumeNode();

  virtual MoxBoolean IsLeaf() const { return FALSE; }

  const MoxCldBoundingVolume* GetVolume() const { return _volume; }
  MoxCldBoundingVolumeNode* GetLeft() const { return _left; }
  MoxCldBoundingVolumeNode* GetRight() const { return _right; }
  void SetLeft(MoxCldBoundingVolumeNode* iLeft) { _left = iLeft; }
  void SetRight(MoxCldBoundingVolumeNode* iRight) { _right = iRight; }

 private:
  MoxCldBoundingVolume* _volume = nullptr;
  MoxCldBoundingVolumeNode* _left = nullptr;
  MoxCldBoundingVolumeNode* _right = nullptr;
};
