/*
 * Copies one hole loop into arrays that Fill rewrites on each call, so one object can serve loop
 * after loop; Fill ends with ResetImages, which is repeated before each new pairing.
 */
#include "MoxCldMeshMeshStitchInfo.h"

#include "MoxCldMeshHole.h"
#include "MoxCldPolygon.h"

namespace {
// Whether edge a -> b appears in that order in its only triangle.
bool RunsWithTriangle(const MoxCldPolygon& iMesh, int iA, int iB) {
  int t0 = 0, t1 = 0;
  if (iMesh.GetEdgeTriangles(iA, iB, t0, t1) < 1 || t0 == 0) return false;
  int c[3];
  iMesh.GetTriangle(t0, c);
  // The modulo wraps to the closing edge: with corners 5, 7, 9, edge 9 -> 5 is found at k = 2.
  for (int k = 0; k < 3; ++k)
    if (c[k] == iA && c[(k + 1) % 3] == iB) return true;
  return false;
}
}  // namespace

void MoxCldMeshMeshStitchInfo::Fill(const MoxCldPolygon& iMesh, const MoxCldMeshHole& iHole) {
  _nbPoints = iHole.GetNbPoints();
  _vertices.resize(_nbPoints);
  _positions.resize(_nbPoints);
  _box.Reset();
  for (int i = 0; i < _nbPoints; ++i) {
    _vertices[i] = iHole.GetVertex(i + 1);
    _positions[i] = iHole.GetPoint(i + 1);
    _box.AddInside(_positions[i]);
  }
  // The size test also keeps front() and back() off an empty vector.
  _closed = _nbPoints >= 2 && _vertices.front() == _vertices.back();
  _sameOrientation = _nbPoints >= 2 && RunsWithTriangle(iMesh, _vertices[0], _vertices[1]);
  _images.resize(_nbPoints);
  // Must follow the position loop and the resize, whose results it uses.
  ResetImages();
}

void MoxCldMeshMeshStitchInfo::ResetImages() {
  _medians = _positions;
  for (MoxCldMeshMeshStitchVrtImageData& image : _images) image.Clear();
}
