#pragma once
// Walks two bounding-volume trees together and lists every pair of leaf
// triangles whose volumes overlap: entry k of set 1 (a triangle of the first
// tree's mesh) and entry k of set 2 (of the second tree's mesh) form pair k.
// Leaves holding several triangles give every combination, so the list may
// hold pairs whose own triangles' boxes do not overlap; each pair appears
// once. The sets describe the last Intersect only. Copies are deep.
//
// Cost: one volume test per pair of nodes whose parents overlap, plus the
// pairs listed; no allocation besides the growth of the two sets.

#include <vector>

#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldBoundingVolumeNode;
class MoxCldBoundingVolumeTree;

class MoxCldBoundingVolumeTreeIntersector {
 public:
  // Clears both sets, then walks from the two roots. TRUE when at least one
  // pair was listed; FALSE (no pair) when a tree has no root.
  MoxBoolean Intersect(const MoxCldBoundingVolumeTree& iTree1, const MoxCldBoundingVolumeTree& iTree2);
  const MoxRawCollint& GetTriangleSet1() const { return _set1; }
  const MoxRawCollint& GetTriangleSet2() const { return _set2; }
  void Clear();

  // The walk below two nodes, appending to the sets: FALSE when a node or
  // its volume is missing or the volumes do not overlap; two leaves list
  // every pair (A's triangles in order, then B's); otherwise A's leaf or
  // children against B's, left before right, A before B. TRUE when a pair
  // was listed below.
  MoxBoolean Intersect(const MoxCldBoundingVolumeNode* iNodeA, const MoxCldBoundingVolumeNode* iNodeB);

 private:
  MoxRawCollint _set1;
  MoxRawCollint _set2;
  // Pending node pairs of the walk, kept between calls to avoid reallocation.
  std::vector<std::pair<const MoxCldBoundingVolumeNode*, const MoxCldBoundingVolumeNode*>> _pending;
};
