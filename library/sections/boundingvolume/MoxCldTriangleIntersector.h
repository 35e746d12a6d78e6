#pragma once
// Triangle-triangle intersection with the intersection segment, and the
// segment-triangle test. Static operations only; no state, no allocation.
//
// The triangle-triangle test is the interval method on the line where the two
// planes meet. It works on the input scaled by 1000 and snaps to zero every
// plane distance and every component of the line direction below 0.001 in
// those units (1e-6 in the caller's), so a vertex that lies on the other
// plane up to rounding counts as lying on it, and planes within about 1e-3
// radians of parallel are treated as one plane. Inside tests of the coplanar
// case are strict: a point on an edge is not inside.
//
// Cost: a few dozen floating-point operations; the coplanar case up to nine
// edge-edge tests.

#include "MoxMathPoint.h"
#include "MoxTolerance.h"
#include "MoxTypes.h"

class MoxCldTriangleIntersector {
 public:
  // Does triangle V0 V1 V2 meet triangle U0 U1 U2? oCoplanar is 1 when the
  // triangles were treated as coplanar (whatever the answer), 0 otherwise.
  // On TRUE, oCount segments (oStart[k], oEnd[k]) describe the meeting:
  //   - not coplanar: one segment, the common part of the two triangles on
  //     the line of the planes (length 0 when they only touch);
  //   - coplanar: the parts of V's edges inside U, one segment per edge that
  //     has one (up to three); or V's three edges when V lies inside U; or
  //     U's three edges when U lies inside V.
  // oStart and oEnd must have room for three points. oCount is 0 on FALSE.
  static MoxBoolean TriangleIntersect(const double iV0[3], const double iV1[3], const double iV2[3],
                                      const double iU0[3], const double iU1[3], const double iU2[3],
                                      unsigned char& oCoplanar, double oStart[][3], double oEnd[][3],
                                      int& oCount);

  // Does the segment iP iQ meet the triangle iA iB iC? Distances of P and Q
  // to the triangle's plane below 0.001 count as 0. A segment crossing the
  // plane meets the triangle when the crossing point has barycentric
  // coordinates (computed with iTol) in [0, 1]; a segment lying in the plane
  // meets it when it comes within 0.001 of one of the edges or lies inside
  // the triangle.
  static MoxBoolean TriangleIntersect(const MoxMathPoint& iA, const MoxMathPoint& iB, const MoxMathPoint& iC,
                                      const MoxMathPoint& iP, const MoxMathPoint& iQ, const MoxTolerance& iTol);

  // ---- Steps of the triangle-triangle test (scaled coordinates) ----

  // Interval of triangle V0 V1 V2 on the line: iVV* are the vertices'
  // coordinates on the projection axis, iD* their snapped distances to the
  // other plane. oIsect0/oIsect1 bound the interval and oPoint0/oPoint1 are
  // the matching 3D points. TRUE when all three distances are 0 (the triangle
  // lies in the other plane): nothing is written then.
  static MoxBoolean ComputeInterval(const double iV0[3], const double iV1[3], const double iV2[3], double iVV0,
                                    double iVV1, double iVV2, double iD0, double iD1, double iD2,
                                    double& oIsect0, double& oIsect1, double oPoint0[3], double oPoint1[3]);
  // The two points where the edges leaving the isolated vertex iVtx0 (distance
  // iD0, of the other sign than iD1 and iD2 or alone off the plane) meet the
  // other plane, on the axis (oIsect*) and in 3D (oPoint*).
  static void Intersect1(const double iVtx0[3], const double iVtx1[3], const double iVtx2[3], double iVV0,
                         double iVV1, double iVV2, double iD0, double iD1, double iD2, double& oIsect0,
                         double& oIsect1, double oPoint0[3], double oPoint1[3]);
  // Coplanar case: projects on the coordinate plane that drops the largest
  // component of iN (V's normal) and lists the segments described at
  // TriangleIntersect.
  static MoxBoolean Coplanar(const double iN[3], const double iV0[3], const double iV1[3], const double iV2[3],
                             const double iU0[3], const double iU1[3], const double iU2[3], double oStart[][3],
                             double oEnd[][3], int& oCount);
  // Part of the edge iE0 iE1 inside triangle U (projected on axes i0, i1),
  // directed like the edge: the common part with a collinear overlapping edge
  // of U; else between the first and last crossing with U's edges; else from
  // the one crossing to the end strictly inside U (iE0 tested first). FALSE
  // when the edge misses U, only touches it at one point, or lies wholly
  // inside it.
  static MoxBoolean EdgeTriangleTest(const double iE0[3], const double iE1[3], const double iU0[3],
                                     const double iU1[3], const double iU2[3], int i0, int i1, double oStart[3],
                                     double oEnd[3]);
  // Edge E0 E1 against edge U0 U1 in the projection (closed segments):
  // eNoCrossing, eCrossing with oS0 the crossing's parameter on the E edge
  // (0 at E0, 1 at E1), or eOverlap when the edges are exactly collinear and
  // share a part of positive length, [oS0, oS1] on the E edge.
  enum { eNoCrossing = 0, eCrossing = 1, eOverlap = 2 };
  static int EdgeEdgeTest(const double iE0[3], const double iE1[3], const double iU0[3], const double iU1[3],
                          int i0, int i1, double& oS0, double& oS1);
  // TRUE when iP lies strictly inside triangle U in the projection.
  static MoxBoolean PointInTriangle(const double iP[3], const double iU0[3], const double iU1[3],
                                    const double iU2[3], int i0, int i1);
  // Orders ioA <= ioB; answers 1 when it swapped them, 0 otherwise.
  static int Sort(double& ioA, double& ioB);
  static void Set(double oDest[3], const double iSource[3]);
};
