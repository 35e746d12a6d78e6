#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "MoxCldTriangleIntersector.h"
#include "MoxExactTrianglePredicates.h"

namespace {

using Point = std::array<double, 3>;
struct Triangle {
  Point p[3];
};

struct Result {
  MoxBoolean hit = FALSE;
  unsigned char coplanar = 0;
  int count = 0;
  double start[3][3] = {};
  double end[3][3] = {};
};

Result Intersect(const Triangle& v, const Triangle& u) {
  Result r;
  r.hit = MoxCldTriangleIntersector::TriangleIntersect(v.p[0].data(), v.p[1].data(), v.p[2].data(), u.p[0].data(),
                                                       u.p[1].data(), u.p[2].data(), r.coplanar, r.start, r.end,
                                                       r.count);
  return r;
}

double Distance(const double* a, const double* b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Segment k of r equals a-b, in either direction.
bool SameSegment(const Result& r, int k, const Point& a, const Point& b, double tol = 1e-9) {
  return (Distance(r.start[k], a.data()) <= tol && Distance(r.end[k], b.data()) <= tol) ||
         (Distance(r.start[k], b.data()) <= tol && Distance(r.end[k], a.data()) <= tol);
}

// Some segment of r equals a-b.
bool HasSegment(const Result& r, const Point& a, const Point& b, double tol = 1e-9) {
  for (int k = 0; k < r.count; ++k)
    if (SameSegment(r, k, a, b, tol)) return true;
  return false;
}

// ---- Exact reference on integer coordinates ----

// Wide enough for the exact predicates below; a GCC/Clang extension.
__extension__ typedef __int128 Int;

struct Vec {
  Int x, y, z;
};
Vec ToVec(const Point& p) { return {Int(p[0]), Int(p[1]), Int(p[2])}; }
Vec Minus(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec CrossV(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
Int DotV(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A point num / den with an integer vector num and a positive integer den.
struct Rational3 {
  Vec num;
  Int den;
  Point ToPoint() const {
    return {double(num.x) / double(den), double(num.y) / double(den), double(num.z) / double(den)};
  }
};

// The segment where two triangles with integer corners cross, computed with
// exact rationals; the configuration must be generic and crossing.
void ExactCrossingSegment(const Triangle& t1, const Triangle& t2, Point& oA, Point& oB) {
  const Vec a[3] = {ToVec(t1.p[0]), ToVec(t1.p[1]), ToVec(t1.p[2])};
  const Vec b[3] = {ToVec(t2.p[0]), ToVec(t2.p[1]), ToVec(t2.p[2])};
  const Vec n1 = CrossV(Minus(a[1], a[0]), Minus(a[2], a[0]));
  const Vec n2 = CrossV(Minus(b[1], b[0]), Minus(b[2], b[0]));
  const Vec d = CrossV(n1, n2);
  // The two points where the edges of t cross the plane (n, o).
  auto crossings = [](const Vec* t, const Vec& n, const Vec& o, Rational3 out[2]) {
    Int side[3];
    for (int k = 0; k < 3; ++k) side[k] = DotV(n, Minus(t[k], o));
    int found = 0;
    for (int k = 0; k < 3; ++k) {
      const Vec& p = t[k];
      const Vec& q = t[(k + 1) % 3];
      const Int sp = side[k], sq = side[(k + 1) % 3];
      if ((sp > 0) == (sq > 0)) continue;
      // p + sp / (sp - sq) (q - p) = (p (-sq) + q sp) / (sp - sq)
      Int den = sp - sq;
      Vec num = {p.x * -sq + q.x * sp, p.y * -sq + q.y * sp, p.z * -sq + q.z * sp};
      if (den < 0) {
        den = -den;
        num = {-num.x, -num.y, -num.z};
      }
      out[found++] = {num, den};
    }
  };
  Rational3 c1[2], c2[2];
  crossings(a, n2, b[0], c1);
  crossings(b, n1, a[0], c2);
  // Position along the line direction d, compared exactly: num.d / den.
  auto less = [&](const Rational3& p, const Rational3& q) { return DotV(p.num, d) * q.den < DotV(q.num, d) * p.den; };
  auto order = [&](Rational3 c[2]) {
    if (less(c[1], c[0])) std::swap(c[0], c[1]);
  };
  order(c1);
  order(c2);
  const Rational3& lo = less(c1[0], c2[0]) ? c2[0] : c1[0];
  const Rational3& hi = less(c1[1], c2[1]) ? c1[1] : c2[1];
  oA = lo.ToPoint();
  oB = hi.ToPoint();
}

// Largest component of the line direction of unit normals: below 0.001 the
// test treats the planes as parallel, so generic cases stay well above it.
double UnitLineDirection(const Triangle& t1, const Triangle& t2) {
  const Vec a[3] = {ToVec(t1.p[0]), ToVec(t1.p[1]), ToVec(t1.p[2])};
  const Vec b[3] = {ToVec(t2.p[0]), ToVec(t2.p[1]), ToVec(t2.p[2])};
  const Vec n1 = CrossV(Minus(a[1], a[0]), Minus(a[2], a[0]));
  const Vec n2 = CrossV(Minus(b[1], b[0]), Minus(b[2], b[0]));
  const Vec d = CrossV(n1, n2);
  const double scale = std::sqrt(double(DotV(n1, n1))) * std::sqrt(double(DotV(n2, n2)));
  return std::fmax(std::fabs(double(d.x)), std::fmax(std::fabs(double(d.y)), std::fabs(double(d.z)))) / scale;
}

const double* const* Corners(const Triangle& t, const double* out[3]) {
  for (int k = 0; k < 3; ++k) out[k] = t.p[k].data();
  return out;
}

Triangle RandomTriangle(std::mt19937& rng, int lo, int hi) {
  std::uniform_int_distribution<int> coord(lo, hi);
  Triangle t;
  for (auto& p : t.p)
    for (auto& c : p) c = coord(rng);
  return t;
}

}  // namespace

TEST(MoxCldTriangleIntersector, AgreesWithExactArithmeticOnGenericCases) {
  std::mt19937 rng(12);
  int crossing = 0, disjoint = 0;
  for (int i = 0; i < 40000; ++i) {
    const Triangle v = RandomTriangle(rng, -6, 6), u = RandomTriangle(rng, -6, 6);
    const double *pv[3], *pu[3];
    Corners(v, pv);
    Corners(u, pu);
    if (mox_exact::IsDegenerate(pv) || mox_exact::IsDegenerate(pu) || !mox_exact::IsGeneric(pv, pu)) continue;
    if (UnitLineDirection(v, u) < 0.01) continue;
    const bool exact = mox_exact::TrianglesMeet(pv, pu);
    const Result r = Intersect(v, u);
    ASSERT_EQ(r.hit == TRUE, exact) << "case " << i;
    EXPECT_EQ(r.coplanar, 0);
    if (!exact) {
      EXPECT_EQ(r.count, 0);
      ++disjoint;
      continue;
    }
    ++crossing;
    ASSERT_EQ(r.count, 1);
    Point a, b;
    ExactCrossingSegment(v, u, a, b);
    EXPECT_TRUE(SameSegment(r, 0, a, b)) << "case " << i;
  }
  // Both outcomes are well represented.
  EXPECT_GT(crossing, 1000);
  EXPECT_GT(disjoint, 1000);
}

TEST(MoxCldTriangleIntersector, CoplanarCasesFollowTheEdgeRules) {
  // Coplanar triangles in z = 0 on a grid: by the coplanar rules the test
  // answers TRUE exactly when the interiors overlap or an edge of V lies
  // along an edge of U over a positive length; touching at a point is FALSE.
  std::mt19937 rng(34);
  int overlapping = 0, touching = 0, apart = 0;
  for (int i = 0; i < 20000; ++i) {
    Triangle v = RandomTriangle(rng, 0, 5), u = RandomTriangle(rng, 0, 5);
    for (int k = 0; k < 3; ++k) v.p[k][2] = u.p[k][2] = 0.0;
    const double *pv[3], *pu[3];
    Corners(v, pv);
    Corners(u, pu);
    if (mox_exact::IsDegenerate(pv) || mox_exact::IsDegenerate(pu)) continue;
    // Separation along an edge line: strict for closed sets, weak for interiors.
    auto separated = [](const double* const* a, const double* const* b, bool strict) {
      for (int k = 0; k < 3; ++k) {
        const int inside = mox_exact::Orient2d(a[k], a[(k + 1) % 3], a[(k + 2) % 3], 0, 1);
        bool all = true;
        for (int j = 0; j < 3; ++j) {
          const int s = mox_exact::Orient2d(a[k], a[(k + 1) % 3], b[j], 0, 1) * inside;
          if (strict ? s >= 0 : s > 0) all = false;
        }
        if (all) return true;
      }
      return false;
    };
    const bool closedApart = separated(pv, pu, true) || separated(pu, pv, true);
    const bool interiorsApart = separated(pv, pu, false) || separated(pu, pv, false);
    bool sharedEdgePart = false;
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b) {
        const double* e0 = pv[a];
        const double* e1 = pv[(a + 1) % 3];
        const double* f0 = pu[b];
        const double* f1 = pu[(b + 1) % 3];
        if (mox_exact::Orient2d(e0, e1, f0, 0, 1) != 0 || mox_exact::Orient2d(e0, e1, f1, 0, 1) != 0) continue;
        // Collinear: overlap of positive length along the dominant axis.
        const int axis = std::fabs(e1[0] - e0[0]) >= std::fabs(e1[1] - e0[1]) ? 0 : 1;
        const double lo = std::fmax(std::fmin(e0[axis], e1[axis]), std::fmin(f0[axis], f1[axis]));
        const double hi = std::fmin(std::fmax(e0[axis], e1[axis]), std::fmax(f0[axis], f1[axis]));
        if (lo < hi) sharedEdgePart = true;
      }
    const bool expected = !interiorsApart || sharedEdgePart;
    const Result r = Intersect(v, u);
    ASSERT_EQ(r.hit == TRUE, expected) << "case " << i;
    EXPECT_EQ(r.coplanar, 1);
    if (!interiorsApart)
      ++overlapping;
    else if (!closedApart)
      ++touching;
    else
      ++apart;
    if (r.hit) {
      EXPECT_GE(r.count, 1);
    }
  }
  EXPECT_GT(overlapping, 1000);
  EXPECT_GT(touching, 100);
  EXPECT_GT(apart, 1000);
}

TEST(MoxCldTriangleIntersector, ProperCrossingGivesTheCrossingSegment) {
  const Triangle v{{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}};
  const Triangle u{{{1, 1, -1}, {1, 1, 1}, {3, 1, 1}}};  // in the plane y = 1, crossing z = 0
  const Result r = Intersect(v, u);
  ASSERT_EQ(r.hit, TRUE);
  EXPECT_EQ(r.coplanar, 0);
  ASSERT_EQ(r.count, 1);
  // U meets z = 0 on x in [1, 2]; V covers x in [0, 3] on y = 1.
  EXPECT_TRUE(SameSegment(r, 0, {1, 1, 0}, {2, 1, 0}));
}

TEST(MoxCldTriangleIntersector, TouchingCasesGiveASegmentOfLengthZero) {
  struct Case {
    const char* name;
    Triangle v, u;
    Point at;
  };
  const Case cases[] = {
      {"one shared vertex, different planes", {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
       {{{0, 0, 0}, {-1, 0, 1}, {0, -1, 1}}}, {0, 0, 0}},
      {"vertex on the other's face", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{1, 1, 0}, {1, 1, 3}, {3, 1, 3}}},
       {1, 1, 0}},
      // U's edge U0 U1 crosses V's edge V0 V1 at (1, 0, 0); the rest of U
      // meets V's plane outside V.
      {"edge crossing edge", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{1, -1, 1}, {1, 1, -1}, {2, -2, 1}}},
       {1, 0, 0}},
      // 5e-7 above the face: within the 1e-6 snap, so it counts as touching.
      {"vertex hovering within the snap", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}},
       {{{1, 1, 5e-7}, {1, 1, 3}, {3, 1, 3}}}, {1, 1, 5e-7}},
  };
  for (const Case& c : cases) {
    const Result r = Intersect(c.v, c.u);
    ASSERT_EQ(r.hit, TRUE) << c.name;
    EXPECT_EQ(r.coplanar, 0) << c.name;
    ASSERT_EQ(r.count, 1) << c.name;
    EXPECT_LT(Distance(r.start[0], r.end[0]), 1e-9) << c.name;
    EXPECT_LT(Distance(r.start[0], c.at.data()), 1e-6) << c.name;
  }
}

TEST(MoxCldTriangleIntersector, EdgeLyingOnTheOtherFaceGivesThatEdgePart) {
  // U stands on V along its edge U0 U1, which runs from inside V to outside.
  const Triangle v{{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}};
  const Triangle u{{{1, 1, 0}, {5, 1, 0}, {3, 1, 2}}};
  const Result r = Intersect(v, u);
  ASSERT_EQ(r.hit, TRUE);
  EXPECT_EQ(r.coplanar, 0);
  ASSERT_EQ(r.count, 1);
  EXPECT_TRUE(SameSegment(r, 0, {1, 1, 0}, {3, 1, 0}));
}

TEST(MoxCldTriangleIntersector, SeparatedTrianglesDoNotMeet) {
  struct Case {
    const char* name;
    Triangle v, u;
  };
  const Case cases[] = {
      {"all of U above V's plane", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{0, 0, 1}, {4, 0, 1}, {0, 4, 2}}}},
      {"planes cross, intervals apart", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{5, 1, -1}, {5, 1, 1}, {7, 1, 1}}}},
      {"vertex 2e-6 above the face, beyond the snap", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}},
       {{{1, 1, 2e-6}, {1, 1, 3}, {3, 1, 3}}}},
      {"parallel planes 2e-6 apart", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}}, {{{0, 0, 2e-6}, {4, 0, 2e-6}, {0, 4, 2e-6}}}},
  };
  for (const Case& c : cases) {
    const Result r = Intersect(c.v, c.u);
    EXPECT_EQ(r.hit, FALSE) << c.name;
    EXPECT_EQ(r.count, 0) << c.name;
    EXPECT_EQ(r.coplanar, 0) << c.name;
  }
}

TEST(MoxCldTriangleIntersector, NearlyParallelPlanesAreTreatedAsCoplanar) {
  const Triangle v{{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}};
  // Parallel 5e-7 apart: the distances snap to 0.
  const Triangle above{{{1, 1, 5e-7}, {2, 1, 5e-7}, {1, 2, 5e-7}}};
  Result r = Intersect(v, above);
  EXPECT_EQ(r.hit, TRUE);
  EXPECT_EQ(r.coplanar, 1);
  // Tilted by 2e-4 rad and crossing V's plane: the line direction snaps to 0.
  const double t = 2e-4;
  const Triangle tilted{{{1, 1, -t}, {2, 1, 0}, {1, 2, t}}};
  r = Intersect(v, tilted);
  EXPECT_EQ(r.coplanar, 1);
  EXPECT_EQ(r.hit, TRUE);
  EXPECT_EQ(r.count, 3);  // U lies inside V in the projection
  // A tiny U within the snap of V's plane but tilted 5e-3 rad: V is not in
  // U's plane, yet U has no interval of its own on the line; coplanar too.
  const Triangle tiny{{{1, 1, 0}, {1.0001, 1, 5e-7}, {1, 1.0001, -5e-7}}};
  r = Intersect(v, tiny);
  EXPECT_EQ(r.coplanar, 1);
  EXPECT_EQ(r.hit, TRUE);
  EXPECT_EQ(r.count, 3);
}

TEST(MoxCldTriangleIntersector, CoplanarSegmentsFollowTheEdgesOfV) {
  struct Case {
    const char* name;
    Triangle v, u;
    std::vector<std::array<Point, 2>> segments;
  };
  const Case cases[] = {
      {"V inside U gives V's edges", {{{1, 1, 0}, {2, 1, 0}, {1, 2, 0}}}, {{{0, 0, 0}, {6, 0, 0}, {0, 6, 0}}},
       {{{{1, 1, 0}, {2, 1, 0}}}, {{{2, 1, 0}, {1, 2, 0}}}, {{{1, 2, 0}, {1, 1, 0}}}}},
      {"U inside V gives U's edges", {{{0, 0, 0}, {6, 0, 0}, {0, 6, 0}}}, {{{1, 1, 0}, {2, 1, 0}, {1, 2, 0}}},
       {{{{1, 1, 0}, {2, 1, 0}}}, {{{2, 1, 0}, {1, 2, 0}}}, {{{1, 2, 0}, {1, 1, 0}}}}},
      // U0 on V's edge, the rest of U inside V: still U's edges.
      {"U inside V touching its edge", {{{0, 0, 0}, {6, 0, 0}, {0, 6, 0}}}, {{{2, 0, 0}, {3, 1, 0}, {1, 1, 0}}},
       {{{{2, 0, 0}, {3, 1, 0}}}, {{{3, 1, 0}, {1, 1, 0}}}, {{{1, 1, 0}, {2, 0, 0}}}}},
      {"edges along each other give the common part", {{{0, 0, 0}, {4, 0, 0}, {0, 4, 0}}},
       {{{2, 0, 0}, {6, 0, 0}, {4, -2, 0}}}, {{{{2, 0, 0}, {4, 0, 0}}}}},
      // V's edge V0 V1 passes through U's corner (2, 0) and leaves through
      // U's opposite edge: the part between the two, not a point.
      {"edge through a corner of U", {{{0, 0, 0}, {6, 0, 0}, {3, -6, 0}}}, {{{2, 0, 0}, {5, 3, 0}, {5, -3, 0}}},
       {{{{2, 0, 0}, {5, 0, 0}}}, {{{5, -2, 0}, {14.0 / 3, -8.0 / 3, 0}}}}},
      {"star of two triangles", {{{0, 0, 0}, {6, 0, 0}, {3, 6, 0}}}, {{{0, 4, 0}, {6, 4, 0}, {3, -2, 0}}},
       {{{{2, 0, 0}, {4, 0, 0}}}, {{{5, 2, 0}, {4, 4, 0}}}, {{{2, 4, 0}, {1, 2, 0}}}}},
  };
  for (const Case& c : cases) {
    const Result r = Intersect(c.v, c.u);
    ASSERT_EQ(r.hit, TRUE) << c.name;
    EXPECT_EQ(r.coplanar, 1) << c.name;
    ASSERT_EQ(r.count, static_cast<int>(c.segments.size())) << c.name;
    for (const auto& s : c.segments) EXPECT_TRUE(HasSegment(r, s[0], s[1])) << c.name;
  }
}

TEST(MoxCldTriangleIntersector, CoplanarTouchingOrApartGivesFalse) {
  struct Case {
    const char* name;
    Triangle v, u;
  };
  const Case cases[] = {
      {"corner on corner", {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}}, {{{2, 0, 0}, {4, 0, 0}, {3, 2, 0}}}},
      {"corner on an edge", {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}}, {{{1, 1, 0}, {3, 1, 0}, {3, 3, 0}}}},
      {"apart", {{{0, 0, 0}, {2, 0, 0}, {0, 2, 0}}}, {{{3, 3, 0}, {5, 3, 0}, {3, 5, 0}}}},
  };
  for (const Case& c : cases) {
    const Result r = Intersect(c.v, c.u);
    EXPECT_EQ(r.hit, FALSE) << c.name;
    EXPECT_EQ(r.coplanar, 1) << c.name;
    EXPECT_EQ(r.count, 0) << c.name;
  }
}

TEST(MoxCldTriangleIntersector, SmallCoordinatesWorkInTheCallersUnits) {
  // The same crossing scaled down 1000 times: the test's 1e-6 snap is still
  // below the geometry, and the segment comes back in the caller's units.
  const Triangle v{{{0, 0, 0}, {0.004, 0, 0}, {0, 0.004, 0}}};
  const Triangle u{{{0.001, 0.001, -0.001}, {0.001, 0.001, 0.001}, {0.003, 0.001, 0.001}}};
  const Result r = Intersect(v, u);
  ASSERT_EQ(r.hit, TRUE);
  ASSERT_EQ(r.count, 1);
  EXPECT_TRUE(SameSegment(r, 0, {0.001, 0.001, 0}, {0.002, 0.001, 0}, 1e-12));
}

TEST(MoxCldTriangleIntersector, EdgeEdgeTestReportsCrossingsAndOverlaps) {
  struct Case {
    Point e0, e1, u0, u1;
    int kind;
    double s0, s1;
  };
  const Case cases[] = {
      {{0, 0, 0}, {4, 0, 0}, {1, -1, 0}, {1, 1, 0}, MoxCldTriangleIntersector::eCrossing, 0.25, 0},
      {{0, 0, 0}, {4, 0, 0}, {4, -1, 0}, {4, 1, 0}, MoxCldTriangleIntersector::eCrossing, 1.0, 0},  // at E1
      {{0, 0, 0}, {4, 0, 0}, {5, -1, 0}, {5, 1, 0}, MoxCldTriangleIntersector::eNoCrossing, 0, 0},
      {{0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {6, 0, 0}, MoxCldTriangleIntersector::eOverlap, 0.5, 1.0},
      {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {6, 0, 0}, MoxCldTriangleIntersector::eNoCrossing, 0, 0},  // ends touch
      {{0, 0, 0}, {4, 0, 0}, {0, 1, 0}, {4, 1, 0}, MoxCldTriangleIntersector::eNoCrossing, 0, 0},  // parallel
  };
  for (const Case& c : cases) {
    double s0 = -1, s1 = -1;
    const int kind = MoxCldTriangleIntersector::EdgeEdgeTest(c.e0.data(), c.e1.data(), c.u0.data(), c.u1.data(), 0,
                                                             1, s0, s1);
    EXPECT_EQ(kind, c.kind);
    if (kind != MoxCldTriangleIntersector::eNoCrossing) {
      EXPECT_DOUBLE_EQ(s0, c.s0);
    }
    if (kind == MoxCldTriangleIntersector::eOverlap) {
      EXPECT_DOUBLE_EQ(s1, c.s1);
    }
  }
}

TEST(MoxCldTriangleIntersector, PointInTriangleIsStrict) {
  const Point u0{0, 0, 0}, u1{4, 0, 0}, u2{0, 4, 0};
  const Point inside{1, 1, 0}, onEdge{2, 0, 0}, corner{0, 0, 0}, outside{3, 3, 0};
  EXPECT_EQ(MoxCldTriangleIntersector::PointInTriangle(inside.data(), u0.data(), u1.data(), u2.data(), 0, 1), TRUE);
  EXPECT_EQ(MoxCldTriangleIntersector::PointInTriangle(onEdge.data(), u0.data(), u1.data(), u2.data(), 0, 1), FALSE);
  EXPECT_EQ(MoxCldTriangleIntersector::PointInTriangle(corner.data(), u0.data(), u1.data(), u2.data(), 0, 1), FALSE);
  EXPECT_EQ(MoxCldTriangleIntersector::PointInTriangle(outside.data(), u0.data(), u1.data(), u2.data(), 0, 1), FALSE);
}

TEST(MoxCldTriangleIntersector, SortOrdersAndTellsWhetherItSwapped) {
  double a = 2, b = 1;
  EXPECT_EQ(MoxCldTriangleIntersector::Sort(a, b), 1);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 2);
  EXPECT_EQ(MoxCldTriangleIntersector::Sort(a, b), 0);
  EXPECT_EQ(a, 1);
}

TEST(MoxCldTriangleIntersector, SegmentTriangleTest) {
  const MoxMathPoint a(0, 0, 0), b(4, 0, 0), c(0, 4, 0);
  const MoxTolerance& tol = MoxGetDefaultTolerance();
  struct Case {
    const char* name;
    MoxMathPoint p, q;
    MoxBoolean expected;
  };
  const Case cases[] = {
      {"crossing inside", {1, 1, -1}, {1, 1, 1}, TRUE},
      {"crossing outside", {3, 3, -1}, {3, 3, 1}, FALSE},
      {"both ends above", {1, 1, 1}, {1, 1, 2}, FALSE},
      {"ending on the face", {1, 1, 0}, {1, 1, 2}, TRUE},
      // 0.0005 above the plane counts as on it (the 0.001 snap, unscaled).
      {"ending just above the face", {1, 1, 0.0005}, {1, 1, 2}, TRUE},
      {"ending 0.002 above the face", {1, 1, 0.002}, {1, 1, 2}, FALSE},
      {"in the plane across an edge", {2, -1, 0}, {2, 1, 0}, TRUE},
      {"in the plane outside", {5, 5, 0}, {6, 5, 0}, FALSE},
      {"in the plane inside", {1, 1, 0}, {2, 1, 0}, TRUE},
      {"in the plane ending on an edge", {2, 0, 0}, {2, -1, 0}, TRUE},
  };
  for (const Case& k : cases)
    EXPECT_EQ(MoxCldTriangleIntersector::TriangleIntersect(a, b, c, k.p, k.q, tol), k.expected) << k.name;
}
