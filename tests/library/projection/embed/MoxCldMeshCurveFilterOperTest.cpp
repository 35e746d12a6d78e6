// The redundant-point filter: each rule of its table, a removal that makes
// the triple before it redundant, the equality with a scan restarted from
// the first triple after every removal on long random curves, and the
// mesh's optimized state.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "../../meshcurves/pieces/MoxPiecesTestCurves.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveFilterOper.h"
#include "MoxCldMeshPoint.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshFixtures.h"
#include "MoxTestMeshPoints.h"
#include "MoxRef.h"

namespace {
// On MoxMakeGrid(2, 2): vertex 1 + i + 3 j at (i, j); triangle 1 is
// (1, 2, 5), triangle 2 is (1, 5, 4).
MoxCldMeshPoint Vertex(MoxCldPolygon* iMesh, int iVertex) { return MoxPiecesVertexPoint(iMesh, iVertex); }

MoxCldMeshPoint Edge(MoxCldPolygon* iMesh, int iA, int iB, double iT) { return MoxTestEdgePoint(iMesh, iA, iB, iT); }
MoxCldMeshPoint Face(MoxCldPolygon* iMesh, int iTriangle) { return MoxTestFacePoint(iMesh, iTriangle); }

MoxRef<MoxCldMeshCurve> Curve(MoxCldPolygon* iMesh, const std::vector<MoxCldMeshPoint>& iPoints) {
  MoxRef<MoxCldMeshCurve> curve(new MoxCldMeshCurve(iMesh));
  for (const MoxCldMeshPoint& p : iPoints) curve->AppendPoint(p);
  return curve;
}

// Mesh points are numbered from 1 while the vector starts at 0, hence the k - 1. The vector is
// sized beforehand because GetMeshPoint writes into an existing element.
std::vector<MoxCldMeshPoint> Points(const MoxCldMeshCurve& iCurve) {
  std::vector<MoxCldMeshPoint> points(static_cast<size_t>(iCurve.GetNumPoints()));
  for (int k = 1; k <= iCurve.GetNumPoints(); ++k) iCurve.GetMeshPoint(k, points[static_cast<size_t>(k - 1)]);
  return points;
}

// Indices (0-based) of the points a filtered curve keeps, matched in order.
std::vector<int> Kept(const std::vector<MoxCldMeshPoint>& iInput, const MoxCldMeshCurve& iOutput) {
  // Greedy matching: each output point takes the first equal input point after the previous match.
  // Repeated points therefore resolve by order: for the input (v5, e, v5) and the output (v5, v5)
  // the result is {0, 2}. An output point with no match left yields an index of at least
  // iInput.size(), so the comparison fails without reading past the end.
  std::vector<int> kept;
  size_t from = 0;
  for (const MoxCldMeshPoint& p : Points(iOutput)) {
    while (from < iInput.size() && iInput[from] != p) ++from;
    kept.push_back(static_cast<int>(from++));
  }
  return kept;
}

TEST(MoxCldMeshCurveFilterOper, EachRuleOfTheTable) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  MoxCldPolygon* m = mesh.Get();
  struct Case {
    const char* name;
    std::vector<MoxCldMeshPoint> points;
    std::vector<int> kept;
  };
  // The indices count from 0. In the last row, points 1 and 3 go as end vertices between two
  // points of edge 1-2. That leaves 0, 2 and 4 on this one edge, so 2 goes as well and {0, 4}
  // stays. A scan that only moved forward would keep point 2.
  const Case cases[] = {
      {"edge, its end vertex, edge", {Edge(m, 1, 2, 0.3), Vertex(m, 2), Edge(m, 2, 1, 0.6)}, {0, 2}},
      {"edge, end vertex, another edge", {Edge(m, 1, 2, 0.3), Vertex(m, 2), Edge(m, 2, 5, 0.5)}, {0, 1, 2}},
      {"three points on one edge", {Edge(m, 1, 2, 0.3), Edge(m, 2, 1, 0.5), Edge(m, 1, 2, 0.6)}, {0, 2}},
      {"vertex, edge at it, same vertex", {Vertex(m, 5), Edge(m, 5, 6, 0.4), Vertex(m, 5)}, {0, 2}},
      {"vertex, edge away from it, same vertex", {Vertex(m, 5), Edge(m, 1, 2, 0.4), Vertex(m, 5)}, {0, 1, 2}},
      {"vertex, edge at it, other vertex", {Vertex(m, 5), Edge(m, 5, 6, 0.4), Vertex(m, 6)}, {0, 1, 2}},
      {"edges around a face point of their triangle", {Edge(m, 1, 2, 0.5), Face(m, 1), Edge(m, 2, 5, 0.5)}, {0, 2}},
      {"edge off the face point's triangle", {Edge(m, 1, 2, 0.5), Face(m, 2), Edge(m, 1, 5, 0.5)}, {0, 1, 2}},
      {"vertex, vertex, vertex", {Vertex(m, 1), Vertex(m, 2), Vertex(m, 1)}, {0, 1, 2}},
      // After q4 goes, (p1, p3, p5) lies on one edge: the scan steps back.
      {"a removal makes the triple before it redundant",
       {Edge(m, 1, 2, 0.2), Vertex(m, 2), Edge(m, 1, 2, 0.5), Vertex(m, 1), Edge(m, 2, 1, 0.3)},
       {0, 4}},
  };
  // Declared after the mesh and so released before it: letting go of the filter gives the mesh its
  // unoptimized state back, which needs the mesh to be alive.
  MoxRef<MoxCldMeshCurveFilterOper> filter(new MoxCldMeshCurveFilterOper(m));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoxRef<MoxCldMeshCurve> curve = Curve(m, c.points);
    // TRUE is expected from the rows that remove nothing too, so the result reports that the run
    // went through, not that points were dropped.
    EXPECT_TRUE(filter->Run(curve.Get()));
    // Run changes the curve in place; c.points still holds the input that the indices refer to.
    EXPECT_EQ(Kept(c.points, *curve), c.kept);
  }
}

// The scan restarted from the first triple after each removal, asking the
// operator about one triple at a time.
std::vector<MoxCldMeshPoint> RestartingScan(MoxCldPolygon* iMesh, MoxCldMeshCurveFilterOper& iFilter,
                                            std::vector<MoxCldMeshPoint> ioPoints) {
  // Writing i + 2 < size() avoids the unsigned wrap of size() - 2, so lists of fewer than three
  // points come back unchanged. The loop ends because each restart has first erased a point.
  for (size_t i = 0; i + 2 < ioPoints.size();) {
    MoxRef<MoxCldMeshCurve> triple = Curve(iMesh, {ioPoints[i], ioPoints[i + 1], ioPoints[i + 2]});
    iFilter.Run(triple.Get());
    // A count of 2 is read as the middle point having gone, and that is the one erased from the
    // full list. The triple is a separate curve, so the filter sees no neighbours that could
    // influence its answer.
    if (triple->GetNumPoints() == 2) {
      ioPoints.erase(ioPoints.begin() + static_cast<long>(i) + 1);
      i = 0;
    } else {
      ++i;
    }
  }
  return ioPoints;
}

TEST(MoxCldMeshCurveFilterOper, LongRandomCurvesGiveTheRestartingScansResult) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  MoxCldPolygon* m = mesh.Get();
  // Points around vertex 5 and the edge 1-2, so that redundant triples,
  // and chains of them, are frequent.
  const std::vector<MoxCldMeshPoint> pool = {
      Vertex(m, 5), Vertex(m, 2), Vertex(m, 1), Edge(m, 5, 6, 0.4), Edge(m, 2, 5, 0.5), Edge(m, 1, 5, 0.5),
      Edge(m, 1, 2, 0.3), Edge(m, 2, 1, 0.7), Face(m, 1), Face(m, 2)};
  MoxRef<MoxCldMeshCurveFilterOper> filter(new MoxCldMeshCurveFilterOper(m));
  // The seed is fixed and the C++ standard defines the output of mt19937. Picking with % instead
  // of a library distribution keeps the sequence the same across standard libraries.
  std::mt19937 random(35);
  int removed = 0;
  for (int trial = 0; trial < 20; ++trial) {
    std::vector<MoxCldMeshPoint> points(400);
    for (MoxCldMeshPoint& p : points) p = pool[random() % pool.size()];
    // The points are passed by value, so the reference scan erases from its own copy and the curve
    // below is still built from all 400.
    const std::vector<MoxCldMeshPoint> expected = RestartingScan(m, *filter, points);
    MoxRef<MoxCldMeshCurve> curve = Curve(m, points);
    ASSERT_TRUE(filter->Run(curve.Get()));
    const std::vector<MoxCldMeshPoint> got = Points(*curve);
    // Has to stop the test on a mismatch, since the loop below indexes expected with the positions
    // of got.
    ASSERT_EQ(got.size(), expected.size()) << "trial " << trial;
    for (size_t k = 0; k < got.size(); ++k) {
      EXPECT_TRUE(got[k] == expected[k]) << "trial " << trial << ", point " << k;
    }
    removed += static_cast<int>(points.size() - got.size());
  }
  // Both results come from the same filter, so one that removed nothing would agree with itself.
  // Requiring more than 200 of the 20 * 400 = 8000 points to go keeps the comparison meaningful.
  EXPECT_GT(removed, 200);
}

TEST(MoxCldMeshCurveFilterOper, ListsStopAtANullCurveAndTheMeshStateIsGivenBack) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 2));
  MoxCldPolygon* m = mesh.Get();
  // Without this starting state the last check could not tell a restored mesh from an unchanged
  // one.
  ASSERT_FALSE(m->IsOptimized());
  const std::vector<MoxCldMeshPoint> points = {Vertex(m, 5), Edge(m, 5, 6, 0.4), Vertex(m, 5)};
  MoxRef<MoxCldMeshCurve> first = Curve(m, points), last = Curve(m, points);
  {
    // The inner block limits the filter's life: the mesh is optimized from construction on, and
    // the check after the block sees the state once the filter is gone.
    MoxRef<MoxCldMeshCurveFilterOper> filter(new MoxCldMeshCurveFilterOper(m));
    EXPECT_TRUE(m->IsOptimized());
    // Run takes a single curve or a list; the cast selects the curve form.
    EXPECT_FALSE(filter->Run(static_cast<MoxCldMeshCurve*>(nullptr)));
    MoxListPtrMoxCldMeshCurve curves;
    curves.Append(first.Get());
    curves.Append(nullptr);
    curves.Append(last.Get());
    // Curves before the null entry stay filtered and those after it are not reached: first drops
    // to 2 points, last keeps its 3.
    EXPECT_FALSE(filter->Run(curves));
    EXPECT_EQ(first->GetNumPoints(), 2);
    EXPECT_EQ(last->GetNumPoints(), 3);
    EXPECT_TRUE(filter->Run(MoxListPtrMoxCldMeshCurve()));
  }
  EXPECT_FALSE(m->IsOptimized());
}

TEST(MoxCldMeshCurveFilterOperDeathTest, RunWithoutAMeshIsFatal) {
  MoxMeshPtr mesh(MoxMakeGrid(1, 1));
  MoxRef<MoxCldMeshCurve> curve(new MoxCldMeshCurve(mesh.Get()));
  // Construction accepts a null mesh; only Run aborts.
  MoxRef<MoxCldMeshCurveFilterOper> filter(new MoxCldMeshCurveFilterOper(nullptr));
  EXPECT_DEATH(filter->Run(curve.Get()), "AssertionFailed:_topologyUtil");
}
}  // namespace
