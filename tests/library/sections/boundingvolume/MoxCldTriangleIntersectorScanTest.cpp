// Self-intersections of real scans: the tree walk plus the triangle test,
// against an exact count made independently (a sweep over the triangles'
// boxes and exact predicates). Every difference must come from one of the
// test's own rules: the snap of distances below 1e-6 to zero, planes within
// about 1e-3 radians of parallel treated as one plane, or coplanar triangles
// that only touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "MoxCldAABoundingBoxFactory.h"
#include "MoxCldBoundingVolumeTree.h"
#include "MoxCldBoundingVolumeTreeIntersector.h"
#include "MoxCldPolygon.h"
#include "MoxCldTriangleIntersector.h"
#include "MoxExactTrianglePredicates.h"
#include "MoxTestData.h"

namespace {

using Pair = std::pair<int, int>;

// The mesh as flat arrays, with corners at one position counted as one
// vertex (scans repeat seam vertices between patches).
struct Scan {
  std::vector<double> xyz;   // by vertex number
  std::vector<int> corners;  // by triangle number, 0 for invalid
  std::vector<int> same;     // first vertex at the same position
  int nbTriangles = 0;

  const double* Corner(int t, int k) const { return &xyz[3 * static_cast<size_t>(corners[3 * t + k])]; }
  bool Share(int a, int b) const {
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        if (same[corners[3 * a + i]] == same[corners[3 * b + j]]) return true;
    return false;
  }
};

Scan ReadScan(MoxCldPolygon* iMesh) {
  Scan s;
  const int nbPoints = iMesh->GetNbPoints(TRUE);
  s.nbTriangles = iMesh->GetNbTriangles(TRUE);
  s.xyz.resize(3 * (static_cast<size_t>(nbPoints) + 1));
  s.same.resize(static_cast<size_t>(nbPoints) + 1);
  std::map<std::array<double, 3>, int> first;
  for (int v = 1; v <= nbPoints; ++v) {
    MoxMathPoint p;
    iMesh->GetPoint(v, p);
    p.GetCoord(&s.xyz[3 * static_cast<size_t>(v)]);
    s.same[v] = first.emplace(std::array<double, 3>{p.GetX(), p.GetY(), p.GetZ()}, v).first->second;
  }
  s.corners.assign(3 * (static_cast<size_t>(s.nbTriangles) + 1), 0);
  for (int t = 1; t <= s.nbTriangles; ++t) iMesh->GetTriangle(t, &s.corners[3 * static_cast<size_t>(t)]);
  return s;
}

// Pairs found by walking the tree against itself and running the test, with
// the coplanar flag of each.
std::map<Pair, unsigned char> TestedPairs(MoxCldPolygon* iMesh, const Scan& iScan) {
  const MoxCldAABoundingBoxFactory factory;
  MoxCldBoundingVolumeTree tree(iMesh);
  EXPECT_EQ(tree.CreateTree(&factory), TRUE);
  MoxCldBoundingVolumeTreeIntersector intersector;
  intersector.Intersect(tree, tree);
  std::map<Pair, unsigned char> found;
  const MoxRawCollint& s1 = intersector.GetTriangleSet1();
  const MoxRawCollint& s2 = intersector.GetTriangleSet2();
  for (int k = 1; k <= s1.Size(); ++k) {
    const int a = s1[k], b = s2[k];
    if (a >= b || iScan.Share(a, b)) continue;
    unsigned char coplanar = 0;
    double start[3][3], end[3][3];
    int count = 0;
    if (MoxCldTriangleIntersector::TriangleIntersect(iScan.Corner(a, 0), iScan.Corner(a, 1), iScan.Corner(a, 2),
                                                     iScan.Corner(b, 0), iScan.Corner(b, 1), iScan.Corner(b, 2),
                                                     coplanar, start, end, count))
      found[{a, b}] = coplanar;
  }
  return found;
}

bool ExactMeet(const Scan& iScan, int a, int b) {
  const double* p[3] = {iScan.Corner(a, 0), iScan.Corner(a, 1), iScan.Corner(a, 2)};
  const double* q[3] = {iScan.Corner(b, 0), iScan.Corner(b, 1), iScan.Corner(b, 2)};
  return mox_exact::TrianglesMeet(p, q);
}

// Exact pairs, from a sweep along x over the double-precision boxes.
std::set<Pair> ExactPairs(const Scan& iScan, int& oDegenerate) {
  oDegenerate = 0;
  std::vector<std::array<double, 6>> box(static_cast<size_t>(iScan.nbTriangles) + 1);
  std::vector<int> order;
  for (int t = 1; t <= iScan.nbTriangles; ++t) {
    if (!iScan.corners[3 * t]) continue;
    const double* p[3] = {iScan.Corner(t, 0), iScan.Corner(t, 1), iScan.Corner(t, 2)};
    if (mox_exact::IsDegenerate(p)) {
      ++oDegenerate;
      continue;
    }
    for (int k = 0; k < 3; ++k) {
      box[t][k] = std::fmin(p[0][k], std::fmin(p[1][k], p[2][k]));
      box[t][3 + k] = std::fmax(p[0][k], std::fmax(p[1][k], p[2][k]));
    }
    order.push_back(t);
  }
  std::sort(order.begin(), order.end(), [&](int a, int b) { return box[a][0] < box[b][0]; });
  std::set<Pair> pairs;
  for (size_t i = 0; i < order.size(); ++i) {
    const int a = order[i];
    for (size_t j = i + 1; j < order.size() && box[order[j]][0] <= box[a][3]; ++j) {
      const int b = order[j];
      if (box[a][1] > box[b][4] || box[b][1] > box[a][4] || box[a][2] > box[b][5] || box[b][2] > box[a][5]) continue;
      const Pair pair(std::min(a, b), std::max(a, b));
      if (!iScan.Share(a, b) && ExactMeet(iScan, pair.first, pair.second)) pairs.insert(pair);
    }
  }
  return pairs;
}

// Which of the test's rules makes its answer differ from the exact one, or
// "" when none does.
std::string Rule(const Scan& iScan, int a, int b, unsigned char iCoplanar, bool iExact) {
  const double* p[3] = {iScan.Corner(a, 0), iScan.Corner(a, 1), iScan.Corner(a, 2)};
  const double* q[3] = {iScan.Corner(b, 0), iScan.Corner(b, 1), iScan.Corner(b, 2)};
  // Distances as the test measures them: unit normals, coordinates x 1000.
  auto snapped = [](const double* const* t, const double* const* other) {
    double e1[3], e2[3], n[3];
    for (int k = 0; k < 3; ++k) {
      e1[k] = 1000 * (t[1][k] - t[0][k]);
      e2[k] = 1000 * (t[2][k] - t[0][k]);
    }
    n[0] = e1[1] * e2[2] - e1[2] * e2[1];
    n[1] = e1[2] * e2[0] - e1[0] * e2[2];
    n[2] = e1[0] * e2[1] - e1[1] * e2[0];
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int j = 0; j < 3; ++j) {
      double d = 0;
      for (int k = 0; k < 3; ++k) d += n[k] / len * 1000 * (other[j][k] - t[0][k]);
      if (std::fabs(d) < 0.001 && mox_exact::Orient3d(t[0], t[1], t[2], other[j]) != 0) return true;
    }
    return false;
  };
  if (snapped(p, q) || snapped(q, p)) return "snap";
  bool reallyCoplanar = true;
  for (int k = 0; k < 3; ++k)
    if (mox_exact::Orient3d(p[0], p[1], p[2], q[k]) != 0) reallyCoplanar = false;
  if (iCoplanar && !reallyCoplanar) return "near-parallel";
  if (iCoplanar && iExact && !mox_exact::IsGeneric(p, q)) return "coplanar touching";
  return "";
}

void CheckScan(const char* iName, size_t iExactPairs, size_t iTestedPairs) {
  MOX_REQUIRE_TEST_FILE(path, iName);
  MoxCldPolygon* mesh = MoxLoadTestMesh(iName);
  ASSERT_NE(mesh, nullptr);
  const Scan scan = ReadScan(mesh);
  const std::map<Pair, unsigned char> tested = TestedPairs(mesh, scan);
  int degenerate = 0;
  const std::set<Pair> exact = ExactPairs(scan, degenerate);
  EXPECT_EQ(degenerate, 0) << "the exact reference assumes proper triangles";
  EXPECT_EQ(exact.size(), iExactPairs) << iName;
  EXPECT_EQ(tested.size(), iTestedPairs) << iName;

  std::map<std::string, int> rules;
  for (const auto& t : tested) {
    if (exact.count(t.first)) continue;
    EXPECT_FALSE(ExactMeet(scan, t.first.first, t.first.second));
    const std::string rule = Rule(scan, t.first.first, t.first.second, t.second, false);
    EXPECT_NE(rule, "") << iName << ": found " << t.first.first << " " << t.first.second;
    ++rules[rule];
  }
  for (const Pair& e : exact) {
    if (tested.count(e)) continue;
    // Not found: rerun to learn the coplanar flag.
    unsigned char coplanar = 0;
    double start[3][3], end[3][3];
    int count = 0;
    MoxCldTriangleIntersector::TriangleIntersect(scan.Corner(e.first, 0), scan.Corner(e.first, 1),
                                                 scan.Corner(e.first, 2), scan.Corner(e.second, 0),
                                                 scan.Corner(e.second, 1), scan.Corner(e.second, 2), coplanar, start,
                                                 end, count);
    const std::string rule = Rule(scan, e.first, e.second, coplanar, true);
    EXPECT_NE(rule, "") << iName << ": missed " << e.first << " " << e.second;
    ++rules[rule];
  }
  for (const auto& r : rules) ::testing::Test::RecordProperty(std::string(iName) + " " + r.first, r.second);
  mesh->Release();
}

}  // namespace

// The teapot's handle and spout pierce its body.
TEST(MoxCldTriangleIntersectorScan, Teapot) { CheckScan("teapot/teapot.off", 56, 56); }

// Four pairs of the bust come within 1e-6 of touching: the snap reports them.
TEST(MoxCldTriangleIntersectorScan, Snowden) { CheckScan("snowden/snowden-hi.off", 8476, 8480); }

// A closed clean scan has none.
TEST(MoxCldTriangleIntersectorScan, Bunny00) { CheckScan("cgal/data/meshes/bunny00.off", 0, 0); }
