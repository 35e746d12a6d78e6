/*
 * Checks a mesh as the boundary of a solid: whether it is closed and consistently oriented, the
 * volume it encloses, and on which side of it a point lies. A signed distance projects the point
 * and takes the sign from the normal of the face, edge or vertex that holds the closest point. The
 * vertex distances repeat this for a whole mesh, with the reference's projection prepared before
 * the loop and released after it.
 */
#include "MoxSurfaceChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>

#include "MoxCldPolygon.h"
#include "MoxMathBox.h"
#include "MoxMathPoint.h"
#include "MoxMathVector.h"

MoxClosedness MoxCheckClosedness(MoxCldPolygon* iMesh) {
  MoxClosedness result;
  int* pairs = nullptr;
  // Only the counts are kept; the arrays handed back are released here with std::free.
  iMesh->GetFreeEdges(pairs, result.freeEdges);
  std::free(pairs);
  pairs = nullptr;
  iMesh->GetNonManifoldEdges(result.nonManifoldEdges, pairs);
  std::free(pairs);
  std::unordered_set<uint64_t> directed;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (!iMesh->GetTriangle(t, c)) continue;
    for (int k = 0; k < 3; ++k) {
      const uint64_t edge = (uint64_t(uint32_t(c[k])) << 32) | uint32_t(c[(k + 1) % 3]);
      // Each use of a directed edge after the first counts, so three triangles running the same
      // way along one edge give 2 conflicts.
      if (!directed.insert(edge).second) ++result.orientationConflicts;
    }
  }
  return result;
}

double MoxSignedVolume(MoxCldPolygon* iMesh) {
  // About the box centre: far from the origin the products would cancel.
  MoxMathBox box;
  iMesh->GetBoundingBox(box);
  const MoxMathPoint centre = box.GetCenter();
  double volume = 0.0;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (!iMesh->GetTriangle(t, c)) continue;
    MoxMathPoint p[3];
    for (int k = 0; k < 3; ++k) iMesh->GetPoint(c[k], p[k]);
    const MoxMathVector a = p[0] - centre, b = p[1] - centre, d = p[2] - centre;
    // Signed volume of the tetrahedron from the centre to the triangle. On a closed mesh the parts
    // outside the surface cancel, so the centre need not lie inside.
    volume += a.Dot(b ^ d) / 6.0;
  }
  return volume;
}

namespace {
// Angle-weighted normal of the triangles around a vertex.
MoxMathVector VertexPseudoNormal(MoxCldPolygon* iMesh, int iVertex) {
  MoxRawCollint triangles;
  iMesh->GetVertexTriangles(iVertex, triangles);
  MoxMathVector sum;
  MoxMathPoint centre;
  iMesh->GetPoint(iVertex, centre);
  for (int t : triangles) {
    int c[3];
    iMesh->GetTriangle(t, c);
    // The position of the vertex in the triangle; the next two corners in cyclic order end its two
    // edges.
    const int k = c[0] == iVertex ? 0 : c[1] == iVertex ? 1 : 2;
    MoxMathPoint a, b;
    iMesh->GetPoint(c[(k + 1) % 3], a);
    iMesh->GetPoint(c[(k + 2) % 3], b);
    MoxMathVector u = a - centre, v = b - centre, n;
    if (u.Norm() == 0.0 || v.Norm() == 0.0 || !iMesh->GetTriangleNormal(t, n)) continue;
    // Rounding can push the quotient just past 1, where acos would return NaN.
    const double cosine = std::max(-1.0, std::min(1.0, u.Dot(v) / (u.Norm() * v.Norm())));
    // Weighting by angle makes the sum independent of how a flat face is cut: a 90 degree corner
    // counts the same whole or as two of 45.
    sum += n * std::acos(cosine);
  }
  return sum;
}

MoxMathVector EdgePseudoNormal(MoxCldPolygon* iMesh, int iA, int iB) {
  MoxRawCollint triangles;
  iMesh->GetAllEdgeTriangles(iA, iB, triangles);
  // The sum is not normalized, as the caller needs only the sign of a dot product with it.
  MoxMathVector sum, n;
  for (int t : triangles)
    if (iMesh->GetTriangleNormal(t, n)) sum += n;
  return sum;
}
}  // namespace

double MoxSignedDistance(MoxCldPolygon* iMesh, const MoxMathPoint& iPoint) {
  MoxMathPoint closest;
  int kind = -1, e1 = 0, e2 = 0;
  // A small widening sends points whose closest point sits on an edge or a
  // corner to that feature's pseudo-normal rather than one face's normal.
  if (!iMesh->ProjectPoint(closest, iPoint, kind, e1, e2, 1e-9)) return NAN;
  MoxMathVector normal;
  // Kind 0 is a vertex numbered e1, kind 1 the edge from e1 to e2, and otherwise e1 is a triangle.
  if (kind == 0) {
    normal = VertexPseudoNormal(iMesh, e1);
  } else if (kind == 1) {
    normal = EdgePseudoNormal(iMesh, e1, e2);
  } else {
    iMesh->GetTriangleNormal(e1, normal);
  }
  const double distance = iPoint.DistanceTo(closest);
  // A product of exactly 0, as for a point on the surface, counts as positive.
  return (iPoint - closest).Dot(normal) < 0.0 ? -distance : distance;
}

MoxDistanceRange MoxVertexDistances(MoxCldPolygon* iMesh, MoxCldPolygon* iReference) {
  MoxDistanceRange range;
  // The infinities give way to the first distance; a mesh without vertices keeps them, with a
  // count left untouched.
  range.low = range.nearest = INFINITY;
  range.high = range.farthest = -INFINITY;
  iReference->PrepareProjection();
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
    if (!iMesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    const double d = MoxSignedDistance(iReference, p);
    range.low = std::min(range.low, d);
    range.high = std::max(range.high, d);
    range.nearest = std::min(range.nearest, std::fabs(d));
    range.farthest = std::max(range.farthest, std::fabs(d));
    ++range.count;
  }
  iReference->ReleaseProjection();
  return range;
}
