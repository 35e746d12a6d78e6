#include "MoxCldTriangleIntersector.h"

#include <cmath>

#include "MoxCldBarycentric.h"
#include "MoxMathLine.h"
#include "MoxMathPlane.h"

namespace {
// The test runs on coordinates scaled by this factor, so that its snapping
// threshold reads in the scaled units.
const double kScale = 1000.0;
// Distances and line-direction components below this (scaled units) are 0.
const double kSnap = 0.001;

inline void Sub(double o[3], const double a[3], const double b[3]) {
  o[0] = a[0] - b[0];
  o[1] = a[1] - b[1];
  o[2] = a[2] - b[2];
}
inline double Dot(const double a[3], const double b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
inline void Cross(double o[3], const double a[3], const double b[3]) {
  o[0] = a[1] * b[2] - a[2] * b[1];
  o[1] = a[2] * b[0] - a[0] * b[2];
  o[2] = a[0] * b[1] - a[1] * b[0];
}
// A zero vector (degenerate triangle) stays zero.
inline void Normalize(double v[3]) {
  const double n = std::sqrt(Dot(v, v));
  if (n > 0.0) {
    v[0] /= n;
    v[1] /= n;
    v[2] /= n;
  }
}
inline void Scale(double o[3], const double a[3], double s) {
  o[0] = a[0] * s;
  o[1] = a[1] * s;
  o[2] = a[2] * s;
}
inline void Unscale(double o[3], const double a[3]) {
  o[0] = a[0] / kScale;
  o[1] = a[1] / kScale;
  o[2] = a[2] / kScale;
}
inline double Snap(double d) { return std::fabs(d) < kSnap ? 0.0 : d; }
// Point of parameter s on a -> b; exact at both ends.
inline void Lerp(double o[3], const double a[3], const double b[3], double s) {
  const double r = 1.0 - s;
  o[0] = r * a[0] + s * b[0];
  o[1] = r * a[1] + s * b[1];
  o[2] = r * a[2] + s * b[2];
}

// Unit normal of the plane through p0, p1, p2 and the signed distances of
// q0, q1, q2 to it, snapped.
inline void PlaneDistances(const double p0[3], const double p1[3], const double p2[3], const double q0[3],
                           const double q1[3], const double q2[3], double n[3], double d[3]) {
  double e1[3], e2[3];
  Sub(e1, p1, p0);
  Sub(e2, p2, p0);
  Cross(n, e1, e2);
  Normalize(n);
  const double offset = -Dot(n, p0);
  d[0] = Snap(Dot(n, q0) + offset);
  d[1] = Snap(Dot(n, q1) + offset);
  d[2] = Snap(Dot(n, q2) + offset);
}

inline bool SameStrictSign(const double d[3]) { return d[0] * d[1] > 0.0 && d[0] * d[2] > 0.0; }
}  // namespace

MoxBoolean MoxCldTriangleIntersector::TriangleIntersect(const double iV0[3], const double iV1[3],
                                                        const double iV2[3], const double iU0[3],
                                                        const double iU1[3], const double iU2[3],
                                                        unsigned char& oCoplanar, double oStart[][3],
                                                        double oEnd[][3], int& oCount) {
  oCoplanar = 0;
  oCount = 0;
  double V0[3], V1[3], V2[3], U0[3], U1[3], U2[3];
  Scale(V0, iV0, kScale);
  Scale(V1, iV1, kScale);
  Scale(V2, iV2, kScale);
  Scale(U0, iU0, kScale);
  Scale(U1, iU1, kScale);
  Scale(U2, iU2, kScale);

  double N1[3], du[3];
  PlaneDistances(V0, V1, V2, U0, U1, U2, N1, du);
  if (SameStrictSign(du)) return FALSE;
  double N2[3], dv[3];
  PlaneDistances(U0, U1, U2, V0, V1, V2, N2, dv);
  if (SameStrictSign(dv)) return FALSE;

  double D[3];
  Cross(D, N1, N2);
  D[0] = Snap(D[0]);
  D[1] = Snap(D[1]);
  D[2] = Snap(D[2]);
  const double ax = std::fabs(D[0]), ay = std::fabs(D[1]), az = std::fabs(D[2]);
  const int index = (az > ax && az > ay) ? 2 : (ay > ax ? 1 : 0);

  double start[3][3], end[3][3];
  bool coplanar = (D[0] == 0.0 && D[1] == 0.0 && D[2] == 0.0) || (dv[0] == 0.0 && dv[1] == 0.0 && dv[2] == 0.0);
  double isect1[2], isect2[2];
  double pointA1[3], pointA2[3], pointB1[3], pointB2[3];
  if (!coplanar) {
    ComputeInterval(V0, V1, V2, V0[index], V1[index], V2[index], dv[0], dv[1], dv[2], isect1[0], isect1[1],
                    pointA1, pointA2);
    // U may lie in V's plane up to the snap while V does not lie in U's (a
    // tiny U): then it has no interval on the line and is handled as
    // coplanar too.
    coplanar = ComputeInterval(U0, U1, U2, U0[index], U1[index], U2[index], du[0], du[1], du[2], isect2[0],
                               isect2[1], pointB1, pointB2) == TRUE;
  }
  if (coplanar) {
    oCoplanar = 1;
    if (!Coplanar(N1, V0, V1, V2, U0, U1, U2, start, end, oCount)) return FALSE;
    for (int k = 0; k < oCount; ++k) {
      Unscale(oStart[k], start[k]);
      Unscale(oEnd[k], end[k]);
    }
    return TRUE;
  }

  const int smallest1 = Sort(isect1[0], isect1[1]);
  const int smallest2 = Sort(isect2[0], isect2[1]);
  if (isect1[1] < isect2[0] || isect2[1] < isect1[0]) return FALSE;

  // The segment runs from the later of the two interval starts to the
  // earlier of the two ends; each end keeps the 3D point of its interval.
  const double* from;
  const double* to;
  if (isect2[0] < isect1[0]) {
    from = smallest1 == 0 ? pointA1 : pointA2;
    if (isect2[1] < isect1[1])
      to = smallest2 == 0 ? pointB2 : pointB1;
    else
      to = smallest1 == 0 ? pointA2 : pointA1;
  } else {
    from = smallest2 == 0 ? pointB1 : pointB2;
    if (isect2[1] > isect1[1])
      to = smallest1 == 0 ? pointA2 : pointA1;
    else
      to = smallest2 == 0 ? pointB2 : pointB1;
  }
  Unscale(oStart[0], from);
  Unscale(oEnd[0], to);
  oCount = 1;
  return TRUE;
}

MoxBoolean MoxCldTriangleIntersector::TriangleIntersect(const MoxMathPoint& iA, const MoxMathPoint& iB,
                                                        const MoxMathPoint& iC, const MoxMathPoint& iP,
                                                        const MoxMathPoint& iQ, const MoxTolerance& iTol) {
  const MoxMathPlane plane(iA, iB, iC);
  const MoxMathVector& normal = plane.GetNormal();
  const double dP = Snap(normal.Dot(iP - iA));
  const double dQ = Snap(normal.Dot(iQ - iA));
  if (dP * dQ > 0.0) return FALSE;

  const MoxMathLine line(iP, iQ);
  double param = 0.0;
  MoxMathPoint crossing;
  const MoxMathIntersectionKind kind = line.Intersect(plane, MoxGetDefaultTolerance().GetResolution(), param, crossing);
  double l0, l1, l2;
  if (kind == ePointIntersection) {
    if (!MoxCldBarycentric::ComputeBarycentricCoordinates(iA, iB, iC, crossing, l0, l1, l2, iTol)) return FALSE;
    return l0 >= 0.0 && l0 <= 1.0 && l1 >= 0.0 && l1 <= 1.0 && l2 >= 0.0 && l2 <= 1.0 ? TRUE : FALSE;
  }
  if (kind != eCoincident) return FALSE;

  // The segment lies in the plane: it meets the triangle where it meets an
  // edge, or, touching no edge, when it lies inside.
  const MoxMathPoint* corners[3] = {&iA, &iB, &iC};
  for (int k = 0; k < 3; ++k) {
    const MoxMathLine edge(*corners[k], *corners[(k + 1) % 3]);
    double s = 0.0, u = 0.0;
    MoxMathPoint meeting;
    const MoxMathIntersectionKind edgeKind = line.Intersect(edge, kSnap, s, u, meeting);
    if (edgeKind == ePointIntersection) {
      if (s >= 0.0 && s <= 1.0 && u >= 0.0 && u <= 1.0) return TRUE;
    } else if (edgeKind == eCoincident) {
      // Parallel within the tolerance: do the parameter ranges overlap?
      if (line.GetDirection().IsZero()) {
        if (u >= 0.0 && u <= 1.0) return TRUE;
        continue;
      }
      const double a = line.GetParam(*corners[k]), b = line.GetParam(*corners[(k + 1) % 3]);
      if (std::fmax(0.0, std::fmin(a, b)) <= std::fmin(1.0, std::fmax(a, b))) return TRUE;
    }
  }
  if (!MoxCldBarycentric::ComputeBarycentricCoordinates(iA, iB, iC, iP, l0, l1, l2, iTol)) return FALSE;
  return l0 >= 0.0 && l0 <= 1.0 && l1 >= 0.0 && l1 <= 1.0 && l2 >= 0.0 && l2 <= 1.0 ? TRUE : FALSE;
}

MoxBoolean MoxCldTriangleIntersector::ComputeInterval(const double iV0[3], const double iV1[3],
                                                      const double iV2[3], double iVV0, double iVV1, double iVV2,
                                                      double iD0, double iD1, double iD2, double& oIsect0,
                                                      double& oIsect1, double oPoint0[3], double oPoint1[3]) {
  if (iD0 * iD1 > 0.0) {
    // V0 and V1 on one side, V2 on the other side or on the plane.
    Intersect1(iV2, iV0, iV1, iVV2, iVV0, iVV1, iD2, iD0, iD1, oIsect0, oIsect1, oPoint0, oPoint1);
  } else if (iD0 * iD2 > 0.0) {
    Intersect1(iV1, iV0, iV2, iVV1, iVV0, iVV2, iD1, iD0, iD2, oIsect0, oIsect1, oPoint0, oPoint1);
  } else if (iD1 * iD2 > 0.0 || iD0 != 0.0) {
    Intersect1(iV0, iV1, iV2, iVV0, iVV1, iVV2, iD0, iD1, iD2, oIsect0, oIsect1, oPoint0, oPoint1);
  } else if (iD1 != 0.0) {
    Intersect1(iV1, iV0, iV2, iVV1, iVV0, iVV2, iD1, iD0, iD2, oIsect0, oIsect1, oPoint0, oPoint1);
  } else if (iD2 != 0.0) {
    Intersect1(iV2, iV0, iV1, iVV2, iVV0, iVV1, iD2, iD0, iD1, oIsect0, oIsect1, oPoint0, oPoint1);
  } else {
    return TRUE;
  }
  return FALSE;
}

void MoxCldTriangleIntersector::Intersect1(const double iVtx0[3], const double iVtx1[3], const double iVtx2[3],
                                           double iVV0, double iVV1, double iVV2, double iD0, double iD1,
                                           double iD2, double& oIsect0, double& oIsect1, double oPoint0[3],
                                           double oPoint1[3]) {
  double diff[3];
  double t = iD0 / (iD0 - iD1);
  oIsect0 = iVV0 + (iVV1 - iVV0) * t;
  Sub(diff, iVtx1, iVtx0);
  for (int k = 0; k < 3; ++k) oPoint0[k] = iVtx0[k] + diff[k] * t;
  t = iD0 / (iD0 - iD2);
  oIsect1 = iVV0 + (iVV2 - iVV0) * t;
  Sub(diff, iVtx2, iVtx0);
  for (int k = 0; k < 3; ++k) oPoint1[k] = iVtx0[k] + diff[k] * t;
}

MoxBoolean MoxCldTriangleIntersector::Coplanar(const double iN[3], const double iV0[3], const double iV1[3],
                                               const double iV2[3], const double iU0[3], const double iU1[3],
                                               const double iU2[3], double oStart[][3], double oEnd[][3],
                                               int& oCount) {
  // Project on the coordinate plane where the triangles have the largest area.
  const double a0 = std::fabs(iN[0]), a1 = std::fabs(iN[1]), a2 = std::fabs(iN[2]);
  int i0, i1;
  if (a0 > a1) {
    if (a0 > a2) {
      i0 = 1;  // drop x
      i1 = 2;
    } else {
      i0 = 0;  // drop z
      i1 = 1;
    }
  } else if (a2 > a1) {
    i0 = 0;  // drop z
    i1 = 1;
  } else {
    i0 = 0;  // drop y
    i1 = 2;
  }

  oCount = 0;
  const double* V[3] = {iV0, iV1, iV2};
  for (int k = 0; k < 3; ++k)
    if (EdgeTriangleTest(V[k], V[(k + 1) % 3], iU0, iU1, iU2, i0, i1, oStart[oCount], oEnd[oCount])) ++oCount;
  if (oCount > 0) return TRUE;

  // No edge of V enters U: one triangle may contain the other. U can lie in
  // V with U0 on V's boundary (V's edges then only touch U), so U's centroid
  // is tried too.
  double centroidU[3];
  for (int k = 0; k < 3; ++k) centroidU[k] = (iU0[k] + iU1[k] + iU2[k]) / 3.0;
  const double* inner[3] = {nullptr, nullptr, nullptr};
  if (PointInTriangle(iV0, iU0, iU1, iU2, i0, i1)) {
    inner[0] = iV0;
    inner[1] = iV1;
    inner[2] = iV2;
  } else if (PointInTriangle(iU0, iV0, iV1, iV2, i0, i1) || PointInTriangle(centroidU, iV0, iV1, iV2, i0, i1)) {
    inner[0] = iU0;
    inner[1] = iU1;
    inner[2] = iU2;
  } else {
    return FALSE;
  }
  for (int k = 0; k < 3; ++k) {
    Set(oStart[k], inner[k]);
    Set(oEnd[k], inner[(k + 1) % 3]);
  }
  oCount = 3;
  return TRUE;
}

MoxBoolean MoxCldTriangleIntersector::EdgeTriangleTest(const double iE0[3], const double iE1[3],
                                                       const double iU0[3], const double iU1[3],
                                                       const double iU2[3], int i0, int i1, double oStart[3],
                                                       double oEnd[3]) {
  const double* U[3] = {iU0, iU1, iU2};
  int nbCrossings = 0;
  double sMin = 0.0, sMax = 0.0;
  for (int k = 0; k < 3; ++k) {
    double s0 = 0.0, s1 = 0.0;
    const int kind = EdgeEdgeTest(iE0, iE1, U[k], U[(k + 1) % 3], i0, i1, s0, s1);
    if (kind == eOverlap) {
      Lerp(oStart, iE0, iE1, s0);
      Lerp(oEnd, iE0, iE1, s1);
      return TRUE;
    }
    if (kind == eCrossing) {
      // Through a vertex of U two edges report the same crossing; keeping the
      // first and the last one along the edge bounds the part inside U.
      if (nbCrossings == 0 || s0 < sMin) sMin = s0;
      if (nbCrossings == 0 || s0 > sMax) sMax = s0;
      ++nbCrossings;
    }
  }
  if (nbCrossings == 0) return FALSE;
  if (sMin < sMax) {
    Lerp(oStart, iE0, iE1, sMin);
    Lerp(oEnd, iE0, iE1, sMax);
    return TRUE;
  }
  // One crossing point: the part runs to the end that lies inside U.
  if (PointInTriangle(iE0, iU0, iU1, iU2, i0, i1)) {
    Set(oStart, iE0);
    Lerp(oEnd, iE0, iE1, sMin);
    return TRUE;
  }
  if (PointInTriangle(iE1, iU0, iU1, iU2, i0, i1)) {
    Lerp(oStart, iE0, iE1, sMin);
    Set(oEnd, iE1);
    return TRUE;
  }
  return FALSE;
}

int MoxCldTriangleIntersector::EdgeEdgeTest(const double iE0[3], const double iE1[3], const double iU0[3],
                                            const double iU1[3], int i0, int i1, double& oS0, double& oS1) {
  const double Ax = iE1[i0] - iE0[i0], Ay = iE1[i1] - iE0[i1];
  const double Bx = iU0[i0] - iU1[i0], By = iU0[i1] - iU1[i1];
  const double Cx = iE0[i0] - iU0[i0], Cy = iE0[i1] - iU0[i1];
  const double f = Ay * Bx - Ax * By;
  const double d = By * Cx - Bx * Cy;
  const double e = Ax * Cy - Ay * Cx;
  if (f == 0.0) {
    // Parallel; collinear when U0 is on the edge's line too.
    const double aa = Ax * Ax + Ay * Ay;
    if (aa == 0.0 || e != 0.0) return eNoCrossing;
    const double t0 = -(Cx * Ax + Cy * Ay) / aa;
    const double t1 = ((iU1[i0] - iE0[i0]) * Ax + (iU1[i1] - iE0[i1]) * Ay) / aa;
    const double lo = std::fmax(0.0, std::fmin(t0, t1));
    const double hi = std::fmin(1.0, std::fmax(t0, t1));
    if (!(lo < hi)) return eNoCrossing;
    oS0 = lo;
    oS1 = hi;
    return eOverlap;
  }
  // d / f is the crossing's parameter on the E edge, e / f on the U edge.
  const bool onE = f > 0.0 ? (d >= 0.0 && d <= f) : (d <= 0.0 && d >= f);
  if (!onE) return eNoCrossing;
  const bool onU = f > 0.0 ? (e >= 0.0 && e <= f) : (e <= 0.0 && e >= f);
  if (!onU) return eNoCrossing;
  oS0 = d / f;
  return eCrossing;
}

MoxBoolean MoxCldTriangleIntersector::PointInTriangle(const double iP[3], const double iU0[3],
                                                      const double iU1[3], const double iU2[3], int i0, int i1) {
  const double* U[3] = {iU0, iU1, iU2};
  double side[3];
  for (int k = 0; k < 3; ++k) {
    const double* a = U[k];
    const double* b = U[(k + 1) % 3];
    // Line through a and b: alpha x + beta y + gamma = 0.
    const double alpha = b[i1] - a[i1];
    const double beta = -(b[i0] - a[i0]);
    const double gamma = -alpha * a[i0] - beta * a[i1];
    side[k] = alpha * iP[i0] + beta * iP[i1] + gamma;
  }
  return side[0] * side[1] > 0.0 && side[0] * side[2] > 0.0 ? TRUE : FALSE;
}

int MoxCldTriangleIntersector::Sort(double& ioA, double& ioB) {
  if (ioA > ioB) {
    const double c = ioA;
    ioA = ioB;
    ioB = c;
    return 1;
  }
  return 0;
}

void MoxCldTriangleIntersector::Set(double oDest[3], const double iSource[3]) {
  oDest[0] = iSource[0];
  oDest[1] = iSource[1];
  oDest[2] = iSource[2];
}
