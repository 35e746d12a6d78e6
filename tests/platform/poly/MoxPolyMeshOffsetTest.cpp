// The polyhedral voxel offset on small closed and open meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

#include "MoxCldPolygon.h"
#include "MoxStopAfterReports.h"
#include "MoxCldPolygonQal.h"
#include "MoxIPolyMesh.h"
#include "MoxMeshFixtures.h"
#include "MoxPolyMeshOffset.h"
#include "MoxQalProgressBar.h"
#include "MoxRef.h"
#include "MoxSurfaceChecks.h"
#include "MoxTolerance.h"

namespace {
// A failed GetPolyMesh is recorded without stopping the test, and the caller then gets whatever
// the view holds. The returned reference owns the view, so a caller that uses it as a temporary
// drops that reference at the end of its statement.
MoxRef<MoxIPolyMesh> ViewOf(MoxCldPolygon* iMesh) {
  MoxRef<MoxIPolyMesh> view;
  EXPECT_EQ(iMesh->GetPolyMesh(view.Out()), S_OK);
  return view;
}

// Both views are temporaries that go at the end of the creating statement, so the later Run relies
// on the operator to keep what it needs of them. iVoxel is a double, which selects the factory
// that takes a voxel size; an int in that place would be read as a level.
MoxRef<MoxPolyMeshOffset> MakeOffset(MoxCldPolygon* iInput, MoxCldPolygon* iOutput, double iOffset,
                                     double iVoxel, bool iSigned) {
  MoxRef<MoxPolyMeshOffset> offset(MoxCreateMoxPolyMeshOffset(nullptr, MoxGetDefaultTolerance(),
                                                              ViewOf(iInput).Get(), ViewOf(iOutput).Get(),
                                                              iOffset, iVoxel));
  // The factory can answer null, and the null is passed on for the caller to check.
  if (offset) offset->SetDistanceMode(iSigned ? TRUE : FALSE, 0.0);
  return offset;
}


// A macro because GTEST_SKIP returns from the function it stands in: inside a helper it would
// leave only the helper, and the test would go on without an engine.
#define MOX_REQUIRE_OFFSET_ENGINE() \
  if (!MoxPolyMeshOffset::IsAvailable()) GTEST_SKIP() << "built without the voxel engine"

// One run of the surface test. closedInput picks the octahedron or the open grid, and a negative
// offset asks for a surface inside the input, which only a signed case uses here.
struct OffsetCase {
  const char* name;
  bool closedInput;
  bool isSigned;
  double offset;
  double shift;  // added to every coordinate
};

// A copy of iMesh (released) moved by iShift along each axis.
MoxCldPolygonQal* Shifted(MoxCldPolygonQal* iMesh, double iShift) {
  int nbPoints = 0, nbTriangles = 0;
  double* xyz = nullptr;
  int* corners = nullptr;
  iMesh->GetArrays(nbPoints, xyz, nbTriangles, corners);
  // The arrays are this function's own copy, three coordinates per point, so they can be changed
  // in place; iMesh itself does not move.
  for (int k = 0; k < 3 * nbPoints; ++k) xyz[k] += iShift;
  MoxCldPolygonQal* shifted = MoxCldPolygonQal::CreateFromArrays(nbPoints, xyz, nbTriangles, corners);
  std::free(xyz);
  std::free(corners);
  // The caller's reference ends here. That lets a fixture's new mesh be passed straight in, with
  // only the result left to own.
  iMesh->Release();
  return shifted;
}
}  // namespace

// Each case checks the topology first (no free edge, no edge with too many triangles, one
// orientation, positive volume), then the distance of the output's vertices to the input.
TEST(MoxPolyMeshOffset, SurfaceLiesAtTheOffsetClosedAndFacingOut) {
  MOX_REQUIRE_OFFSET_ENGINE();
  // The voxel size is also the tolerance on the distances: a signed offset of 0.2 must give
  // vertices between 0.16 and 0.24, and one of -0.15 between -0.19 and -0.11.
  const double h = 0.04;
  const OffsetCase cases[] = {
      {"signed outwards", true, true, 0.2, 0.0},
      {"signed inwards", true, true, -0.15, 0.0},
      {"unsigned around a closed mesh", true, false, 0.2, 0.0},
      {"unsigned around an open grid", false, false, 0.3, 0.0},
      // Far from the origin a float's step (0.06 at 1e6) exceeds the voxel.
      {"signed, a million units away", true, true, 0.2, 1e6},
  };
  for (const OffsetCase& c : cases) {
    SCOPED_TRACE(c.name);
    MoxMeshPtr input(Shifted(c.closedInput ? MoxMakeOctahedron() : MoxMakeGrid(2, 2), c.shift));
    MoxMeshPtr output(new MoxCldPolygonQal());
    MoxRef<MoxPolyMeshOffset> offset = MakeOffset(input.Get(), output.Get(), c.offset, h, c.isSigned);
    ASSERT_TRUE(offset);
    ASSERT_EQ(offset->Run(), 0);
    EXPECT_EQ(offset->GetError(), MoxFuzError::eNoError);
    EXPECT_EQ(offset->GetNbResultTriangles(), output->GetNbTriangles(FALSE));
    // Without a minimum count an empty output would pass the edge checks below, having no edge to
    // fault.
    ASSERT_GT(output->GetNbTriangles(FALSE), 100);
    const MoxClosedness closed = MoxCheckClosedness(output.Get());
    EXPECT_EQ(closed.freeEdges, 0);
    EXPECT_EQ(closed.nonManifoldEdges, 0);
    EXPECT_EQ(closed.orientationConflicts, 0);
    EXPECT_GT(MoxSignedVolume(output.Get()), 0.0);
    const MoxDistanceRange range = MoxVertexDistances(output.Get(), input.Get());
    // The range must cover every vertex of the output, or the bounds below would say nothing of
    // those left out.
    EXPECT_EQ(range.count, output->GetNbVertices());
    if (c.isSigned) {
      EXPECT_GE(range.low, c.offset - h);
      EXPECT_LE(range.high, c.offset + h);
    } else {
      // Both sides of the input: |distance| is the offset.
      EXPECT_GE(std::min(-range.low, range.high), 0.0);
      // Distances without their sign: for the open grid at 0.3, every vertex must be between 0.26
      // and 0.34 away, whichever side it lies on.
      EXPECT_GE(range.nearest, c.offset - h);
      EXPECT_LE(range.farthest, c.offset + h);
    }
  }
}

// The operator reads and writes the same mesh, so a second octahedron is kept as the shape to
// measure the result against.
TEST(MoxPolyMeshOffset, OneMeshCanBeInputAndOutputAndIsReplacedWhole) {
  MOX_REQUIRE_OFFSET_ENGINE();
  MoxMeshPtr mesh(MoxMakeOctahedron());
  MoxMeshPtr reference(MoxMakeOctahedron());
  MoxRef<MoxPolyMeshOffset> offset = MakeOffset(mesh.Get(), mesh.Get(), 0.1, 0.05, true);
  ASSERT_EQ(offset->Run(), 0);
  // The octahedron's own points are gone; only the offset's are left.
  for (int v = 1; v <= 6; ++v) EXPECT_EQ(mesh->GetPointIndex(v), 0) << v;
  // As many points as vertices in use: the replacement leaves no point behind that no triangle
  // refers to.
  EXPECT_EQ(mesh->GetNbPoints(FALSE), mesh->GetNbVertices());
  const MoxDistanceRange range = MoxVertexDistances(mesh.Get(), reference.Get());
  // The offset of 0.1 give or take one voxel of 0.05.
  EXPECT_GE(range.low, 0.05);
  EXPECT_LE(range.high, 0.15);
}

// The output starts as a single triangle, so a refused run that cleared it or added to it would
// show. Each case also expects its own error code, not just a negative answer.
TEST(MoxPolyMeshOffset, RefusedRunsLeaveTheOutputUntouched) {
  MOX_REQUIRE_OFFSET_ENGINE();
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  enum Input { eOctahedron, eGrid, eEmpty, eFarApart };
  struct Refusal {
    const char* name;
    Input input;
    bool isSigned;
    double offset, voxel;
    MoxFuzError::ErrorCode error;
  };
  const Refusal cases[] = {
      {"voxel 0", eGrid, false, 0.1, 0.0, MoxFuzError::eBadParameter},
      {"negative voxel", eGrid, false, 0.1, -0.05, MoxFuzError::eBadParameter},
      {"NaN voxel", eGrid, false, 0.1, nan, MoxFuzError::eBadParameter},
      {"infinite voxel", eGrid, false, 0.1, inf, MoxFuzError::eBadParameter},
      {"NaN offset", eGrid, false, nan, 0.05, MoxFuzError::eBadParameter},
      {"voxel too fine for the machine", eGrid, false, 0.1, 1e-7, MoxFuzError::eNoOperator},
      // Few triangles, but grid coordinates beyond 32-bit integers.
      {"pieces too far apart for the grid", eFarApart, false, 0.5, 1.0, MoxFuzError::eNoOperator},
      {"signed on an open mesh", eGrid, true, 0.1, 0.05, MoxFuzError::eOpenInput},
      {"empty input", eEmpty, false, 0.1, 0.05, MoxFuzError::eEmptyInput},
  };
  for (const Refusal& c : cases) {
    SCOPED_TRACE(c.name);
    // The far apart case starts from the octahedron as well and gets its second piece below.
    MoxMeshPtr input(c.input == eEmpty ? new MoxCldPolygonQal() : c.input == eGrid ? MoxMakeGrid(2, 2)
                                                                                    : MoxMakeOctahedron());
    if (c.input == eFarApart) {
      // With a voxel of 1.0 these points fall near grid coordinate 1e10, while a signed 32-bit
      // integer ends at 2147483647. The corners count from 1 within the added arrays, not within
      // the mesh.
      const double xyz[] = {1e10, 0, 0, 1e10 + 1, 0, 0, 1e10, 1, 0};
      const int corners[] = {1, 2, 3};
      ASSERT_EQ(input->AddArrays(3, xyz, 1, corners), 1);
    }
    MoxMeshPtr output(MoxMakeSingleTriangle());
    MoxRef<MoxPolyMeshOffset> offset = MakeOffset(input.Get(), output.Get(), c.offset, c.voxel, c.isSigned);
    EXPECT_LT(offset->Run(), 0);
    EXPECT_EQ(offset->GetError(), c.error);
    EXPECT_EQ(output->GetNbTriangles(TRUE), 1);
    EXPECT_TRUE(output->IsTriangleValid(1));
  }
}

TEST(MoxPolyMeshOffset, ACallbackStopEndsTheRunWithTheOutputUntouched) {
  MOX_REQUIRE_OFFSET_ENGINE();
  // Stopping at the first question, inside the grid construction and after
  // it: the output is never touched.
  for (int stop : {1, 2, 3}) {
    SCOPED_TRACE(stop);
    MoxMeshPtr input(MoxMakeOctahedron());
    MoxMeshPtr output(MoxMakeSingleTriangle());
    MoxRef<MoxPolyMeshOffset> offset = MakeOffset(input.Get(), output.Get(), 0.2, 0.02, true);
    MoxRef<MoxStopAfterReports> callback(new MoxStopAfterReports(stop));
    offset->SetCallback(callback.Get());
    EXPECT_LT(offset->Run(), 0);
    EXPECT_EQ(offset->GetError(), MoxFuzError::eStopped);
    // The count equals the stop number, so the operator asks nothing more once it has been told to
    // stop.
    EXPECT_EQ(callback->calls, stop);
    EXPECT_EQ(output->GetNbTriangles(TRUE), 1);
  }
}

// The same input runs twice, with the option off and on, so the option alone explains the
// difference in the result.
TEST(MoxPolyMeshOffset, SmallPiecesAreDroppedOnlyWhenAsked) {
  MOX_REQUIRE_OFFSET_ENGINE();
  // A large grid and, far away, one small triangle: the shell around the
  // triangle holds well under 1% of the triangles.
  MoxMeshPtr input(MoxMakeGrid(20, 20));
  const double xyz[] = {40, 40, 0, 40.2, 40, 0, 40, 40.2, 0};
  const int corners[] = {1, 2, 3};
  ASSERT_EQ(input->AddArrays(3, xyz, 1, corners), 1);
  for (MoxBoolean drop : {FALSE, TRUE}) {
    MoxMeshPtr output(new MoxCldPolygonQal());
    MoxRef<MoxPolyMeshOffset> offset = MakeOffset(input.Get(), output.Get(), 0.1, 0.1, false);
    offset->SetRemoveSmallPieces(drop);
    ASSERT_EQ(offset->Run(), 0);
    EXPECT_EQ(offset->GetNbRemovedPieces(), drop ? 1 : 0);
    MoxMathBox box;
    output->GetBoundingBox(box);
    // The small triangle starts at x = 40, so the box passes 30 only while its shell is there. The
    // test thus sees that the right piece went, not merely that one was counted.
    EXPECT_EQ(box.GetMax().GetX() > 30.0, !drop);
  }
}

TEST(MoxPolyMeshOffset, LevelsAndVoxelSizesAnswerEachOther) {
  MOX_REQUIRE_OFFSET_ENGINE();
  MoxMeshPtr input(MoxMakeWavyGrid(20));
  MoxMeshPtr output(new MoxCldPolygonQal());
  // Infinity lets the first level through the ratio check below: both the difference and the
  // tolerance are then infinite. The check has meaning from level 9 on.
  double previous = INFINITY;
  for (int level = 8; level <= 15; ++level) {
    SCOPED_TRACE(level);
    // The last argument is an int, so this is the factory that takes a level and derives the voxel
    // size from the input.
    MoxRef<MoxPolyMeshOffset> byLevel(MoxCreateMoxPolyMeshOffset(nullptr, MoxGetDefaultTolerance(),
                                                                 ViewOf(input.Get()).Get(),
                                                                 ViewOf(output.Get()).Get(), 0.5, level));
    double voxel = -1.0;
    ASSERT_EQ(byLevel->GetVoxelSize(voxel), S_OK);
    EXPECT_NEAR(voxel * std::sqrt(2.0), previous, 1e-9 * previous) << "each level shrinks the voxel by sqrt 2";
    previous = voxel;
    MoxRef<MoxPolyMeshOffset> byVoxel = MakeOffset(input.Get(), output.Get(), 0.5, voxel, false);
    int answered = 0;
    ASSERT_EQ(byVoxel->GetSizeLevel(answered), S_OK);
    EXPECT_EQ(answered, level);
    // Just coarser still gives the same level; just finer the next one.
    MakeOffset(input.Get(), output.Get(), 0.5, voxel * 1.001, false)->GetSizeLevel(answered);
    EXPECT_EQ(answered, level);
    MakeOffset(input.Get(), output.Get(), 0.5, voxel * 0.999, false)->GetSizeLevel(answered);
    // A level's own voxel is thus the finest size that answers it, and sizes up to just under the
    // previous level's voxel answer it too. At level 15 this query answers 16, although a run that
    // fine is refused below.
    EXPECT_EQ(answered, level + 1);
  }
  // Finer than level 15 is refused.
  MoxMeshPtr target(MoxMakeSingleTriangle());
  // After the loop, previous holds the voxel of level 15, so this size is just past the limit.
  MoxRef<MoxPolyMeshOffset> tooFine = MakeOffset(input.Get(), target.Get(), 0.5, previous * 0.999, false);
  EXPECT_LT(tooFine->Run(), 0);
  EXPECT_EQ(tooFine->GetError(), MoxFuzError::eNoOperator);
  EXPECT_EQ(target->GetNbTriangles(FALSE), 1);
}

// Level 12 must land within a factor of two of 65536, that is between 32768 and 131072 triangles,
// although the input has only 1800.
TEST(MoxPolyMeshOffset, TheAdvisedLevelGivesAboutTheReferenceTriangleCount) {
  MOX_REQUIRE_OFFSET_ENGINE();
  MoxMeshPtr input(MoxMakeWavyGrid(30));  // 1800 triangles
  MoxMeshPtr output(new MoxCldPolygonQal());
  MoxRef<MoxPolyMeshOffset> byLevel(MoxCreateMoxPolyMeshOffset(nullptr, MoxGetDefaultTolerance(),
                                                               ViewOf(input.Get()).Get(),
                                                               ViewOf(output.Get()).Get(), 0.5, 12));
  ASSERT_EQ(byLevel->Run(), 0);
  // Inputs under 65536 triangles are measured against 65536.
  EXPECT_GT(output->GetNbTriangles(FALSE), 65536 / 2);
  EXPECT_LT(output->GetNbTriangles(FALSE), 65536 * 2);
}

// Two ways to have nothing to work from: a level with an empty input, and a voxel size of 0. The
// 7s are marks that show a failed query leaves its argument alone.
TEST(MoxPolyMeshOffset, QueriesWithoutAnythingToEstimateFail) {
  MOX_REQUIRE_OFFSET_ENGINE();
  MoxMeshPtr empty(new MoxCldPolygonQal());
  MoxMeshPtr grid(MoxMakeGrid(2, 2));
  MoxRef<MoxPolyMeshOffset> byLevel(MoxCreateMoxPolyMeshOffset(nullptr, MoxGetDefaultTolerance(),
                                                               ViewOf(empty.Get()).Get(),
                                                               ViewOf(grid.Get()).Get(), 0.5, 12));
  double voxel = 7.0;
  int level = 7;
  EXPECT_LT(byLevel->GetVoxelSize(voxel), 0);
  EXPECT_LT(byLevel->GetSizeLevel(level), 0);
  EXPECT_EQ(voxel, 7.0);
  MoxRef<MoxPolyMeshOffset> noVoxel = MakeOffset(grid.Get(), grid.Get(), 0.5, 0.0, false);
  EXPECT_LT(noVoxel->GetVoxelSize(voxel), 0);
  EXPECT_LT(noVoxel->GetSizeLevel(level), 0);
  EXPECT_EQ(voxel, 7.0);
  EXPECT_EQ(level, 7);
}

// This test does not skip without the engine, because the null answer is then the result to check.
// The missing views are tried on both factories, 0.1 selecting the voxel size and 12 the level.
TEST(MoxPolyMeshOffset, FactoryAnswersNullWithoutViewsOrEngine) {
  MoxMeshPtr mesh(MoxMakeOctahedron());
  MoxRef<MoxIPolyMesh> view = ViewOf(mesh.Get());
  const MoxTolerance& tol = MoxGetDefaultTolerance();
  EXPECT_FALSE(MoxCreateMoxPolyMeshOffset(nullptr, tol, nullptr, view.Get(), 0.1, 0.1));
  EXPECT_FALSE(MoxCreateMoxPolyMeshOffset(nullptr, tol, view.Get(), nullptr, 0.1, 12));
  MoxRef<MoxPolyMeshOffset> offset(MoxCreateMoxPolyMeshOffset(nullptr, tol, view.Get(), view.Get(), 0.1, 0.1));
  EXPECT_EQ(static_cast<bool>(offset), MoxPolyMeshOffset::IsAvailable() == TRUE);
}

#if MOX_EXPECT_OFFSET_ENGINE
// The engine is a module opened at run time: a build that made it must load it.
TEST(MoxPolyMeshOffset, EngineModuleLoadsWhenBuilt) { EXPECT_TRUE(MoxPolyMeshOffset::IsAvailable()); }
#endif

TEST(MoxPolyMeshOffset, MoreThreadsGiveTheSameSurface) {
  MOX_REQUIRE_OFFSET_ENGINE();
  MoxMeshPtr input(MoxMakeOctahedron());
  int counts[2] = {0, 0};
  for (int threads : {1, 2}) {
    MoxPolyMeshOffset::SetThreadLimit(threads);
    MoxMeshPtr output(new MoxCldPolygonQal());
    ASSERT_EQ(MakeOffset(input.Get(), output.Get(), 0.2, 0.03, true)->Run(), 0);
    // Thread limits 1 and 2 fill entries 0 and 1. The surfaces are compared by their number of
    // triangles.
    counts[threads - 1] = output->GetNbTriangles(FALSE);
  }
  // The limit belongs to the class, not to one operator, so it would carry over into later tests.
  // Setting 0 brings it back to 1.
  MoxPolyMeshOffset::SetThreadLimit(0);
  EXPECT_EQ(MoxPolyMeshOffset::GetThreadLimit(), 1);
  EXPECT_EQ(counts[0], counts[1]);
}
