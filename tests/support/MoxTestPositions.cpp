/*
 * Copies positions out through the mesh interface, so a later change to the mesh leaves the
 * returned values untouched.
 */
#include "MoxTestPositions.h"

#include "MoxCldPolygon.h"

MoxMathPoint MoxTestPointOf(const MoxCldPolygon& iMesh, int iVertex) {
  MoxMathPoint p;
  iMesh.GetPoint(iVertex, p);
  return p;
}

std::vector<MoxMathPoint> MoxTestPositions(const MoxCldPolygon& iMesh) {
  // One entry more than the highest point number, so a vertex number is used directly as the
  // index.
  std::vector<MoxMathPoint> positions(static_cast<size_t>(iMesh.GetNbPoints(TRUE)) + 1);
  for (int v = 1; v <= iMesh.GetNbPoints(TRUE); ++v)
    if (iMesh.IsAVertex(v)) iMesh.GetPoint(v, positions[static_cast<size_t>(v)]);
  return positions;
}
