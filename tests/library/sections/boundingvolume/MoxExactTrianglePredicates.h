#pragma once
// Exact geometric predicates on double coordinates, the reference the
// triangle tests are checked against. A floating-point evaluation with a
// conservative error bound answers most calls; the rest are evaluated
// exactly with floating-point expansions (sums of non-overlapping doubles,
// built with error-free sums and fused-multiply-add products), so every
// answer is the sign of the exact determinant.
//
// Test code only: clarity before speed.

#include <cmath>
#include <vector>

namespace mox_exact {

// A number as a sum of non-overlapping doubles, smallest magnitude first.
using Expansion = std::vector<double>;

inline void TwoSum(double a, double b, double& s, double& e) {
  s = a + b;
  const double bv = s - a;
  const double av = s - bv;
  e = (a - av) + (b - bv);
}

// e + b, exactly (grow-expansion, zero components dropped).
inline Expansion Grow(const Expansion& e, double b) {
  Expansion h;
  h.reserve(e.size() + 1);
  double q = b;
  for (double ei : e) {
    double s, err;
    TwoSum(q, ei, s, err);
    if (err != 0.0) h.push_back(err);
    q = s;
  }
  if (q != 0.0 || h.empty()) h.push_back(q);
  return h;
}

inline Expansion Add(const Expansion& e, const Expansion& f) {
  Expansion r = e;
  for (double x : f) r = Grow(r, x);
  return r;
}

inline Expansion Negate(Expansion e) {
  for (double& x : e) x = -x;
  return e;
}

inline Expansion Sub(const Expansion& e, const Expansion& f) { return Add(e, Negate(f)); }

inline Expansion Mul(const Expansion& e, const Expansion& f) {
  Expansion r{0.0};
  for (double a : e)
    for (double b : f) {
      const double p = a * b;
      const double err = std::fma(a, b, -p);
      r = Grow(Grow(r, err), p);
    }
  return r;
}

inline Expansion Diff(double a, double b) {
  double s, e;
  TwoSum(a, -b, s, e);
  Expansion r;
  if (e != 0.0) r.push_back(e);
  r.push_back(s);
  return r;
}

// Sign of the largest non-zero component, which is the sign of the sum.
inline int Sign(const Expansion& e) {
  for (auto it = e.rbegin(); it != e.rend(); ++it)
    if (*it != 0.0) return *it > 0.0 ? 1 : -1;
  return 0;
}

// Sign of det(a - d, b - d, c - d): positive when d lies below the plane of
// a, b, c seen with a, b, c counter-clockwise.
inline int Orient3d(const double a[3], const double b[3], const double c[3], const double d[3]) {
  const double adx = a[0] - d[0], ady = a[1] - d[1], adz = a[2] - d[2];
  const double bdx = b[0] - d[0], bdy = b[1] - d[1], bdz = b[2] - d[2];
  const double cdx = c[0] - d[0], cdy = c[1] - d[1], cdz = c[2] - d[2];
  const double det = adx * (bdy * cdz - bdz * cdy) + bdx * (cdy * adz - cdz * ady) + cdx * (ady * bdz - adz * bdy);
  const double permanent = std::fabs(adx) * (std::fabs(bdy * cdz) + std::fabs(bdz * cdy)) +
                           std::fabs(bdx) * (std::fabs(cdy * adz) + std::fabs(cdz * ady)) +
                           std::fabs(cdx) * (std::fabs(ady * bdz) + std::fabs(adz * bdy));
  // Ten times the classic bound for this evaluation, which also covers the
  // rounded differences.
  if (std::fabs(det) > 1e-14 * permanent) return det > 0.0 ? 1 : -1;
  const Expansion ax = Diff(a[0], d[0]), ay = Diff(a[1], d[1]), az = Diff(a[2], d[2]);
  const Expansion bx = Diff(b[0], d[0]), by = Diff(b[1], d[1]), bz = Diff(b[2], d[2]);
  const Expansion cx = Diff(c[0], d[0]), cy = Diff(c[1], d[1]), cz = Diff(c[2], d[2]);
  const Expansion t1 = Mul(ax, Sub(Mul(by, cz), Mul(bz, cy)));
  const Expansion t2 = Mul(bx, Sub(Mul(cy, az), Mul(cz, ay)));
  const Expansion t3 = Mul(cx, Sub(Mul(ay, bz), Mul(az, by)));
  return Sign(Add(Add(t1, t2), t3));
}

// Sign of the 2D orientation of a, b, c in the coordinates (i0, i1):
// positive when counter-clockwise.
inline int Orient2d(const double a[3], const double b[3], const double c[3], int i0, int i1) {
  const double left = (a[i0] - c[i0]) * (b[i1] - c[i1]);
  const double right = (a[i1] - c[i1]) * (b[i0] - c[i0]);
  const double det = left - right;
  if (std::fabs(det) > 1e-14 * (std::fabs(left) + std::fabs(right))) return det > 0.0 ? 1 : -1;
  const Expansion e = Sub(Mul(Diff(a[i0], c[i0]), Diff(b[i1], c[i1])), Mul(Diff(a[i1], c[i1]), Diff(b[i0], c[i0])));
  return Sign(e);
}

// ---- Closed sets: touching counts as meeting ----

// Does p lie on the closed segment ab, knowing that the three are collinear?
inline bool OnCollinearSegment(const double a[3], const double b[3], const double p[3], int i0, int i1) {
  return std::fmin(a[i0], b[i0]) <= p[i0] && p[i0] <= std::fmax(a[i0], b[i0]) && std::fmin(a[i1], b[i1]) <= p[i1] &&
         p[i1] <= std::fmax(a[i1], b[i1]);
}

inline bool SegmentsMeet2d(const double a[3], const double b[3], const double c[3], const double d[3], int i0,
                           int i1) {
  const int o1 = Orient2d(a, b, c, i0, i1), o2 = Orient2d(a, b, d, i0, i1);
  const int o3 = Orient2d(c, d, a, i0, i1), o4 = Orient2d(c, d, b, i0, i1);
  if (o1 * o2 < 0 && o3 * o4 < 0) return true;
  if (o1 == 0 && OnCollinearSegment(a, b, c, i0, i1)) return true;
  if (o2 == 0 && OnCollinearSegment(a, b, d, i0, i1)) return true;
  if (o3 == 0 && OnCollinearSegment(c, d, a, i0, i1)) return true;
  if (o4 == 0 && OnCollinearSegment(c, d, b, i0, i1)) return true;
  return false;
}

// p in the closed triangle t (non-degenerate in the projection).
inline bool PointInTriangle2d(const double p[3], const double* const t[3], int i0, int i1) {
  const int s0 = Orient2d(t[0], t[1], p, i0, i1), s1 = Orient2d(t[1], t[2], p, i0, i1),
            s2 = Orient2d(t[2], t[0], p, i0, i1);
  const bool hasPos = s0 > 0 || s1 > 0 || s2 > 0, hasNeg = s0 < 0 || s1 < 0 || s2 < 0;
  return !(hasPos && hasNeg);
}

// A projection (i0, i1) in which triangle t is not degenerate; false when t
// is degenerate (collinear or repeated corners).
inline bool Projection(const double* const t[3], int& i0, int& i1) {
  const int axes[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  for (const auto& axis : axes)
    if (Orient2d(t[0], t[1], t[2], axis[0], axis[1]) != 0) {
      i0 = axis[0];
      i1 = axis[1];
      return true;
    }
  return false;
}

inline bool IsDegenerate(const double* const t[3]) {
  int i0 = 0, i1 = 1;
  return !Projection(t, i0, i1);
}

// Segment ab and triangle t in one plane.
inline bool CoplanarSegmentTriangle(const double a[3], const double b[3], const double* const t[3]) {
  int i0 = 0, i1 = 1;
  if (!Projection(t, i0, i1)) return false;
  if (PointInTriangle2d(a, t, i0, i1) || PointInTriangle2d(b, t, i0, i1)) return true;
  for (int k = 0; k < 3; ++k)
    if (SegmentsMeet2d(a, b, t[k], t[(k + 1) % 3], i0, i1)) return true;
  return false;
}

// Closed segment ab against closed non-degenerate triangle t.
inline bool SegmentTriangle(const double a[3], const double b[3], const double* const t[3]) {
  const int oa = Orient3d(t[0], t[1], t[2], a), ob = Orient3d(t[0], t[1], t[2], b);
  if (oa * ob > 0) return false;
  if (oa == 0 && ob == 0) return CoplanarSegmentTriangle(a, b, t);
  const int s0 = Orient3d(a, b, t[0], t[1]), s1 = Orient3d(a, b, t[1], t[2]), s2 = Orient3d(a, b, t[2], t[0]);
  const bool hasPos = s0 > 0 || s1 > 0 || s2 > 0, hasNeg = s0 < 0 || s1 < 0 || s2 < 0;
  return !(hasPos && hasNeg);
}

// Do the closed triangles p and q meet? Both must be non-degenerate.
inline bool TrianglesMeet(const double* const p[3], const double* const q[3]) {
  int oq[3], op[3];
  for (int k = 0; k < 3; ++k) oq[k] = Orient3d(p[0], p[1], p[2], q[k]);
  if ((oq[0] > 0 && oq[1] > 0 && oq[2] > 0) || (oq[0] < 0 && oq[1] < 0 && oq[2] < 0)) return false;
  for (int k = 0; k < 3; ++k) op[k] = Orient3d(q[0], q[1], q[2], p[k]);
  if ((op[0] > 0 && op[1] > 0 && op[2] > 0) || (op[0] < 0 && op[1] < 0 && op[2] < 0)) return false;
  if (oq[0] == 0 && oq[1] == 0 && oq[2] == 0) {
    int i0 = 0, i1 = 1;
    Projection(p, i0, i1);
    for (int a = 0; a < 3; ++a)
      for (int b = 0; b < 3; ++b)
        if (SegmentsMeet2d(p[a], p[(a + 1) % 3], q[b], q[(b + 1) % 3], i0, i1)) return true;
    return PointInTriangle2d(p[0], q, i0, i1) || PointInTriangle2d(q[0], p, i0, i1);
  }
  // Not coplanar: the common part, if any, ends on an edge of one of them.
  for (int k = 0; k < 3; ++k)
    if (SegmentTriangle(p[k], p[(k + 1) % 3], q) || SegmentTriangle(q[k], q[(k + 1) % 3], p)) return true;
  return false;
}

// Is the configuration of p and q free of every degeneracy the intersection
// could depend on (no vertex on the other plane, no two edges coplanar)?
// Then the answer does not change under small perturbations.
inline bool IsGeneric(const double* const p[3], const double* const q[3]) {
  for (int k = 0; k < 3; ++k)
    if (Orient3d(p[0], p[1], p[2], q[k]) == 0 || Orient3d(q[0], q[1], q[2], p[k]) == 0) return false;
  for (int a = 0; a < 3; ++a)
    for (int b = 0; b < 3; ++b)
      if (Orient3d(p[a], p[(a + 1) % 3], q[b], q[(b + 1) % 3]) == 0) return false;
  return true;
}

}  // namespace mox_exact
