/*
 * Cuts the triangles that curves on a mesh pass through until none of them holds two distinct
 * curve points. Run takes the mesh and curves, then RefinePolyMeshAlongCurve alternates between a
 * search, which fills _TrianglesToRefine, and a pass, which bisects those triangles, updates the
 * curves from the cuts and empties the list again. Each pass records its cuts in a map of its own
 * and merges them into the caller's map, if there is one. Reset drops what the run holds, both
 * before and after it.
 */
#include "MoxCldCurveRefineOper.h"

#include <algorithm>

#include "MoxCldLocalBisectionRefineOper.h"
#include "MoxCldMeshCurve.h"
#include "MoxCldMeshCurveUpdateOper.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTolerances.h"
#include "MoxCldTopologyUtil.h"
#include "MoxCldTriangleMap.h"
#include "MoxFatalError.h"
#include "MoxQalProgressBar.h"
#include "MoxRef.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldCurveRefineOper, 1, "MoxCldTopologicalOper", MOX_CLD_MODULE)

MoxCldCurveRefineOper::MoxCldCurveRefineOper() = default;

MoxCldCurveRefineOper::~MoxCldCurveRefineOper() { Reset(); }

void MoxCldCurveRefineOper::Reset() {
  if (_topologyUtil) _topologyUtil->Release();
  _topologyUtil = nullptr;
  if (_mesh) {
    // Only an optimization made by Run is released; a mesh that came in optimized stays so.
    if (!_wasOptimized) _mesh->ReleaseOptimization();
    _mesh->Release();
  }
  _mesh = nullptr;
  _wasOptimized = false;
  if (_triangleMap) _triangleMap->Release();
  _triangleMap = nullptr;
  _curves.RemoveAll();
  ClearLists();
}

void MoxCldCurveRefineOper::ClearLists() { _TrianglesToRefine.Size(0); }

MoxBoolean MoxCldCurveRefineOper::Run(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iCurves,
                                      MoxCldTriangleMap* ioMap) {
  Reset();
  _nbPasses = 0;
  // The curves are checked before any reference is taken, so a refusal leaves nothing to release.
  if (!iMesh || !TakeCurves(iMesh, iCurves)) return FALSE;
  if (ioMap) ioMap->AddRef();
  _triangleMap = ioMap;
  _mesh = iMesh;
  _mesh->AddRef();
  _topologyUtil = new MoxCldTopologyUtil(_mesh);
  _wasOptimized = _mesh->IsOptimized() != FALSE;
  if (!_wasOptimized) _mesh->Optimize();
  const MoxBoolean result = RefinePolyMeshAlongCurve();
  Reset();
  return result;
}

MoxBoolean MoxCldCurveRefineOper::Run(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iCurves) {
  MoxRef<MoxCldTriangleMap> triangleMap(new MoxCldTriangleMap);
  MOX_ASSERT_MSG(triangleMap.Get(), "triangleMap");
  return Run(iMesh, iCurves, triangleMap.Get());
}

MoxBoolean MoxCldCurveRefineOper::Run(MoxCldPolygon* iMesh, MoxCldMeshCurve* iCurve) {
  MoxListPtrMoxCldMeshCurve curves;
  if (iCurve) curves.Append(iCurve);
  return Run(iMesh, curves);
}

bool MoxCldCurveRefineOper::TakeCurves(MoxCldPolygon* iMesh, const MoxListPtrMoxCldMeshCurve& iCurves) {
  for (MoxCldMeshCurve* curve : iCurves) {
    if (!curve) continue;
    // One curve from another mesh refuses the whole list, while null entries are just skipped.
    if (curve->GetPolyMesh() != iMesh) {
      _curves.RemoveAll();
      return false;
    }
    _curves.Append(curve);
  }
  return true;
}

MoxBoolean MoxCldCurveRefineOper::RefinePolyMeshAlongCurve() {
  for (;;) {
    const int found = FindTrianglesToRefineAlongCurve();
    // A negative count means that a curve point names a triangle that is not valid. Cuts made by
    // earlier passes stay in the mesh.
    if (found < 0) return FALSE;
    if (found == 0) return TRUE;
    ++_nbPasses;
    if (!RefinePass()) return FALSE;
    if (!ContinueAfterPass()) return FALSE;
  }
}

MoxBoolean MoxCldCurveRefineOper::RefinePass() {
  MoxRef<MoxCldMeshCurveUpdateOper> update(new MoxCldMeshCurveUpdateOper);
  // The update operator gets the curves while the triangles they refer to still exist; it runs
  // after the cuts, with their map.
  if (!update->SetPolyMeshCurves(_curves)) {
    ClearLists();
    return FALSE;
  }
  // The bisection clears the map it is given, so handing it _triangleMap would lose the record of
  // earlier passes.
  MoxRef<MoxCldTriangleMap> tmpTriangleMap(new MoxCldTriangleMap);
  MOX_ASSERT_MSG(tmpTriangleMap.Get(), "tmpTriangleMap");
  MoxRef<MoxCldLocalBisectionRefineOper> bisection(new MoxCldLocalBisectionRefineOper);
  bisection->RunOnSelectedTriangles(_mesh, _TrianglesToRefine, tmpTriangleMap.Get());
  if (_triangleMap) _triangleMap->Update(*tmpTriangleMap);
  const MoxBoolean updated = update->Run(tmpTriangleMap.Get());
  ClearLists();
  return updated;
}

bool MoxCldCurveRefineOper::ContinueAfterPass() const {
  // The calls pass 1 of 2, 2 of 3, 3 of 4, so the figure rises without reaching the end.
  MoxQalProgressBar* callback = GetCallback();
  // The number of passes is not known beforehand: each one reports half of
  // what is left.
  return !callback || callback->SetProgress(_nbPasses, _nbPasses + 1, 0, "refining along curves");
}

bool MoxCldCurveRefineOper::ListFacePoints(const MoxCldMeshCurve& iCurve, double iTolerance,
                                           FacePointTable& ioTable) const {
  int last = iCurve.GetNumPoints();
  if (iCurve.IsClosedLoop()) --last;
  const int nbTriangles = _mesh->GetNbTriangles(TRUE);
  const double squareTolerance = iTolerance * iTolerance;
  for (int i = 1; i <= last; ++i) {
    MoxCldMeshPoint point;
    iCurve.GetMeshPoint(i, point);
    int triangle = 0;
    if (!point.GetTriangle(triangle)) continue;
    if (triangle < 1 || triangle > nbTriangles || !_mesh->IsTriangleValid(triangle)) return false;
    const MoxMathPoint position = point.GetPosition();
    std::vector<MoxMathPoint>& listed = ioTable[triangle];
    // Points closer than the tolerance count as one. Curves crossing at a point would otherwise
    // list it twice, and since cutting cannot pull one point apart, the passes might not end. The
    // table is shared by the curves, so two curves with one distinct point each in a triangle also
    // make two.
    const bool known = std::any_of(listed.begin(), listed.end(), [&](const MoxMathPoint& iListed) {
      return iListed.SquareDistanceTo(position) < squareTolerance;
    });
    if (!known) listed.push_back(position);
  }
  return true;
}

int MoxCldCurveRefineOper::FindTrianglesToRefineAlongCurve() {
  if (!_mesh || !_topologyUtil) return 0;
  const double tolerance = MoxCldTolerances::TolG0(_mesh);
  FacePointTable table;
  for (const MoxCldMeshCurve* curve : _curves)
    if (curve && !ListFacePoints(*curve, tolerance, table)) return -1;
  MOX_ASSERT_MSG(_TrianglesToRefine.Size() == 0, "_TrianglesToRefine.Size () == 0");
  std::vector<int> triangles;
  for (const auto& entry : table)
    if (entry.second.size() > 1) triangles.push_back(entry.first);
  // Sorting makes the order of the cuts independent of the table's own order. If triangle 9 holds
  // two points, 4 holds three and 7 holds one, the list becomes 4, 9.
  std::sort(triangles.begin(), triangles.end());
  for (int t : triangles) _TrianglesToRefine.Append(t);
  return _TrianglesToRefine.Size();
}
