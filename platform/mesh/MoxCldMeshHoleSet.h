#pragma once
// The hole set of a mesh: one MoxCldMeshHole per closed free-edge loop, in
// the order of the mesh's scans (from the lowest-numbered triangle up).
// Each loop runs in the direction its edges have in their triangles, which
// is the direction of the library's hole curves and the reverse of the
// mesh's scans (MoxCldPolygon::GetScans), so that a fan re-made along a
// hole edge keeps the orientation of the triangle it replaces.
//
// Built once from the mesh as it is; the set does not follow later edits.
// Cost: O(T) when the mesh's scans are stale, then O(length of the loops).

#include <vector>

#include "MoxCldMeshHole.h"

class MoxCldPolygon;

class MoxCldMeshHoleSet {
 public:
  explicit MoxCldMeshHoleSet(const MoxCldPolygon& iMesh);

  int GetNbHoles() const { return static_cast<int>(_holes.size()); }
  // The k-th hole, 1 <= k <= GetNbHoles() (fatal otherwise).
  const MoxCldMeshHole& GetHole(int k) const;

 private:
  std::vector<MoxCldMeshHole> _holes;
};
