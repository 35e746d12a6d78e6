/*
 * Collects candidate triangle pairs by descending two volume trees together, dropping a node pair
 * as soon as its volumes do not overlap. The tree overload clears the result sets and hands both
 * roots to the node overload, which appends to whatever the sets already hold. The pending stack
 * is a member, so one intersector can serve only one walk at a time.
 */
#include "MoxCldBoundingVolumeTreeIntersector.h"

#include "MoxCldBoundingVolume.h"
#include "MoxCldBoundingVolumeLeaf.h"
#include "MoxCldBoundingVolumeTree.h"

MoxBoolean MoxCldBoundingVolumeTreeIntersector::Intersect(const MoxCldBoundingVolumeTree& iTree1,
                                                          const MoxCldBoundingVolumeTree& iTree2) {
  Clear();
  return Intersect(iTree1.GetRoot(), iTree2.GetRoot());
}

void MoxCldBoundingVolumeTreeIntersector::Clear() {
  _set1.RemoveAll();
  _set2.RemoveAll();
}

MoxBoolean MoxCldBoundingVolumeTreeIntersector::Intersect(const MoxCldBoundingVolumeNode* iNodeA,
                                                          const MoxCldBoundingVolumeNode* iNodeB) {
  // Depth first with an explicit stack: children are pushed in reverse so
  // pairs come out in the order of the recursive walk.
  MoxBoolean found = FALSE;
  _pending.clear();
  _pending.emplace_back(iNodeA, iNodeB);
  while (!_pending.empty()) {
    const MoxCldBoundingVolumeNode* a = _pending.back().first;
    const MoxCldBoundingVolumeNode* b = _pending.back().second;
    _pending.pop_back();
    // A tree without a root arrives here as a null node, so the walk ends with FALSE.
    if (!a || !b || !a->GetVolume() || !b->GetVolume()) continue;
    if (!a->GetVolume()->Intersects(b->GetVolume())) continue;
    const bool leafA = a->IsLeaf(), leafB = b->IsLeaf();
    if (leafA && leafB) {
      const MoxRawCollint& trianglesA = static_cast<const MoxCldBoundingVolumeLeaf*>(a)->GetTriangles();
      const MoxRawCollint& trianglesB = static_cast<const MoxCldBoundingVolumeLeaf*>(b)->GetTriangles();
      // Both sets grow together, which keeps entry k of one matched to entry k of the other:
      // leaves of 2 and 3 triangles add 6 entries to each.
      for (const int ta : trianglesA)
        for (const int tb : trianglesB) {
          _set1.Append(ta);
          _set2.Append(tb);
        }
      found = TRUE;
    } else if (leafA) {
      _pending.emplace_back(a, b->GetRight());
      _pending.emplace_back(a, b->GetLeft());
    } else if (leafB) {
      _pending.emplace_back(a->GetRight(), b);
      _pending.emplace_back(a->GetLeft(), b);
    } else {
      _pending.emplace_back(a->GetRight(), b->GetRight());
      _pending.emplace_back(a->GetRight(), b->GetLeft());
      _pending.emplace_back(a->GetLeft(), b->GetRight());
      _pending.emplace_back(a->GetLeft(), b->GetLeft());
    }
  }
  return found;
}
