/*
 * Measures a triangle mesh and compares it with an earlier state of itself. Most functions walk
 * the triangle or point numbers from 1 up to the highest one and skip numbers that are no longer
 * in use. The before-and-after checks work in two steps: positions or a region snapshot are taken
 * first, the mesh is changed, and the same mesh is then compared number by number. Those
 * comparisons therefore rely on surviving vertices and triangles keeping their numbers.
 */
#include "MoxRemeshChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <unordered_set>

#include "MoxCldHoles.h"
#include "MoxCldPolyEdgeList.h"
#include "MoxCldPolygon.h"
#include "MoxRef.h"

namespace {
// Calls iVisit with the number and the corners of each valid triangle. The corner array is a local
// of the loop, so a visitor must copy what it wants to keep.
template <class F>
void ForEachTriangle(MoxCldPolygon* iMesh, F iVisit) {
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int v[3];
    if (iMesh->GetTriangle(t, v)) iVisit(t, v);
  }
}
// Puts the smaller number in the upper 32 bits and the larger in the lower, so (3, 7) and (7, 3)
// both give 3 * 2^32 + 7. Needs non-negative numbers: a negative one would spread its sign bits
// over the upper half.
long long Key(int a, int b) { return static_cast<long long>(std::min(a, b)) << 32 | std::max(a, b); }
}  // namespace

MoxRemeshSurvey MoxSurveyRemesh(MoxCldPolygon* iMesh) {
  MoxRemeshSurvey s;
  s.vertices = iMesh->GetNbVertices();
  s.triangles = iMesh->GetNbTriangles(FALSE);
  std::unordered_set<long long> edges;
  ForEachTriangle(iMesh, [&](int, const int* v) {
    // Such a triangle still feeds the edge set: (5, 5, 8) adds the pairs 5-5 and 5-8, two edges
    // instead of three, which shifts the Euler number.
    if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) ++s.repeatedCornerTriangles;
    for (int k = 0; k < 3; ++k) edges.insert(Key(v[k], v[(k + 1) % 3]));
  });
  s.edges = static_cast<long long>(edges.size());
  int* pairs = nullptr;
  // Only the count is wanted; the array that comes with it belongs to the caller and is freed
  // here.
  iMesh->GetNonManifoldEdges(s.crowdedEdges, pairs);
  std::free(pairs);
  MoxRef<MoxCldHoles> holes(new MoxCldHoles(iMesh));
  s.holes = holes->GetNumberOfHoles();
  return s;
}

// Gives 0 for a mesh without triangles. An edge shared by two triangles is measured twice, which
// does not alter the maximum.
double MoxLongestEdge(MoxCldPolygon* iMesh) {
  double longest = 0.0;
  ForEachTriangle(iMesh, [&](int, const int* v) {
    for (int k = 0; k < 3; ++k) {
      MoxMathPoint a, b;
      iMesh->GetPoint(v[k], a);
      iMesh->GetPoint(v[(k + 1) % 3], b);
      longest = std::max(longest, a.DistanceTo(b));
    }
  });
  return longest;
}

double MoxSmallestAngle(MoxCldPolygon* iMesh) {
  // No angle of a triangle exceeds pi, so this start value is returned only if nothing smaller
  // turns up, as in a mesh without triangles.
  double smallest = M_PI;
  ForEachTriangle(iMesh, [&](int, const int* v) {
    MoxMathPoint p[3];
    for (int k = 0; k < 3; ++k) iMesh->GetPoint(v[k], p[k]);
    for (int k = 0; k < 3; ++k) {
      const MoxMathVector u = p[(k + 1) % 3] - p[k], w = p[(k + 2) % 3] - p[k];
      // atan2 of the cross product's length and the dot product needs no division by side lengths
      // and stays accurate near 0 and pi, where acos loses digits. Perpendicular unit sides give
      // atan2(1, 0) = pi / 2.
      smallest = std::min(smallest, std::atan2((u ^ w).Norm(), u.Dot(w)));
    }
  });
  return smallest;
}

// Compares without a tolerance, so the caller must pass the very floats stored. Where several
// vertices coincide, the lowest number is returned.
int MoxVertexAt(MoxCldPolygon* iMesh, float iX, float iY, float iZ) {
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v) {
    float p[3];
    if (!iMesh->IsAVertex(v)) continue;
    iMesh->GetFloatPoint(v, p);
    if (p[0] == iX && p[1] == iY && p[2] == iZ) return v;
  }
  return 0;
}

int MoxVerticesNotAtAMidpoint(MoxCldPolygon* iMesh, int iNbInput) {
  const int n = iMesh->GetNbPoints(TRUE);
  std::vector<std::array<float, 3>> p(static_cast<size_t>(n) + 1);
  // Deleted points are read as well, so that a midpoint can still match after one of its ends has
  // been collapsed away.
  for (int v = 1; v <= n; ++v) iMesh->GetFloatPoint(v, p[v].data());
  std::set<std::array<float, 3>> midpoints;
  // Each unordered pair is taken once, so 4 points give 6 midpoints. The lookup below is exact,
  // which makes the rounding of this float formula part of the check.
  for (int a = 1; a <= n; ++a)
    for (int b = a + 1; b <= n; ++b)
      midpoints.insert({0.5f * (p[a][0] + p[b][0]), 0.5f * (p[a][1] + p[b][1]), 0.5f * (p[a][2] + p[b][2])});
  int strays = 0;
  for (int v = iNbInput + 1; v <= n; ++v)
    if (iMesh->IsAVertex(v) && !midpoints.count(p[v])) ++strays;
  return strays;
}

// Checks one direction only: an edge of the mesh that is absent from the set is not reported.
// Stops at the first edge that fails.
testing::AssertionResult MoxEdgeSetMatchesMesh(const MoxCldPolyEdgeList& iEdges, MoxCldPolygon* iMesh) {
  for (MoxCldPolyEdge* e = iEdges.Next(nullptr); e; e = iEdges.Next(e)) {
    int t0 = 0, t1 = 0;
    if (e->GetVertexA() == e->GetVertexB() || iMesh->GetEdgeTriangles(e->GetVertexA(), e->GetVertexB(), t0, t1) == 0)
      return testing::AssertionFailure() << "edge (" << e->GetVertexA() << ", " << e->GetVertexB()
                                         << ") of the set is no edge of the mesh";
  }
  return testing::AssertionSuccess();
}

// Indexed by vertex number, so entry 0 is unused; entries of deleted vertices keep a default
// point.
std::vector<MoxMathPoint> MoxPointPositions(MoxCldPolygon* iMesh) {
  std::vector<MoxMathPoint> points(static_cast<size_t>(iMesh->GetNbPoints(TRUE)) + 1);
  for (int v = 1; v <= iMesh->GetNbPoints(TRUE); ++v)
    if (iMesh->IsAVertex(v)) iMesh->GetPoint(v, points[v]);
  return points;
}

// Covers only the numbers known to iBefore: vertices added later are not looked at, and deleted
// ones are not counted as moved.
int MoxMovedVertices(MoxCldPolygon* iMesh, const std::vector<MoxMathPoint>& iBefore) {
  int moved = 0;
  for (int v = 1; v < static_cast<int>(iBefore.size()); ++v) {
    if (!iMesh->IsAVertex(v)) continue;
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    if (p.GetX() != iBefore[v].GetX() || p.GetY() != iBefore[v].GetY() || p.GetZ() != iBefore[v].GetZ()) ++moved;
  }
  return moved;
}

// Triangles outside the region that share a corner with it are not recorded, because work inside
// the region may change them.
MoxRegionSnapshot MoxTakeRegionSnapshot(MoxCldPolygon* iMesh, const MoxRawCollint& iRegion) {
  MoxRegionSnapshot s;
  s.positions = MoxPointPositions(iMesh);
  std::set<int> inRegion;
  for (int t : iRegion) {
    int v[3];
    if (iMesh->GetTriangle(t, v)) inRegion.insert(v, v + 3);
  }
  // The std::set yields each vertex once and in ascending order.
  for (int v : inRegion) s.regionVertices.Append(v);
  ForEachTriangle(iMesh, [&](int t, const int* v) {
    if (inRegion.count(v[0]) || inRegion.count(v[1]) || inRegion.count(v[2])) return;
    s.outside.insert(s.outside.end(), {t, v[0], v[1], v[2]});
  });
  return s;
}

// Reports the first violation found. iResult is indexed from 1, while the outside records start at
// 0 and take four ints each.
testing::AssertionResult MoxRegionKept(MoxCldPolygon* iMesh, const MoxRegionSnapshot& iBefore,
                                       const MoxRawCollint& iResult) {
  for (int i = 1; i <= iResult.Size(); ++i) {
    if (!iMesh->IsTriangleValid(iResult[i])) return testing::AssertionFailure() << "deleted triangle " << iResult[i];
    // Requiring a strict increase also rules out duplicates.
    if (i > 1 && iResult[i] <= iResult[i - 1]) return testing::AssertionFailure() << "result not ascending at " << i;
  }
  for (size_t i = 0; i < iBefore.outside.size(); i += 4) {
    int v[3];
    // Corners are compared by position, so a triangle turned from (1, 2, 3) to (2, 3, 1) counts as
    // changed.
    if (!iMesh->GetTriangle(iBefore.outside[i], v) || v[0] != iBefore.outside[i + 1] ||
        v[1] != iBefore.outside[i + 2] || v[2] != iBefore.outside[i + 3])
      return testing::AssertionFailure() << "outside triangle " << iBefore.outside[i] << " changed";
  }
  if (const int moved = MoxMovedVertices(iMesh, iBefore.positions))
    return testing::AssertionFailure() << moved << " vertices moved";
  return testing::AssertionSuccess();
}
