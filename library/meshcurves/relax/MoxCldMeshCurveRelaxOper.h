#pragma once
// Snaps the edge points of mesh curves that lie next to an end of their
// edge onto that vertex, so that imprinting the curves later leaves no
// sliver beside the vertex; the repeats this creates are merged.
//
// An edge point X on edge (a, b), with A and B the vertices' positions, is
// near a when |A X| < r and near b when |B X| < r, where
// r = max(0.001 |A B|, TolG0 of the mesh). Points that are not near an
// end keep their type and position; point counts never grow.
//
// Costs: O(n) per curve to find the vertices, O(n V) to snap them, V the
// vertices found so far (curves rarely have more than a few).
#include "MoxBaseUnknown.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldGeometryUtil;
class MoxCldMeshCurve;
class MoxCldMeshPoint;
class MoxCldPolygon;

class MoxCldMeshCurveRelaxOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldMeshCurveRelaxOper)
 public:
  // References iMesh (null allowed: Run is then fatal on any curve) and
  // takes its TolG0 now.
  explicit MoxCldMeshCurveRelaxOper(MoxCldPolygon* iMesh);

  // Relaxes every non-null curve in place, in list order; the vertices
  // found on earlier curves are offered to later ones too. TRUE.
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves);

 protected:
  ~MoxCldMeshCurveRelaxOper() override;

 private:
  // Appends to ioVertices, once each, the end that every edge point of the
  // curve is near (a before b). FALSE for a null curve.
  MoxBoolean GetVertices(MoxCldMeshCurve* iCurve, MoxRawCollint& ioVertices) const;
  // Snaps to each vertex of iVertices in turn, merging repeats after each.
  // FALSE for a null curve.
  MoxBoolean Relax(MoxCldMeshCurve* iCurve, const MoxRawCollint& iVertices);
  // Snaps the curve's edge points near vertex iVertex, then merges repeats.
  // FALSE for a null curve.
  MoxBoolean Relax(MoxCldMeshCurve* iCurve, int iVertex);
  // Snaps without merging.
  void SnapTo(MoxCldMeshCurve& ioCurve, int iVertex) const;
  // Whether an edge point is near its first and its second vertex; false
  // for a point of another kind.
  bool NearEnds(const MoxCldMeshPoint& iPoint, bool& oNearA, bool& oNearB) const;

  MoxCldPolygon* _mesh = nullptr;
  MoxCldGeometryUtil* _geometryUtil = nullptr;
  double _tolerance = 0.0;
};
