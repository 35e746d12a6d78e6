#pragma once
// Static operations on mesh curves: cutting a curve at two of its points,
// breaking it at indices, splicing another curve into it, locating a point
// on it, ordering curves by length, recognising hole curves, and building
// the polyline NURBS curve through its positions.
//
// Curves are passed by pointer; a null curve is an ordinary failure (FALSE
// or 0). "Regular" is MoxCldMeshCurve::IsRegular: every two consecutive
// points share a triangle. The tolerance tau of the locating operations is
// TolG0 of the curve's mesh (its geometry factory, 0.001 by default).
//
// Outputs are left untouched on failure, except Chop, which fills each arc
// that came out regular even when the other did not. Costs: n is the
// curve's point count, d the triangles around a vertex; every operation
// that checks regularity costs O(n d) for it.

#include "MoxBaseUnknown.h"
#include "MoxTypes.h"

class MoxCldMeshCurve;
class MoxCldMeshPoint;
class MoxGeoFactory;
class MoxListPtrMoxCldMeshCurve;
class MoxMathPoint;
class MoxMathSetOfPoints;
class MoxNurbsCurve;
class MoxRawCollint;

class MoxCldMeshCurveUtil : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldMeshCurveUtil)
 public:
  // ---- Cutting and joining ----

  // Locates p and q on the curve (GetMeshPointIndex) and cuts there (the
  // index form below).
  static MoxBoolean Chop(MoxCldMeshCurve* iCurve, MoxCldMeshCurve* oCurve0, MoxCldMeshCurve* oCurve1,
                         const MoxCldMeshPoint& iP, const MoxCldMeshPoint& iQ, bool iClosed);
  // Cuts the curve at p, which is point iIndexP or lies on the segment after
  // it, and q, likewise at iIndexQ. A vertex point is taken as the curve's
  // point at its index, any other point as lying after it. oCurve0 is the
  // arc between the two cuts along the curve (p ... q when iIndexP <
  // iIndexQ, q ... p otherwise); on a closed loop (iClosed) oCurve1 is the
  // other arc, running between the same two ends the other way round, and
  // stays empty otherwise. Consecutive repeats are removed from both; each
  // output receives its arc when that arc is regular. TRUE when both are.
  // FALSE, outputs untouched, for a null or irregular curve, a curve
  // without mesh, null outputs, or an index outside 1..n.
  static MoxBoolean Chop(MoxCldMeshCurve* iCurve, MoxCldMeshCurve* oCurve0, MoxCldMeshCurve* oCurve1,
                         const MoxCldMeshPoint& iP, const MoxCldMeshPoint& iQ, int iIndexP, int iIndexQ,
                         bool iClosed);
  // Appends to oPieces, as new curves owned by the caller, the pieces of the
  // curve between its break indices taken in ascending order: 1..k1,
  // k1..k2, ..., km..n, so neighbouring pieces share their break point.
  // Indices outside 1..n are skipped, so the pieces always cover the curve.
  // FALSE only for a null curve. O(n + m log m).
  static MoxBoolean BreakMeshCurve(MoxCldMeshCurve* iCurve, const MoxRawCollint& iIndices,
                                   MoxListPtrMoxCldMeshCurve& oPieces);
  // With lo = min(i, j) and hi = max(i, j): the curve's points 1..lo, then
  // iInsert's points (in order when i < j, reversed otherwise), then the
  // curve's points hi+1..n, consecutive repeats removed; so points
  // lo+1..hi are replaced (A B C D with X Y at 2, 3 gives A B X Y D). The curve changes only when the result is
  // regular (TRUE). FALSE, curve unchanged, for null curves, an index
  // outside 1..n, or an irregular result.
  static MoxBoolean Splice(MoxCldMeshCurve* ioCurve, MoxCldMeshCurve* iInsert, int i, int j);

  // ---- Locating ----

  // The index of the first point equal to iPoint; otherwise the first i
  // whose segment (point i, point i + 1) holds iPoint's position (the
  // detour through it at most tau, its distance to the segment's line below
  // tau). 0 for a null or irregular curve, or when neither is found.
  static int GetMeshPointIndex(MoxCldMeshCurve* iCurve, const MoxCldMeshPoint& iPoint);
  // The first point closer than tau to iPoint, else the segment test above.
  // 0 for a null or empty curve, or when none.
  static int GetPointIndex(MoxCldMeshCurve* iCurve, const MoxMathPoint& iPoint);
  // The first i in 1..n-1 such that iPoint lies on the segment from point i
  // to point i + 1 (MoxCldUtil::IsOnLineSegment); 0 when none.
  static int GetIndexFromPoint(MoxCldMeshCurve* iCurve, const MoxMathPoint& iPoint);
  // TRUE when some point of the curve lies on triangle iTriangle (a corner,
  // an edge of it, or inside it). FALSE for a null curve, a curve without
  // mesh or a triangle that is not valid.
  static MoxBoolean HasTriangle(MoxCldMeshCurve* iCurve, int iTriangle);

  // ---- Whole curves ----

  // TRUE for a closed vertex path every edge of which is a free edge.
  static MoxBoolean IsHoleCurve(MoxCldMeshCurve* iCurve);
  // Reorders the list by non-decreasing length (heap sort, not stable; null
  // entries count as length 0). O(N log N + total points).
  static void SortByLength(MoxListPtrMoxCldMeshCurve& ioCurves);
  // The degree-1 NURBS curve through the points in order (control point i
  // at parameter i), made by the factory: one reference for the caller,
  // who removes it through the factory. Null for a null factory or a point
  // count outside 2..9999.
  static MoxNurbsCurve* CreateNurbsCurve(MoxGeoFactory* iFactory, const MoxMathSetOfPoints& iPoints);
  // The same through the curve's positions; null for a null factory or
  // curve, or fewer than two points.
  static MoxNurbsCurve* CreateNurbsCurve(MoxGeoFactory* iFactory, MoxCldMeshCurve* iCurve);
};
