// The smoothing driver, through the Laplacian and Coons operators: intensity,
// boundary, in-place order, selections, isolated vertices, translation
// invariance on real scans, and the whole-mesh table against the
// vertex-by-vertex mesh queries.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "MoxCldCoonsSmoothOper.h"
#include "MoxCldLaplacianSmoothOper.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldTopologyUtil.h"
#include "MoxMeshFixtures.h"
#include "MoxSmoothTestMeshes.h"
#include "MoxTestData.h"

using moxsmooth::Copy;
using moxsmooth::Owned;
using moxsmooth::Positions;
using moxsmooth::Smooth;

namespace {
// The 4 by 4 grid with its interior lifted into a bump, so that smoothing
// moves interior vertices and not (with the boundary fixed) the border.
MoxMeshPtr MakeBumpyGrid() {
  MoxMeshPtr mesh(MoxMakeGrid(4, 4));
  for (int j = 1; j <= 3; ++j)
    for (int i = 1; i <= 3; ++i)
      mesh->SetPoint(MoxGridVertex(4, i, j), MoxMathPoint(i, j, (i == 2 && j == 2) ? 1.0 : 0.3 * i));
  return mesh;
}

// Records the ring GetNeighborVertices answers for every vertex the driver
// asks a target of.
class RingProbe : public MoxCldLaplacianSmoothOper {
 public:
  std::map<int, std::vector<int>> rings;

 protected:
  MoxMathPoint SmoothVertex(int iVertex) override {
    MoxRawCollint ring;
    ring.Append(-1);  // emptied first
    GetNeighborVertices(iVertex, ring);
    rings[iVertex] = std::vector<int>(ring.begin(), ring.end());
    return MoxCldLaplacianSmoothOper::SmoothVertex(iVertex);
  }
};

// The base driver without a target rule.
class NoTargetOper : public MoxCldLocalSmoothOper {};
}  // namespace

TEST(MoxCldLocalSmoothOper, RegistersItsClassesAndDefaults) {
  Owned<MoxCldLaplacianSmoothOper> laplacian;
  Owned<MoxCldCoonsSmoothOper> coons;
  EXPECT_STREQ(laplacian->ClassName(), "MoxCldLaplacianSmoothOper");
  EXPECT_STREQ(coons->ClassName(), "MoxCldCoonsSmoothOper");
  for (MoxCldLocalSmoothOper* oper : {static_cast<MoxCldLocalSmoothOper*>(laplacian.Get()),
                                      static_cast<MoxCldLocalSmoothOper*>(coons.Get())}) {
    EXPECT_TRUE(oper->IsAKindOf("MoxCldLocalSmoothOper"));
    EXPECT_TRUE(oper->IsAKindOf("MoxCldGeometricalOper"));
    EXPECT_TRUE(oper->IsAKindOf("MoxCldOper"));
    EXPECT_EQ(oper->GetIntensity(), 100.0);
    EXPECT_EQ(oper->GetSmoothBoundary(), 0);
    MoxBaseUnknown* made = oper->CreateItself();
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->ClassName(), oper->ClassName());
    made->Release();
  }
  EXPECT_STREQ(MoxMetaObject::Find("MoxCldLocalSmoothOper")->GetParentName(), "MoxCldGeometricalOper");
}

TEST(MoxCldLocalSmoothOper, IntensityIsClampedToAPercentage) {
  struct Case {
    double given, kept;
  };
  for (Case c : {Case{150.0, 100.0}, Case{-5.0, 0.0}, Case{37.5, 37.5}, Case{100.0, 100.0}}) {
    Owned<MoxCldLaplacianSmoothOper> oper;
    oper->SetIntensity(c.given);
    EXPECT_EQ(oper->GetIntensity(), c.kept) << c.given;
  }
  // 150 smooths as 100, -5 as 0.
  MoxMeshPtr over = MakeBumpyGrid(), full = MakeBumpyGrid(), under = MakeBumpyGrid();
  const std::vector<float> before = Positions(under.Get());
  Owned<MoxCldLaplacianSmoothOper> oper;
  oper->SetIntensity(150.0);
  oper->Run(over.Get());
  oper->SetIntensity(100.0);
  oper->Run(full.Get());
  oper->SetIntensity(-5.0);
  oper->Run(under.Get());
  EXPECT_EQ(Positions(over.Get()), Positions(full.Get()));
  EXPECT_EQ(Positions(under.Get()), before);
}

TEST(MoxCldLocalSmoothOper, ZeroIntensityChangesNothingEvenInDoublePrecision) {
  // Coordinates that single precision cannot hold must survive untouched.
  MoxMeshPtr mesh = MakeBumpyGrid();
  for (int v = 1; v <= mesh->GetNbPoints(TRUE); ++v) {
    MoxMathPoint p;
    mesh->GetPoint(v, p);
    mesh->SetPoint(v, MoxMathPoint(p.GetX() + 0.1, p.GetY() + 1e-9, p.GetZ() + 1.0 / 3.0));
  }
  int nbPoints = 0, nbTriangles = 0;
  double* before = nullptr;
  int* corners = nullptr;
  mesh->GetArrays(nbPoints, before, nbTriangles, corners);
  for (MoxCldLocalSmoothOper* oper : {static_cast<MoxCldLocalSmoothOper*>(new MoxCldLaplacianSmoothOper()),
                                      static_cast<MoxCldLocalSmoothOper*>(new MoxCldCoonsSmoothOper())}) {
    oper->SetIntensity(0.0);
    oper->SetSmoothBoundary(TRUE);
    EXPECT_TRUE(oper->Run(mesh.Get()));
    oper->Release();
  }
  for (int v = 1; v <= nbPoints; ++v) {
    MoxMathPoint p;
    mesh->GetPoint(v, p);
    EXPECT_EQ(p, MoxMathPoint(&before[3 * (v - 1)])) << v;
  }
  std::free(before);
  std::free(corners);
}

TEST(MoxCldLocalSmoothOper, FullIntensityPutsTheVertexOnItsTarget) {
  MoxMeshPtr mesh = MakeBumpyGrid();
  const int centre = MoxGridVertex(4, 2, 2);
  const std::vector<float> xyz = Positions(mesh.Get());
  MoxRawCollint ring;
  mesh->GetVertexRings(centre, 1, nullptr, ring);
  double expected[3] = {0, 0, 0};
  for (int k = 2; k <= ring.Size(); ++k)
    for (int c = 0; c < 3; ++c) expected[c] += xyz[3 * (ring[k] - 1) + c];
  Owned<MoxCldLaplacianSmoothOper> oper;
  const int list[] = {centre};
  oper->Run(mesh.Get(), 1, list);
  float moved[3];
  mesh->GetFloatPoint(centre, moved);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(moved[c], static_cast<float>(expected[c] / (ring.Size() - 1))) << c;
}

TEST(MoxCldLocalSmoothOper, BoundaryStaysBitForBitUnlessAskedToMove) {
  for (bool smoothBoundary : {false, true}) {
    MoxMeshPtr mesh(MoxMakeStripWithHole());
    // Lift everything off the plane so every vertex has somewhere to go.
    for (int v = 1; v <= 16; ++v) {
      MoxMathPoint p;
      mesh->GetPoint(v, p);
      mesh->SetPoint(v, MoxMathPoint(p.GetX() + 0.01 * v, p.GetY(), 0.1 * (v % 3)));
    }
    const std::vector<float> before = Positions(mesh.Get());
    Owned<MoxCldCoonsSmoothOper> oper;
    oper->SetSmoothBoundary(smoothBoundary ? TRUE : FALSE);
    oper->SetIntensity(50.0);
    for (int pass = 0; pass < 3; ++pass) oper->Run(mesh.Get());
    const std::vector<float> after = Positions(mesh.Get());
    // Every vertex of this strip lies on the outer border or on the hole.
    int moved = 0;
    for (int v = 1; v <= 16; ++v)
      if (std::memcmp(&before[3 * (v - 1)], &after[3 * (v - 1)], 3 * sizeof(float)) != 0) ++moved;
    EXPECT_EQ(moved, smoothBoundary ? 16 : 0);
  }
}

TEST(MoxCldLocalSmoothOper, UpdatesInPlaceInListOrder) {
  MoxMeshPtr forward = MakeBumpyGrid(), backward = MakeBumpyGrid(), reference = MakeBumpyGrid();
  std::vector<int> order;
  for (int v = 1; v <= 25; ++v) order.push_back(v);
  Owned<MoxCldLaplacianSmoothOper> oper;
  oper->SetIntensity(60.0);
  Smooth(oper.Get(), forward.Get(), 1, order);
  Smooth(oper.Get(), backward.Get(), 1, std::vector<int>(order.rbegin(), order.rend()));
  EXPECT_NE(Positions(forward.Get()), Positions(backward.Get()));

  // The second vertex of a list sees the first one already moved.
  const int a = MoxGridVertex(4, 2, 2), b = MoxGridVertex(4, 2, 1);
  Smooth(oper.Get(), reference.Get(), 1, {a});
  const std::vector<float> afterA = Positions(reference.Get());
  MoxRawCollint ring;
  reference->GetVertexRings(b, 1, nullptr, ring);
  double mean[3] = {0, 0, 0};
  for (int k = 2; k <= ring.Size(); ++k)
    for (int c = 0; c < 3; ++c) mean[c] += afterA[3 * (ring[k] - 1) + c];
  MoxMeshPtr both = MakeBumpyGrid();
  Smooth(oper.Get(), both.Get(), 1, {a, b});
  float moved[3];
  both->GetFloatPoint(b, moved);
  for (int c = 0; c < 3; ++c) {
    const double p = afterA[3 * (b - 1) + c];
    EXPECT_EQ(moved[c], static_cast<float>(p * 0.4 + mean[c] / (ring.Size() - 1) * 0.6)) << c;
  }
}

TEST(MoxCldLocalSmoothOper, IsolatedVerticesStayWhereTheyAre) {
  // An isolated point far from the origin, and one beside the mesh: with
  // nothing around them there is nothing to pull them anywhere.
  MoxMeshPtr mesh = MakeBumpyGrid();
  int far = 0, near = 0;
  mesh->AddPoint(MoxMathPoint(1000.0, -2000.0, 500.0), far);
  mesh->AddPoint(MoxMathPoint(2.5, 2.5, 3.0), near);
  for (MoxCldLocalSmoothOper* oper : {static_cast<MoxCldLocalSmoothOper*>(new MoxCldLaplacianSmoothOper()),
                                      static_cast<MoxCldLocalSmoothOper*>(new MoxCldCoonsSmoothOper())}) {
    oper->SetIntensity(70.0);
    oper->SetSmoothBoundary(TRUE);
    Smooth(oper, mesh.Get(), 2);
    oper->Release();
  }
  float xyz[3];
  mesh->GetFloatPoint(far, xyz);
  EXPECT_EQ(xyz[0], 1000.0f);
  EXPECT_EQ(xyz[1], -2000.0f);
  EXPECT_EQ(xyz[2], 500.0f);
  mesh->GetFloatPoint(near, xyz);
  EXPECT_EQ(xyz[2], 3.0f);
}

TEST(MoxCldLocalSmoothOper, SelectionsSmoothOnlyTheirVertices) {
  MoxMeshPtr byTriangles = MakeBumpyGrid(), byVertices = MakeBumpyGrid();
  const std::vector<float> before = Positions(byTriangles.Get());
  Owned<MoxCldLaplacianSmoothOper> oper;
  // The two triangles of square (1, 1): corners (1,1), (2,1), (2,2), (1,2).
  MoxRawCollint triangles;
  triangles.Append(2 * (1 + 1 * 4) + 1);
  triangles.Append(2 * (1 + 1 * 4) + 2);
  EXPECT_TRUE(oper->RunOnSelectedTriangles(byTriangles.Get(), triangles));
  MoxRawCollint vertices;
  for (int v : {MoxGridVertex(4, 1, 1), MoxGridVertex(4, 2, 1), MoxGridVertex(4, 1, 2), MoxGridVertex(4, 2, 2)})
    vertices.Append(v);
  EXPECT_TRUE(oper->RunOnSelectedVertices(byVertices.Get(), vertices));
  const std::vector<float> after = Positions(byTriangles.Get());
  EXPECT_EQ(after, Positions(byVertices.Get()));
  for (int v = 1; v <= 25; ++v) {
    const bool selected = vertices.Locate(v) != 0;
    const bool moved = std::memcmp(&before[3 * (v - 1)], &after[3 * (v - 1)], 3 * sizeof(float)) != 0;
    EXPECT_EQ(moved, selected) << v;
  }
}

TEST(MoxCldLocalSmoothOper, NullMeshAndEmptyMesh) {
  Owned<MoxCldLaplacianSmoothOper> oper;
  EXPECT_FALSE(oper->Run(nullptr));
  const int list[] = {1, 2};
  EXPECT_TRUE(oper->Run(nullptr, 2, list));
  MoxCldPolygonQal* empty = new MoxCldPolygonQal();
  EXPECT_TRUE(oper->Run(empty));
  EXPECT_FALSE(empty->IsOptimized());
  empty->Release();
}

TEST(MoxCldLocalSmoothOper, LeavesTheOptimizedStateAsItFoundIt) {
  MoxMeshPtr mesh = MakeBumpyGrid();
  Owned<MoxCldCoonsSmoothOper> oper;
  oper->Run(mesh.Get());
  EXPECT_FALSE(mesh->IsOptimized());
  mesh->Optimize();
  oper->Run(mesh.Get());
  EXPECT_TRUE(mesh->IsOptimized());
  mesh->ReleaseOptimization();
  EXPECT_FALSE(mesh->IsOptimized());
}

TEST(MoxCldLocalSmoothOperDeathTest, TheDriverAloneHasNoTarget) {
  MoxMeshPtr mesh = MakeBumpyGrid();
  NoTargetOper* oper = new NoTargetOper();
  EXPECT_DEATH(oper->Run(mesh.Get()), "AssertionFailed:0");
  oper->Release();
}

TEST(MoxCldLocalSmoothOperDeathTest, ANumberThatIsNoPointIsFatal) {
  MoxMeshPtr mesh = MakeBumpyGrid();
  Owned<MoxCldLaplacianSmoothOper> oper;
  const int list[] = {26};
  EXPECT_DEATH(oper->Run(mesh.Get(), 1, list), "AssertionFailed:");
}

// Rings and free-edge decisions of the driver are the mesh's ring query and
// the topology utility's hole-vertex test, on meshes with free edges,
// non-manifold edges and vertices, and degenerate triangles, whether the
// pass reads the whole-mesh table (most of the mesh listed) or asks the mesh
// vertex by vertex (few vertices listed among many points).
TEST(MoxCldLocalSmoothOper, RingsAndBoundaryTestMatchTheMeshQueries) {
  std::vector<MoxMeshPtr> meshes;
  meshes.emplace_back(MoxMakeStripWithHole());
  meshes.emplace_back(MoxMakeBowTie());
  meshes.emplace_back(MoxMakeThreeTrianglesOnEdge());
  meshes.emplace_back(MoxMakeOctahedron());
  {
    // A grid with degenerate triangles: a repeated corner, a triangle on a
    // single point, and a sliver across an interior edge.
    MoxMeshPtr grid(MoxMakeGrid(3, 3));
    const int a = MoxGridVertex(3, 1, 1), b = MoxGridVertex(3, 2, 1), c = MoxGridVertex(3, 2, 2);
    for (const std::vector<int>& t : std::vector<std::vector<int>>{{a, a, b}, {b, c, c}, {c, c, c}, {a, c, a}})
      grid->AddTriangle(t.data());
    meshes.push_back(std::move(grid));
  }
  if (MoxCldPolygon* scan = MoxLoadTestMesh("cgal/data/meshes/elephant-with-holes.off"))
    meshes.emplace_back(static_cast<MoxCldPolygonQal*>(scan));

  for (const MoxMeshPtr& mesh : meshes) {
    const int nbPoints = mesh->GetNbPoints(TRUE);
    for (bool table : {true, false}) {
      // Many isolated points make the listed vertices a small part of the mesh.
      MoxMeshPtr copy(Copy(mesh.Get(), 0, 0, 0, table ? 0 : 9 * nbPoints));
      std::vector<int> all;
      for (int v = 1; v <= nbPoints; ++v) all.push_back(v);
      RingProbe* probe = new RingProbe();
      probe->SetIntensity(0.0001);
      Smooth(probe, copy.Get(), 1, all);
      MoxCldTopologyUtil* topology = new MoxCldTopologyUtil(copy.Get());
      for (int v = 1; v <= nbPoints; ++v) {
        const bool smoothed = probe->rings.count(v) != 0;
        EXPECT_EQ(smoothed, !topology->IsHoleVertex(v)) << "vertex " << v << (table ? " (table)" : " (mesh)");
        if (!smoothed) continue;
        MoxRawCollint ring;
        copy->GetVertexRings(v, 1, nullptr, ring);
        ring.RemovePosition(1);
        EXPECT_EQ(probe->rings[v], std::vector<int>(ring.begin(), ring.end())) << "vertex " << v;
      }
      topology->Release();
      probe->Release();
    }
  }
}

// The whole-mesh table is kept from one pass to the next: it must follow
// the triangles when they change in between.
TEST(MoxCldLocalSmoothOper, FollowsTriangleChangesBetweenPasses) {
  MoxMeshPtr kept = MakeBumpyGrid(), fresh = MakeBumpyGrid();
  Owned<MoxCldLaplacianSmoothOper> reused;
  reused->SetSmoothBoundary(TRUE);
  reused->Run(kept.Get());
  for (MoxCldPolygonQal* mesh : {kept.Get(), fresh.Get()}) {
    ASSERT_TRUE(mesh->FlipEdge(MoxGridVertex(4, 1, 1), MoxGridVertex(4, 2, 2)));
    const int corners[3] = {MoxGridVertex(4, 0, 0), MoxGridVertex(4, 1, 0), MoxGridVertex(4, 1, 1)};
    ASSERT_TRUE(mesh->SetTriangle(1, corners));
  }
  Owned<MoxCldLaplacianSmoothOper> newOne;
  newOne->SetSmoothBoundary(TRUE);
  // Bring the fresh mesh to the same positions, then one pass on each.
  {
    Owned<MoxCldLaplacianSmoothOper> first;
    first->SetSmoothBoundary(TRUE);
    MoxMeshPtr replay = MakeBumpyGrid();
    first->Run(replay.Get());
    for (int v = 1; v <= 25; ++v) {
      MoxMathPoint p;
      replay->GetPoint(v, p);
      fresh->SetPoint(v, p);
    }
  }
  reused->Run(kept.Get());
  newOne->Run(fresh.Get());
  EXPECT_EQ(Positions(kept.Get()), Positions(fresh.Get()));
}

// Smoothing a translated copy gives the translated result, on real scans
// with holes and with isolated points listed among the vertices.
TEST(MoxCldLocalSmoothOper, TranslationInvariantOnScans) {
  for (const char* name : {"cgal/data/meshes/elephant-with-holes.off", "bunny/bunny.off"}) {
    MoxMeshPtr scan(static_cast<MoxCldPolygonQal*>(MoxLoadTestMesh(name)));
    if (!scan) {
      ADD_FAILURE() << "missing test file " << name << " (run scripts/fetch-test-data.sh)";
      continue;
    }
    const double diagonal = moxsmooth::Diagonal(scan.Get());
    const double d[3] = {0.75 * diagonal, -0.5 * diagonal, 1.25 * diagonal};
    for (bool coons : {false, true}) {
      for (bool boundary : {false, true}) {
        MoxMeshPtr here(Copy(scan.Get(), 0, 0, 0, 50)), there(Copy(scan.Get(), d[0], d[1], d[2], 50));
        const std::vector<float> before = Positions(here.Get());
        std::vector<int> holeVertices;
        {
          MoxCldTopologyUtil* topology = new MoxCldTopologyUtil(here.Get());
          for (int v = 1; v <= scan->GetNbPoints(TRUE); ++v)
            if (topology->IsHoleVertex(v)) holeVertices.push_back(v);
          topology->Release();
        }
        MoxCldLocalSmoothOper* oper = coons ? static_cast<MoxCldLocalSmoothOper*>(new MoxCldCoonsSmoothOper())
                                            : static_cast<MoxCldLocalSmoothOper*>(new MoxCldLaplacianSmoothOper());
        oper->SetIntensity(50.0);
        oper->SetSmoothBoundary(boundary ? TRUE : FALSE);
        Smooth(oper, here.Get(), 3);
        Smooth(oper, there.Get(), 3);
        oper->Release();
        const std::vector<float> a = Positions(here.Get()), b = Positions(there.Get());
        double worst = 0.0, moved = 0.0;
        for (size_t i = 0; i < a.size(); ++i) {
          worst = std::max(worst, std::fabs((static_cast<double>(b[i]) - d[i % 3]) - a[i]));
          moved = std::max(moved, std::fabs(static_cast<double>(a[i]) - before[i]));
        }
        EXPECT_LT(worst, 1e-6 * diagonal) << name << (coons ? " coons" : " laplacian") << " boundary " << boundary;
        EXPECT_GT(moved, 1e-4 * diagonal) << "nothing moved";
        // The isolated points stay put, and so do the hole vertices when the
        // boundary is fixed.
        for (size_t i = a.size() - 3 * 50; i < a.size(); ++i) EXPECT_EQ(a[i], before[i]);
        if (!boundary) {
          EXPECT_FALSE(holeVertices.empty() && std::string(name).find("holes") != std::string::npos);
          for (int v : holeVertices)
            EXPECT_EQ(std::memcmp(&a[3 * (v - 1)], &before[3 * (v - 1)], 3 * sizeof(float)), 0) << v;
        }
      }
    }
  }
}
