// The fuzzy offset driver on small meshes: error codes, voxel queries, the
// result check and the callback.
#include <gtest/gtest.h>

#include <cmath>

#include "MoxCldFuzzyOffsetOper.h"
#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshFixtures.h"
#include "MoxPolyMeshOffset.h"
#include "MoxQalProgressBar.h"
#include "MoxRef.h"
#include "MoxSurfaceChecks.h"

namespace {
// About 0.2887, so an offset of 0.3 gives a fallback voxel of about 0.0866.
const double kFallbackRatio = 1.0 / (2.0 * std::sqrt(3.0));

// GTEST_SKIP returns from the function it stands in, so the macro has to be used in the test body
// itself; inside a helper it would leave the helper and the test would go on.
#define MOX_REQUIRE_OFFSET_ENGINE() \
  if (!MoxPolyMeshOffset::IsAvailable()) GTEST_SKIP() << "built without the voxel engine"

class Refuse : public MoxQalProgressBar {
 protected:
  // FALSE asks the operator to stop, so a run with this callback ends at the first progress
  // question.
  MoxBoolean OnProgress(double, const char*) override { return FALSE; }
};

// The octahedron offset into iOutput (a new empty mesh by default).
struct OctahedronOffset {
  // The order of these members matters: op is built from input and output, and members are
  // initialised in the order they are declared.
  MoxMeshPtr input{MoxMakeOctahedron()};
  MoxMeshPtr output;
  MoxRef<MoxCldFuzzyOffsetOper> op;
  // The default argument is evaluated at each call, so fixtures do not share an output mesh.
  OctahedronOffset(double iOffset, double iVoxel, MoxCldPolygonQal* iOutput = new MoxCldPolygonQal())
      : output(iOutput), op(new MoxCldFuzzyOffsetOper(input.Get(), output.Get())) {
    op->SetOffsetSize(iOffset);
    op->SetVoxelSize(iVoxel);
  }
};
}  // namespace

TEST(MoxCldFuzzyOffsetOper, MissingMeshesGiveErrorFourAndTheFallbackVoxel) {
  MoxMeshPtr mesh(MoxMakeOctahedron());
  struct Case {
    const char* name;
    MoxCldPolygon *input, *output;
  };
  const Case cases[] = {{"no input", nullptr, mesh.Get()}, {"no output", mesh.Get(), nullptr}, {"none", nullptr, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoxRef<MoxCldFuzzyOffsetOper> op(new MoxCldFuzzyOffsetOper(c.input, c.output));
    op->SetOffsetSize(0.3);
    op->SetVoxelSize(0.05);
    EXPECT_EQ(op->Run(1), FALSE);
    EXPECT_EQ(op->GetError(), MoxFuzError::eNoMesh);
    EXPECT_DOUBLE_EQ(op->GetVoxelAdvisedSize(), 0.3 * kFallbackRatio);
    EXPECT_DOUBLE_EQ(op->GetVoxelMinSize(), 0.3 * kFallbackRatio);
  }
  // The octahedron served as input in one case and as output in another; its eight triangles show
  // that neither failed run touched it.
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 8);
}

TEST(MoxCldFuzzyOffsetOper, VoxelQueriesWithoutAnOperatorAnswerTheFallback) {
  // Offset 0 on an empty input: the offset operator cannot estimate (or is
  // not built), and both queries answer 0 / (2 sqrt 3).
  MoxMeshPtr empty(new MoxCldPolygonQal());
  MoxMeshPtr output(new MoxCldPolygonQal());
  MoxRef<MoxCldFuzzyOffsetOper> op(new MoxCldFuzzyOffsetOper(empty.Get(), output.Get()));
  EXPECT_EQ(op->GetVoxelAdvisedSize(), 0.0);
  EXPECT_EQ(op->GetVoxelMinSize(), 0.0);
  // The fallback follows the offset set last, so the same operator now answers 0.6 / (2 sqrt 3),
  // about 0.173.
  op->SetOffsetSize(0.6);
  EXPECT_DOUBLE_EQ(op->GetVoxelAdvisedSize(), 0.6 * kFallbackRatio);
}

TEST(MoxCldFuzzyOffsetOper, WithoutTheEngineRunsFailWithErrorOne) {
  // The condition is the reverse of the macro's: this test makes sense just in a build without the
  // engine.
  if (MoxPolyMeshOffset::IsAvailable()) GTEST_SKIP() << "this build has the voxel engine";
  MoxMeshPtr mesh(MoxMakeOctahedron());
  MoxMeshPtr output(new MoxCldPolygonQal());
  MoxRef<MoxCldFuzzyOffsetOper> op(new MoxCldFuzzyOffsetOper(mesh.Get(), output.Get()));
  op->SetOffsetSize(0.1);
  op->SetVoxelSize(0.02);
  EXPECT_EQ(op->Run(1), FALSE);
  EXPECT_EQ(op->GetError(), MoxFuzError::eNoOperator);
  EXPECT_DOUBLE_EQ(op->GetVoxelMinSize(), 0.1 * kFallbackRatio);
}

TEST(MoxCldFuzzyOffsetOper, RunsAnswerTheirErrorCodes) {
  MOX_REQUIRE_OFFSET_ENGINE();
  struct Case {
    const char* name;
    bool openInput;
    int mode;
    double offset;
    double voxel;  // negative: that fraction of GetVoxelMinSize
    MoxBoolean result;
    MoxFuzError::ErrorCode error;
  };
  // The octahedron's corners are at distance 1 from its centre, but its faces are at 1 / sqrt(3),
  // about 0.577. An inward offset of 1.0 therefore leaves nothing, which is an error of its own
  // and not an empty success.
  const Case cases[] = {
      {"signed outwards", false, 1, 0.2, 0.04, TRUE, MoxFuzError::eNoError},
      {"unsigned on an open grid", true, 0, 0.2, 0.04, TRUE, MoxFuzError::eNoError},
      {"unsigned, small pieces dropped", true, 2, 0.2, 0.04, TRUE, MoxFuzError::eNoError},
      {"the default voxel size 0", false, 1, 0.2, 0.0, FALSE, MoxFuzError::eBadParameter},
      {"finer than the minimum", false, 1, 0.2, -0.5, FALSE, MoxFuzError::eNoOperator},
      {"inwards past the thickness", false, 1, -1.0, 0.04, FALSE, MoxFuzError::eEmptyResult},
      {"signed on an open grid", true, 1, 0.2, 0.04, FALSE, MoxFuzError::eOpenInput},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoxMeshPtr input(c.openInput ? MoxMakeGrid(2, 2) : MoxMakeOctahedron());
    MoxMeshPtr output(new MoxCldPolygonQal());
    MoxRef<MoxCldFuzzyOffsetOper> op(new MoxCldFuzzyOffsetOper(input.Get(), output.Get()));
    op->SetOffsetSize(c.offset);
    // The offset must be set before this line, because the minimum voxel depends on it. The entry
    // -0.5 becomes half the minimum.
    op->SetVoxelSize(c.voxel >= 0 ? c.voxel : -c.voxel * op->GetVoxelMinSize());
    EXPECT_EQ(op->Run(c.mode), c.result);
    EXPECT_EQ(op->GetError(), c.error);
    if (c.result) {
      EXPECT_EQ(MoxCheckClosedness(output.Get()).freeEdges, 0);
    } else {
      // The output starts empty here, so a failed run must leave no partial surface in it.
      EXPECT_EQ(output->GetNbTriangles(FALSE), 0);
    }
  }
}

TEST(MoxCldFuzzyOffsetOper, TheAdvisedVoxelRunsAndTheMinimumPassesTheSizeCheck) {
  MOX_REQUIRE_OFFSET_ENGINE();
  OctahedronOffset offset(0.05, 0.0);
  MoxCldFuzzyOffsetOper* op = offset.op.Get();
  const double advised = op->GetVoxelAdvisedSize(), finest = op->GetVoxelMinSize();
  // The advised voxel is 2^1.5, about 2.83 times the finest one. The next check rules out the
  // fallback of about 0.0144, so the estimate really comes from the engine.
  EXPECT_NEAR(advised / finest, std::pow(2.0, 1.5), 1e-9);
  EXPECT_NE(advised, 0.05 * kFallbackRatio);
  op->SetVoxelSize(advised);
  EXPECT_EQ(op->Run(0), TRUE);
  EXPECT_GT(offset.output->GetNbTriangles(FALSE), 10000);
  // A stop at the first question shows that the size check let the finest
  // voxel through (error 3, not 1) without building its large surface.
  MoxRef<Refuse> refuse(new Refuse);
  op->SetCallback(refuse.Get());
  // The two factors bracket the limit: the minimum itself is allowed and one percent below it is
  // refused.
  for (double factor : {1.0, 0.99}) {
    SCOPED_TRACE(factor);
    op->SetVoxelSize(finest * factor);
    EXPECT_EQ(op->Run(0), FALSE);
    EXPECT_EQ(op->GetError(), factor == 1.0 ? MoxFuzError::eStopped : MoxFuzError::eNoOperator);
  }
  // The callback is taken off first because refuse is destroyed before offset, which holds the
  // operator.
  op->SetCallback(nullptr);
}

TEST(MoxCldFuzzyOffsetOper, AnEmptyResultInAMeshUsedBeforeIsAnError) {
  MOX_REQUIRE_OFFSET_ENGINE();
  // The first run fills the output; the second, inwards past the middle of
  // the octahedron, empties it. Its highest numbers still count the first
  // result, its live counts are 0: the run must not pass.
  OctahedronOffset offset(0.2, 0.04);
  ASSERT_EQ(offset.op->Run(1), TRUE);
  offset.op->SetOffsetSize(-1.0);
  EXPECT_EQ(offset.op->Run(1), FALSE);
  EXPECT_EQ(offset.op->GetError(), MoxFuzError::eEmptyResult);
  // GetNbPoints(TRUE) gives the highest number in use, which does not drop when vertices are
  // removed, so it can't be used to tell whether a result is empty.
  EXPECT_GT(offset.output->GetNbPoints(TRUE), 0);
  EXPECT_EQ(offset.output->GetNbVertices(), 0);
  EXPECT_EQ(offset.output->GetNbTriangles(FALSE), 0);
}

TEST(MoxCldFuzzyOffsetOper, RunningTwiceLeavesOnlyTheSecondResult) {
  MOX_REQUIRE_OFFSET_ENGINE();
  OctahedronOffset offset(0.3, 0.04);
  ASSERT_EQ(offset.op->Run(1), TRUE);
  // The second surface must lie between -0.14 and -0.06, one voxel either way. A vertex left over
  // from the first run, near +0.3, would break the upper bound.
  offset.op->SetOffsetSize(-0.1);
  ASSERT_EQ(offset.op->Run(1), TRUE);
  const MoxDistanceRange range = MoxVertexDistances(offset.output.Get(), offset.input.Get());
  EXPECT_EQ(range.count, offset.output->GetNbVertices());
  EXPECT_GE(range.low, -0.1 - 0.04);
  EXPECT_LE(range.high, -0.1 + 0.04);
}

TEST(MoxCldFuzzyOffsetOper, AStopThroughTheCallbackLeavesTheOutputAsItWas) {
  MOX_REQUIRE_OFFSET_ENGINE();
  // The output starts with one triangle, so the test can tell an untouched mesh from one that was
  // emptied before the stop.
  OctahedronOffset offset(0.2, 0.04, MoxMakeSingleTriangle());
  MoxRef<Refuse> refuse(new Refuse);
  offset.op->SetCallback(refuse.Get());
  EXPECT_EQ(offset.op->Run(1), FALSE);
  EXPECT_EQ(offset.op->GetError(), MoxFuzError::eStopped);
  EXPECT_EQ(offset.output->GetNbTriangles(TRUE), 1);
  EXPECT_TRUE(offset.output->IsTriangleValid(1));
  offset.op->SetCallback(nullptr);
}

TEST(MoxCldFuzzyOffsetOper, OneMeshAsInputAndOutput) {
  MOX_REQUIRE_OFFSET_ENGINE();
  MoxMeshPtr mesh(MoxMakeOctahedron());
  // With one mesh in both roles, the input has to be read completely before the result replaces
  // it. The larger volume checked below shows that the outward surface was built from the
  // octahedron and took its place.
  MoxRef<MoxCldFuzzyOffsetOper> op(new MoxCldFuzzyOffsetOper(mesh.Get(), mesh.Get()));
  op->SetOffsetSize(0.1);
  op->SetVoxelSize(0.05);
  EXPECT_EQ(op->Run(1), TRUE);
  EXPECT_GT(MoxSignedVolume(mesh.Get()), 4.0 / 3.0);  // the octahedron's volume
}

TEST(MoxCldFuzzyOffsetOper, IsRegisteredUnderTheOperatorBase) {
  // The operator can be built without meshes; their absence shows up as an error in Run.
  MoxRef<MoxCldFuzzyOffsetOper> op(new MoxCldFuzzyOffsetOper(nullptr, nullptr));
  EXPECT_TRUE(op->IsAKindOf("MoxCldOper"));
  EXPECT_TRUE(op->IsA("MoxCldFuzzyOffsetOper"));
}
