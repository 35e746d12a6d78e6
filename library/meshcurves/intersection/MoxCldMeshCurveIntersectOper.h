#pragma once
// Breaks a set of mesh curves at their mutual crossings, so that each piece
// can be surfaced on its own.
//
// Every curve becomes a polyline NURBS curve through its positions; every
// pair is intersected by the geometry factory of the mesh (crossings within
// its resolution, touching ends included), along the stretches where the
// two come that close (spans hashed into a grid: pairs that never do cost
// nothing); each crossing that lies strictly inside a curve's parameter
// range (by more than 1e-8) cuts that curve: it becomes a new mesh point,
// classified in the triangle of the segment it falls on, which ends one
// piece and starts the next. Crossings within 1e-6 in parameter count once;
// a crossing that cannot be placed on the mesh (the segment's ends share no
// triangle, the classifier refuses it) is ignored.
//
// Cost: O(P) expected for the grid of the P spans in all, plus for each
// pair that comes close O(w log w) in the points w of its close stretches
// (a closed curve crossed near both ends of its numbering has a long one).
#include "MoxBaseUnknown.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxTypes.h"

class MoxCldMeshCurve;
class MoxCldPolygon;
class MoxCldTopologyUtil;
class MoxCurve;
class MoxGeoFactory;
class MoxIntersectionCrvCrv;
class MoxListPtrMoxCrvParam;
class MoxListPtrMoxCurve;

class MoxCldMeshCurveIntersectOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldMeshCurveIntersectOper)
 public:
  // References iMesh (null allowed: Run is then fatal).
  explicit MoxCldMeshCurveIntersectOper(MoxCldPolygon* iMesh);

  // Appends the pieces of the non-null curves to oPieces: new curves owned
  // by the caller, each with its consecutive repeats removed and at least
  // two points; a curve that nothing cuts gives one copy. The input curves
  // lose their consecutive repeats and are otherwise unchanged; curves
  // oPieces held before are untouched. FALSE, oPieces untouched, when a
  // curve has fewer than 2 or more than 9999 points after its repeats are
  // removed or the mesh has no factory; FALSE, pieces kept, when a piece is
  // not regular.
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves, MoxListPtrMoxCldMeshCurve& oPieces);
  // TRUE when Run succeeds and cuts at least one curve; the pieces are
  // released.
  MoxBoolean Intersects(const MoxListPtrMoxCldMeshCurve& iCurves);

 protected:
  ~MoxCldMeshCurveIntersectOper() override;

 private:
  // One list of crossing parameters per curve (new MoxCrvParam, owned by
  // the caller), from every pair. FALSE for a null factory or array.
  MoxBoolean IntersectCurves(MoxGeoFactory* iFactory, const MoxListPtrMoxCurve& iCurves, MoxListPtrMoxCrvParam* oParams);
  // SplitMeshCurve for every curve, a copy of those it does not cut.
  // Answers TRUE; oCut receives how many curves were cut.
  MoxBoolean SplitMeshCurves(const MoxListPtrMoxCldMeshCurve& iMeshCurves, const MoxListPtrMoxCurve& iCurves,
                             MoxListPtrMoxCrvParam* iParams, MoxListPtrMoxCldMeshCurve& oPieces, int& oCut);
  // Cuts one mesh curve at the parameters (sorted in place; the kept ones
  // are freed); answers the number of pieces appended, 0 when not cut.
  int SplitMeshCurve(MoxCldMeshCurve* iMeshCurve, MoxCurve* iCurve, MoxListPtrMoxCrvParam& ioParams,
                     MoxListPtrMoxCldMeshCurve& oPieces);
  // Copies into ioList the parameters of iIntersection's points on iCurve:
  // all with iKeepAll, else those inside its range shrunk by the parameter
  // tolerance at both ends.
  void ProcessIntersections(MoxIntersectionCrvCrv* iIntersection, MoxCurve* iCurve, MoxListPtrMoxCrvParam& ioList,
                            unsigned char iKeepAll);
  // Moves the parameters of ioFound (found on a window of iCurve starting
  // iOffset further along it) onto iCurve, and keeps in ioList those
  // inside its range shrunk by the parameter tolerance; frees the others.
  void KeepInside(MoxCurve* iCurve, double iOffset, MoxListPtrMoxCrvParam& ioFound, MoxListPtrMoxCrvParam& ioList) const;
  // Removes the repeats of the pieces from position iFirst on, drops (and
  // releases) those left with fewer than two points; FALSE when one left is
  // not regular.
  MoxBoolean CleanPieces(MoxListPtrMoxCldMeshCurve& ioPieces, int iFirst) const;

  MoxCldPolygon* _polygon = nullptr;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
  double _parameterTolerance = 1e-8;
  int _lastCut = 0;  // curves the last Run cut
};
