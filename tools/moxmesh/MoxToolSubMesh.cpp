/*
 * Extracts listed triangles as compact arrays in three steps: mark the points they use, number the
 * marked ones upwards while copying their coordinates, then write the triangles with the new
 * numbers.
 */
#include "MoxToolSubMesh.h"

#include "MoxCldPolygon.h"
#include "MoxMathPoint.h"

MoxMeshArrays MoxToolSubMeshArrays(const MoxCldPolygon& iMesh, const MoxRawCollint& iTriangles,
                                   std::vector<int>* oOldVertices) {
  std::vector<int> renumber(static_cast<size_t>(iMesh.GetNbPoints(TRUE)) + 1, 0);
  for (int t : iTriangles) {
    int c[3];
    if (iMesh.GetTriangle(t, c))
      for (int v : c) renumber[v] = 1;
  }
  MoxMeshArrays arrays;
  if (oOldVertices) oOldVertices->clear();
  int next = 0;
  for (size_t v = 1; v < renumber.size(); ++v) {
    if (!renumber[v]) continue;
    // The mark becomes the new number, from 1: used points 2, 7 and 9 become 1, 2 and 3.
    renumber[v] = ++next;
    MoxMathPoint p;
    iMesh.GetPoint(static_cast<int>(v), p);
    arrays.xyz.insert(arrays.xyz.end(), {p.GetX(), p.GetY(), p.GetZ()});
    if (oOldVertices) oOldVertices->push_back(static_cast<int>(v));
  }
  for (int t : iTriangles) {
    int c[3];
    if (iMesh.GetTriangle(t, c)) arrays.corners.insert(arrays.corners.end(), {renumber[c[0]], renumber[c[1]], renumber[c[2]]});
  }
  return arrays;
}
