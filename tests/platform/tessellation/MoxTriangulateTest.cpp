// Polygon triangulation: n - 2 triples in the polygon's winding that tile it,
// for convex, non-convex and collinear-run polygons turning either way.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "MoxHLRMemoryManager.h"
#include "MoxTriangulate.h"

namespace {

using Polygon = std::vector<double>;  // x0, y0, x1, y1, ...

double TwiceArea(const Polygon& iP, int a, int b, int c) {
  return (iP[2 * b] - iP[2 * a]) * (iP[2 * c + 1] - iP[2 * a + 1]) -
         (iP[2 * b + 1] - iP[2 * a + 1]) * (iP[2 * c] - iP[2 * a]);
}

double TwicePolygonArea(const Polygon& iP) {
  const int n = static_cast<int>(iP.size() / 2);
  double area = 0.0;
  for (int k = 0; k < n; ++k) {
    const int l = (k + 1) % n;
    area += iP[2 * k] * iP[2 * l + 1] - iP[2 * l] * iP[2 * k + 1];
  }
  return area;
}

Polygon Reversed(const Polygon& iP) {
  Polygon r;
  for (int k = static_cast<int>(iP.size() / 2) - 1; k >= 0; --k) r.insert(r.end(), {iP[2 * k], iP[2 * k + 1]});
  return r;
}

std::vector<int> RingEdges(int iNb) {
  std::vector<int> edges;
  for (int k = 0; k < iNb; ++k) edges.insert(edges.end(), {k, (k + 1) % iNb});
  return edges;
}

MoxRawCollint RunTriangulate(const Polygon& iP, const std::vector<int>& iEdges, int& oCount) {
  MoxHLRMemoryManager manager("Unknown");
  MoxRawCollint triangles;
  oCount = Triangulate(manager, static_cast<int>(iP.size() / 2), iP.data(), iEdges.data(), triangles);
  return triangles;
}

// n - 2 triples, each turning as the polygon does and none flat, whose areas
// add up to the polygon's.
void ExpectTiling(const Polygon& iP) {
  const int n = static_cast<int>(iP.size() / 2);
  int count = 0;
  const MoxRawCollint t = RunTriangulate(iP, RingEdges(n), count);
  ASSERT_EQ(count, n - 2);
  ASSERT_EQ(t.Size(), 3 * (n - 2));
  const double polygon = TwicePolygonArea(iP);
  double sum = 0.0;
  for (int k = 1; k + 2 <= t.Size(); k += 3) {
    const double a = TwiceArea(iP, t[k], t[k + 1], t[k + 2]);
    EXPECT_GT(a * polygon, 0.0) << "triple " << (k + 2) / 3 << " is flat or turns the other way";
    sum += a;
  }
  EXPECT_NEAR(sum, polygon, 1e-9 * std::fabs(polygon));
}

Polygon RegularPolygon(int iNb, double iRadius = 30.0) {
  Polygon p;
  for (int k = 0; k < iNb; ++k) {
    const double a = 2.0 * M_PI * k / iNb;
    p.insert(p.end(), {iRadius * std::cos(a), iRadius * std::sin(a)});
  }
  return p;
}

// A comb: teeth rising from a bar, every valley a reflex corner.
Polygon Comb(int iTeeth) {
  Polygon p = {0, 0, 2.0 * iTeeth, 0};
  for (int k = iTeeth - 1; k >= 0; --k) p.insert(p.end(), {2.0 * k + 2, 10, 2.0 * k + 1, 10, 2.0 * k + 1, 1});
  p.resize(p.size() - 2);  // the last valley is the bar's end
  p.insert(p.end(), {0, 10});
  return p;
}

}  // namespace

TEST(MoxTriangulate, SimplePolygonsAreTiledInTheirOwnWinding) {
  struct Case {
    std::string name;
    Polygon polygon;
  };
  std::vector<Case> cases = {
      {"triangle", {0, 0, 10, 0, 0, 10}},
      {"convex quadrilateral", {0, 0, 10, 0, 12, 9, -1, 10}},
      {"L-shaped hexagon", {0, 0, 20, 0, 20, 10, 10, 10, 10, 20, 0, 20}},
      {"square with runs of collinear points on every side",
       {0, 0, 5, 0, 10, 0, 15, 0, 20, 0, 20, 5, 20, 10, 20, 20, 10, 20, 0, 20, 0, 15, 0, 10, 0, 5}},
      {"triangle whose sides carry points (a tessellation region)", {0, 0, 3, 0, 7, 0, 10, 0, 5, 5, 0, 10, 0, 4}},
      {"comb of 12 teeth", Comb(12)},
      {"tiny polygon", {0, 0, 1e-6, 0, 1e-6, 1e-6, 0.5e-6, 0.4e-6, 0, 1e-6}},
  };
  for (int n : {5, 17, 64}) cases.push_back({"regular " + std::to_string(n) + "-gon", RegularPolygon(n)});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + ", counter-clockwise");
    ExpectTiling(c.polygon);
    SCOPED_TRACE(c.name + ", clockwise");
    ExpectTiling(Reversed(c.polygon));
  }
}

TEST(MoxTriangulate, ConvexPolygonGivesTheFanOfItsFirstCorner) {
  int count = 0;
  const MoxRawCollint t = RunTriangulate(RegularPolygon(6), RingEdges(6), count);
  EXPECT_EQ(std::vector<int>(t.begin(), t.end()), (std::vector<int>{0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 5}));
}

TEST(MoxTriangulate, EdgesSetTheRingOrder) {
  // The corners listed out of order; the edges give the square's ring.
  const Polygon p = {0, 0, 10, 10, 10, 0, 0, 10};
  const std::vector<int> edges = {0, 2, 2, 1, 1, 3, 3, 0};
  int count = 0;
  const MoxRawCollint t = RunTriangulate(p, edges, count);
  ASSERT_EQ(count, 2);
  for (int k = 1; k + 2 <= t.Size(); k += 3) EXPECT_GT(TwiceArea(p, t[k], t[k + 1], t[k + 2]), 0.0);
}

TEST(MoxTriangulate, WhatCannotBeTriangulatedGivesFewerTriples) {
  struct Case {
    const char* name;
    Polygon polygon;
    std::vector<int> edges;
    int most;  // at most this many triples
  };
  const Case cases[] = {
      {"edges that make two rings", {0, 0, 1, 0, 1, 1, 0, 1}, {0, 1, 1, 0, 2, 3, 3, 2}, 0},
      {"edge to a corner that does not exist", {0, 0, 1, 0, 1, 1}, {0, 1, 1, 5, 5, 0}, 0},
      {"two corners", {0, 0, 1, 0}, {0, 1, 1, 0}, 0},
      {"all corners on one line", {0, 0, 1, 0, 2, 0, 3, 0}, RingEdges(4), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int count = 0;
    const MoxRawCollint t = RunTriangulate(c.polygon, c.edges, count);
    EXPECT_LE(count, c.most);
    EXPECT_EQ(t.Size(), 3 * count);
  }
}
