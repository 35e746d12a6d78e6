#include "MoxToolSubMesh.h"

#include "MoxCldPolygon.h"
#include "MoxMathPoint.h"

namespace {
// Corners of t from the snapshot or the mesh; false when it has none.
bool Corners(const MoxCldPolygon& iMesh, const std::vector<int>* iCorners, int iTriangle, int oCorners[3]) {
  if (!iCorners) return iMesh.GetTriangle(iTriangle, oCorners) != FALSE;
  if (iTriangle < 1 || 3 * static_cast<size_t>(iTriangle) + 2 >= iCorners->size()) return false;
  for (int k = 0; k < 3; ++k) oCorners[k] = (*iCorners)[3 * static_cast<size_t>(iTriangle) + k];
  return oCorners[0] != 0;
}
}  // namespace

std::vector<int> MoxToolCornerSnapshot(const MoxCldPolygon& iMesh) {
  std::vector<int> corners(3 * (static_cast<size_t>(iMesh.GetNbTriangles(TRUE)) + 1), 0);
  for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t) iMesh.GetTriangle(t, &corners[3 * static_cast<size_t>(t)]);
  return corners;
}

MoxMeshArrays MoxToolSubMeshArrays(const MoxCldPolygon& iMesh, const MoxRawCollint& iTriangles,
                                   std::vector<int>* oOldVertices, const std::vector<int>* iCorners) {
  std::vector<int> renumber(static_cast<size_t>(iMesh.GetNbPoints(TRUE)) + 1, 0);
  int c[3];
  for (int t : iTriangles)
    if (Corners(iMesh, iCorners, t, c))
      for (int v : c) renumber[v] = 1;
  MoxMeshArrays arrays;
  if (oOldVertices) oOldVertices->clear();
  int next = 0;
  for (size_t v = 1; v < renumber.size(); ++v) {
    if (!renumber[v]) continue;
    renumber[v] = ++next;
    MoxMathPoint p;
    iMesh.GetPoint(static_cast<int>(v), p);
    arrays.xyz.insert(arrays.xyz.end(), {p.GetX(), p.GetY(), p.GetZ()});
    if (oOldVertices) oOldVertices->push_back(static_cast<int>(v));
  }
  for (int t : iTriangles)
    if (Corners(iMesh, iCorners, t, c))
      arrays.corners.insert(arrays.corners.end(), {renumber[c[0]], renumber[c[1]], renumber[c[2]]});
  return arrays;
}
