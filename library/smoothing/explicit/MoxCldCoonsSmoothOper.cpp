#include "MoxCldCoonsSmoothOper.h"

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldCoonsSmoothOper, 1, "MoxCldLocalSmoothOper", MOX_CLD_MODULE)

void MoxCldCoonsSmoothOper::GetOppositeVertices(int iVertex, MoxRawCollint& oVertices) const {
  if (!_mesh) return;
  _mesh->GetVertexTriangles(iVertex, _triangles);
  for (int triangle : _triangles) {
    int corners[3];
    _mesh->GetTriangle(triangle, corners);
    int far[2] = {0, 0}, nbFar = 0;
    for (int c : corners)
      if (c != iVertex && nbFar < 2) far[nbFar++] = c;
    // A triangle with a repeated corner has no far edge.
    if (nbFar < 2 || far[0] == far[1]) continue;
    const int across = _mesh->GetAdjacentTriangle(triangle, far[0], far[1]);
    if (across < 1) continue;  // free far edge
    int acrossCorners[3];
    _mesh->GetTriangle(across, acrossCorners);
    int oppVertex = 0;
    for (int c : acrossCorners)
      if (c != far[0] && c != far[1]) oppVertex = c;
    // A degenerate neighbour (a corner repeated on the shared edge) has no
    // third vertex and contributes nothing.
    if (oppVertex > 0) oVertices.Append(oppVertex);
  }
}

MoxMathPoint MoxCldCoonsSmoothOper::SmoothVertex(int iVertex) {
  const int* ring = nullptr;
  const int n = GetNeighborRing(iVertex, ring);
  if (n == 0) return GetVertexPosition(iVertex);
  const MoxMathPoint ringMean = ComputeAverageVertex(ring, n);
  _opposite.RemoveAll();
  GetOppositeVertices(iVertex, _opposite);
  // Without opposite vertices the correction term has nothing to average:
  // fall back to the plain mean instead of pulling toward the origin.
  if (_opposite.Size() == 0) return ringMean;
  const MoxMathPoint oppositeMean = ComputeAverageVertex(_opposite);
  return MoxMathPoint(1.5 * ringMean.GetX() - 0.5 * oppositeMean.GetX(),
                      1.5 * ringMean.GetY() - 0.5 * oppositeMean.GetY(),
                      1.5 * ringMean.GetZ() - 0.5 * oppositeMean.GetZ());
}
