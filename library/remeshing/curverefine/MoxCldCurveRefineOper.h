#pragma once
// Refines a mesh locally until no triangle holds two distinct face points of
// the given mesh curves, keeping the curves valid on the refined mesh. Cutting
// the mesh along curves later needs at most one face point per triangle.
//
// Each pass lists the triangles holding face points farther apart than TolG0
// of the mesh (two closer ones count as one; the closing point of a loop is
// counted once), bisects them (MoxCldLocalBisectionRefineOper, which also
// cuts the neighbours a conforming mesh needs) and carries the curves across
// the pass (MoxCldMeshCurveUpdateOper). The caller's curves are rewritten in
// place. Bisection moves no vertex and puts every new one at an edge's
// midpoint, so the surface, its holes and its manifold topology stay.
//
//   MoxRef<MoxCldCurveRefineOper> refine(new MoxCldCurveRefineOper);
//   MoxCldTriangleMap map;                      // optional
//   if (!refine->Run(mesh, curves, &map)) ...   // curves stale or not updated
//
// Answers: TRUE when every pass's update succeeded and no triangle is left
// with two face points (also when nothing needed refining). FALSE
//   - for a null mesh, or a curve on another mesh: nothing refined;
//   - for a face point on a triangle that is not valid (a stale curve):
//     nothing refined;
//   - when a curve update fails: the refinement stops there; the mesh keeps
//     the passes done and the curve that failed its old points;
//   - when the progress callback, consulted after each pass (its update
//     done), asks to stop.
// In every case the caller's map holds the composition of the passes done.
//
// Cost per pass: O(k) for the k face points of the curves (a table keyed by
// triangle), the bisection of the listed triangles and the curve update.
#include <unordered_map>
#include <vector>

#include "MoxCldTopologicalOper.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMathPoint.h"
#include "MoxRawCollint.h"

class MoxCldMeshCurve;
class MoxCldTopologyUtil;
class MoxCldTriangleMap;

class MoxCldCurveRefineOper : public MoxCldTopologicalOper {
  MOX_DECLARE_CLASS(MoxCldCurveRefineOper)
 public:
  MoxCldCurveRefineOper();

  // Refines along the non-null curves of iCurves; every pass's replacements
  // are composed into ioMap when given (it is not cleared first), so that
  // GetChildren of a triangle of the mesh before the run lists the triangles
  // that replace it at the end. Answers as above.
  MoxBoolean Run(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iCurves, MoxCldTriangleMap* ioMap);
  // The same with a map of its own ("AssertionFailed:triangleMap" when none
  // can be made), released afterwards.
  MoxBoolean Run(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iCurves);
  // The same for one curve (a null curve refines nothing).
  MoxBoolean Run(MoxCldPolygon* iMesh, MoxCldMeshCurve* iCurve);
  using MoxCldOper::Run;

  // Releases what a run holds (mesh, utility, curves, map) and empties the
  // triangle list. Runs call it at their start and end.
  void Reset();
  // Empties the list of triangles to refine.
  void ClearLists();
  // Passes (bisection and update) made by the last run.
  int GetNbPasses() const { return _nbPasses; }

 protected:
  ~MoxCldCurveRefineOper() override;

 private:
  // Fills _TrianglesToRefine, in increasing order, with the triangles that
  // hold two face points of the curves farther apart than TolG0; answers
  // their count, 0 without a mesh or utility, -1 when a face point names a
  // triangle that is not valid. Fatal when the list is not empty on entry.
  int FindTrianglesToRefineAlongCurve();
  // The passes, on the state Run set up; FALSE as the header says.
  MoxBoolean RefinePolyMeshAlongCurve();
  // One bisection of _TrianglesToRefine and the update of the curves.
  MoxBoolean RefinePass();
  // Whether the progress callback lets the refinement go on after a pass.
  bool ContinueAfterPass() const;
  // Whether every non-null curve lies on iMesh; the non-null ones into _curves.
  bool TakeCurves(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iCurves);
  // The positions of curve iCurve's face points (a loop's closing point
  // once) under their triangle, unless one within TolG0 is already listed.
  // FALSE at a face point on a triangle that is not valid.
  using FacePointTable = std::unordered_map<int, std::vector<MoxMathPoint>>;
  bool ListFacePoints(const MoxCldMeshCurve& iCurve, double iTolerance, FacePointTable& ioTable) const;

  MoxCldPolygon* _mesh = nullptr;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
  MoxListPtrMoxCldMeshCurve _curves;
  bool _wasOptimized = false;
  MoxRawCollint _TrianglesToRefine;
  MoxCldTriangleMap* _triangleMap = nullptr;
  int _nbPasses = 0;
};
