/*
 * Labels each valid triangle with a component number by repeated flood fills. One array, the face
 * index, serves both as the fill's visited marks and as the final lookup table, so the two cannot
 * disagree. Run prepares it, scans the triangle numbers for free seeds and fills from each; a stop
 * request from the callback throws the partial result away.
 */
#include "MoxCldMeshComponentSplitOper.h"

#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxCldTriangleFloodPrivate.h"
#include "MoxFatalError.h"
#include "MoxQalProgressBar.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldMeshComponentSplitOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

namespace {
// The face index serves as the fill's marks: a triangle is marked once it
// has a component (or is not valid), and marking gives it the component.
struct ComponentMarks {
  // Shifted back by one from the array's data, so that it is read by triangle number: index[1] is
  // the first element.
  int* index;
  int component;
  bool Marked(int iTriangle) const { return index[iTriangle] != 0; }
  void Mark(int iTriangle) { index[iTriangle] = component; }
};
const int kProgressStep = 1 << 16;
}  // namespace

MoxCldMeshComponentSplitOper::MoxCldMeshComponentSplitOper() = default;

MoxCldMeshComponentSplitOper::~MoxCldMeshComponentSplitOper() {
  Discard();
  MoxRelease(_Callback);
}

void MoxCldMeshComponentSplitOper::SetCallback(MoxQalProgressBar* iCallback) {
  if (iCallback == _Callback) return;
  if (iCallback) iCallback->AddRef();
  MoxRelease(_Callback);
  _Callback = iCallback;
}

void MoxCldMeshComponentSplitOper::Discard() {
  MoxRelease(_PolyMesh);
  // Swapping with an empty vector lets go of the memory, which clear() need not do.
  std::vector<MoxRawCollint>().swap(_Components);
  _FaceIndex = MoxRawCollint();
}

MoxBoolean MoxCldMeshComponentSplitOper::Run(MoxCldPolygon* iMesh) {
  if (!iMesh) return FALSE;
  Discard();
  _PolyMesh = iMesh;
  _PolyMesh->AddRef();
  if (_PolyMesh->GetNbTriangles(TRUE) == 0) return FALSE;
  BuildFaceIndex();
  if (SplitAll()) return TRUE;
  Discard();
  return FALSE;
}

void MoxCldMeshComponentSplitOper::BuildFaceIndex() {
  const int n = _PolyMesh->GetNbTriangles(TRUE);
  _FaceIndex.Size(n, 0);
  int* index = _FaceIndex.Data();
  // An invalid triangle gets -1, which counts as marked, so neither the scan nor a fill takes it.
  for (int t = 1; t <= n; ++t) index[t - 1] = _PolyMesh->IsTriangleValid(t) ? 0 : -1;
}

MoxBoolean MoxCldMeshComponentSplitOper::SplitAll() {
  const int n = _FaceIndex.Size();
  const int* index = _FaceIndex.Data() - 1;  // by triangle number
  int assigned = 0, reported = 0;
  // Earlier triangles all have a component, so the smallest free one is
  // found by one forward scan.
  for (int seed = 1; seed <= n; ++seed) {
    if (index[seed] != 0) continue;
    FillComponent(seed);
    assigned += _Components.back().Size();
    // Checked only between components, so a large fill is not interrupted here. With components of
    // 40,000 and 30,000 triangles, the first makes no report and the second reports 70,000, which
    // becomes the new base.
    if (assigned - reported >= kProgressStep) {
      reported = assigned;
      if (!ReportProgress(assigned)) return FALSE;
    }
  }
  // The closing report can still ask to stop, and Run then discards the finished split.
  return ReportProgress(assigned);
}

void MoxCldMeshComponentSplitOper::FillComponent(int iSeed) {
  _Components.emplace_back();
  MoxRawCollint& triangles = _Components.back();
  // The list is appended first, so the size is this component's number: the first gets 1, clear of
  // the 0 that means free.
  ComponentMarks marks{_FaceIndex.Data() - 1, static_cast<int>(_Components.size())};
  _Stack.clear();
  MoxCldFlood flood{*_PolyMesh, false, _Stack, triangles, _Scratch};
  flood.Enter(iSeed, marks);
  flood.Grow(marks, [](int, int) { return false; }, [](const int*) {});
}

MoxBoolean MoxCldMeshComponentSplitOper::ReportProgress(int iAssigned) const {
  if (!_Callback) return TRUE;
  return _Callback->SetProgress(iAssigned, _PolyMesh->GetNbTriangles(FALSE), 0, "components");
}

const MoxRawCollint& MoxCldMeshComponentSplitOper::GetComponent(int i) const {
  if (i < 1 || i > GetNumComponents()) MoxFatalError("AssertionFailed:0", 0, 0, 0, __FILE__, __LINE__);
  return _Components[static_cast<size_t>(i) - 1];
}

int MoxCldMeshComponentSplitOper::GetComponentFromTriangle(int t) const {
  MOX_ASSERT(_PolyMesh);
  MOX_ASSERT_MSG(t >= 1 && t <= _FaceIndex.Size(), "triangle >= 1 && triangle <= _PolyMesh->GetNbTriangles()");
  return _FaceIndex[t];
}
