/*
 * Keeps the selected triangles of one mesh as an ordered list, with a flag per triangle number and
 * two lists logging additions and removals. Appending, removing and inverting first resize the
 * flags if the mesh's triangle count has changed, then use them to skip triangles already in the
 * wanted state. The brush forms collect triangles by walking over neighbours and hand the result
 * to the list forms. List and flags must change together, because membership is read from the
 * flags alone. Triangle numbers and list positions start at 1.
 */
#include "MoxCldTriangles.h"

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTriangleMap.h"
#include "MoxFatalError.h"
#include "MoxInterfaceDictionary.h"
#include "MoxMathPoint.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldTriangles, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
HRESULT Adapt(MoxBaseUnknown* iObject, void** oInterface) {
  return iObject->QueryInterface(IID_MoxICldTriangles, oInterface);
}
// The comma operator runs both registrations while this constant is being initialised, before it
// takes the value true.
const bool gRegistered = (MoxInterfaceDictionary::RegisterInterface(IID_MoxICldTriangles, "MoxICldTriangles"),
                          MoxInterfaceDictionary::RegisterAdapter("MoxCldTriangles", IID_MoxICldTriangles, Adapt),
                          true);

// A brush visit raises a flag by this much, so selected and visited can be told apart.
const int kVisited = 10;
}  // namespace

MoxCldTriangles::MoxCldTriangles() = default;

MoxCldTriangles::MoxCldTriangles(MoxCldPolygon* iMesh) : _CldPolygon(iMesh) {
  if (!_CldPolygon) return;
  _CldPolygon->AddRef();
  Initialize();
}

MoxCldTriangles::~MoxCldTriangles() {
  Finalize();
  if (_CldPolygon) _CldPolygon->Release();
}

HRESULT MoxCldTriangles::QueryInterface(const IID& iIID, void** oObject) {
  if (iIID == IID_MoxICldTriangles) return Hand(static_cast<MoxICldTriangles*>(this), oObject);
  return MoxBaseUnknown::QueryInterface(iIID, oObject);
}

void MoxCldTriangles::Initialize() {
  _TriangleFlags.RemoveAll();
  _TriangleFlags.Size(_CldPolygon->GetNbTriangles(TRUE), 0);
}

// An unchanged triangle count returns at once, which keeps the call before each edit cheap.
// Otherwise the flags are rebuilt from _SelectedTriangles, so that list is the source of truth.
void MoxCldTriangles::CheckTriangleFlags(unsigned char iForce) {
  const int n = _CldPolygon->GetNbTriangles(TRUE);
  if (n == _TriangleFlags.Size() && !iForce) return;
  _TriangleFlags.RemoveAll();
  _TriangleFlags.Size(n, 0);
  for (int noTriangle : _SelectedTriangles) _TriangleFlags[noTriangle] = 1;
}

// The flag test drops duplicates: appending 4, 4, 6 to an empty selection logs 4 and 6 once each.
// The flags must already cover iTriangle.
void MoxCldTriangles::Select(int iTriangle) {
  if (_TriangleFlags[iTriangle] != 0) return;
  _SelectedTriangles.Append(iTriangle);
  _AppendedTriangles.Append(iTriangle);
  _TriangleFlags[iTriangle] = 1;
}

MoxBoolean MoxCldTriangles::AppendTriangle(int iTriangle) {
  if (!_CldPolygon) return FALSE;
  CheckTriangleFlags(FALSE);
  Select(iTriangle);
  _SelectionChanged = 1;
  return TRUE;
}

MoxBoolean MoxCldTriangles::AppendTriangles(const MoxRawCollint& iTriangles) {
  if (!_CldPolygon || &iTriangles == &_SelectedTriangles) return FALSE;
  CheckTriangleFlags(FALSE);
  for (int noTriangle : iTriangles) Select(noTriangle);
  _SelectionChanged = 1;
  return TRUE;
}

MoxBoolean MoxCldTriangles::RemoveTriangle(int iTriangle) {
  if (!_CldPolygon) return FALSE;
  CheckTriangleFlags(FALSE);
  if (_TriangleFlags[iTriangle] != 0) {
    _SelectedTriangles.RemoveValue(iTriangle);
    _RemovedTriangles.Append(iTriangle);
    _TriangleFlags[iTriangle] = 0;
  }
  _SelectionChanged = 1;
  return TRUE;
}

// With 4, 7, 9 selected and 7, 7, 2 to remove, 7 is logged once, its repeat and 2 are skipped, and
// the final pass keeps 4 and 9 in order. The refusal compares addresses, so a copy of the selected
// list is accepted.
MoxBoolean MoxCldTriangles::RemoveTriangles(const MoxRawCollint& iTriangles) {
  if (!_CldPolygon || &iTriangles == &_SelectedTriangles) return FALSE;
  CheckTriangleFlags(FALSE);
  for (int noTriangle : iTriangles) {
    if (_TriangleFlags[noTriangle] == 0) continue;
    _RemovedTriangles.Append(noTriangle);
    _TriangleFlags[noTriangle] = 0;
  }
  // One pass over the selection instead of one search per removed triangle.
  MoxRawCollint kept;
  kept.Reserve(_SelectedTriangles.Size());
  for (int noTriangle : _SelectedTriangles)
    if (_TriangleFlags[noTriangle] != 0) kept.Append(noTriangle);
  _SelectedTriangles = kept;
  _SelectionChanged = 1;
  return TRUE;
}

MoxBoolean MoxCldTriangles::AppendTriangles(int iSeedTriangle, const MoxMathPoint& iCenter, double iRadius) {
  if (!_CldPolygon) return FALSE;
  CheckTriangleFlags(FALSE);
  MoxRawCollint found;
  const MoxBoolean any = FindTriangles(iSeedTriangle, iCenter, iRadius, found);
  if (any) AppendTriangles(found);
  _SelectionChanged = 1;
  return any;
}

MoxBoolean MoxCldTriangles::RemoveTriangles(int iSeedTriangle, const MoxMathPoint& iCenter, double iRadius) {
  if (!_CldPolygon) return FALSE;
  CheckTriangleFlags(FALSE);
  MoxRawCollint found;
  const MoxBoolean any = FindTriangles(iSeedTriangle, iCenter, iRadius, found);
  if (any) RemoveTriangles(found);
  _SelectionChanged = 1;
  return any;
}

// The seed is taken without a distance test, so the result holds at least that triangle. Flags
// double as visit marks: an unselected triangle goes from 0 to 10, a selected one from 1 to 11.
// They must cover the whole mesh, which is why the callers resize them first.
MoxBoolean MoxCldTriangles::FindTriangles(int iTriangle, const MoxMathPoint& iCenter, double iRadius,
                                          MoxRawCollint& oTriangles) {
  MOX_ASSERT(_CldPolygon);
  MOX_ASSERT(_CldPolygon->IsTriangleActive (iTriangle));
  const double radius2 = iRadius * iRadius;
  // The queue and the output hold the same triangles in the same order.
  MoxRawCollint queue;
  queue.Append(iTriangle);
  oTriangles.Append(iTriangle);
  _TriangleFlags[iTriangle] += kVisited;
  for (int next = 1; next <= queue.Size(); ++next) {
    int a[3], b[3];
    _CldPolygon->GetTriangle(queue[next], a, b);
    for (int k = 0; k < 3; ++k) {
      MoxMathPoint p;
      _CldPolygon->GetPoint(a[k], p);
      if (p.SquareDistanceTo(iCenter) > radius2) continue;
      // The two edges of this triangle that end at a[k].
      for (int across : {b[k], b[(k + 2) % 3]}) {
        // 0 stands for no neighbour across the edge and must be ruled out before it is used as a
        // triangle number.
        if (across == 0 || !_CldPolygon->IsTriangleActive(across) || _TriangleFlags[across] >= kVisited) continue;
        _TriangleFlags[across] += kVisited;
        queue.Append(across);
        oTriangles.Append(across);
      }
    }
  }
  // The marks come off before returning, back to 0 or 1; otherwise Select would take a visited
  // triangle for a selected one.
  for (int noTri : queue) {
    MOX_ASSERT(_TriangleFlags[noTri] >= 10);
    _TriangleFlags[noTri] -= kVisited;
  }
  return oTriangles.Size() > 0 ? TRUE : FALSE;
}

// With 3 and 5 selected and 3 replaced by 8 and 5, the result is 8, 5: the later visit to 5 finds
// its flag set and adds nothing.
MoxBoolean MoxCldTriangles::Update(const MoxCldTriangleMap& iMap) {
  if (!_CldPolygon) return FALSE;
  const int n = _CldPolygon->GetNbTriangles(TRUE);
  _TriangleFlags.RemoveAll();
  _TriangleFlags.Size(n, 0);
  MoxRawCollint updated;
  updated.Reserve(_SelectedTriangles.Size());
  MoxRawCollint children;
  auto keep = [&](int iTriangle) {
    if (_TriangleFlags[iTriangle] != 0) return;  // each triangle once
    _TriangleFlags[iTriangle] = 1;
    updated.Append(iTriangle);
  };
  for (int noTriangle : _SelectedTriangles) {
    // An empty list means deleted without replacement: it leaves the selection.
    if (iMap.GetChildren(noTriangle, children)) {
      for (int child : children) keep(child);
    } else {
      keep(noTriangle);
    }
  }
  _SelectedTriangles = updated;
  // Both logs hold numbers from before the edit, so they are emptied. The change flag is still
  // raised, and the full selection shows the result.
  _AppendedTriangles.RemoveAll();
  _RemovedTriangles.RemoveAll();
  _SelectionChanged = 1;
  return TRUE;
}

MoxCldPolygon* MoxCldTriangles::GetCldPolygon() {
  if (_CldPolygon) _CldPolygon->AddRef();
  return _CldPolygon;
}

MoxBoolean MoxCldTriangles::IsTriangleSelected(int iTriangle) {
  MOX_ASSERT(1 <= iTriangle && iTriangle <= _TriangleFlags.Size ());
  return _TriangleFlags[iTriangle] != 0 ? TRUE : FALSE;
}

void MoxCldTriangles::ResetSelectionChange() {
  _AppendedTriangles.RemoveAll();
  _RemovedTriangles.RemoveAll();
  _SelectionChanged = 0;
}

// The old flags decide each triangle's fate, so the lists can be emptied first and refilled in
// ascending order. With valid triangles 1 to 4, 3 inactive and 1 selected, iOnlyActive gives
// selection 2, 4 and removed 1, while 3 stays out.
void MoxCldTriangles::InvertSelection(unsigned char iOnlyActive) {
  if (!_CldPolygon) return;
  CheckTriangleFlags(FALSE);
  _SelectedTriangles.RemoveAll();
  _AppendedTriangles.RemoveAll();
  _RemovedTriangles.RemoveAll();
  const int n = _CldPolygon->GetNbTriangles(TRUE);
  for (int t = 1; t <= n; ++t) {
    if (!_CldPolygon->IsTriangleValid(t)) {
      _TriangleFlags[t] = 0;
    } else if (_TriangleFlags[t] != 0) {
      _RemovedTriangles.Append(t);
      _TriangleFlags[t] = 0;
    } else if (!iOnlyActive || _CldPolygon->IsTriangleActive(t)) {
      _SelectedTriangles.Append(t);
      _AppendedTriangles.Append(t);
      _TriangleFlags[t] = 1;
    }
  }
  _SelectionChanged = 1;
}

void MoxCldTriangles::Clear() {
  if (_SelectedTriangles.Size() > 0) {
    // The selection must be logged and its flags reset before the list is emptied, as nothing else
    // names the triangles to reset.
    _RemovedTriangles.Append(_SelectedTriangles);
    for (int noTriangle : _SelectedTriangles) _TriangleFlags[noTriangle] = 0;
    _SelectedTriangles.RemoveAll();
    _AppendedTriangles.RemoveAll();
  }
  _SelectionChanged = 1;
}
