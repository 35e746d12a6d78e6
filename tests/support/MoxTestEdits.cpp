/*
 * Splits triangles at an inner point or along an edge while recording each replacement in a
 * triangle map. Every edit first checks its input and adds the new vertex, then adds the new
 * triangles, removes the old one and reports the change to the map. The random edit only picks
 * between the centroid split and the bisection.
 */
#include "MoxTestEdits.h"

#include "MoxCldPolygon.h"
#include "MoxCldTriangleMap.h"

namespace {
int AddTriangle(MoxCldPolygon* iMesh, int i0, int i1, int i2) {
  const int corners[3] = {i0, i1, i2};
  return iMesh->AddTriangle(corners);
}
}  // namespace

int MoxTestSplitTriangle(MoxCldPolygon* iMesh, int iTriangle, const MoxMathPoint& iInner, MoxCldTriangleMap& iMap) {
  int c[3];
  if (!iMesh->IsTriangleValid(iTriangle) || !iMesh->GetTriangle(iTriangle, c)) return 0;
  int m = 0;
  if (!iMesh->AddPoint(iInner, m)) return 0;
  MoxRawCollint news;
  // Each piece keeps one side of the old triangle in its old direction, so the orientation is
  // preserved and neighbours still match.
  for (int k = 0; k < 3; ++k) news.Append(AddTriangle(iMesh, c[k], c[(k + 1) % 3], m));
  iMesh->RemoveTriangle(iTriangle);
  iMap.UpdateTriangle(iTriangle, news);
  return m;
}

int MoxTestSplitTriangle(MoxCldPolygon* iMesh, int iTriangle, MoxCldTriangleMap& iMap) {
  int c[3];
  if (!iMesh->IsTriangleValid(iTriangle) || !iMesh->GetTriangle(iTriangle, c)) return 0;
  MoxMathPoint p[3];
  for (int k = 0; k < 3; ++k) iMesh->GetPoint(c[k], p[k]);
  const MoxMathPoint centroid((p[0].GetX() + p[1].GetX() + p[2].GetX()) / 3.0,
                              (p[0].GetY() + p[1].GetY() + p[2].GetY()) / 3.0,
                              (p[0].GetZ() + p[1].GetZ() + p[2].GetZ()) / 3.0);
  return MoxTestSplitTriangle(iMesh, iTriangle, centroid, iMap);
}

int MoxTestBisectEdge(MoxCldPolygon* iMesh, int iVertexA, int iVertexB, MoxCldTriangleMap& iMap, double iRatio) {
  MoxRawCollint triangles;
  if (iMesh->GetAllEdgeTriangles(iVertexA, iVertexB, triangles) == 0) return 0;
  MoxMathPoint a, b;
  iMesh->GetPoint(iVertexA, a);
  iMesh->GetPoint(iVertexB, b);
  int m = 0;
  if (!iMesh->AddPoint(a + (b - a) * iRatio, m)) return 0;
  // The triangles were collected before the edit, so the halves added here are not visited
  // themselves.
  for (int t : triangles) {
    int c[3];
    iMesh->GetTriangle(t, c);
    int k = 0;  // the edge runs c[k] -> c[k+1] in t
    // Both directions are tried because consistently oriented neighbours run along their common
    // edge in opposite ways. For corners (7, 4, 9) and edge 4-7, k is 0, x = 7, y = 4 and o = 9,
    // giving (7, m, 9) and (m, 4, 9).
    while (k < 3 && !((c[k] == iVertexA && c[(k + 1) % 3] == iVertexB) ||
                      (c[k] == iVertexB && c[(k + 1) % 3] == iVertexA)))
      ++k;
    if (k == 3) continue;
    const int x = c[k], y = c[(k + 1) % 3], o = c[(k + 2) % 3];
    MoxRawCollint news;
    news.Append(AddTriangle(iMesh, x, m, o));
    news.Append(AddTriangle(iMesh, m, y, o));
    iMesh->RemoveTriangle(t);
    iMap.UpdateTriangle(t, news);
  }
  return m;
}

int MoxTestRandomEdit(MoxCldPolygon* iMesh, int iTriangle, std::mt19937& iRandom, MoxCldTriangleMap& iMap) {
  int c[3];
  if (!iMesh->IsTriangleValid(iTriangle) || !iMesh->GetTriangle(iTriangle, c)) return 0;
  const int e = static_cast<int>(iRandom() % 4);
  if (e == 3) return MoxTestSplitTriangle(iMesh, iTriangle, iMap);
  // The factor runs from 0 to 5, so the ratio takes six values from 0.25 to 0.75, measured from
  // c[e]. This second draw happens only for a bisection, so the random sequence consumed depends
  // on the edit chosen.
  return MoxTestBisectEdge(iMesh, c[e], c[(e + 1) % 3], iMap, 0.25 + 0.1 * (iRandom() % 6));
}
