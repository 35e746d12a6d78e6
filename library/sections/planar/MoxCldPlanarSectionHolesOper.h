#pragma once
// Closes the pieces of a planar section that runs into holes into one loop
// through the two section points, and cuts that loop at the points into the
// two arcs of the section.
//
// A piece runs across the mesh from one hole boundary to another (or back
// to the same hole). The gaps between pieces are closed with stretches of
// the hole boundaries (MoxCldRegularizeHoleOper). Simple configurations are
// tried hole by hole first: one internal piece closed by a stretch (the
// shorter loop through both points), several internal pieces joined along
// the boundary, two external pieces joined across their hole, two external
// pieces with internal ones spliced into the stretch between them. When
// none gives a loop through both points, a search follows pieces and hole
// stretches from the piece holding the start until the chain closes; it
// gives up after 10 x (number of pieces) steps.
//
// Made by MoxCldPlanarSectionOper for one section: construction, SetHoleInfo,
// one Run. The mesh, holes and pieces are only read.
//
// Trace ("MoxMoxCldOperatorsBaseTrace", when active): a line per hole
// configuration that gave a candidate loop,
//   "MoxCldPlanarSectionHolesOper: hole <k> gives a candidate by <configuration>"
// and one line per Run naming what closed the loop:
//   "MoxCldPlanarSectionHolesOper: loop from hole <k> by <configuration>"
//   "MoxCldPlanarSectionHolesOper: loop by grouping" / "by joining" / "by search"
//   "MoxCldPlanarSectionHolesOper: no loop"
// with <configuration> one of "internal piece", "two external pieces",
// "one internal piece", "internal pieces", "external and internal pieces".
//
// Cost: the boundary paths asked for are walks along the holes, O(hole
// length x d) each; the joining form tries every pair of pieces per round.

#include "MoxCldOper.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollint.h"

class MoxCldMeshCurve;
class MoxCldMeshPoint;
class MoxCldPlanarSectionUtil;
class MoxCldPolygon;
class MoxCldRegularizeHoleOper;
class MoxMathPlane;

class MoxCldPlanarSectionHolesOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldPlanarSectionHolesOper)
 public:
  // Holds iMesh for the operator's life; the utilities are made on it and
  // the plane set. A null mesh leaves them null: Run is then fatal.
  MoxCldPlanarSectionHolesOper(MoxCldPolygon* iMesh, const MoxMathPlane& iPlane);

  // Copies the hole list (closed vertex paths along free edges). The two
  // arrays have one entry per hole, iPieceLists[k - 1] the pieces found at
  // hole k and iFlagLists[k - 1] one flag per piece: 0 when both its ends
  // lie on hole k, 1 otherwise. They stay the caller's and must outlive Run.
  void SetHoleInfo(const MoxListPtrMoxCldMeshCurve& iHoles, MoxListPtrMoxCldMeshCurve* iPieceLists,
                   MoxRawCollint* iFlagLists);

  // The two arcs from iStart to iEnd of the loop closed from the pieces, as
  // MoxCldMeshCurveUtil::Chop (closed form) gives them. FALSE when no loop
  // through both points forms or the chop fails; the curves are then as the
  // chop left them, or untouched. Fatal without utilities
  // ("AssertionFailed:_regularizeHoleOper", "AssertionFailed:_planarSectionUtil").
  MoxBoolean Run(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd, MoxCldMeshCurve* ioCurve0,
                 MoxCldMeshCurve* ioCurve1);
  // The other entry points of the operator base answer FALSE.
  using MoxCldOper::Run;

 protected:
  ~MoxCldPlanarSectionHolesOper() override;

 private:
  // ---- The configurations of one hole (each answers a new curve for the
  // caller to release, or null) ----

  // The first piece of hole k that a boundary stretch closes into loops
  // through both points (the shorter when both ways round qualify).
  MoxCldMeshCurve* BuildHoleCurveInternal(int iHole, const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd);
  // Two external pieces of hole k joined through the first non-empty
  // stretch between their hole ends. Hole k must hold exactly two pieces.
  MoxCldMeshCurve* BuildHoleCurve02(int iHole);
  // The one piece of hole k closed by the first stretch between its ends.
  MoxCldMeshCurve* BuildHoleCurve10(int iHole);
  // The pieces of hole k joined along the boundary into one curve.
  MoxCldMeshCurve* BuildHoleCurveInternal(int iHole);
  // The internal pieces of hole k spliced into one stretch between the two
  // external ones, joined with them.
  MoxCldMeshCurve* BuildHoleCurve2External(int iHole);

  // Joining form: pieces joined pairwise through boundary stretches the
  // plane crosses nowhere, then the last one closed by such a stretch. oOut
  // receives the curves left (the caller's to release). TRUE when one curve
  // is left and it is a closed loop.
  MoxBoolean MergeCurves(const MoxListPtrMoxCldMeshCurve& iIn, MoxListPtrMoxCldMeshCurve& oOut);
  // Search form: from the piece holding iStart, pieces and the stretches
  // to the next plane crossing along each hole, with backtracking; the
  // closed loops of the chain are appended to oOut (the caller's). TRUE.
  MoxBoolean MergeCurves(const MoxListPtrMoxCldMeshCurve& iPieces, MoxListPtrMoxCldMeshCurve& oOut,
                         const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd);
  // Edges between vertex points 2..n-1 of the path that the plane crosses.
  int GetNumPlaneIntersections(MoxCldMeshCurve* iPath) const;
  // Appends the points of the hole loop from its second one to the first
  // crossing of the plane, ending with that crossing. FALSE when no edge
  // of the loop is crossed.
  MoxBoolean TraverseMeshCurveToPlane(MoxCldMeshCurve* iHole, MoxCldMeshCurve* ioOut) const;

  void CheckUtilities() const;
  const MoxListPtrMoxCldMeshCurve& Pieces(int iHole) const { return _pieceLists[iHole - 1]; }
  const MoxRawCollint& Flags(int iHole) const { return _flagLists[iHole - 1]; }
  // The pieces of hole k with flag 0 / 1.
  void CountPieces(int iHole, int& oInternal, int& oExternal) const;
  // The candidate loop of hole k by the configuration of its pieces.
  MoxCldMeshCurve* BuildHoleCandidate(int iHole, const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd,
                                      const char*& oConfiguration);
  // The end of iPiece on hole k (its start first); FALSE when neither is.
  MoxBoolean GetHoleEnd(int iHole, MoxCldMeshCurve* iPiece, MoxCldMeshPoint& oEnd) const;
  // The two boundary stretches between two points of one hole (new
  // curves, null both when there are none).
  MoxBoolean GetBoundaryPaths(const MoxCldMeshPoint& iP, const MoxCldMeshPoint& iQ, MoxCldMeshCurve*& oPath0,
                              MoxCldMeshCurve*& oPath1) const;
  // One round of the joining form: joins the first suitable pair of ioWork.
  bool JoinFirstPair(MoxListPtrMoxCldMeshCurve& ioWork) const;
  // Closes iCurve with the first stretch between its ends the plane crosses
  // nowhere.
  void CloseAlongBoundary(MoxCldMeshCurve& ioCurve) const;

  MoxCldPolygon* _polygon = nullptr;
  MoxCldRegularizeHoleOper* _regularizeHoleOper = nullptr;
  MoxCldPlanarSectionUtil* _planarSectionUtil = nullptr;
  MoxListPtrMoxCldMeshCurve _holes;
  MoxListPtrMoxCldMeshCurve* _pieceLists = nullptr;
  MoxRawCollint* _flagLists = nullptr;
};
