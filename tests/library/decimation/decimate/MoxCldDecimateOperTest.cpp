// The decimation operator on hand-made meshes: stopping criteria, refusal
// bounds, selections, interruption and the one-call function.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <sstream>
#include <string>

#include "MoxCldDecimateOper.h"
#include "MoxStopAfterReports.h"
#include "MoxCldEdgeCollapseOperWithAttribut.h"
#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldTraces.h"
#include "MoxDecimateCldFunction.h"
#include "MoxICldMesh.h"
#include "MoxMeshFixtures.h"
#include "MoxQalOutput.h"
#include "MoxQalProgressBar.h"
#include "MoxTestAllocationFailure.h"
#include "MoxTestEdges.h"
#include "MoxTessCldTessVertexInfoEdge.h"
#include "MoxTrace.h"
#include "MoxRef.h"

namespace {
// A new operator, held for the test.
struct Decimate : MoxRef<MoxCldDecimateOper> {
  // The last test passes its own contraction in iCollapse; with null the operator has to provide
  // one itself.
  explicit Decimate(MoxCldEdgeCollapseOper* iCollapse = nullptr)
      : MoxRef<MoxCldDecimateOper>(new MoxCldDecimateOper(iCollapse)) {}
};

// A closed sphere-like mesh: the octahedron, each face split into k² and
// pushed onto the unit sphere.
MoxCldPolygonQal* MakeSphere(int k) {
  // The corner order of the eight faces makes their normals point outwards: face {0, 2, 4} is +x,
  // +y, +z, and its normal is along (1, 1, 1). Keep that order when editing, or neighbouring
  // triangles would run their shared edge the same way.
  const double axes[6][3] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  const int faces[8][3] = {{0, 2, 4}, {2, 1, 4}, {1, 3, 4}, {3, 0, 4}, {2, 0, 5}, {1, 2, 5}, {3, 1, 5}, {0, 3, 5}};
  MoxCldPolygonQal* mesh = new MoxCldPolygonQal();
  for (const auto& f : faces) {
    const double* a = axes[f[0]];
    const double* b = axes[f[1]];
    const double* c = axes[f[2]];
    // ids[i][j] is the mesh number of the point i/k of the way towards b and j/k towards c; row i
    // has k - i + 1 entries.
    std::vector<std::vector<int>> ids(k + 1);
    for (int i = 0; i <= k; ++i)
      for (int j = 0; j <= k - i; ++j) {
        double p[3];
        for (int d = 0; d < 3; ++d) p[d] = a[d] + (b[d] - a[d]) * i / k + (c[d] - a[d]) * j / k;
        // r cannot be 0: on a face of the octahedron the absolute coordinates add up to 1, so r is
        // at least 1/sqrt(3).
        const double r = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        // Vertices on shared face edges are merged by position below.
        int found = 0;
        // Point numbers start at 1, which leaves 0 free to mean "not found". The scan covers the
        // whole mesh for each new point, so the cost grows with the square of the vertex count;
        // fine for the k = 8 used here.
        for (int v = 1; v <= mesh->GetNbPoints(TRUE) && !found; ++v) {
          MoxMathPoint q;
          mesh->GetPoint(v, q);
          // The squared distance 1e-12 means points within 1e-6 of each other are one vertex. That
          // absorbs the rounding between two faces that reach the same edge point from different
          // corners; without the merge the sphere would have free edges.
          if (q.SquareDistanceTo(MoxMathPoint(p[0] / r, p[1] / r, p[2] / r)) < 1e-12) found = v;
        }
        if (!found) mesh->AddPoint(MoxMathPoint(p[0] / r, p[1] / r, p[2] / r), found);
        ids[i].push_back(found);
      }
    for (int i = 0; i < k; ++i)
      for (int j = 0; j < k - i; ++j) {
        // Each cell gives one triangle pointing like the face and, except at the end of a row, a
        // second one turned over. For k = 8 that is 36 + 28 = 64 per face, 512 in all, on 258
        // vertices.
        const int t1[3] = {ids[i][j], ids[i + 1][j], ids[i][j + 1]};
        mesh->AddTriangle(t1);
        if (j + 1 < k - i) {
          const int t2[3] = {ids[i + 1][j], ids[i + 1][j + 1], ids[i][j + 1]};
          mesh->AddTriangle(t2);
        }
      }
  }
  return mesh;
}

}  // namespace

// A contraction removes one vertex, so the vertex count, both counters and the reported percentage
// must all agree on the same number.
TEST(MoxCldDecimateOper, PercentageRemovesTheTruncatedShareOfVertices) {
  for (double percentage : {0.0, 10.0, 33.3, 50.0}) {
    MoxMeshPtr mesh(MoxMakeWavyGrid(14));
    const int n = mesh->GetNbVertices();
    Decimate op;
    op->SetPercentage(percentage);
    EXPECT_TRUE(op->Run(mesh.Get())) << percentage;
    // The cast drops the fraction: the grid has 15 x 15 = 225 vertices, so 33.3 percent is 74.925
    // and 74 vertices go. The percentage reported afterwards comes from the 74 really removed,
    // about 32.9, and not from the 33.3 asked for.
    const int removed = static_cast<int>(n * percentage / 100.0);
    EXPECT_EQ(mesh->GetNbVertices(), n - removed) << percentage;
    EXPECT_EQ(op->GetNbCollapses(), removed);
    EXPECT_EQ(op->GetNbContractions(), removed);
    EXPECT_DOUBLE_EQ(op->GetDecimationPercentage(), 100.0 * (1.0 - static_cast<double>(removed) / n));
  }
}

// A plane has zero quadric error everywhere on it: every placement must stay
// on it. The flat grid keeps z exactly 0; a tilted one (coordinates that are
// not exact in binary) stays on its plane to rounding.
TEST(MoxCldDecimateOper, ADecimatedPlaneStaysPlanar) {
  struct Plane {
    double slopeX, slopeY;  // z = slopeX x + slopeY y
    double tolerance;
  };
  // The flat case has tolerance 0, so a single rounding error in z fails it; the tilted one allows
  // 1e-12 because its slopes cannot be held exactly.
  for (const Plane& plane : {Plane{0.0, 0.0, 0.0}, Plane{0.3, -0.7, 1e-12}}) {
    MoxMeshPtr mesh(MoxMakeGrid(16, 16));
    for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) {
      MoxMathPoint p;
      mesh->GetPoint(v, p);
      p.SetZ(plane.slopeX * p.GetX() + plane.slopeY * p.GetY());
      mesh->SetPoint(v, p);
    }
    const int n = mesh->GetNbVertices();
    Decimate op;
    op->SetPercentage(75);
    ASSERT_TRUE(op->Run(mesh.Get()));
    // 17 x 17 = 289 vertices; 75 percent is 216.75, so 216 go and 73 stay.
    EXPECT_EQ(mesh->GetNbVertices(), n - static_cast<int>(n * 0.75)) << plane.slopeX;
    for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) {
      // GetNbPoints(TRUE) runs up to the highest number in use, and removed vertices leave gaps in
      // it, so dead numbers must be skipped before their position is read.
      if (!mesh->IsAVertex(v)) continue;
      MoxMathPoint p;
      mesh->GetPoint(v, p);
      EXPECT_LE(std::fabs(p.GetZ() - plane.slopeX * p.GetX() - plane.slopeY * p.GetY()), plane.tolerance)
          << "vertex " << v << " on the plane of slopes " << plane.slopeX << ", " << plane.slopeY;
      // On a plane the quadric is zero in every in-plane direction, so the best position is not
      // unique. Checking the height alone would miss a vertex that slid along the plane and out of
      // the 16 x 16 square.
      EXPECT_TRUE(p.GetX() >= 0.0 && p.GetX() <= 16.0 && p.GetY() >= 0.0 && p.GetY() <= 16.0) << "vertex " << v;
    }
  }
}

// Out of memory at any of the run's large allocations: FALSE with the mesh
// as it was, or a complete run; never an exception, never half a result.
TEST(MoxCldDecimateOper, OutOfMemoryAnswersFalseWithTheMeshAsItWas) {
  for (bool selection : {false, true}) {
    SCOPED_TRACE(selection ? "selection" : "whole mesh");
    // The first lambda makes a new mesh and the second runs one decimation on it and tells whether
    // it finished. The operator is built inside the second, so no state passes from one attempt to
    // the next.
    MoxExpectFailedRunsLeaveTheMesh([] { return MoxMakeWavyGrid(10); },
                                    [&](MoxCldPolygon* ioMesh) {
                                      MoxRawCollint triangles, decimated;
                                      // Every second triangle gives a scattered selection, so its
                                      // border runs all through the mesh.
                                      for (int t = 1; t <= ioMesh->GetNbTriangles(TRUE); t += 2) triangles.Append(t);
                                      Decimate op;
                                      op->SetPercentage(50);
                                      const MoxBoolean done = selection ? op->RunOnSelectedTriangles(ioMesh, triangles,
                                                                                                     decimated)
                                                                        : op->Run(ioMesh);
                                      if (!done) {
                                        // A run that fails for memory must also report no
                                        // contractions, in step with the mesh being unchanged. A
                                        // run stopped by the callback is different: it also
                                        // answers FALSE but keeps what it has done, see
                                        // InterruptedRunKeepsItsContractions.
                                        EXPECT_EQ(op->GetNbCollapses(), 0);
                                      }
                                      return done != FALSE;
                                    },
                                    40);
  }
}

TEST(MoxCldDecimateOper, ResultDoesNotDependOnTheMeshUnit) {
  // The same wavy grid in three units, a power of two apart: the operator
  // works at one scale, so the same vertices survive.
  std::vector<std::vector<int>> survivors;
  // Scaling by 1, 2^-10 and 2^-20 changes just the exponents of the coordinates, so the three
  // meshes are exact copies in shape. With a factor such as 0.001, rounding could change the order
  // of near-equal costs and so the survivors.
  for (double unit : {1.0, 1.0 / 1024, 1.0 / 1048576}) {
    MoxMeshPtr mesh(MoxMakeWavyGrid(12));
    for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) {
      MoxMathPoint p;
      mesh->GetPoint(v, p);
      mesh->SetPoint(v, p * unit);
    }
    Decimate op;
    op->SetPercentage(60);
    EXPECT_TRUE(op->Run(mesh.Get()));
    // 13 x 13 = 169 vertices, and 60 percent of them is 101.4, cut to 101. Equal counts would not
    // prove much alone; the lists of surviving numbers compared below do.
    EXPECT_EQ(op->GetNbCollapses(), 101);
    survivors.emplace_back();
    for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v)
      if (mesh->IsAVertex(v)) survivors.back().push_back(v);
  }
  EXPECT_EQ(survivors[0], survivors[1]);
  EXPECT_EQ(survivors[0], survivors[2]);
}

TEST(MoxCldDecimateOper, FullPercentageOnAClosedMeshStopsOnRefusals) {
  MoxMeshPtr mesh(MoxMakeOctahedron());
  Decimate op;
  // All six vertices are asked for, which a closed surface cannot give. Running out of allowed
  // contractions counts as a normal end, so the answer is still TRUE.
  op->SetPercentage(100);
  EXPECT_TRUE(op->Run(mesh.Get()));
  // A closed manifold triangle mesh needs at least four vertices, the tetrahedron, so fewer would
  // mean that the surface had collapsed.
  EXPECT_GT(mesh->GetNbVertices(), 3);
  EXPECT_GT(op->GetMaximumFailures(), mesh->GetNbVertices());
  EXPECT_TRUE(mesh->IsManifold());
  EXPECT_EQ(MoxCountFreeEdges(*mesh), 0);
}

// A contraction inside the sheet takes two triangles and one on the rim takes one. When one
// triangle is still too many, an inner contraction goes one below the target, which is why two
// results are accepted.
TEST(MoxCldDecimateOper, TriangleCountLandsOnTheTargetOrOneBelow) {
  for (int type : {0, 1}) {
    // The odd target matters: from 288 triangles, inner contractions alone keep the count even, so
    // 101 is reached exactly just when an odd number of rim contractions took part; otherwise the
    // run ends on 100.
    for (int target : {150, 101, 40}) {
      MoxMeshPtr mesh(MoxMakeWavyGrid(12));  // 288 triangles
      Decimate op;
      op->SetDecimationType(static_cast<MoxCldDecimateOper::DecimationType>(type));
      op->SetStoppingCriterion(MoxCldDecimateOper::TriangleCountCriterion);
      op->SetTriangleCount(target);
      const int verticesBefore = mesh->GetNbVertices();
      EXPECT_TRUE(op->Run(mesh.Get()));
      const int left = mesh->GetNbTriangles(FALSE);
      EXPECT_TRUE(left == target || left == target - 1) << type << " " << target << " " << left;
      // The criterion counts triangles; the contractions are counted apart,
      // one per vertex gone.
      EXPECT_EQ(op->GetNbCollapses(), 288 - left);
      EXPECT_EQ(op->GetNbContractions(), verticesBefore - mesh->GetNbVertices());
    }
  }
}

// A scan's small pieces shrink but never vanish: the last triangle of a
// piece is not contracted, so neither a lone triangle nor a larger open
// sheet driven down to nothing loses its place or its hole.
TEST(MoxCldDecimateOper, SmallPiecesShrinkButStay) {
  MoxMeshPtr mesh(MoxMakeWavyGrid(6));
  int island[3];
  // The term (k == 2) lifts the third corner to y = 51, so the corners (50, 50), (51, 50) and (52,
  // 51) are not in line and the island has an area.
  for (int k = 0; k < 3; ++k) mesh->AddPoint(MoxMathPoint(50.0 + k, 50.0 + (k == 2), 0.0), island[k]);
  const int lone = mesh->AddTriangle(island);
  Decimate op;
  op->SetStoppingCriterion(MoxCldDecimateOper::TriangleCountCriterion);
  // Target 0 can't be reached while the last triangle of each piece is kept, so this run ends on
  // refusals, not on its count.
  op->SetTriangleCount(0);
  EXPECT_TRUE(op->Run(mesh.Get()));
  int corners[3];
  ASSERT_TRUE(mesh->GetTriangle(lone, corners));
  for (int k = 0; k < 3; ++k) EXPECT_EQ(corners[k], island[k]);
  // Two is the lone triangle plus at least one left of the sheet. In the same way the island has
  // three free edges of its own, so more than three shows that the sheet still has a border.
  EXPECT_GE(mesh->GetNbTriangles(FALSE), 2);
  EXPECT_GT(MoxCountFreeEdges(*mesh), 3);
  EXPECT_TRUE(mesh->IsManifold());
}

TEST(MoxCldDecimateOper, TriangleCountAboveTheMeshRemovesNothing) {
  MoxMeshPtr mesh(MoxMakeWavyGrid(6));
  Decimate op;
  op->SetStoppingCriterion(MoxCldDecimateOper::TriangleCountCriterion);
  // The 6 x 6 grid has 72 triangles, already below 1000; a goal met at the start is a success and
  // not an error.
  op->SetTriangleCount(1000);
  EXPECT_TRUE(op->Run(mesh.Get()));
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 72);
}

TEST(MoxCldDecimateOper, ClosedSphereKeepsItsTopology) {
  MoxMeshPtr mesh(MakeSphere(8));
  // For MakeSphere(8) this is 258 - 512 / 2 = 2. A contraction on a closed mesh takes one vertex
  // and two triangles, so the value must not change: after the 206 vertices that 80 percent asks
  // for, 52 vertices and 100 triangles again give 2.
  const int chi = mesh->GetNbVertices() - mesh->GetNbTriangles(FALSE) / 2;  // V - E + F with E = 3F/2
  Decimate op;
  op->SetPercentage(80);
  EXPECT_TRUE(op->Run(mesh.Get()));
  EXPECT_TRUE(mesh->IsManifold());
  EXPECT_EQ(MoxCountFreeEdges(*mesh), 0);
  EXPECT_EQ(mesh->GetNbVertices() - mesh->GetNbTriangles(FALSE) / 2, chi);
  EXPECT_EQ(chi, 2);
}

TEST(MoxCldDecimateOper, CostLimitsStopWhenNothingIsLeftToContract) {
  // A limit above the largest float is never crossed by a cost: the run
  // must end when every edge is refused or gone. The non-manifold fixture
  // has an edge that is always refused.
  struct Case {
    // The two fields must fit together, since Run asserts that a cost limit is used with its own
    // cost model; see CriterionMustMatchTheCostModel.
    MoxCldDecimateOper::DecimationType type;
    MoxCldDecimateOper::StoppingCriterion criterion;
  };
  const Case cases[] = {
      {MoxCldDecimateOper::ChordalDeviationDecimationType, MoxCldDecimateOper::ChordalDeviationCriterion},
      {MoxCldDecimateOper::EdgeLengthDecimationType, MoxCldDecimateOper::EdgeLengthCriterion},
  };
  for (const Case& c : cases) {
    for (int fixture = 0; fixture < 2; ++fixture) {
      MoxMeshPtr mesh(fixture == 0 ? MoxMakeThreeTrianglesOnEdge() : MoxMakeWavyGrid(6));
      Decimate op;
      op->SetDecimationType(c.type);
      op->SetStoppingCriterion(c.criterion);
      // Both limits are set whatever the case, so one loop body serves the two criteria.
      op->SetChordalDeviation(1e300);
      op->SetEdgeLength(1e300);
      // The count is taken before the run because the first fixture starts with a non-manifold
      // edge; the test asks that there be no more of them, not that there be none.
      const int nonManifold = MoxCountNonManifoldEdges(*mesh);
      // Open pieces may vanish entirely (the run then answers FALSE); what
      // matters is that it ends and never adds a defect.
      op->Run(mesh.Get());
      EXPECT_LE(MoxCountNonManifoldEdges(*mesh), nonManifold);
    }
  }
}

TEST(MoxCldDecimateOper, CostLimitsStopAtTheLimit) {
  MoxMeshPtr mesh(MoxMakeWavyGrid(10));
  Decimate op;
  op->SetDecimationType(MoxCldDecimateOper::EdgeLengthDecimationType);
  op->SetStoppingCriterion(MoxCldDecimateOper::EdgeLengthCriterion);
  // The limit has to lie above some edge lengths of the grid for this check to mean anything: the
  // run must remove at least one triangle of the 200 and still answer TRUE when it stops.
  op->SetEdgeLength(1.3);
  EXPECT_TRUE(op->Run(mesh.Get()));
  EXPECT_GT(op->GetNbCollapses(), 0);
  EXPECT_LT(mesh->GetNbTriangles(FALSE), 200);
  // Quadric limit 0 removes nothing.
  MoxMeshPtr other(MoxMakeWavyGrid(10));
  // No decimation type is set here: the default one goes with the chordal criterion, while the
  // edge-length criterion would assert.
  Decimate quadric;
  quadric->SetStoppingCriterion(MoxCldDecimateOper::ChordalDeviationCriterion);
  quadric->SetChordalDeviation(0.0);
  EXPECT_TRUE(quadric->Run(other.Get()));
  EXPECT_EQ(other->GetNbTriangles(FALSE), 200);
}

TEST(MoxCldDecimateOper, FreezeBoundaryNeverMovesOrRemovesABoundaryVertex) {
  for (int type : {0, 1}) {
    MoxMeshPtr mesh(MoxMakeWavyGrid(12));
    const int n = 12;
    // Position and number are both stored before the run, so that a vertex that was removed and
    // one that was merely moved are told apart afterwards.
    std::vector<std::pair<int, MoxMathPoint>> boundary;
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j)
        if (i == 0 || j == 0 || i == n || j == n) {
          const int v = MoxGridVertex(n, i, j);
          MoxMathPoint p;
          mesh->GetPoint(v, p);
          boundary.emplace_back(v, p);
        }
    Decimate op;
    op->SetDecimationType(static_cast<MoxCldDecimateOper::DecimationType>(type));
    op->SetFreezeBoundary(TRUE);
    // 90 percent of 169 is 152 vertices, more than the 121 inside the rim, so the run cannot reach
    // its goal without touching the frozen ones. This puts the freeze under full pressure; the run
    // must end on refusals and still answer TRUE.
    op->SetPercentage(90);
    EXPECT_TRUE(op->Run(mesh.Get()));
    // The rim has 4 x 12 = 48 vertices. The bound asks that more than 60 of the inner 121 go, so
    // freezing must not block the inside as well.
    EXPECT_LT(mesh->GetNbVertices(), 169 - 60);
    for (const auto& b : boundary) {
      EXPECT_TRUE(mesh->IsAVertex(b.first)) << b.first;
      MoxMathPoint p;
      mesh->GetPoint(b.first, p);
      EXPECT_EQ(p, b.second) << b.first;
    }
    // All 48 rim edges must remain single-sided: no gap opened inside and no rim edge was
    // contracted.
    EXPECT_EQ(MoxCountFreeEdges(*mesh), 4 * n);
  }
}

TEST(MoxCldDecimateOper, InterruptedRunKeepsItsContractions) {
  MoxMeshPtr mesh(MoxMakeWavyGrid(10));
  MoxStopAfterReports* stop = new MoxStopAfterReports(5);
  Decimate op;
  op->SetCallback(stop);
  op->SetPercentage(50);
  EXPECT_FALSE(op->Run(mesh.Get()));
  EXPECT_EQ(stop->calls, 5);
  // 50 percent would remove 60 vertices. The fifth report stops the run with exactly five gone, so
  // there is one report per contraction, and the contraction just reported stays in the mesh.
  EXPECT_EQ(mesh->GetNbVertices(), 121 - 5);
  EXPECT_TRUE(mesh->IsManifold());
  // The callback is taken off the operator before the test releases its reference, as the operator
  // outlives this line.
  op->SetCallback(nullptr);
  stop->Release();
}

// The selection reaches the grid's rim: with the rim planes too, only the
// selection's own vertices take them.
TEST(MoxCldDecimateOper, TriangleSelectionReturnsOnlyTrianglesOfSelectedVertices) {
  for (unsigned char quadrics : {0, 1}) {
    MoxMeshPtr mesh(MoxMakeWavyGrid(12));
    MoxRawCollint selection;
    for (int t = 1; t <= mesh->GetNbTriangles(TRUE); ++t) {
      int c[3];
      mesh->GetTriangle(t, c);
      MoxMathPoint p;
      mesh->GetPoint(c[0], p);
      // The first corner alone decides, so triangles with it left of x = 6 are taken even where
      // another corner lies further right.
      if (p.GetX() < 6) selection.Append(t);
    }
    // Indexed directly by vertex number, hence the extra entry for the unused 0. Vertices on the
    // border of the selection count as selected too, because they are corners of selected
    // triangles.
    std::vector<unsigned char> selected(mesh->GetNbPoints(TRUE) + 1, 0);
    for (int t : selection) {
      int c[3];
      mesh->GetTriangle(t, c);
      for (int v : c) selected[v] = 1;
    }
    Decimate op;
    op->SetBoundaryQuadrics(quadrics);
    op->SetStoppingCriterion(MoxCldDecimateOper::TriangleCountCriterion);
    op->SetTriangleCount(selection.Size() / 4);
    MoxRawCollint decimated;
    EXPECT_TRUE(op->RunOnSelectedTriangles(mesh.Get(), selection, decimated));
    EXPECT_GT(decimated.Size(), 0);
    EXPECT_LT(decimated.Size(), selection.Size() / 2);
    for (int t : decimated) {
      int c[3];
      ASSERT_TRUE(mesh->GetTriangle(t, c));
      // The check goes by corners, not by triangle numbers: a returned triangle may have no vertex
      // from outside the selection.
      for (int v : c) EXPECT_TRUE(selected[v]) << t;
    }
    EXPECT_TRUE(mesh->IsManifold());
  }
}

TEST(MoxCldDecimateOper, EmptyInputsSucceedAndNullMeshFails) {
  Decimate op;
  // The null mesh is tried before any parameter is set, so the refusal does not depend on them.
  EXPECT_FALSE(op->Run(nullptr));
  MoxMeshPtr mesh(MoxMakeWavyGrid(3));
  MoxRawCollint none, out;
  op->SetPercentage(50);
  // An empty selection means nothing to do, and must not be read as the whole mesh: the 3 x 3 grid
  // keeps its 18 triangles although 50 percent is set.
  EXPECT_TRUE(op->RunOnSelectedVertices(mesh.Get(), none));
  EXPECT_TRUE(op->RunOnSelectedTriangles(mesh.Get(), none, out));
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 18);
}

TEST(MoxCldDecimateOper, TracesItsCounts) {
  MoxTrace& trace = MoxCldTraces::Operators();
  // The trace object is shared by the whole process. It must be active before the run for the
  // lines to be captured, and it is switched off again below so that later tests do not write to
  // it.
  trace.SetActive(true);
  trace.StartCapture();
  MoxMeshPtr mesh(MoxMakeWavyGrid(6));
  Decimate op;
  op->SetPercentage(50);
  op->Run(mesh.Get());
  const std::string text = trace.TakeCapture();
  trace.SetActive(false);
  // 49 vertices at 50 percent is 24.5, cut to 24; the goal and the number done agree since nothing
  // stops this run early. For the lines whose values depend on the costs, just the labels are
  // checked.
  EXPECT_NE(text.find("MoxCldDecimateOper::Run - Number of vertices to remove: 24"), std::string::npos) << text;
  EXPECT_NE(text.find("MoxCldDecimateOper::Run - Number of collapses: 24"), std::string::npos) << text;
  EXPECT_NE(text.find("MoxCldDecimateOper::Run - Maximum failures per collapse: "), std::string::npos);
  EXPECT_NE(text.find("MoxCldDecimateOper::Run - Decimation percentage: "), std::string::npos);
  EXPECT_NE(text.find("MoxCldDecimateOper::Run - Done."), std::string::npos);
  EXPECT_NE(text.find("Minimum cost: "), std::string::npos);
}

TEST(MoxCldDecimateOperDeath, CriterionMustMatchTheCostModel) {
  MoxMeshPtr mesh(MoxMakeWavyGrid(3));
  Decimate op;
  op->SetDecimationType(MoxCldDecimateOper::EdgeLengthDecimationType);
  op->SetStoppingCriterion(MoxCldDecimateOper::ChordalDeviationCriterion);
  // The assertion is in Run and not in the setters, so type and criterion may be set in either
  // order. EXPECT_DEATH runs the statement in a child process, which is why the mesh can be used
  // again below.
  EXPECT_DEATH(op->Run(mesh.Get()), "AssertionFailed:_DecimationType == ChordalDeviationDecimationType");
  Decimate other;
  other->SetStoppingCriterion(MoxCldDecimateOper::EdgeLengthCriterion);
  EXPECT_DEATH(other->Run(mesh.Get()), "AssertionFailed:_DecimationType == EdgeLengthDecimationType");
}

TEST(MoxCldDecimateOper, OutsideDecimatorTakesTheSameParameters) {
  {
    MoxMeshPtr mesh(MoxMakeWavyGrid(12));
    Decimate op;
    op->SetQalDecimation(TRUE);
    op->SetStoppingCriterion(MoxCldDecimateOper::TriangleCountCriterion);
    op->SetTriangleCount(100);
    EXPECT_TRUE(op->Run(mesh.Get()));
    // The outside decimator is held to a wider range than the operator's own, which must land on
    // the target or one below: here 61 to 100 triangles pass.
    EXPECT_LE(mesh->GetNbTriangles(FALSE), 100);
    EXPECT_GT(mesh->GetNbTriangles(FALSE), 60);
  }
  {
    // The outside decimator offers no edge-length criterion.
    MoxMeshPtr mesh(MoxMakeWavyGrid(6));
    Decimate op;
    op->SetQalDecimation(TRUE);
    op->SetDecimationType(MoxCldDecimateOper::EdgeLengthDecimationType);
    op->SetStoppingCriterion(MoxCldDecimateOper::EdgeLengthCriterion);
    op->SetEdgeLength(3);
    // An unsupported criterion must be refused before anything is changed, so all 72 triangles are
    // still there.
    EXPECT_FALSE(op->Run(mesh.Get()));
    EXPECT_EQ(mesh->GetNbTriangles(FALSE), 72);
  }
  {
    MoxMeshPtr mesh(MoxMakeWavyGrid(12));
    MoxRawCollint selection, decimated;
    for (int t = 1; t <= 144; ++t) selection.Append(t);
    Decimate op;
    op->SetQalDecimation(TRUE);
    op->SetPercentage(50);
    EXPECT_TRUE(op->RunOnSelectedTriangles(mesh.Get(), selection, decimated));
    EXPECT_LT(decimated.Size(), 100);
    // The selection is the first half of the 288 triangles. The result must use numbers from that
    // half, so no triangle of the untouched half is reported as decimated.
    for (int t : decimated) EXPECT_LE(t, 144);
  }
}

// ---- The attribute-preserving contraction and the one-call function ----

TEST(MoxDecimateCldFunction, ReportsTheCountsOnTheOutputStream) {
  std::ostringstream out;
  MoxQalOutput::SetOut(&out);
  // A null mesh gives -1 and prints nothing, not even the count before; -2, tested below, means
  // that a run was tried and failed.
  EXPECT_EQ(MoxDecimateCldFunction(nullptr, 10, 0, 1, 0, 0), -1);
  EXPECT_EQ(out.str(), "");
  MoxMeshPtr mesh(MoxMakeWavyGrid(10));
  // Vertex attributes live in the mesh extension's own table, so they do
  // not collide with the tessellation information in the data word.
  void* extension = nullptr;
  ASSERT_EQ(mesh->QueryInterface(IID_MoxICldMesh, &extension), S_OK);
  MoxICldMesh* cld = static_cast<MoxICldMesh*>(extension);
  ASSERT_TRUE(cld->DefineVertexAttribute(3, 4));
  // The attribute is four bytes wide, the size of the int, and holds the vertex's own number, so a
  // value that moved to another vertex shows at once.
  for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) cld->SetVertexAttribute(v, 3, reinterpret_cast<const char*>(&v));
  const int left = MoxDecimateCldFunction(mesh.Get(), 100, 0, 1, 0, 0);
  EXPECT_TRUE(left == 100 || left == 99) << left;
  EXPECT_EQ(out.str(), "Nb triangles avant decimation : 200\nNb triangles apres decimation : " +
                           std::to_string(left) + "\n");
  for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) {
    if (!mesh->IsAVertex(v)) continue;
    int value = 0;
    cld->GetVertexAttribute(v, 3, reinterpret_cast<char*>(&value));
    // A survivor must still hold its own number, not that of a vertex merged into it. The data
    // word must stay 0, as no tessellation information was there to merge.
    EXPECT_EQ(value, v);
    EXPECT_EQ(mesh->GetVertexData(v), 0u);
  }
  // QueryInterface handed out a counted reference, which has to be given back. The output stream
  // is reset next because it points to a local of this test.
  cld->Release();
  MoxQalOutput::SetOut(nullptr);
}

TEST(MoxDecimateCldFunction, FailedRunAnswersMinusTwo) {
  std::ostringstream out;
  MoxQalOutput::SetOut(&out);
  // Down to 0 triangles: a lone triangle stays, unless two of its corners
  // coincide: the attribute-preserving contraction then merges them, the
  // triangle goes and the mesh is left without a vertex, which fails the run.
  MoxMeshPtr mesh(MoxMakeSingleTriangle());
  MoxMathPoint first;
  mesh->GetPoint(1, first);
  // Corner 2 is put on corner 1, giving the coincident pair that the contraction is willing to
  // merge.
  mesh->SetPoint(2, first);
  EXPECT_EQ(MoxDecimateCldFunction(mesh.Get(), 0, 0, 1, 0, 0), -2);
  // The message has a zero byte before its line end. It is added as a char because a literal with
  // the byte inside would be cut there when turned into a std::string.
  EXPECT_EQ(out.str(), std::string("Nb triangles avant decimation : 1\nPb dans la decimation : ") + '\0' + "\n");
  MoxQalOutput::SetOut(nullptr);
}

TEST(MoxCldEdgeCollapseOperWithAttribut, KeepsTheLargerDiscretisationAndMergesEdgeInfos) {
  MoxMeshPtr mesh(MoxMakeGrid(3, 1));
  const int edgeA = 1, edgeB = 2;
  // The addresses of two ints serve as the CAD edges A and B; what matters is that they differ.
  const void* cadA = &edgeA;
  const void* cadB = &edgeB;
  // Bottom row on CAD edge A; vertex (1, 0) also on B.
  const int v0 = MoxGridVertex(3, 1, 0), v1 = MoxGridVertex(3, 2, 0);
  MoxTessCldTessVertexInfoEdge* a0 = new MoxTessCldTessVertexInfoEdge(cadA, 3);
  // Vertex v0 carries a chain of two infos, A with 3 and then B with 1, while v1 has A with 7. A
  // is on both vertices, so its entry in the chain of v0 must be updated and not added a second
  // time.
  a0->SetNext(new MoxTessCldTessVertexInfoEdge(cadB, 1));
  mesh->SetVertexData(v0, reinterpret_cast<MoxDataWord>(a0));
  mesh->SetVertexData(v1, reinterpret_cast<MoxDataWord>(new MoxTessCldTessVertexInfoEdge(cadA, 7)));
  MoxCldEdgeCollapseOperWithAttribut* op = new MoxCldEdgeCollapseOperWithAttribut(mesh.Get());
  MoxMathPoint p;
  mesh->GetPoint(v0, p);
  // The edge lies on the bottom rim, so a single triangle goes. Vertex v0 survives with the same
  // list head, its number on A raised from 3 to max(3, 7) = 7, and the data word of v1 is cleared.
  EXPECT_EQ(op->PairContraction(v0, v1, p), 1);
  EXPECT_EQ(mesh->GetVertexData(v1), 0u);
  auto* head = reinterpret_cast<MoxTessCldTessVertexInfo*>(mesh->GetVertexData(v0));
  ASSERT_EQ(head, a0);
  EXPECT_EQ(a0->GetNuPtDisc(), 7);
  op->Release();
  // The chain belongs to the test after the run. The second entry goes first, because its address
  // is read from a0.
  delete a0->GetNext();
  delete a0;
}

TEST(MoxCldEdgeCollapseOperWithAttribut, DifferentCadEdgesMergeOnlyWhenCoincident) {
  for (double gap : {0.5, 0.005}) {
    // Two triangles share the edge 1-2, whose length is the gap; the other corners lie one unit to
    // either side. The two gaps fall on either side of the coincidence tolerance, which the 0.01
    // below merely separates.
    const double xyz[] = {0, 0, 0, gap, 0, 0, gap / 2, 1, 0, gap / 2, -1, 0};
    const int corners[] = {1, 2, 3, 2, 1, 4};
    MoxMeshPtr mesh(MoxCldPolygonQal::CreateFromArrays(4, xyz, 2, corners));
    int cadA = 0, cadB = 0;
    mesh->SetVertexData(1, reinterpret_cast<MoxDataWord>(new MoxTessCldTessVertexInfoEdge(&cadA, 1)));
    mesh->SetVertexData(2, reinterpret_cast<MoxDataWord>(new MoxTessCldTessVertexInfoEdge(&cadB, 2)));
    MoxCldEdgeCollapseOperWithAttribut* op = new MoxCldEdgeCollapseOperWithAttribut(mesh.Get());
    // With the normal and size checks off, the refusal at gap 0.5 can be put down to the differing
    // CAD edges and not to the thin shape of the triangles.
    op->SetCheckNormals(FALSE);
    op->SetCheckSizes(FALSE);
    MoxMathPoint p;
    mesh->GetPoint(1, p);
    const int removed = op->PairContraction(1, 2, p);
    EXPECT_EQ(removed, gap < 0.01 ? 2 : 0) << gap;
    op->Release();
    for (int v = 1; v <= 2; ++v) {
      auto* info = reinterpret_cast<MoxTessCldTessVertexInfo*>(mesh->GetVertexData(v));
      // This frees whatever is left on both vertices: two separate infos after a refusal, or what
      // the merge left. A data word of 0 ends the loop at once.
      while (info) {
        auto* next = info->GetNext();
        delete info;
        info = next;
      }
    }
  }
}

TEST(MoxCldEdgeCollapseOperWithAttribut, CoincidentVerticesMergeAcrossANonManifoldEdgeButUnrelatedOnesNever) {
  // Edge 1-2 with three triangles, ends 0.005 apart.
  const double xyz[] = {0, 0, 0, 0.005, 0, 0, 0.5, 1, 0, 0.5, -1, 0, 0.5, 0, 1, 0.001, 0, 0};
  // The last triangle, 6-3-5, touches neither 1 nor 2, so it must be the one left after the
  // contraction takes the three on the edge 1-2.
  const int corners[] = {1, 2, 3, 2, 1, 4, 1, 2, 5, 6, 3, 5};
  MoxMeshPtr mesh(MoxCldPolygonQal::CreateFromArrays(6, xyz, 4, corners));
  MoxCldEdgeCollapseOperWithAttribut* op = new MoxCldEdgeCollapseOperWithAttribut(mesh.Get());
  MoxMathPoint p;
  mesh->GetPoint(1, p);
  // Vertex 6 coincides with 1 but shares no triangle with it.
  EXPECT_EQ(op->PairContraction(1, 6, p), 0);
  EXPECT_TRUE(mesh->IsAVertex(6));
  int t1, t2, o1, o2;
  EXPECT_EQ(op->PairContraction(1, 2, p, t1, t2, o1, o2), 3);
  EXPECT_FALSE(mesh->IsAVertex(2));
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 1);
  op->Release();
}

TEST(MoxCldDecimateOper, AttributeContractionDecimatesANonManifoldFixtureWithCoincidentEnds) {
  const double xyz[] = {0, 0, 0, 0.005, 0, 0, 0.5, 1, 0, 0.5, -1, 0, 0.5, 0, 1, -1, 0, 1.2, 1.5, 0, 1.2};
  const int corners[] = {1, 2, 3, 2, 1, 4, 1, 2, 5, 1, 5, 6, 2, 7, 5};
  MoxMeshPtr mesh(MoxCldPolygonQal::CreateFromArrays(7, xyz, 5, corners));
  // One edge is non-manifold at the start: 1-2 with three triangles. The edges 1-5 and 2-5 have
  // two each.
  const int before = MoxCountNonManifoldEdges(*mesh);
  MoxCldEdgeCollapseOperWithAttribut* collapse = new MoxCldEdgeCollapseOperWithAttribut(mesh.Get());
  Decimate op(collapse);
  op->SetPercentage(30);  // 2 of 7 vertices: the coincident pair goes first
  EXPECT_TRUE(op->Run(mesh.Get()));
  EXPECT_EQ(op->GetNbCollapses(), 2);
  EXPECT_LE(MoxCountNonManifoldEdges(*mesh), before);
  for (int t = 1; t <= mesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (mesh->GetTriangle(t, c)) {
      // Merging 1 and 2 could leave a triangle with the same corner twice if one of the three on
      // the edge were missed. GetTriangle answers false for removed numbers, so just the live ones
      // are checked.
      EXPECT_TRUE(c[0] != c[1] && c[1] != c[2] && c[0] != c[2]);
    }
  }
  collapse->Release();
}
