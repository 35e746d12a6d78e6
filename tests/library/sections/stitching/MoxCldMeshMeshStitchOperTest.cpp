// Stitching two meshes along their facing holes: hand-made patches for the
// rules of the matching, the strips of quads_to_stitch and the halves of
// bunny00 for real seams.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "MoxCldBody.h"
#include "MoxCldMeshMeshStitchOper.h"
#include "MoxCldMeshSplitUtil.h"
#include "MoxCldPolygonQal.h"
#include "MoxGeoFactory.h"
#include "MoxMeshFixtures.h"
#include "MoxQalProgressBar.h"
#include "MoxRef.h"
#include "MoxSeamChecks.h"
#include "MoxTestData.h"
#include "MoxTestLists.h"

namespace {

struct Rect {
  int nx, ny;            // squares along x and y
  double x0, y0, w, h;   // corner and size
};

// Flat rectangles in z = 0, one mesh, counter-clockwise seen from +z.
MoxCldPolygonQal* MakePatches(const std::vector<Rect>& iRects) {
  std::vector<double> xyz;
  std::vector<int> corners;
  for (const Rect& r : iRects) {
    const int base = static_cast<int>(xyz.size() / 3);
    for (int j = 0; j <= r.ny; ++j)
      for (int i = 0; i <= r.nx; ++i) xyz.insert(xyz.end(), {r.x0 + r.w * i / r.nx, r.y0 + r.h * j / r.ny, 0.0});
    auto v = [&](int i, int j) { return base + 1 + i + j * (r.nx + 1); };
    for (int j = 0; j < r.ny; ++j)
      for (int i = 0; i < r.nx; ++i)
        corners.insert(corners.end(), {v(i, j), v(i + 1, j), v(i + 1, j + 1), v(i, j), v(i + 1, j + 1), v(i, j + 1)});
  }
  return MoxCldPolygonQal::CreateFromArrays(static_cast<int>(xyz.size() / 3), xyz.data(),
                                            static_cast<int>(corners.size() / 3), corners.data());
}

// Runs a new operator on the two meshes; answers the result mesh (one
// reference) or null when the run answered FALSE.
struct Stitched {
  MoxRef<MoxCldBody> body;
  MoxCldPolygon* mesh = nullptr;
  MoxRef<MoxCldMeshMeshStitchOper> oper;
};

Stitched Stitch(MoxCldPolygon* iA, MoxCldPolygon* iB, double iTolerance) {
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  Stitched s;
  s.oper.Reset(new MoxCldMeshMeshStitchOper(factory.Get()));
  if (s.oper->Run(iA, iB, iTolerance)) {
    MoxCldBody* body = nullptr;
    s.oper->GetResult(body);
    s.body.Reset(body);
    s.mesh = body ? body->GetFirstPolygon() : nullptr;
  }
  return s;
}

double SquareTolerance = 0.1;

TEST(MoxCldMeshMeshStitchOper, SquarePatchesWithDifferentCountsJoinWithoutTJunctions) {
  // Facing edges: 4 segments below, 3 above, 0.5 tolerance apart.
  const double gap = 0.5 * SquareTolerance;
  MoxMeshPtr below(MakePatches({{4, 2, 0, 0, 1, 1}}));
  MoxMeshPtr above(MakePatches({{3, 2, 0, 1 + gap, 1, 1}}));
  Stitched s = Stitch(below.Get(), above.Get(), SquareTolerance);
  ASSERT_NE(s.mesh, nullptr);
  // Each seam edge fanned through the other side's inner points; the outer
  // loop is all that stays free.
  EXPECT_EQ(MoxTakeSeamCensus(*s.mesh), (MoxSeamCensus{15 + 2 + 8, 16 + 12 + 3 + 2, 4 + 2 * 2 + 3 + 2 * 2, 0, 0}));
  EXPECT_EQ(MoxCountTJunctions(*s.mesh, 1, 0.9, 1.2, 1e-6), 0);
  // What the count would be without the stitch: the strips merely touching.
  MoxMeshPtr touching(MakePatches({{4, 2, 0, 0, 1, 1}, {3, 2, 0, 1, 1, 1}}));
  EXPECT_EQ(MoxCountTJunctions(*touching, 1, 0.9, 1.2, 1e-6), 3 + 2);
  EXPECT_EQ(s.oper->GetMainInput(), 1);
  EXPECT_EQ(s.oper->GetOrientation(), 1);
  EXPECT_EQ(s.oper->GetNbNewMainVertices(), 2);
  EXPECT_EQ(s.oper->GetNbNewSubVertices(), 3);
  EXPECT_LE(s.oper->GetLargestMove(), SquareTolerance);
  // The inputs are not touched.
  EXPECT_EQ(below->GetNbTriangles(FALSE), 16);
  EXPECT_EQ(above->GetNbTriangles(FALSE), 12);
  EXPECT_EQ(MoxTakeSeamCensus(*above).freeEdges, 10);
}

TEST(MoxCldMeshMeshStitchOper, PatchesBeyondTheToleranceGiveNoResult) {
  MoxMeshPtr below(MakePatches({{4, 2, 0, 0, 1, 1}}));
  MoxMeshPtr above(MakePatches({{3, 2, 0, 1 + 1.5 * SquareTolerance, 1, 1}}));
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxCldMeshMeshStitchOper> oper(new MoxCldMeshMeshStitchOper(factory.Get()));
  EXPECT_FALSE(oper->Run(below.Get(), above.Get(), SquareTolerance));
  MoxCldBody* body = nullptr;
  oper->GetResult(body);
  EXPECT_EQ(body, nullptr);
  EXPECT_TRUE(oper->GetStitchedPairs().empty());
}

TEST(MoxCldMeshMeshStitchOper, OppositeOrientationFlipsTheSmallerMesh) {
  MoxMeshPtr below(MakePatches({{4, 2, 0, 0, 1, 1}}));
  MoxMeshPtr above(MakePatches({{3, 2, 0, 1 + 0.5 * SquareTolerance, 1, 1}}));
  MoxCldMeshSplitUtil::Flip(above.Get());
  Stitched s = Stitch(below.Get(), above.Get(), SquareTolerance);
  ASSERT_NE(s.mesh, nullptr);
  EXPECT_EQ(s.oper->GetOrientation(), -1);
  EXPECT_EQ(MoxTakeSeamCensus(*s.mesh), (MoxSeamCensus{25, 33, 15, 0, 0}));
  // Every triangle faces +z, as the larger mesh does.
  for (int t = 1; t <= s.mesh->GetNbTriangles(TRUE); ++t) {
    MoxMathVector n;
    if (s.mesh->GetTriangleNormal(t, n)) {
      EXPECT_GT(n.GetZ(), 0.0) << "triangle " << t;
    }
  }
}

TEST(MoxCldMeshMeshStitchOper, HolePointsPickOnePairOfHoles) {
  // Two pairs of facing patches; the points pick the right-hand pair.
  const double gap = 0.5 * SquareTolerance;
  MoxMeshPtr below(MakePatches({{4, 2, 0, 0, 1, 1}, {4, 2, 3, 0, 1, 1}}));
  MoxMeshPtr above(MakePatches({{3, 2, 0, 1 + gap, 1, 1}, {3, 2, 3, 1 + gap, 1, 1}}));
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxCldMeshMeshStitchOper> oper(new MoxCldMeshMeshStitchOper(factory.Get()));
  MoxMathSetOfPoints points;
  points.Append(MoxMathPoint(3.5, 0.9, 0));
  points.Append(MoxMathPoint(3.5, 1.2, 0));
  oper->SetHoles(points, MoxList({1, 2}));
  ASSERT_TRUE(oper->Run(below.Get(), above.Get(), SquareTolerance));
  ASSERT_EQ(oper->GetStitchedPairs().size(), 1u);
  MoxCldBody* body = nullptr;
  oper->GetResult(body);
  MoxRef<MoxCldBody> held(body);
  // One joined pair, one pair left apart.
  EXPECT_EQ(MoxTakeSeamCensus(*body->GetFirstPolygon()), (MoxSeamCensus{25 + 27, 33 + 28, 15 + 12 + 10, 0, 0}));
  // Only the chosen pair changed: the left pair's seam is still open.
  MoxCldPolygon* mesh = body->GetFirstPolygon();
  int free = 0;
  int* pairs = nullptr;
  mesh->GetFreeEdges(pairs, free);
  int onLeftSeam = 0;
  for (int e = 0; e < free; ++e) {
    MoxMathPoint p, q;
    mesh->GetPoint(pairs[2 * e], p);
    mesh->GetPoint(pairs[2 * e + 1], q);
    onLeftSeam += p.GetX() < 2 && q.GetX() < 2 && p.GetY() > 0.5 && p.GetY() < 1.5 && q.GetY() > 0.5 && q.GetY() < 1.5;
  }
  std::free(pairs);
  EXPECT_EQ(onLeftSeam, 4 + 3);
}

TEST(MoxCldMeshMeshStitchOper, BadInputsAnswerFalse) {
  MoxMeshPtr patch(MakePatches({{2, 2, 0, 0, 1, 1}}));
  MoxMeshPtr empty(new MoxCldPolygonQal);
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxCldMeshMeshStitchOper> oper(new MoxCldMeshMeshStitchOper(factory.Get()));
  struct Case {
    MoxCldPolygon *a, *b;
    double tolerance;
  } cases[] = {{nullptr, patch.Get(), 0.1}, {patch.Get(), nullptr, 0.1}, {patch.Get(), patch.Get(), 0.0},
               {patch.Get(), patch.Get(), -1.0}, {patch.Get(), empty.Get(), 0.1}, {empty.Get(), patch.Get(), 0.1}};
  for (const Case& c : cases) EXPECT_FALSE(oper->Run(c.a, c.b, c.tolerance));
  MoxCldBody* none = nullptr;
  EXPECT_FALSE(oper->Run(none, none, 0.1));
  MoxRef<MoxCldBody> noMesh(new MoxCldBody);
  EXPECT_FALSE(oper->Run(noMesh.Get(), noMesh.Get(), 0.1));
}

TEST(MoxCldMeshMeshStitchOper, BodiesAreStitchedFromTheirFirstMeshCell) {
  MoxMeshPtr below(MakePatches({{4, 2, 0, 0, 1, 1}}));
  MoxMeshPtr above(MakePatches({{3, 2, 0, 1, 1, 1}}));
  MoxRef<MoxCldBody> body1(new MoxCldBody), body2(new MoxCldBody);
  body1->AddMeshCell(nullptr);
  body1->AddMeshCell(below.Get());
  body2->AddMeshCell(above.Get());
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxCldMeshMeshStitchOper> oper(new MoxCldMeshMeshStitchOper(factory.Get()));
  ASSERT_TRUE(oper->Run(body1.Get(), body2.Get(), SquareTolerance));
  MoxCldBody* result = nullptr;
  oper->GetResult(result);
  MoxRef<MoxCldBody> held(result);
  ASSERT_NE(result, nullptr);
  EXPECT_NE(result, body1.Get());
  EXPECT_EQ(MoxTakeSeamCensus(*result->GetFirstPolygon()), (MoxSeamCensus{25, 28 + 3 + 2, 15, 0, 0}));
  EXPECT_EQ(below->GetNbTriangles(FALSE), 16);
  // Handed over once: the operator forgot it.
  MoxCldBody* again = nullptr;
  oper->GetResult(again);
  EXPECT_EQ(again, nullptr);
}

// A square ring whose inner loop runs A, X, B, C around the triangle ABC
// of the other mesh, X 0.3 below edge AB: both ends of AB match, the ring's
// stretch between them (X) does not face AB and must stay where it is. With
// (A, B, centre) first, the triangle's loop starts with A and B, two points
// that do not tell which way the ring's loop runs (C and X lie one step on
// either side); the points along BC and CA do.
TEST(MoxCldMeshMeshStitchOper, AStretchThatDoesNotFaceTheEdgeIsNotDraggedOntoIt) {
  const double ringXyz[] = {-1, -1, 0, 2, -1, 0, 2, 2, 0, -1, 2, 0, 0, 0, 0, 0.5, -0.3, 0, 1, 0, 0, 0.5, 1, 0};
  const int ringCorners[] = {1, 2, 6, 1, 6, 5, 2, 7, 6, 2, 3, 7, 3, 8, 7, 3, 4, 8, 4, 5, 8, 4, 1, 5};
  MoxMeshPtr ring(MoxCldPolygonQal::CreateFromArrays(8, ringXyz, 8, ringCorners));
  // The triangle ABC fanned from inside, BC and CA cut in four: 9 triangles.
  const MoxMathPoint a(0, 0, 0), b(1, 0, 0), c(0.5, 1, 0);
  std::vector<MoxMathPoint> chain = {b};
  for (int k = 1; k <= 4; ++k) chain.push_back(b + (c - b) * (k / 4.0));
  for (int k = 1; k <= 4; ++k) chain.push_back(c + (a - c) * (k / 4.0));
  std::vector<double> xyz = {0.5, 0.33, 0};
  for (const MoxMathPoint& p : chain) xyz.insert(xyz.end(), {p.GetX(), p.GetY(), p.GetZ()});
  for (bool abFirst : {false, true}) {
    SCOPED_TRACE(abFirst ? "(A, B, centre) first" : "(A, B, centre) last");
    std::vector<int> corners;
    if (abFirst) corners.insert(corners.end(), {10, 2, 1});
    for (int k = 0; k + 1 < static_cast<int>(chain.size()); ++k) corners.insert(corners.end(), {k + 2, k + 3, 1});
    if (!abFirst) corners.insert(corners.end(), {10, 2, 1});
    MoxMeshPtr fan(MoxCldPolygonQal::CreateFromArrays(10, xyz.data(), 9, corners.data()));

    Stitched s = Stitch(ring.Get(), fan.Get(), 0.01);
    ASSERT_NE(s.mesh, nullptr);
    EXPECT_EQ(s.oper->GetMainInput(), 2);
    EXPECT_EQ(s.oper->GetOrientation(), 1);
    // Free: the outer square and the sliver A, X, B.
    EXPECT_EQ(MoxTakeSeamCensus(*s.mesh), (MoxSeamCensus{15, 8 + 9 + 6, 4 + 3, 0, 0}));
    EXPECT_LT(s.oper->GetLargestMove(), 1e-12);
    EXPECT_EQ(s.oper->GetNbNewSubVertices(), 6);
    EXPECT_EQ(MoxCountTJunctions(*s.mesh, 1, -2, 3, 1e-9), 0);
  }
}

class StopAtOnce : public MoxQalProgressBar {
 protected:
  MoxBoolean OnProgress(double, const char*) override { return FALSE; }
};

TEST(MoxCldMeshMeshStitchOper, AStopAnswersFalseWithoutResult) {
  MoxMeshPtr below(MakePatches({{4, 2, 0, 0, 1, 1}}));
  MoxMeshPtr above(MakePatches({{3, 2, 0, 1, 1, 1}}));
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxCldMeshMeshStitchOper> oper(new MoxCldMeshMeshStitchOper(factory.Get()));
  MoxRef<MoxQalProgressBar> stop(new StopAtOnce);
  oper->SetCallback(stop.Get());
  EXPECT_FALSE(oper->Run(below.Get(), above.Get(), SquareTolerance));
  MoxCldBody* body = nullptr;
  oper->GetResult(body);
  EXPECT_EQ(body, nullptr);
  oper->SetCallback(nullptr);
}

std::vector<double> Coordinates(MoxCldPolygon* iMesh, std::vector<int>& oCorners) {
  int nbPoints = 0, nbTriangles = 0;
  double* xyz = nullptr;
  int* corners = nullptr;
  iMesh->GetArrays(nbPoints, xyz, nbTriangles, corners);
  std::vector<double> points(xyz, xyz + 3 * nbPoints);
  oCorners.assign(corners, corners + 3 * nbTriangles);
  std::free(xyz);
  std::free(corners);
  return points;
}

TEST(MoxCldMeshMeshStitchOper, ASecondRunGivesWhatAFreshOperatorGives) {
  const double gap = 0.5 * SquareTolerance;
  // First run: two pairs picked by hole points, left uncollected.
  MoxMeshPtr belowTwo(MakePatches({{4, 2, 0, 0, 1, 1}, {4, 2, 3, 0, 1, 1}}));
  MoxMeshPtr aboveTwo(MakePatches({{3, 2, 0, 1 + gap, 1, 1}, {3, 2, 3, 1 + gap, 1, 1}}));
  // Second run: other meshes, other sizes, the other way round.
  MoxMeshPtr below(MakePatches({{5, 1, 0, 0, 1, 1}}));
  MoxMeshPtr above(MakePatches({{2, 3, 0, 1 + gap, 1, 1}}));
  MoxCldMeshSplitUtil::Flip(below.Get());

  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxCldMeshMeshStitchOper> reused(new MoxCldMeshMeshStitchOper(factory.Get()));
  MoxRef<MoxCldMeshMeshStitchOper> fresh(new MoxCldMeshMeshStitchOper(factory.Get()));
  MoxMathSetOfPoints points;
  points.Append(MoxMathPoint(3.5, 0.9, 0));
  points.Append(MoxMathPoint(3.5, 1.2, 0));
  reused->SetHoles(points, MoxList({1, 2}));
  fresh->SetHoles(points, MoxList({1, 2}));
  ASSERT_TRUE(reused->Run(belowTwo.Get(), aboveTwo.Get(), SquareTolerance));
  ASSERT_TRUE(reused->Run(above.Get(), below.Get(), SquareTolerance));
  ASSERT_TRUE(fresh->Run(above.Get(), below.Get(), SquareTolerance));

  EXPECT_EQ(reused->GetNbWelds(), fresh->GetNbWelds());
  EXPECT_EQ(reused->GetOrientation(), fresh->GetOrientation());
  EXPECT_EQ(reused->GetNbNewMainVertices(), fresh->GetNbNewMainVertices());
  EXPECT_EQ(reused->GetNbNewSubVertices(), fresh->GetNbNewSubVertices());
  MoxCldBody *a = nullptr, *b = nullptr;
  reused->GetResult(a);
  fresh->GetResult(b);
  MoxRef<MoxCldBody> heldA(a), heldB(b);
  std::vector<int> cornersA, cornersB;
  EXPECT_EQ(Coordinates(a->GetFirstPolygon(), cornersA), Coordinates(b->GetFirstPolygon(), cornersB));
  EXPECT_EQ(cornersA, cornersB);
  EXPECT_EQ(MoxTakeSeamCensus(*a->GetFirstPolygon()).freeEdges, 5 + 2 * 1 + 2 + 2 * 3);
}

TEST(MoxCldMeshMeshStitchOperDeathTest, PreconditionsAreFatal) {
  MoxMeshPtr below(MakePatches({{4, 2, 0, 0, 1, 1}}));
  MoxMeshPtr above(MakePatches({{3, 2, 0, 1, 1, 1}}));
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory);
  MoxRef<MoxCldMeshMeshStitchOper> oper(new MoxCldMeshMeshStitchOper(factory.Get()));
  ASSERT_TRUE(oper->Run(below.Get(), above.Get(), SquareTolerance));
  MoxRef<MoxCldBody> other(new MoxCldBody);
  MoxCldBody* notNull = other.Get();
  EXPECT_DEATH(oper->GetResult(notNull), "AssertionFailed:oCldBody == NULL");

  MoxMathSetOfPoints points;
  points.Append(MoxMathPoint(0.5, 1, 0));
  oper->SetHoles(points, MoxList({1, 2}));
  EXPECT_DEATH(oper->Run(below.Get(), above.Get(), SquareTolerance),
               "AssertionFailed:numPts == _HolePtFlags.Size\\(\\)");

  MoxRef<MoxCldMeshMeshStitchOper> noFactory(new MoxCldMeshMeshStitchOper(nullptr));
  EXPECT_DEATH(noFactory->Run(below.Get(), above.Get(), SquareTolerance), "AssertionFailed:_pGeoFactory != NULL");
}

// ---- Real scans ----

TEST(MoxCldMeshMeshStitchOperScan, QuadStripsWeldTheirCoincidentPoints) {
  MoxMeshPtr quads(static_cast<MoxCldPolygonQal*>(MoxLoadTestMesh("cgal/data/meshes/quads_to_stitch.off")));
  if (!quads) GTEST_SKIP() << "quads_to_stitch.off not fetched";
  ASSERT_EQ(quads->GetNbTriangles(FALSE), 16);
  // Triangles 1-8 use points 1-10, 9-16 points 11-20: one strip each.
  std::vector<unsigned char> side(17, 1);
  for (int t = 1; t <= 8; ++t) side[t] = 0;
  MoxCldPolygonQal *first = nullptr, *second = nullptr;
  ASSERT_TRUE(MoxCldMeshSplitUtil::SplitBySide(quads.Get(), side.data(), first, second));
  MoxMeshPtr a(first), b(second);
  Stitched s = Stitch(a.Get(), b.Get(), 0.01);
  ASSERT_NE(s.mesh, nullptr);
  EXPECT_EQ(MoxTakeSeamCensus(*s.mesh), (MoxSeamCensus{15, 16, 12, 0, 0}));
  EXPECT_EQ(s.mesh->GetScans().Size(), 1);
  EXPECT_EQ(s.oper->GetNbWelds(), 5);
  EXPECT_EQ(s.oper->GetNbNewMainVertices() + s.oper->GetNbNewSubVertices(), 0);
  EXPECT_EQ(s.oper->GetLargestMove(), 0.0);
}

struct Halves {
  MoxMeshPtr low, high;
};

// bunny00 itself: closed, manifold, consistently oriented.
const MoxSeamCensus kClosedBunny{37706, 75408, 0, 0, 0};

// bunny00 cut at the median of its triangle centroids' y.
Halves BunnyHalves() {
  Halves h;
  MoxMeshPtr bunny(static_cast<MoxCldPolygonQal*>(MoxLoadTestMesh("cgal/data/meshes/bunny00.off")));
  if (!bunny) return h;
  MoxCldPolygonQal *low = nullptr, *high = nullptr;
  if (MoxCldMeshSplitUtil::SplitAtMedian(bunny.Get(), 1, low, high)) {
    h.low.Reset(low);
    h.high.Reset(high);
  }
  return h;
}

// Largest distance from a triangle centroid of iMesh to the nearest of iInputs.
double FarthestCentroid(const MoxCldPolygon& iMesh, std::vector<MoxCldPolygon*> iInputs) {
  for (MoxCldPolygon* input : iInputs) input->PrepareProjection();
  double farthest = 0.0;
  int c[3];
  for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t) {
    if (!iMesh.GetTriangle(t, c)) continue;
    MoxMathPoint centroid(0, 0, 0), p;
    for (int k = 0; k < 3; ++k) {
      iMesh.GetPoint(c[k], p);
      centroid += p / 3.0;
    }
    double nearest = 1e300;
    for (MoxCldPolygon* input : iInputs) {
      MoxMathPoint onInput;
      int kind = 0, e1 = 0, e2 = 0;
      if (input->ProjectPoint(onInput, centroid, kind, e1, e2, 0.0))
        nearest = std::min(nearest, onInput.DistanceTo(centroid));
    }
    farthest = std::max(farthest, nearest);
  }
  for (MoxCldPolygon* input : iInputs) input->ReleaseProjection();
  return farthest;
}

#define MOX_REQUIRE_BUNNY_HALVES(h)                                 \
  Halves h = BunnyHalves();                                         \
  if (!h.low) GTEST_SKIP() << "bunny00.off not fetched"

TEST(MoxCldMeshMeshStitchOperScan, BunnyHalvesJoinIntoTheClosedBunny) {
  MOX_REQUIRE_BUNNY_HALVES(h);
  ASSERT_EQ(h.low->GetNbTriangles(FALSE), 37704);
  ASSERT_EQ(h.high->GetNbTriangles(FALSE), 37704);
  ASSERT_EQ(h.low->GetNbVertices(), 19006);
  ASSERT_EQ(h.high->GetNbVertices(), 19006);
  for (bool flip : {false, true}) {
    SCOPED_TRACE(flip ? "second half flipped" : "as cut");
    Halves fresh = BunnyHalves();
    if (flip) MoxCldMeshSplitUtil::Flip(fresh.high.Get());
    Stitched s = Stitch(fresh.low.Get(), fresh.high.Get(), 0.001);
    ASSERT_NE(s.mesh, nullptr);
    // No free edge and no repeated half-edge: every edge once each way.
    EXPECT_EQ(MoxTakeSeamCensus(*s.mesh), kClosedBunny);
    ASSERT_EQ(s.oper->GetStitchedPairs().size(), 1u);
    EXPECT_EQ(s.oper->GetStitchedPairs()[0].mainPoints, 307);
    EXPECT_EQ(s.oper->GetNbWelds(), 306);
    EXPECT_EQ(s.oper->GetOrientation(), flip ? -1 : 1);
  }
}

TEST(MoxCldMeshMeshStitchOperScan, MovedBunnyHalvesJoinWithinTheTolerance) {
  MOX_REQUIRE_BUNNY_HALVES(h);
  MoxMathBox box;
  h.low->GetBoundingBox(box);
  const double seamY = box.GetYMax();
  MoxCldMeshSplitUtil::Translate(h.high.Get(), 0, 0.0004, 0);
  Stitched s = Stitch(h.low.Get(), h.high.Get(), 0.001);
  ASSERT_NE(s.mesh, nullptr);
  const MoxSeamCensus census = MoxTakeSeamCensus(*s.mesh);
  EXPECT_EQ(census.freeEdges, 0);
  EXPECT_EQ(census.nonManifoldEdges, 0);
  EXPECT_EQ(census.repeatedHalfEdges, 0);
  EXPECT_EQ(MoxCountTJunctions(*s.mesh, 1, seamY - 0.05, seamY + 0.05, 1e-7), 0);
  // Each sub seam point faces a main one: all are welded, moved by the gap,
  // and the joined surface stays within the tolerance of the two inputs.
  EXPECT_EQ(census.liveVertices, 37706);
  EXPECT_NEAR(s.oper->GetLargestMove(), 0.0004, 1e-9);
  EXPECT_LT(FarthestCentroid(*s.mesh, {h.low.Get(), h.high.Get()}), 0.001);
}

TEST(MoxCldMeshMeshStitchOperScan, BunnyHalvesTooFarApartGiveNoResult) {
  MOX_REQUIRE_BUNNY_HALVES(h);
  MoxCldMeshSplitUtil::Translate(h.high.Get(), 0, 0.05, 0);
  Stitched s = Stitch(h.low.Get(), h.high.Get(), 0.001);
  EXPECT_EQ(s.mesh, nullptr);
  EXPECT_TRUE(s.oper->GetStitchedPairs().empty());
}

// Halves of scans moved apart by less than the tolerance close again to the
// scan's own free edges: a coarse seam (edges 2000 times the tolerance), a
// seam running into the scan's holes, many seam loops.
TEST(MoxCldMeshMeshStitchOperScan, MovedHalvesOfScansCloseToTheScansOwnHoles) {
  struct Case {
    const char* name;
    double tolerance;
  } cases[] = {{"cgal/data/meshes/cube.off", 0.001},
               {"cgal/data/meshes/elephant-with-holes.off", 0.001},
               {"cgal/data/meshes/pig.stl", 0.001},
               {"cgal/data/meshes/cheese.off", 0.0001}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoxMeshPtr scan(static_cast<MoxCldPolygonQal*>(MoxLoadTestMesh(c.name)));
    if (!scan) continue;
    MoxCldPolygonQal *low = nullptr, *high = nullptr;
    ASSERT_TRUE(MoxCldMeshSplitUtil::SplitAtMedian(scan.Get(), 1, low, high));
    MoxMeshPtr a(low), b(high);
    MoxCldMeshSplitUtil::Translate(b.Get(), 0, 0.4 * c.tolerance, 0);
    Stitched s = Stitch(a.Get(), b.Get(), c.tolerance);
    ASSERT_NE(s.mesh, nullptr);
    const MoxSeamCensus original = MoxTakeSeamCensus(*scan), joined = MoxTakeSeamCensus(*s.mesh);
    EXPECT_EQ(joined.freeEdges, original.freeEdges);
    EXPECT_EQ(joined.nonManifoldEdges, 0);
    EXPECT_EQ(joined.repeatedHalfEdges, 0);
    EXPECT_EQ(joined.liveVertices, original.liveVertices);  // every seam point welded, none added
    EXPECT_LE(s.oper->GetLargestMove(), c.tolerance);
    EXPECT_LT(FarthestCentroid(*s.mesh, {a.Get(), b.Get()}), c.tolerance);
  }
}

TEST(MoxCldMeshMeshStitchOperScan, BunnyBandsJoinBack) {
  MoxMeshPtr bunny(static_cast<MoxCldPolygonQal*>(MoxLoadTestMesh("cgal/data/meshes/bunny00.off")));
  if (!bunny) GTEST_SKIP() << "bunny00.off not fetched";
  MoxCldPolygonQal *odd = nullptr, *even = nullptr;
  ASSERT_TRUE(MoxCldMeshSplitUtil::SplitIntoBands(bunny.Get(), 1, 50, odd, even));
  MoxMeshPtr a(odd), b(even);
  Stitched s = Stitch(a.Get(), b.Get(), 0.001);
  ASSERT_NE(s.mesh, nullptr);
  EXPECT_EQ(MoxTakeSeamCensus(*s.mesh), kClosedBunny);
}

}  // namespace
