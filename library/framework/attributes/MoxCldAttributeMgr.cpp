/*
 * Lays out attributes in a record and copies their bytes in and out. Each id's slot holds an owned
 * placement, or null if undefined, and Find is the lookup that the other methods go through. The
 * manager holds no records itself: callers pass one in, and it must be at least GetRecordSize
 * bytes long.
 */
#include "MoxCldAttributeMgr.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "MoxCldModule.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldAttributeMgr, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldAttributeMgr::~MoxCldAttributeMgr() {
  for (int i = 1; i <= _attributes.Size(); ++i) delete static_cast<Placement*>(_attributes[i]);
}

const MoxCldAttributeMgr::Placement* MoxCldAttributeMgr::Find(int iId) const {
  if (iId < 1 || iId > _attributes.Size()) return nullptr;
  return static_cast<const Placement*>(_attributes[iId]);
}

MoxBoolean MoxCldAttributeMgr::IsDefined(int iId) const { return Find(iId) ? TRUE : FALSE; }

int MoxCldAttributeMgr::GetRecordSize() const {
  int size = 0;
  for (int i = 1; i <= _attributes.Size(); ++i)
    if (const Placement* p = Find(i)) size = std::max(size, p->offset + p->size);
  return size;
}

// First fit: with 4 bytes at 0 and 4 bytes at 12, the ends are 4 and 16. A new size of 4 goes to
// offset 4, while a size of 10 would run into 12 and is placed at 16. A negative size is refused.
MoxBoolean MoxCldAttributeMgr::DefineAttribute(int iId, int iSize) {
  if (iId < 1 || IsDefined(iId) || iSize < 0) return FALSE;
  // Candidate offsets: 0, then the ends of existing attributes, ascending.
  std::vector<Placement> used;
  for (int i = 1; i <= _attributes.Size(); ++i)
    if (const Placement* p = Find(i)) used.push_back(*p);
  std::vector<int> candidates{0};
  for (const Placement& p : used) candidates.push_back(p.offset + p.size);
  std::sort(candidates.begin(), candidates.end());
  const int recordSize = GetRecordSize();
  int offset = recordSize;
  for (int candidate : candidates) {
    if (candidate >= recordSize) break;
    bool overlaps = false;
    for (const Placement& p : used)
      if (candidate < p.offset + p.size && p.offset < candidate + iSize) overlaps = true;
    if (!overlaps) {
      offset = candidate;
      break;
    }
  }
  // Ids skipped over get null slots, which Find reports as undefined.
  if (_attributes.Size() < iId) _attributes.Size(iId, nullptr);
  _attributes[iId] = new Placement{offset, iSize};
  return TRUE;
}

MoxBoolean MoxCldAttributeMgr::UndefineAttribute(int iId) {
  if (!IsDefined(iId)) return FALSE;
  delete static_cast<Placement*>(_attributes[iId]);
  // The slot must become null, since Find and the destructor both read it again. Other attributes
  // keep their offsets.
  _attributes[iId] = nullptr;
  return TRUE;
}

MoxBoolean MoxCldAttributeMgr::GetPlacement(int iId, int& oOffset, int& oSize) const {
  const Placement* p = Find(iId);
  if (!p) return FALSE;
  oOffset = p->offset;
  oSize = p->size;
  return TRUE;
}

MoxBoolean MoxCldAttributeMgr::SetAttribute(char* iRecord, int iId, const void* iValue) const {
  const Placement* p = Find(iId);
  if (!p || !iRecord) return FALSE;
  // Offsets are not aligned to any type, so values are copied as bytes.
  std::memcpy(iRecord + p->offset, iValue, static_cast<size_t>(p->size));
  return TRUE;
}

MoxBoolean MoxCldAttributeMgr::GetAttribute(const char* iRecord, int iId, void* oValue) const {
  const Placement* p = Find(iId);
  if (!p || !iRecord) return FALSE;
  std::memcpy(oValue, iRecord + p->offset, static_cast<size_t>(p->size));
  return TRUE;
}
