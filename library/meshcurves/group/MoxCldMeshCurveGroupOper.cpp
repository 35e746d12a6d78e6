/*
 * Reduces a list of mesh curves to joined copies: contained curves are dropped, then one copy
 * grows by merging until nothing more fits, and the next unused curve starts another. The flags in
 * _added run parallel to the working list, both counted from 1, and mark the curves a result has
 * consumed. They take their size from that list, so they are reset after it is rebuilt.
 */
#include "MoxCldMeshCurveGroupOper.h"

#include "MoxCldMeshCurve.h"
#include "MoxCldModule.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshCurveGroupOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// Curve j removes curve i: it is at least as long and contains it. When
// they contain each other, the earlier one stays.
bool Removes(const MoxListPtrMoxCldMeshCurve& iCurves, int j, int i) {
  const MoxCldMeshCurve* a = iCurves[j];
  const MoxCldMeshCurve* b = iCurves[i];
  // The a == b test keeps a curve from removing itself. A null b is not removed, so null entries
  // can reach the working list.
  if (!a || !b || a == b || a->GetNumPoints() < b->GetNumPoints() || !a->Contains(*b)) return false;
  return !(i < j && b->GetNumPoints() >= a->GetNumPoints() && b->Contains(*a));
}
}  // namespace

MoxBoolean MoxCldMeshCurveGroupOper::Run(const MoxListPtrMoxCldMeshCurve& iCurves,
                                         MoxListPtrMoxCldMeshCurve& oCurves) {
  if (iCurves.Size() == 0) return TRUE;
  if (iCurves.Size() == 1) {
    if (iCurves[1]) oCurves.Append(new MoxCldMeshCurve(*iCurves[1]));
    return TRUE;
  }
  RemoveContainedMeshCurves(iCurves);
  if (_meshCurves.Size() == 0) return TRUE;
  _added.RemoveAll();
  _added.Size(_meshCurves.Size(), 0);
  MOX_ASSERT(_meshCurves[1]);
  MoxCldMeshCurve* current = StartCurve(1);
  // Each pass flags one more curve or emits the current one, so the loop ends. The search restarts
  // after a merge because the grown curve may overlap one passed over before: A B with C D and B C
  // takes B C first, then C D.
  while (current) {
    const int next = FindMeshCurve(*current);
    if (next) {
      current->Merge(*_meshCurves[next]);
      _added[next] = 1;
      continue;
    }
    oCurves.Append(current);
    const int unadded = FindUnaddedMeshCurve();
    current = unadded ? StartCurve(unadded) : nullptr;
  }
  return TRUE;
}

void MoxCldMeshCurveGroupOper::RemoveContainedMeshCurves(const MoxListPtrMoxCldMeshCurve& iCurves) {
  _meshCurves.RemoveAll();
  for (int i = 1; i <= iCurves.Size(); ++i) {
    bool contained = false;
    for (int j = 1; j <= iCurves.Size() && !contained; ++j) contained = Removes(iCurves, j, i);
    if (!contained) _meshCurves.Append(iCurves[i]);
  }
}

int MoxCldMeshCurveGroupOper::FindMeshCurve(const MoxCldMeshCurve& iCurve) const {
  if (iCurve.IsClosedLoop()) return 0;
  for (int i = 1; i <= _meshCurves.Size(); ++i) {
    const MoxCldMeshCurve* other = _meshCurves[i];
    if (!_added[i] && other && (iCurve.Overlaps(*other) || iCurve.DoubleOverlaps(*other))) return i;
  }
  return 0;
}

int MoxCldMeshCurveGroupOper::FindUnaddedMeshCurve() const {
  for (int i = 1; i <= _meshCurves.Size(); ++i)
    if (!_added[i] && _meshCurves[i]) return i;
  return 0;
}

MoxCldMeshCurve* MoxCldMeshCurveGroupOper::StartCurve(int i) {
  _added[i] = 1;
  return new MoxCldMeshCurve(*_meshCurves[i]);
}
