#pragma once
// What the imprint and slice tests measure on a mesh: its holes (free-edge
// loops) with their positions, its pieces and its closedness, in one value
// to compare before and after.
#include <algorithm>
#include <array>
#include <vector>

#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxCldUtil.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshPieces.h"
#include "MoxRef.h"
#include "MoxSurfaceChecks.h"
#include <gtest/gtest.h>
#include "MoxCldMeshSectionOper.h"
#include "MoxQalProgressBar.h"

using MoxSortedPositions = std::vector<std::array<double, 3>>;

struct MoxImprintCensus {
  int vertices = 0, triangles = 0, pieces = 0;
  MoxClosedness closedness;
  std::vector<MoxSortedPositions> holes;  // the positions of each hole, sorted, closing point once
};

inline MoxSortedPositions MoxSortedHolePositions(const MoxCldMeshCurve& iHole) {
  MoxSortedPositions positions;
  const int n = iHole.GetNumPoints() - (iHole.IsClosedLoop() ? 1 : 0);
  for (int i = 1; i <= n; ++i) {
    MoxMathPoint p;
    iHole.GetPoint(i, p);
    positions.push_back({p.GetX(), p.GetY(), p.GetZ()});
  }
  std::sort(positions.begin(), positions.end());
  return positions;
}

inline MoxImprintCensus MoxTakeImprintCensus(MoxCldPolygon* iMesh) {
  MoxImprintCensus census;
  census.vertices = iMesh->GetNbVertices();
  census.triangles = iMesh->GetNbTriangles(FALSE);
  census.pieces = MoxCountPieces(*iMesh).count;
  census.closedness = MoxCheckClosedness(iMesh);
  MoxListPtrMoxCldMeshCurve holes;
  MoxRef<MoxCldHolesExtractOper> extract(new MoxCldHolesExtractOper);
  extract->Run(iMesh, holes);
  for (const MoxCldMeshCurve* hole : holes) census.holes.push_back(MoxSortedHolePositions(*hole));
  MoxCldUtil::ReleaseObjects(holes);
  return census;
}

// The holes of iAfter that iBefore does not have (by their positions).
inline std::vector<MoxSortedPositions> MoxNewHoles(const MoxImprintCensus& iBefore, const MoxImprintCensus& iAfter) {
  std::vector<MoxSortedPositions> added;
  std::vector<MoxSortedPositions> old = iBefore.holes;
  for (const MoxSortedPositions& hole : iAfter.holes) {
    auto found = std::find(old.begin(), old.end(), hole);
    if (found == old.end())
      added.push_back(hole);
    else
      old.erase(found);
  }
  return added;
}

// ---- What an imprint must keep ----

#include <cmath>

#include "MoxCldTriangleMap.h"
#include "MoxCldTriangleUtil.h"
#include "MoxMathBox.h"
#include "MoxMeshSnapshot.h"

// Distance from p to triangle (a, b, c): to its plane inside it, else to
// the nearest edge.
inline double MoxPointTriangleDistance(const MoxMathPoint& p, const MoxMathPoint& a, const MoxMathPoint& b,
                                       const MoxMathPoint& c) {
  auto segment = [&](const MoxMathPoint& u, const MoxMathPoint& v) {
    const MoxMathVector uv = v - u, up = p - u;
    const double len = uv.SquareNorm();
    const double t = len > 0 ? std::min(1.0, std::max(0.0, up.Dot(uv) / len)) : 0.0;
    return p.DistanceTo(u + uv * t);
  };
  const MoxMathVector n = (b - a) ^ (c - a);
  const double area2 = n.Norm();
  if (area2 > 0) {
    const MoxMathVector unit = n / area2;
    const double wa = ((c - b) ^ (p - b)).Dot(unit), wb = ((a - c) ^ (p - c)).Dot(unit),
                 wc = ((b - a) ^ (p - a)).Dot(unit);
    if (wa >= 0 && wb >= 0 && wc >= 0) return std::fabs((p - a).Dot(unit));
  }
  return std::min(segment(a, b), std::min(segment(b, c), segment(c, a)));
}

inline double MoxTotalArea(MoxCldPolygon* iMesh) {
  double area = 0.0;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (!iMesh->GetTriangle(t, c)) continue;
    MoxMathPoint p[3];
    for (int k = 0; k < 3; ++k) iMesh->GetPoint(c[k], p[k]);
    area += MoxCldTriangleUtil::GetTriangleArea(p[0], p[1], p[2]);
  }
  return area;
}

inline double MoxBoxDiagonal(MoxCldPolygon* iMesh) {
  MoxMathBox box;
  iMesh->GetBoundingBox(box);
  return box.GetDiagonal();
}

// How an edit recorded in iMap kept the surface of the mesh iBefore shows:
// for every replaced triangle, the relative gap between its area and its
// replacements' (all valid), and the distance of each replacement's new
// vertices from it; and the point numbers added that are not vertices.
struct MoxImprintFidelity {
  double worstAreaGap = 0.0;      // per replaced triangle, over its longest edge squared
  double worstOffTriangle = 0.0;  // absolute
  int invalidReplacements = 0;
  int unusedNewPoints = 0;
};

inline MoxMathPoint MoxSnapshotPoint(const MoxMeshSnapshot& iBefore, int iVertex) {
  const double* xyz = &iBefore.points[4 * static_cast<size_t>(iVertex - 1)];
  return MoxMathPoint(xyz[0], xyz[1], xyz[2]);
}

inline MoxImprintFidelity MoxMeasureFidelity(const MoxMeshSnapshot& iBefore, MoxCldPolygon* iAfter,
                                             const MoxCldTriangleMap& iMap) {
  MoxImprintFidelity fidelity;
  const int oldPoints = static_cast<int>(iBefore.points.size() / 4);
  MoxRawCollint refined;
  iMap.GetRefinedTriangles(refined);
  for (int s : refined) {
    MoxMathPoint old[3];
    for (int k = 0; k < 3; ++k) old[k] = MoxSnapshotPoint(iBefore, iBefore.corners[3 * static_cast<size_t>(s - 1) + k]);
    const double area = MoxCldTriangleUtil::GetTriangleArea(old[0], old[1], old[2]);
    MoxRawCollint children;
    iMap.GetChildren(s, children);
    double sum = 0.0;
    for (int child : children) {
      int c[3];
      if (!iAfter->GetTriangle(child, c)) {
        ++fidelity.invalidReplacements;
        continue;
      }
      MoxMathPoint p[3];
      for (int k = 0; k < 3; ++k) {
        iAfter->GetPoint(c[k], p[k]);
        if (c[k] > oldPoints)
          fidelity.worstOffTriangle = std::max(fidelity.worstOffTriangle,
                                               MoxPointTriangleDistance(p[k], old[0], old[1], old[2]));
      }
      sum += MoxCldTriangleUtil::GetTriangleArea(p[0], p[1], p[2]);
    }
    const double scale = std::max(old[0].SquareDistanceTo(old[1]),
                                  std::max(old[1].SquareDistanceTo(old[2]), old[2].SquareDistanceTo(old[0])));
    if (scale > 0) fidelity.worstAreaGap = std::max(fidelity.worstAreaGap, std::fabs(sum - area) / scale);
  }
  for (int v = oldPoints + 1; v <= iAfter->GetNbPoints(TRUE); ++v)
    if (!iAfter->IsAVertex(v)) ++fidelity.unusedNewPoints;
  return fidelity;
}

// ---- Running and checking an imprint ----

inline void MoxExpectManifoldAndOriented(MoxCldPolygon* iMesh) {
  const MoxClosedness closedness = MoxCheckClosedness(iMesh);
  EXPECT_EQ(closedness.nonManifoldEdges, 0);
  EXPECT_EQ(closedness.orientationConflicts, 0);
}

// Imprints the curves without the sliver pass (which may move vertices).
inline MoxBoolean MoxTestImprint(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iCurves,
                                 MoxCldTriangleMap& ioMap, MoxQalProgressBar* iProgress = nullptr) {
  MoxRef<MoxCldMeshSectionOper> imprint(new MoxCldMeshSectionOper(iMesh));
  imprint->RemoveSlivers(false);
  imprint->SetCallback(iProgress);
  const MoxBoolean result = imprint->Run(iCurves, &ioMap);
  imprint->SetCallback(nullptr);
  return result;
}

inline void MoxExpectVertexPathsOnEdges(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iCurves) {
  for (const MoxCldMeshCurve* curve : iCurves) {
    MoxRawCollint path;
    ASSERT_TRUE(curve->GetVertexPath(path));
    for (int i = 1; i < path.Size(); ++i) {
      int t0 = 0, t1 = 0;
      EXPECT_GT(iMesh->GetEdgeTriangles(path[i], path[i + 1], t0, t1), 0) << "segment " << i;
    }
  }
}

// The edit kept the surface: every replaced triangle tiled by valid
// triangles of the same area (to 1e-9 of its longest edge squared), new
// vertices on the triangles they replaced (1e-9 of the box diagonal), no
// unused new point, the total area (1e-9 relative). With iTopology also no
// non-manifold edge and no orientation conflict (O(T log T)).
inline void MoxExpectSurfaceKept(const MoxMeshSnapshot& iBefore, double iArea, MoxCldPolygon* iMesh,
                                 const MoxCldTriangleMap& iMap, bool iTopology = true) {
  const MoxImprintFidelity fidelity = MoxMeasureFidelity(iBefore, iMesh, iMap);
  EXPECT_EQ(fidelity.invalidReplacements, 0);
  EXPECT_LT(fidelity.worstAreaGap, 1e-9);
  EXPECT_LT(fidelity.worstOffTriangle, 1e-9 * MoxBoxDiagonal(iMesh));
  EXPECT_EQ(fidelity.unusedNewPoints, 0);
  EXPECT_NEAR(MoxTotalArea(iMesh), iArea, 1e-9 * iArea);
  if (iTopology) MoxExpectManifoldAndOriented(iMesh);
}
