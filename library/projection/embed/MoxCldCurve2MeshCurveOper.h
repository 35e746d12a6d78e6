#pragma once
// Turns a 3D curve lying near a mesh (a trim line, a polyline drawn in a
// viewer) into regular mesh curves on that mesh:
//   1. the curve is sampled into points (SetCurve) or given as points;
//   2. every point is mapped onto the mesh, to its closest point or along a
//      fixed direction (SetDirection), as a vertex, edge or face point;
//      points that map nowhere are dropped;
//   3. back-and-forth points are removed (MoxCldMeshCurveFilterOper);
//   4. consecutive points are joined by paths on the mesh
//      (MoxCldRegularizeOper, given the mesh's hole curves).
// The mesh gains no vertex and no triangle.
//
//   MoxRef<MoxCldCurve2MeshCurveOper> embed(new MoxCldCurve2MeshCurveOper(mesh));
//   embed->SetCurvePoints(points);
//   embed->SetDirection(MoxMathVector(0, 0, -1));   // optional
//   MoxListPtrMoxCldMeshCurve curves;
//   if (embed->Run(curves)) ...                     // the caller owns them
//
// The mesh is held, in its optimized state, for the operator's life; its
// holes are extracted at construction. A run without direction prepares the
// mesh's projection when it is not prepared and releases it at its end; a
// projection the caller prepared stays prepared. A run along a direction
// builds a directional projector (MoxCldProjCrv2MeshDirOper) that is kept
// until the next run or destruction.
//
// Cost: O(n log T) for n points on a mesh of T triangles with a prepared
// projection (the closest-point tree or the projector's grid, built once per
// run in O(T log T) or O(T)), plus the filter's O(n) and the regulariser's
// paths.
#include "MoxBaseUnknown.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathSetOfPoints.h"
#include "MoxMathVector.h"
#include "MoxRef.h"
#include "MoxTypes.h"

class MoxCldMeshCurve;
class MoxCldMeshPoint;
class MoxCldPolygon;
class MoxCldProjCrv2MeshDirOper;
class MoxCurve;
class MoxMathPoint;

class MoxCldCurve2MeshCurveOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldCurve2MeshCurveOper)
 public:
  // References iMesh, optimizes it when it is not and extracts its holes. A
  // null mesh gives an operator whose runs answer FALSE.
  explicit MoxCldCurve2MeshCurveOper(MoxCldPolygon* iMesh);

  // The samples of iCurve (MoxCldCurveSamplingOper with iStep and iSag)
  // replace the points; with iClosed the last sample is then made the
  // first, so the result closes on itself. When sampling fails the points
  // stay as they were. Fatal ("AssertionFailed:aPts != NULL") when iClosed
  // meets an empty point set.
  void SetCurve(const MoxCurve* iCurve, double iStep, double iSag, bool iClosed);
  // Copies the points; exactly two points P0, P1 become P0, the midpoint,
  // P1.
  void SetCurvePoints(const MoxMathSetOfPoints& iPoints);
  // Maps along the vector (stored as given) instead of to closest points.
  void SetDirection(const MoxMathVector& iDirection);
  void ClearDirection() { _directionSet = false; }

  // Maps, filters and regularises the points. TRUE with the resulting
  // curves appended to oCurves (every one regular; the caller owns them).
  // FALSE, oCurves untouched, without a mesh, with fewer than two points,
  // when fewer than two points map onto the mesh, or when the
  // regularisation fails.
  MoxBoolean Run(MoxListPtrMoxCldMeshCurve& oCurves);

  // Figures of the last run: points mapped onto the mesh, and those of them
  // the filter removed.
  int GetNbMapped() const { return _nbMapped; }
  int GetNbFiltered() const { return _nbFiltered; }

 protected:
  // Gives back the optimized state, releases the mesh, the projector and
  // the hole curves.
  ~MoxCldCurve2MeshCurveOper() override;

 private:
  // The mapped points in order, filtered; null when no curve can be made.
  MoxCldMeshCurve* BuildMeshCurve();
  // The mesh point of iPoint along the direction or at its closest point;
  // FALSE when it maps nowhere. Fatal without a mesh ("AssertionFailed:
  // _pMesh").
  MoxBoolean ProjectPoint(const MoxMathPoint& iPoint, MoxCldMeshPoint& oMeshPoint);
  MoxBoolean ProjectAlongDirection(const MoxMathPoint& iPoint, MoxCldMeshPoint& oMeshPoint) const;
  MoxBoolean ProjectToClosest(const MoxMathPoint& iPoint, MoxCldMeshPoint& oMeshPoint) const;
  // The regular curves through iCurve's points appended to oCurves; FALSE
  // (oCurves untouched) when the regulariser fails or leaves a curve that is
  // not regular.
  MoxBoolean Regularize(MoxCldMeshCurve* iCurve, MoxListPtrMoxCldMeshCurve& oCurves);
  // Builds the mapping of a run: the projector, or the mesh's projection
  // (answers whether this run prepared it).
  bool PrepareMapping();

  MoxCldPolygon* _pMesh = nullptr;
  bool _wasOptimized = true;
  MoxMathSetOfPoints _curvePoints;
  bool _directionSet = false;
  MoxMathVector _direction;
  MoxRef<MoxCldProjCrv2MeshDirOper> _projector;
  MoxListPtrMoxCldMeshCurve _holes;
  int _nbMapped = 0;
  int _nbFiltered = 0;
};
