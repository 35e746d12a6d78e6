// The greedy engine and its two cost models, driven edge by edge.
#include <gtest/gtest.h>

#include <cfloat>
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "MoxCldEdgeCollapseBase.h"
#include "MoxCldEdgeCollapseELength.h"
#include "MoxCldEdgeCollapseOper.h"
#include "MoxCldEdgeCollapseOperWithAttribut.h"
#include "MoxCldEdgeCollapseQMetric.h"
#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxCldQMetric.h"
#include "MoxMeshFixtures.h"
#include "MoxTestData.h"
#include "MoxRef.h"

namespace {
template <class Engine>
struct EnginePtr : MoxRef<Engine> {
  explicit EnginePtr(MoxCldEdgeCollapseOper* iCollapse = nullptr) : MoxRef<Engine>(new Engine(iCollapse)) {}
};

// Distinct edges of the mesh that hold at least one triangle.
int CountLiveEdges(MoxCldPolygon* iMesh) {
  std::set<std::pair<int, int>> edges;
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (!iMesh->GetTriangle(t, c)) continue;
    for (int k = 0; k < 3; ++k) {
      const int a = c[k], b = c[(k + 1) % 3];
      edges.emplace(std::min(a, b), std::max(a, b));
    }
  }
  return static_cast<int>(edges.size());
}

// No triangle may repeat a corner.
bool HasDegenerateTriangle(MoxCldPolygon* iMesh) {
  for (int t = 1; t <= iMesh->GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (iMesh->GetTriangle(t, c) && (c[0] == c[1] || c[1] == c[2] || c[0] == c[2])) return true;
  }
  return false;
}

// Costs chosen by the test: edge e (numbered in the order the engine prices
// them) costs kCosts[e % 5], with ties closer than 1e-5 among them.
class ChosenCostEngine : public MoxCldEdgeCollapseBase {
 public:
  ChosenCostEngine() : MoxCldEdgeCollapseBase(nullptr) {}
  static constexpr double kCosts[5] = {3.0, 1.0, 1.000001, 2.0, 1.0};
  std::vector<std::pair<int, int>> priced = {{0, 0}};  // edge e at e

  double ComputeEdgeCost(int iA, int iB) override {
    priced.emplace_back(iA, iB);
    return kCosts[(priced.size() - 1) % 5];
  }
  void ComputeContractionPoint(int iKept, int, MoxMathPoint& oPoint) override { _cldPolygon->GetPoint(iKept, oPoint); }
};
constexpr double ChosenCostEngine::kCosts[5];
}  // namespace

// The engine keeps its own heap; Compare must order two edges exactly as
// that heap does: by cost, costs within 1e-5 a tie won by the shorter edge,
// never 0 (a full tie answers 1 both ways).
TEST(MoxCldEdgeCollapseEngine, CompareOrdersEdgesAsTheHeapDoes) {
  MoxMeshPtr mesh(MoxMakeGrid(3, 2));
  MoxRef<ChosenCostEngine> engine(new ChosenCostEngine);
  ASSERT_TRUE(engine->Initialize(mesh.Get()));
  const int n = static_cast<int>(engine->priced.size()) - 1;
  ASSERT_EQ(n, engine->GetNbEdgesLeft());
  auto cost = [&](int e) { return static_cast<float>(ChosenCostEngine::kCosts[e % 5]); };
  auto squareLength = [&](int e) {
    MoxMathPoint p, q;
    mesh->GetPoint(engine->priced[e].first, p);
    mesh->GetPoint(engine->priced[e].second, q);
    return static_cast<float>(p.SquareDistanceTo(q));
  };
  float cheapest = FLT_MAX;
  for (int a = 1; a <= n; ++a) {
    cheapest = std::min(cheapest, cost(a));
    for (int b = 1; b <= n; ++b) {
      const float difference = cost(a) - cost(b);
      const bool tie = std::fabs(difference) < 1e-5f;
      const bool first = tie ? squareLength(a) < squareLength(b) : difference < 0.0f;
      EXPECT_EQ(engine->Compare(a, b), first ? -1 : 1) << "edges " << a << " and " << b;
    }
  }
  EXPECT_EQ(engine->GetMinimumCost(), cheapest);
}

TEST(MoxCldEdgeCollapseEngine, EveryLiveEdgeIsInTheHeapAfterEachContraction) {
  MoxMeshPtr mesh(MoxMakeWavyGrid(12, 0.3, 0.9, 0.7));
  EnginePtr<MoxCldEdgeCollapseQMetric> engine;
  ASSERT_TRUE(engine->Initialize(mesh.Get()));
  EXPECT_EQ(engine->GetNbEdgesLeft(), CountLiveEdges(mesh.Get()));
  int collapses = 0;
  for (int i = 0; i < 300; ++i) {
    int removed = -1;
    const int n = engine->CollapseNextEdge(removed);
    if (n > 0) {
      ++collapses;
      EXPECT_FALSE(mesh->IsAVertex(removed));
      EXPECT_EQ(engine->GetNbEdgesLeft(), CountLiveEdges(mesh.Get()));
    } else {
      EXPECT_EQ(removed, 0);
    }
  }
  EXPECT_GT(collapses, 100);
  EXPECT_FALSE(HasDegenerateTriangle(mesh.Get()));
  EXPECT_TRUE(mesh->IsManifold());
}

TEST(MoxCldEdgeCollapseEngine, EqualCostsContractTheShorterEdgeFirst) {
  // A flat grid with one column squeezed: every quadric cost is 0, so the
  // shortest edges (those of the squeezed column) go first.
  MoxMeshPtr mesh(MoxMakeGrid(4, 4));
  for (int j = 0; j <= 4; ++j) {
    const int v = MoxGridVertex(4, 2, j);
    mesh->SetPoint(v, MoxMathPoint(1.2, j, 0));
  }
  EnginePtr<MoxCldEdgeCollapseQMetric> engine;
  ASSERT_TRUE(engine->Initialize(mesh.Get()));
  EXPECT_FLOAT_EQ(engine->GetMinimumCost(), 0.0f);
  int removed = 0;
  ASSERT_GT(engine->CollapseNextEdge(removed), 0);
  bool inSqueezedColumn = false;
  for (int j = 0; j <= 4; ++j)
    inSqueezedColumn |= removed == MoxGridVertex(4, 1, j) || removed == MoxGridVertex(4, 2, j);
  EXPECT_TRUE(inSqueezedColumn) << removed;
}

TEST(MoxCldEdgeCollapseEngine, RefusedEdgeReturnsAtDoubleCostPlusAThousandth) {
  // Edge 1-2 with three triangles is the shortest and always refused.
  const double xyz[] = {0, 0, 0, 0.1, 0, 0, 0.05, 1, 0, 0.05, -1, 0, 0.05, 0, 1};
  const int corners[] = {1, 2, 3, 2, 1, 4, 1, 2, 5};
  MoxMeshPtr mesh(MoxCldPolygonQal::CreateFromArrays(5, xyz, 3, corners));
  EnginePtr<MoxCldEdgeCollapseELength> engine;
  ASSERT_TRUE(engine->Initialize(mesh.Get()));
  EXPECT_FLOAT_EQ(engine->GetMinimumCost(), 0.1f);
  int removed = -1;
  EXPECT_EQ(engine->CollapseNextEdge(removed), 0);
  EXPECT_EQ(removed, 0);
  EXPECT_FLOAT_EQ(engine->GetMinimumCost(), 0.201f);
  EXPECT_EQ(mesh->GetNbTriangles(FALSE), 3);
}

TEST(MoxCldEdgeCollapseEngine, RefusedCostsStopAtTheLargestFloat) {
  const int corners[] = {1, 2, 3, 2, 1, 4, 1, 2, 5};
  const double xyz[] = {0, 0, 0, 0.1, 0, 0, 0.05, 1, 0, 0.05, -1, 0, 0.05, 0, 1};
  MoxMeshPtr mesh(MoxCldPolygonQal::CreateFromArrays(5, xyz, 3, corners));
  EnginePtr<MoxCldEdgeCollapseELength> engine;
  ASSERT_TRUE(engine->Initialize(mesh.Get()));
  int removed = 0;
  for (int i = 0; i < 2000 && engine->GetMinimumCost() < FLT_MAX; ++i) engine->CollapseNextEdge(removed);
  EXPECT_EQ(engine->GetMinimumCost(), FLT_MAX);
}

TEST(MoxCldEdgeCollapseEngine, LengthModelKeepsTheHoleVertexWhereItIs) {
  MoxMeshPtr mesh(MoxMakeGrid(3, 3));
  // Make the edge from boundary vertex (1, 0) to interior (1, 1) the shortest.
  mesh->SetPoint(MoxGridVertex(3, 1, 1), MoxMathPoint(1, 0.3, 0));
  EnginePtr<MoxCldEdgeCollapseELength> engine;
  ASSERT_TRUE(engine->Initialize(mesh.Get()));
  int removed = 0;
  ASSERT_EQ(engine->CollapseNextEdge(removed), 2);
  EXPECT_EQ(removed, MoxGridVertex(3, 1, 1));
  MoxMathPoint p;
  mesh->GetPoint(MoxGridVertex(3, 1, 0), p);
  EXPECT_EQ(p, MoxMathPoint(1, 0, 0));
}

TEST(MoxCldEdgeCollapseEngine, SelectionUsesCompactKeysAndReleasesThem) {
  MoxMeshPtr mesh(MoxMakeWavyGrid(8, 0.3, 0.9, 0.7));
  MoxRawCollint vertices;
  for (int i = 3; i <= 5; ++i)
    for (int j = 3; j <= 5; ++j) vertices.Append(MoxGridVertex(8, i, j));
  {
    EnginePtr<MoxCldEdgeCollapseQMetric> engine;
    ASSERT_TRUE(engine->Initialize(mesh.Get(), vertices));
    // A second engine cannot share the key attribute.
    EnginePtr<MoxCldEdgeCollapseQMetric> other;
    EXPECT_FALSE(other->Initialize(mesh.Get(), vertices));
    int removed = 0, collapses = 0;
    for (int i = 0; i < 4; ++i) collapses += engine->CollapseNextEdge(removed) > 0;
    EXPECT_GT(collapses, 1);
  }
  // The key attribute is gone with the engine: a new one may define it.
  MoxRawCollint left;
  for (int v : vertices)
    if (mesh->IsAVertex(v)) left.Append(v);
  ASSERT_GT(left.Size(), 0);
  EnginePtr<MoxCldEdgeCollapseQMetric> again;
  EXPECT_TRUE(again->Initialize(mesh.Get(), left));
}

TEST(MoxCldEdgeCollapseEngine, CoincidentMergeAcrossANonManifoldEdgeLeavesNoDeadOrDoubleEdge) {
  // Edge 1-2 (nearly zero long: the ends coincide) carries three triangles,
  // towards 3, 4 and 5; triangles 1-5-6 and 2-7-5 keep the edges towards 5
  // alive after the merge, so without care they would be doubled.
  const double xyz[] = {0, 0, 0, 0.005, 0, 0, 0.5, 1, 0, 0.5, -1, 0, 0.5, 0, 1, -1, 0, 1.2, 1.5, 0, 1.2};
  const int corners[] = {1, 2, 3, 2, 1, 4, 1, 2, 5, 1, 5, 6, 2, 7, 5};
  MoxMeshPtr mesh(MoxCldPolygonQal::CreateFromArrays(7, xyz, 5, corners));
  MoxCldEdgeCollapseOperWithAttribut* collapse = new MoxCldEdgeCollapseOperWithAttribut(mesh.Get());
  {
    EnginePtr<MoxCldEdgeCollapseQMetric> engine(collapse);
    ASSERT_TRUE(engine->Initialize(mesh.Get()));
    int removed = 0;
    ASSERT_EQ(engine->CollapseNextEdge(removed), 3);
    EXPECT_EQ(mesh->GetNbTriangles(FALSE), 2);
    EXPECT_EQ(engine->GetNbEdgesLeft(), CountLiveEdges(mesh.Get()));
    for (int i = 0; i < 50; ++i) engine->CollapseNextEdge(removed);
    EXPECT_FALSE(HasDegenerateTriangle(mesh.Get()));
    EXPECT_EQ(engine->GetNbEdgesLeft(), CountLiveEdges(mesh.Get()));
  }
  collapse->Release();
}

TEST(MoxCldQMetric, QuadricOfAPlanarFanVanishesOnThePlaneOnly) {
  MoxMeshPtr mesh(MoxMakeFan(6));
  double q[10];
  MoxCldQMetric::Calculate(mesh.Get(), 1, q);
  const double on[3] = {0.3, -0.2, 0}, off[3] = {0, 0, 0.5};
  EXPECT_NEAR(MoxCldQMetric::EvaluateQuadraticForm(q, on), 0.0, 1e-12);
  // Six triangles of the plane z = 0: 6 * 0.5².
  EXPECT_NEAR(MoxCldQMetric::EvaluateQuadraticForm(q, off), 1.5, 1e-12);
  // One edge constraint adds the plane through vertex 1 across edge 1-2 (x = 0).
  MoxRawCollint pairs;
  pairs.Append(1);
  pairs.Append(2);
  pairs.Append(3);  // odd last entry: ignored
  MoxCldQMetric::Calculate(mesh.Get(), 1, pairs, q);
  const double along[3] = {0.4, 0, 0};
  EXPECT_NEAR(MoxCldQMetric::EvaluateQuadraticForm(q, along), 0.16, 1e-12);
}

// The rim plane of edge A B holds the edge and the triangle's normal: zero on
// it, the weighted squared distance across it in the triangle's plane.
TEST(MoxCldQMetric, BoundaryPlaneStandsOnTheEdgeAcrossItsTriangle) {
  const MoxMathPoint a(0, 0, 0), b(2, 0, 0), c(0.5, 1, 0);
  double q[10] = {0};
  MoxCldQMetric::AddBoundaryPlane(a, b, c, 4.0, q);
  struct Probe {
    double p[3], value;
  };
  const Probe probes[] = {
      {{1, 0, 0}, 0.0}, {{7, 0, 0}, 0.0}, {{0.5, 0, 3}, 0.0},  // on the edge's line, or above it
      {{1, 0.5, 0}, 1.0}, {{1, -0.5, 2}, 1.0},                 // half a unit across: 4 * 0.25
  };
  for (const Probe& probe : probes)
    EXPECT_NEAR(MoxCldQMetric::EvaluateQuadraticForm(q, probe.p), probe.value, 1e-12) << probe.p[0] << " " << probe.p[1];
  // A degenerate triangle has no across: nothing is added.
  double untouched[10] = {0};
  MoxCldQMetric::AddBoundaryPlane(a, b, MoxMathPoint(5, 0, 0), 4.0, untouched);
  for (double v : untouched) EXPECT_EQ(v, 0.0);
}

// The whole-mesh pass must give every vertex exactly its own quadric: a
// scan with holes, and a fixture with a repeated corner and an orphan point.
TEST(MoxCldQMetric, AllAtOnceEqualsOneVertexAtATime) {
  std::vector<MoxCldPolygon*> meshes;
  meshes.push_back(MoxMakeWavyGrid(9, 0.3, 0.9, 0.7));
  MoxCldPolygonQal* odd = MoxMakeWavyGrid(4, 0.3, 0.9, 0.7);
  const int c[3] = {1, 1, 2};
  odd->AddTriangle(c);
  int orphan = 0;
  odd->AddPoint(MoxMathPoint(5, 5, 5), orphan);
  meshes.push_back(odd);
  if (MoxCldPolygon* scan = MoxLoadTestMesh("cgal/data/meshes/elephant-with-holes.off")) meshes.push_back(scan);
  for (MoxCldPolygon* mesh : meshes) {
    const int n = mesh->GetNbPoints(TRUE);
    std::vector<double> all(10 * (static_cast<size_t>(n) + 1), -1.0);
    MoxCldQMetric::CalculateAll(mesh, all.data());
    for (int v = 1; v <= n; ++v) {
      double one[10] = {0};
      if (mesh->IsAVertex(v)) MoxCldQMetric::Calculate(mesh, v, one);
      for (int i = 0; i < 10; ++i) ASSERT_EQ(all[10 * v + i], one[i]) << "vertex " << v << " coefficient " << i;
    }
    mesh->Release();
  }
}

TEST(MoxCldQMetricDeath, PreconditionsAreFatal) {
  MoxMeshPtr mesh(MoxMakeFan(6));
  EXPECT_DEATH(MoxCldQMetric::Calculate(mesh.Get(), 1, nullptr), "AssertionFailed:qCoeff");
  double q[10] = {0};
  EXPECT_DEATH(MoxCldQMetric::EvaluateQuadraticForm(q, nullptr), "AssertionFailed:QCoef && v");
}
