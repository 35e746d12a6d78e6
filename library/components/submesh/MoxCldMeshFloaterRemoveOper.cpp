/*
 * Drops small connected pieces of a mesh, using a split made once in the constructor. Both runs
 * find the largest piece, then walk the piece numbers and remove those that fail their test.
 * Removals do not update the split, so piece numbers and sizes stay fixed during the walk and
 * afterwards still describe the mesh as it was at construction.
 */
#include "MoxCldMeshFloaterRemoveOper.h"

#include "MoxCldMeshComponentSplitOper.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CLASS(MoxCldMeshFloaterRemoveOper, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldMeshFloaterRemoveOper::MoxCldMeshFloaterRemoveOper(MoxCldPolygon* iMesh) : _polygon(iMesh) {
  if (_polygon) _polygon->AddRef();
  _meshSplitOper = new MoxCldMeshComponentSplitOper();
  // With a null mesh the split answers FALSE and holds no components, so the counts below are 0.
  _meshSplitOper->Run(_polygon);
}

MoxCldMeshFloaterRemoveOper::~MoxCldMeshFloaterRemoveOper() {
  MoxRelease(_meshSplitOper);
  MoxRelease(_polygon);
}

int MoxCldMeshFloaterRemoveOper::GetNumComponents() const {
  MOX_ASSERT(_meshSplitOper);
  return _meshSplitOper->GetNumComponents();
}

int MoxCldMeshFloaterRemoveOper::GetMaxComponent() const {
  MOX_ASSERT(_meshSplitOper);
  int best = 0;
  // The strict comparison keeps the earlier piece on a tie: sizes 5, 9, 9 give 2.
  for (int i = 1; i <= _meshSplitOper->GetNumComponents(); ++i)
    if (!best || _meshSplitOper->GetComponentSize(i) > _meshSplitOper->GetComponentSize(best)) best = i;
  return best;
}

MoxBoolean MoxCldMeshFloaterRemoveOper::RemoveComponent(int i) {
  MOX_ASSERT(_meshSplitOper);
  MOX_ASSERT(_polygon);
  if (i < 1 || i > _meshSplitOper->GetNumComponents()) return FALSE;
  for (int t : _meshSplitOper->GetComponent(i))
    if (t != 0) _polygon->RemoveTriangle(t);
  return TRUE;
}

MoxBoolean MoxCldMeshFloaterRemoveOper::Run(double iRatio) {
  if (!_polygon || !_meshSplitOper) return FALSE;
  const int largest = GetMaxComponent();
  const int n = _meshSplitOper->GetNumComponents();
  if (n < 2 || !largest) return TRUE;
  // With a largest piece of 1000 and a ratio of 0.5 the threshold is 500: a piece of 499 goes and
  // one of 500 stays. A ratio above 1 puts the largest piece under the threshold as well.
  const double threshold = static_cast<double>(_meshSplitOper->GetComponentSize(largest)) * iRatio;
  MoxBoolean result = TRUE;
  for (int i = 1; i <= n && result; ++i)
    if (threshold > static_cast<double>(_meshSplitOper->GetComponentSize(i))) result = RemoveComponent(i);
  return result;
}

MoxBoolean MoxCldMeshFloaterRemoveOper::Run() {
  if (!_polygon || !_meshSplitOper) return FALSE;
  const int largest = GetMaxComponent();
  const int n = _meshSplitOper->GetNumComponents();
  if (n < 2 || !largest) return TRUE;
  MoxBoolean result = TRUE;
  for (int i = 1; i <= n && result; ++i)
    if (i != largest) result = RemoveComponent(i);
  _polygon->NotifyChanged();
  return result;
}
