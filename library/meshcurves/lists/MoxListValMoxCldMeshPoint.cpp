/*
 * Keeps heap copies of mesh points behind an array of untyped pointers. Append and InsertAt create
 * the copies, and RemovePosition and RemoveAll delete them, since the array knows nothing but
 * addresses. Copying a list goes through Append, so two lists never share a point.
 */
#include "MoxListValMoxCldMeshPoint.h"

MoxListValMoxCldMeshPoint::MoxListValMoxCldMeshPoint(const MoxListValMoxCldMeshPoint& iCopy)
    : _points(iCopy.Size()) {
  for (int i = 1; i <= iCopy.Size(); ++i) Append(iCopy[i]);
}

MoxListValMoxCldMeshPoint::~MoxListValMoxCldMeshPoint() { RemoveAll(); }

MoxListValMoxCldMeshPoint& MoxListValMoxCldMeshPoint::operator=(const MoxListValMoxCldMeshPoint& iCopy) {
  // If iCopy were this list, RemoveAll would delete the points about to be copied.
  if (this == &iCopy) return *this;
  RemoveAll(eKeepMemory);
  _points.Reserve(iCopy.Size());
  for (int i = 1; i <= iCopy.Size(); ++i) Append(iCopy[i]);
  return *this;
}

int MoxListValMoxCldMeshPoint::operator==(const MoxListValMoxCldMeshPoint& iOther) const {
  if (Size() != iOther.Size()) return 0;
  for (int i = 1; i <= Size(); ++i)
    if ((*this)[i] != iOther[i]) return 0;
  return 1;
}

void MoxListValMoxCldMeshPoint::Append(const MoxCldMeshPoint& iPoint) { _points.Append(new MoxCldMeshPoint(iPoint)); }

void MoxListValMoxCldMeshPoint::InsertAt(int iPos, const MoxCldMeshPoint& iPoint) {
  MOX_ASSERT(iPos >= 1 && iPos <= Size() + 1);
  _points.InsertAt(iPos, new MoxCldMeshPoint(iPoint));
}

void MoxListValMoxCldMeshPoint::RemovePosition(int iPos) {
  // The point must go first: once its slot is closed, iPos leads to the next entry.
  delete At(iPos);
  _points.RemovePosition(iPos);
}

void MoxListValMoxCldMeshPoint::RemoveAll(MemoryHandling iMemory) {
  for (void* point : _points) delete static_cast<MoxCldMeshPoint*>(point);
  if (iMemory == eFreeMemory)
    _points = MoxRawCollPV();
  else
    _points.RemoveAll();
}
