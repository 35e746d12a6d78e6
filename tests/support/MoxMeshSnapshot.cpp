/*
 * Copies a mesh's numbered points and triangles into two flat arrays, so that two states can be
 * compared value by value.
 */
#include "MoxMeshSnapshot.h"

#include "MoxCldPolygon.h"
#include "MoxMathPoint.h"

MoxMeshSnapshot::MoxMeshSnapshot(const MoxCldPolygon& iMesh) {
  for (int v = 1; v <= iMesh.GetNbPoints(TRUE); ++v) {
    MoxMathPoint p;
    iMesh.GetPoint(v, p);
    points.insert(points.end(), {p.GetX(), p.GetY(), p.GetZ(), iMesh.IsAVertex(v) ? 1.0 : 0.0});
  }
  for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t) {
    // Stay zero when GetTriangle fills nothing in.
    int c[3] = {0, 0, 0};
    iMesh.GetTriangle(t, c);
    corners.insert(corners.end(), c, c + 3);
  }
}
