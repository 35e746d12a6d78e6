// The polyhedral decimator on a mesh's polyhedral view.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxIPolyMesh.h"
#include "MoxMeshFixtures.h"
#include "MoxPolyDecimateOper.h"
#include "MoxQalProgressBar.h"
#include "MoxTestAllocationFailure.h"
#include "MoxTestEdges.h"
#include "MoxRef.h"

namespace {
// A decimator on the mesh's view; the view is released at once (the
// decimator holds its own reference).
struct Decimator : MoxRef<MoxPolyDecimateOper> {
  // The base class takes over the new operator's reference. A failure to get the view is reported
  // with EXPECT because fatal assertions cannot be used in a constructor.
  explicit Decimator(MoxCldPolygon* iMesh) : MoxRef<MoxPolyDecimateOper>(new MoxPolyDecimateOper(nullptr)) {
    MoxRef<MoxIPolyMesh> view;
    EXPECT_EQ(iMesh->GetPolyMesh(view.Out()), S_OK);
    Get()->SetMesh(view.Get());
  }
};

// A grid of n cells per side has points 0 to n in each direction, so both 0 and n are on the
// border.
bool IsBoundary(int n, int i, int j) { return i == 0 || j == 0 || i == n || j == n; }

// Answers FALSE to each progress report, which asks the operator to stop at the first one.
class Refuse : public MoxQalProgressBar {
 protected:
  MoxBoolean OnProgress(double, const char*) override { return FALSE; }
};
}  // namespace

TEST(MoxPolyDecimateOper, TriangleCountAndPercentageReachTheirTargets) {
  {
    MoxMeshPtr mesh(MoxMakeWavyGrid(20));  // 800 triangles
    Decimator op(mesh.Get());
    // The criterion selects which setter counts: 0 goes with the percentage, 1 with the triangle
    // count, 2 with the chordal deviation and 3 with the bar length.
    op->SetStoppingCriterion(1);
    op->SetTriangleCount(200);
    EXPECT_EQ(op->Run(), S_OK);
    EXPECT_LE(mesh->GetNbTriangles(FALSE), 200);
    // Guards against overshooting: the run should stop soon after reaching 200, not strip the mesh
    // further.
    EXPECT_GT(mesh->GetNbTriangles(FALSE), 150);
    EXPECT_EQ(op->GetNbTrianglesBefore(), 800);
    EXPECT_EQ(op->GetNbTrianglesAfter(), mesh->GetNbTriangles(FALSE));
  }
  {
    MoxMeshPtr mesh(MoxMakeWavyGrid(20));
    Decimator op(mesh.Get());
    op->SetStoppingCriterion(0);
    // The percentage is the share to remove, not to keep: 75 % of 800 triangles is 600, which
    // leaves 200.
    op->SetPercentage(75);
    EXPECT_EQ(op->Run(), S_OK);
    EXPECT_LE(mesh->GetNbTriangles(FALSE), 200);
    // Vertices left without a triangle are removed.
    for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) EXPECT_EQ(mesh->IsAVertex(v), mesh->GetPointIndex(v) != 0);
  }
}

// Out of memory for the sub-mesh or the result: E_FAIL with the mesh as it
// was, at every failing allocation up to the one that lets the run through.
TEST(MoxPolyDecimateOper, OutOfMemoryAnswersEFailWithTheMeshAsItWas) {
  for (bool selection : {false, true}) {
    SCOPED_TRACE(selection ? "selection" : "whole mesh");
    MoxExpectFailedRunsLeaveTheMesh([] { return MoxMakeWavyGrid(12); },
                                    [&](MoxCldPolygon* ioMesh) {
                                      Decimator op(ioMesh);
                                      op->SetStoppingCriterion(0);
                                      op->SetPercentage(50);
                                      MoxRawCollint vertices;
                                      // Selecting all vertices gives the selection run the whole
                                      // mesh to work on, as in the plain run.
                                      for (int v = 1; v <= ioMesh->GetNbPoints(TRUE); ++v) vertices.Append(v);
                                      const HRESULT code = selection ? op->RunOnSelectedVertices(vertices) : op->Run();
                                      // A run may fail only with E_FAIL. The value returned below
                                      // tells the helper whether this run got through.
                                      if (code != S_OK) {
                                        EXPECT_EQ(code, E_FAIL);
                                      }
                                      return code == S_OK;
                                    },
                                    20);
  }
}

TEST(MoxPolyDecimateOper, ChordalDeviationBoundsTheError) {
  MoxMeshPtr flat(MoxMakeGrid(10, 10));
  Decimator op(flat.Get());
  op->SetStoppingCriterion(2);
  op->SetChordalDeviation(0.01);
  EXPECT_EQ(op->Run(), S_OK);
  // A plane loses every interior vertex at no error.
  EXPECT_LT(flat->GetNbTriangles(FALSE), 100);
  MoxMeshPtr wavy(MoxMakeWavyGrid(10));
  Decimator none(wavy.Get());
  none->SetStoppingCriterion(2);
  none->SetChordalDeviation(0.0);
  EXPECT_EQ(none->Run(), S_OK);
  // With no deviation allowed, the uneven surface must keep all of its 200 triangles, and the run
  // still counts as a success.
  EXPECT_EQ(wavy->GetNbTriangles(FALSE), 200);
}

TEST(MoxPolyDecimateOper, BarLengthIsNotOfferedAndChangesNothing) {
  MoxMeshPtr mesh(MoxMakeWavyGrid(6));
  Decimator op(mesh.Get());
  op->SetStoppingCriterion(3);
  op->SetBarLength(10);
  // A negative HRESULT means failure. The mesh must keep its 2 x 6 x 6 = 72 triangles.
  EXPECT_LT(op->Run(), 0);
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 72);
}

TEST(MoxPolyDecimateOper, FreezeBoundaryAndSelectionsLockTheirBorder) {
  const int n = 16;
  {
    MoxMeshPtr mesh(MoxMakeWavyGrid(n));
    Decimator op(mesh.Get());
    op->SetStoppingCriterion(1);
    // The frozen border makes this target unreachable: it has 4 x 16 = 64 vertices, and a sheet
    // that keeps them all needs at least 62 triangles. The run is still expected to answer S_OK.
    op->SetTriangleCount(50);
    op->SetFreezeBoundary(TRUE);
    EXPECT_EQ(op->Run(), S_OK);
    for (int i = 0; i <= n; ++i)
      for (int j = 0; j <= n; ++j)
        if (IsBoundary(n, i, j)) {
          EXPECT_TRUE(mesh->IsAVertex(MoxGridVertex(n, i, j)));
        }
  }
  {
    MoxMeshPtr mesh(MoxMakeWavyGrid(n));
    // The left half of the triangles.
    MoxRawCollint selection;
    std::vector<unsigned char> inside(mesh->GetNbPoints(TRUE) + 1, 0);
    for (int t = 1; t <= mesh->GetNbTriangles(TRUE); ++t) {
      int c[3];
      mesh->GetTriangle(t, c);
      MoxMathPoint p;
      mesh->GetPoint(c[0], p);
      // The first corner alone decides, so a selected triangle may reach across the middle line.
      if (p.GetX() < n / 2) selection.Append(t);
    }
    // Records the corners of the unselected triangles in order of triangle number. The comparison
    // after the run goes through them in the same order with a single running index, so it also
    // fails if those triangles are renumbered.
    std::vector<int> outsideCorners;
    for (int t = 1; t <= mesh->GetNbTriangles(TRUE); ++t)
      if (!selection.Locate(t)) {
        int c[3];
        mesh->GetTriangle(t, c);
        outsideCorners.insert(outsideCorners.end(), c, c + 3);
      }
    // Marks the vertices used by the selection, including those on its border that unselected
    // triangles share.
    for (int t : selection) {
      int c[3];
      mesh->GetTriangle(t, c);
      for (int v : c) inside[v] = 1;
    }
    Decimator op(mesh.Get());
    op->SetStoppingCriterion(0);
    op->SetPercentage(80);
    MoxRawCollint survivors;
    EXPECT_EQ(op->RunOnSelectedTriangles(selection, survivors), S_OK);
    // Removing 80 % leaves about a fifth, and the bound of a third leaves some slack: of 300
    // selected triangles about 60 should remain, well under 100.
    EXPECT_LT(survivors.Size(), selection.Size() / 3);
    // Triangles outside the selection are untouched; survivors use only
    // vertices of the selection.
    int k = 0;
    for (int t = 1; t <= mesh->GetNbTriangles(TRUE); ++t)
      if (!selection.Locate(t)) {
        int c[3];
        ASSERT_TRUE(mesh->GetTriangle(t, c));
        for (int v : c) EXPECT_EQ(v, outsideCorners[k++]);
      }
    for (int t : survivors) {
      int c[3];
      ASSERT_TRUE(mesh->GetTriangle(t, c));
      for (int v : c) EXPECT_TRUE(inside[v]);
    }
    EXPECT_TRUE(mesh->IsManifold());
    // The sheet starts with 4 x 16 = 64 free edges around its outside. A split along the selection
    // border would add free edges, and simplifying the outer border would take some away, so the
    // exact count rules out both.
    EXPECT_EQ(MoxCountFreeEdges(*mesh), 4 * n);  // no crack along the selection border
  }
}

TEST(MoxPolyDecimateOper, NoMeshOrAStopBeforeTheStartFails) {
  MoxPolyDecimateOper* bare = new MoxPolyDecimateOper(nullptr);
  // Without a mesh the run must report failure, not go on.
  EXPECT_LT(bare->Run(), 0);
  bare->Release();
  MoxMeshPtr mesh(MoxMakeWavyGrid(6));
  Decimator op(mesh.Get());
  Refuse* stop = new Refuse;
  op->SetCallback(stop);
  op->SetPercentage(50);
  EXPECT_LT(op->Run(), 0);
  // The refusal has to take effect before the mesh is changed, so all 72 triangles remain.
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 72);
  // Detached before the test gives up its reference, because op lives until the end of the scope
  // and must not be left with a pointer to a destroyed object.
  op->SetCallback(nullptr);
  stop->Release();
}
