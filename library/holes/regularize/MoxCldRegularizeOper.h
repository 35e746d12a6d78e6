#pragma once
// Turns a sparse mesh curve (a few picked points, or a 3D curve mapped onto
// the mesh) into regular mesh curves, in which every two consecutive points
// share a triangle. Each pair of consecutive points is joined by the first
// of these that works:
//   1. directly, when the two lie on one triangle;
//   2. along the hole boundary, when both lie on holes (the shorter of the
//      two boundary paths; points on different holes go straight to 4);
//   3. along the planar section through both points and the mean mesh normal
//      (or the direction set by SetDirection); without a set direction, a
//      second plane through the chord, perpendicular to the first, is tried
//      when the first gives no arc;
//   4. along the shortest vertex path between the points' nearest vertices
//      (MoxPolyMeshGeodesicOperator), as a curve of its own.
// A section join keeps only its part in the plane of the pair (the hole
// stretches a section across holes borrows are dropped); a hole path is kept
// whole. The joins are chained onto one another where they meet.
//
// Each run starts from an empty result list; on success the caller's list
// receives the curves and the caller owns them; on failure (a stop request,
// points on different pieces of the mesh or on no triangle, a pair that
// cannot be joined, an irregular result) the caller's list is left as it
// was and everything the run built is released.
//
// The mesh is only read; it is put in its optimized state for the
// operator's life and must not be edited meanwhile. Construction costs one
// component split, O(T), and with the first constructor one hole
// extraction. A pair costs what its join costs: a section walk, a hole walk
// or a shortest-path search over the vertices it reaches.

#include "MoxCldOper.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathVector.h"
#include "MoxRawColldouble.h"
#include "MoxRawCollint.h"

class MoxCldGeometryUtil;
class MoxCldMeshComponentSplitOper;
class MoxCldMeshCurve;
class MoxCldMeshPoint;
class MoxCldPlanarSectionOper;
class MoxCldPolygon;
class MoxCldTopologyUtil;
class MoxMathPlane;

class MoxCldRegularizeOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldRegularizeOper)
 public:
  // How a pair of the last run was joined (GetJoins).
  enum JoinKind { eNotJoined = 0, eSamePoint, eTriangle, eHole, eSection, eSecondPlane, eShortestPath };

  // Extracts the holes of iMesh itself (and releases them at destruction).
  // A null mesh leaves the operator without utilities: a run that needs one
  // stops the process ("AssertionFailed:_topologyUtil", ...).
  explicit MoxCldRegularizeOper(MoxCldPolygon* iMesh);
  // Uses the caller's hole curves, which must outlive the operator.
  MoxCldRegularizeOper(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iHoles);

  // The second direction of every section plane (stored unit): no second
  // plane is then tried.
  void SetDirection(const MoxMathVector& iDirection);
  void ClearDirection();

  // Regularises the two-point curve (iStart, iEnd).
  MoxBoolean Run(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd, MoxListPtrMoxCldMeshCurve& ioCurves);
  // Regularises ioCurve, which first loses its consecutive repeated points
  // (the caller's curve changes). Below two points: TRUE, ioCurves untouched.
  // TRUE: ioCurves' entries are replaced by the result curves (the previous
  // entries are not released). FALSE for a null curve and the failures
  // above. The callback is told each pair done; a stop answers FALSE.
  MoxBoolean Run(MoxCldMeshCurve* ioCurve, MoxListPtrMoxCldMeshCurve& ioCurves);
  // The other entry points of the operator base answer FALSE.
  using MoxCldOper::Run;

  // Per pair of the last run, in order (n - 1 entries for n points after the
  // repeats were removed; pairs after a failure stay eNotJoined): how it was
  // joined and the length of what its join added.
  const MoxRawCollint& GetJoins() const { return _joins; }
  const MoxRawColldouble& GetJoinLengths() const { return _joinLengths; }

 protected:
  ~MoxCldRegularizeOper() override;

 private:
  void Setup(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iHoles);
  // The pairs of the run, one after the other; false at the first failure.
  bool RegularizePairs(const MoxCldMeshCurve& iCurve);
  // Joins p to q (append: later than the first pair joined). Records the
  // kind of join in _lastJoin.
  MoxBoolean Regularize(const MoxCldMeshPoint& p, const MoxCldMeshPoint& q, MoxBoolean append);
  // The candidate paths of steps 1 to 3 into c0 and c1, with the plane the
  // chosen one lies in; the kind of join, eNotJoined when none.
  int FindCandidates(const MoxCldMeshPoint& p, const MoxCldMeshPoint& q, MoxCldMeshCurve& c0, MoxCldMeshCurve& c1,
                     MoxMathPlane& ioPlane);
  // The planar section with that plane; TRUE only with an arc.
  bool RunSection(const MoxCldMeshPoint& p, const MoxCldMeshPoint& q, const MoxMathPlane& iPlane,
                  MoxCldMeshCurve& c0, MoxCldMeshCurve& c1);
  // Keeps one candidate (the only non-empty one, else the one ending at
  // iEnd, else the shorter), cut to its in-plane part when iCut, and chains
  // it onto the result curves. Answers 0 or 1 (the candidate kept), -1 when
  // both are empty.
  int UpdateMeshCurve(MoxCldMeshCurve* meshCurve0, MoxCldMeshCurve* meshCurve1, const MoxCldMeshPoint& end,
                      MoxBoolean append, const MoxMathPlane& plane, bool iCut = true);
  void ChainSegments(MoxListPtrMoxCldMeshCurve& ioSegments, MoxBoolean iAppend);
  MoxBoolean RunRegularizeByGeodesic(const MoxCldMeshPoint& p, const MoxCldMeshPoint& q, MoxCldMeshCurve*& curve);
  MoxBoolean RunGeodesicOperator(MoxCldPolygon* iMesh, int iStartVertex, int iEndVertex, MoxRawCollint& oPath);
  int FindNearestVertex(const MoxCldMeshPoint& p) const;
  // The component of a triangle holding p; 0 when no triangle holds it.
  int FindComponent(const MoxCldMeshPoint& p) const;
  void AppendVertexPoint(MoxCldMeshCurve& ioCurve, int iVertex) const;
  // Releases the result curves (those of a failed run).
  void ReleaseResults();

  double _direction[3] = {0.0, 0.0, 0.0};
  MoxBoolean _directionSet = FALSE;
  MoxCldPlanarSectionOper* _planarSectionOper = nullptr;
  MoxCldPolygon* _polygon = nullptr;
  MoxBoolean _wasOptimized = TRUE;
  MoxCldGeometryUtil* _geometryUtil = nullptr;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
  MoxCldMeshComponentSplitOper* _componentSplitOper = nullptr;
  MoxListPtrMoxCldMeshCurve _resultCurves;
  MoxListPtrMoxCldMeshCurve _holes;
  MoxBoolean _ownsHoles = FALSE;
  MoxRawCollint _joins;
  MoxRawColldouble _joinLengths;
  int _lastJoin = eNotJoined;
  double _lastLength = 0.0;
};
