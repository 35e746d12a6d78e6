// Hole extraction on small hand-made meshes, sound and damaged.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MoxCldHolesExtractOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldTopologyUtil.h"
#include "MoxHoleTestMeshes.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshFixtures.h"
#include "MoxTestCurves.h"

namespace {

using Path = std::vector<int>;

// The curves of one Run, released at the end of the test.
struct Holes {
  MoxListPtrMoxCldMeshCurve list;
  ~Holes() {
    for (MoxCldMeshCurve* hole : list) hole->Release();
  }
};

MoxBoolean Extract(MoxCldPolygon* iMesh, MoxListPtrMoxCldMeshCurve& ioHoles) {
  MoxCldHolesExtractOper* oper = new MoxCldHolesExtractOper;
  const MoxBoolean result = oper->Run(iMesh, ioHoles);
  oper->Release();
  return result;
}

// The vertex numbers of a hole curve, or {-1} when a point is no vertex point.
Path VertexPath(const MoxCldMeshCurve& iCurve) {
  Path path;
  for (int i = 1; i <= iCurve.GetNumPoints(); ++i) {
    MoxCldMeshPoint point;
    iCurve.GetMeshPoint(i, point);
    int vertex = 0;
    if (!point.GetVertex(vertex)) return {-1};
    path.push_back(vertex);
  }
  return path;
}

std::vector<Path> Paths(const MoxListPtrMoxCldMeshCurve& iHoles) {
  std::vector<Path> paths;
  for (MoxCldMeshCurve* hole : iHoles) paths.push_back(VertexPath(*hole));
  return paths;
}

std::vector<Path> ExtractPaths(MoxCldPolygon* iMesh, const std::string& iName) {
  Holes holes;
  EXPECT_TRUE(Extract(iMesh, holes.list));
  if (holes.list.Size() > 0) MoxTestWriteCurves(iName, iMesh, holes.list, "holes");
  return Paths(holes.list);
}

int G(int i, int j) { return MoxGridVertex(3, i, j); }

struct SoundCase {
  const char* name;
  MoxCldPolygonQal* (*make)();
  std::vector<Path> holes;
};

MoxCldPolygonQal* MakeSquare() {
  const double xyz[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
  const int corners[] = {1, 2, 3, 1, 3, 4};
  return MoxCldPolygonQal::CreateFromArrays(4, xyz, 2, corners);
}
MoxCldPolygonQal* MakeFan() { return MoxMakeFan(6); }

const SoundCase kSoundCases[] = {
    {"SingleTriangle", MoxMakeSingleTriangle, {{1, 2, 3, 1}}},
    // The diagonal 1-3 has two triangles and does not occur.
    {"Square", MakeSquare, {{1, 2, 3, 4, 1}}},
    {"ClosedFan", MakeFan, {{2, 3, 4, 5, 6, 7, 2}}},
    {"Octahedron", MoxMakeOctahedron, {}},
    // Outer boundary first (triangle 1 lies on it), counter-clockwise seen
    // from +z; the inner one clockwise, from the first free edge 7 -> 6 of
    // triangle 4, the first triangle on it.
    {"StripWithHole",
     MoxMakeStripWithHole,
     {{G(0, 0), G(1, 0), G(2, 0), G(3, 0), G(3, 1), G(3, 2), G(3, 3), G(2, 3), G(1, 3), G(0, 3), G(0, 2), G(0, 1),
       G(0, 0)},
      {G(2, 1), G(1, 1), G(1, 2), G(2, 2), G(2, 1)}}},
    // Two fans touching at vertex 1: two holes, each through vertex 1 once.
    {"BowTie", MoxMakeBowTie, {{1, 2, 3, 4, 1}, {1, 5, 6, 7, 1}}},
};

class MoxCldHolesExtractOperSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(MoxCldHolesExtractOperSound, FindsTheHolesInOrder) {
  MoxMeshPtr mesh(GetParam().make());
  EXPECT_EQ(ExtractPaths(mesh.Get(), GetParam().name), GetParam().holes);
}

INSTANTIATE_TEST_SUITE_P(Meshes, MoxCldHolesExtractOperSound, ::testing::ValuesIn(kSoundCases),
                         [](const ::testing::TestParamInfo<SoundCase>& iInfo) { return iInfo.param.name; });

TEST(MoxCldHolesExtractOper, HoleTouchingItselfAtAVertexIsOneCurveThroughItTwice) {
  // A 4 x 4 grid without the squares (1, 1) and (2, 2), which touch at
  // p = (2, 2). Triangle 1 is a triangle of square (2, 1) turned to start at
  // p, so the walk starts at p, passes p again half way, and must not stop
  // there.
  const int nx = 4, p = MoxGridVertex(nx, 2, 2);
  MoxMeshPtr grid = MoxMakeGridWithout(nx, nx, {{1, 1}, {2, 2}});
  int nbPoints = 0, nbTriangles = 0;
  double* xyz = nullptr;
  int* corners = nullptr;
  ASSERT_TRUE(grid->GetArrays(nbPoints, xyz, nbTriangles, corners));
  std::vector<int> reordered = {p, MoxGridVertex(nx, 2, 1), MoxGridVertex(nx, 3, 2)};
  for (int t = 0; t < nbTriangles; ++t) {
    const int* c = corners + 3 * t;
    const bool turned = (c[0] == reordered[1] && c[1] == reordered[2] && c[2] == reordered[0]);
    if (!turned) reordered.insert(reordered.end(), c, c + 3);
  }
  ASSERT_EQ(reordered.size(), static_cast<size_t>(3 * nbTriangles));
  MoxMeshPtr mesh(MoxCldPolygonQal::CreateFromArrays(nbPoints, xyz, nbTriangles, reordered.data()));
  std::free(xyz);
  std::free(corners);

  const std::vector<Path> holes = ExtractPaths(mesh.Get(), "FigureEight");
  ASSERT_EQ(holes.size(), 2u);  // the figure eight, then the outer boundary
  const auto v = [&](int i, int j) { return MoxGridVertex(nx, i, j); };
  EXPECT_EQ(holes[0], (Path{p, v(2, 1), v(1, 1), v(1, 2), p, v(2, 3), v(3, 3), v(3, 2), p}));
}

TEST(MoxCldHolesExtractOper, DeletedTrianglesNeverStartAHole) {
  MoxMeshPtr mesh(MoxMakeGrid(2, 1));  // triangles (1, 2, 5), (1, 5, 4), (2, 3, 6), (2, 6, 5)
  ASSERT_TRUE(mesh->RemoveTriangle(1));
  // Triangle 2 is left touching the rest at vertex 5 only.
  EXPECT_EQ(ExtractPaths(mesh.Get(), "GridWithDeletedTriangle"), (std::vector<Path>{{1, 5, 4, 1}, {2, 3, 6, 5, 2}}));
}

TEST(MoxCldHolesExtractOper, PointsCarryTheVertexPositions) {
  MoxMeshPtr mesh(MoxMakeStripWithHole());
  Holes holes;
  ASSERT_TRUE(Extract(mesh.Get(), holes.list));
  ASSERT_EQ(holes.list.Size(), 2);
  for (MoxCldMeshCurve* hole : holes.list) {
    EXPECT_EQ(hole->GetPolyMesh(), mesh.Get());
    EXPECT_TRUE(hole->IsClosedLoop());
    MoxExpectPointsOnTheirVertices(hole, mesh.Get());
  }
}

TEST(MoxCldHolesExtractOper, AppendsWithoutClearingAndHandsOverOneReference) {
  MoxMeshPtr mesh(MoxMakeStripWithHole());
  const unsigned long meshReferences = mesh->GetRefCount();
  Holes holes;
  MoxCldMeshCurve* mine = new MoxCldMeshCurve(mesh.Get());
  holes.list.Append(mine);
  MoxCldHolesExtractOper* oper = new MoxCldHolesExtractOper;
  EXPECT_TRUE(oper->Run(mesh.Get(), holes.list));
  EXPECT_TRUE(oper->Run(mesh.Get(), holes.list));  // the same operator again
  oper->Release();
  ASSERT_EQ(holes.list.Size(), 5);
  EXPECT_EQ(holes.list[1], mine);
  EXPECT_TRUE(*holes.list[2] == *holes.list[4]);
  EXPECT_TRUE(*holes.list[3] == *holes.list[5]);
  EXPECT_NE(holes.list[2], holes.list[4]);
  for (int i = 2; i <= 5; ++i) EXPECT_EQ(holes.list[i]->GetRefCount(), 1u);
  // The operator let go of the mesh; each curve holds one reference.
  EXPECT_EQ(mesh->GetRefCount(), meshReferences + 5);
}

TEST(MoxCldHolesExtractOper, NullMeshAndClosedMeshAppendNothing) {
  Holes holes;
  MoxCldMeshCurve* mine = new MoxCldMeshCurve;
  holes.list.Append(mine);
  EXPECT_TRUE(Extract(nullptr, holes.list));
  MoxMeshPtr closed(MoxMakeOctahedron());
  EXPECT_TRUE(Extract(closed.Get(), holes.list));
  ASSERT_EQ(holes.list.Size(), 1);
  EXPECT_EQ(holes.list[1], mine);
}

// ---- Damaged meshes ----

// A walk that does not come back to its first edge is no hole: it is not
// handed out, and the holes after it still come out whole. Every case gets a
// separate sound triangle after its own triangles, found last.
struct DamagedCase {
  const char* name;
  std::vector<int> corners;
  std::vector<Path> holes;  // without the separate triangle
};

const DamagedCase kDamagedCases[] = {
    // Edge 2-3 has three triangles; the turn around 3 after the free edges
    // 2-4, 4-3 of triangle 2 cycles between triangles 1 and 3 and gives up in
    // triangle 2, the start: the walk 2, 4 must not be closed into a hole.
    {"StopsInItsStartTriangle", {2, 3, 1, 2, 4, 3, 2, 1, 3}, {}},
    // The walk from triangle 3 gives up in another triangle.
    {"StopsElsewhere", {3, 6, 7, 3, 2, 7, 3, 2, 1, 3, 1, 2}, {}},
    {"OneWayPillow", MoxOneWayPillowCorners(), {}},
    // The first walk closes; the second runs into a triangle of the first.
    {"RunsIntoAnotherHole", {5, 2, 4, 3, 2, 5, 2, 1, 5}, {{2, 4, 5, 3, 2}}},
    {"BoundaryRho", MoxBoundaryRhoCorners(), {{2, 3, 4, 2}}},
    // Every turn succeeds but the walk runs round a cycle that misses its
    // first edge.
    {"CyclesWithoutComingBack", {3, 7, 2, 7, 1, 4, 5, 7, 1, 3, 7, 1}, {}},
};

class MoxCldHolesExtractOperDamaged : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(MoxCldHolesExtractOperDamaged, HandsOutOnlyWalksThatClose) {
  std::vector<int> corners = GetParam().corners;
  int top = 0;
  for (int c : corners) top = c > top ? c : top;
  corners.insert(corners.end(), {top + 1, top + 2, top + 3});
  MoxMeshPtr mesh = MoxMakeHoleTestMesh(corners);
  std::vector<Path> expected = GetParam().holes;
  expected.push_back({top + 1, top + 2, top + 3, top + 1});
  EXPECT_EQ(ExtractPaths(mesh.Get(), GetParam().name), expected);
}

TEST_P(MoxCldHolesExtractOperDamaged, EveryStepOfWhatComesOutIsAFreeEdge) {
  MoxMeshPtr mesh = MoxMakeHoleTestMesh(GetParam().corners);
  MoxCldTopologyUtil* topology = new MoxCldTopologyUtil(mesh.Get());
  for (const Path& hole : ExtractPaths(mesh.Get(), GetParam().name))
    for (size_t i = 0; i + 1 < hole.size(); ++i) {
      int t0 = 0, t1 = 0;
      EXPECT_EQ(mesh->GetEdgeTriangles(hole[i], hole[i + 1], t0, t1), 1) << hole[i] << "-" << hole[i + 1];
      EXPECT_EQ(topology->GetEdgeOrientation(t0, hole[i], hole[i + 1]), 1);
    }
  topology->Release();
}

INSTANTIATE_TEST_SUITE_P(Meshes, MoxCldHolesExtractOperDamaged, ::testing::ValuesIn(kDamagedCases),
                         [](const ::testing::TestParamInfo<DamagedCase>& iInfo) { return iInfo.param.name; });

}  // namespace
