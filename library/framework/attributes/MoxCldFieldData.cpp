/*
 * Holds equal-sized records back to back in one heap buffer that grows as records are added.
 * Growing the buffer may move it, so a pointer from GetRecord holds only until the next call that
 * adds a record or resizes; record numbers are what callers should keep.
 */
#include "MoxCldFieldData.h"

#include <cstdlib>
#include <cstring>

#include "MoxCldModule.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxCldFieldData, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldFieldData::~MoxCldFieldData() { std::free(_buffer); }

int MoxCldFieldData::NewRecord() {
  if (_releasedFields.Size() > 0) {
    const int index = _releasedFields[_releasedFields.Size()];
    _releasedFields.RemovePosition(_releasedFields.Size());
    if (_nbBytesPerField > 0) std::memset(_buffer + static_cast<size_t>(index) * _nbBytesPerField, 0, _nbBytesPerField);
    return index + 1;
  }
  ++_nbFields;
  const long long needed = static_cast<long long>(_nbFields) * _nbBytesPerField;
  if (needed >= _nbAllocatedBytes) {
    // Grow geometrically past the fixed step so a million records stay linear.
    long long grown = _nbAllocatedBytes + 32768;
    // At 98304 bytes both needed and allocated, the fixed step gives 131072, less than 147456, so
    // the buffer grows to 180224.
    if (grown < needed * 3 / 2) grown = needed * 3 / 2 + 32768;
    Reallocate(static_cast<int>(grown));
  }
  MOX_ASSERT_MSG(static_cast<long long>(_nbFields) * _nbBytesPerField < _nbAllocatedBytes,
                 "_nbFields * _nbBytesPerField < _nbAllocatedBytes");
  // Needed even in an old buffer: shrinking the record size leaves former bytes behind the last
  // record.
  if (_nbBytesPerField > 0)
    std::memset(_buffer + static_cast<size_t>(_nbFields - 1) * _nbBytesPerField, 0, _nbBytesPerField);
  return _nbFields;
}

char* MoxCldFieldData::GetRecord(int iRecord) {
  const int iField = iRecord - 1;
  MOX_ASSERT(iField < _nbFields);
  MOX_ASSERT(iField >= 0);
  return _buffer + static_cast<size_t>(iField) * _nbBytesPerField;
}

MoxBoolean MoxCldFieldData::Reallocate(int iBytes) {
  if (iBytes < 0) return FALSE;
  // On failure realloc leaves the old block intact, so _buffer is replaced only after the test.
  char* buffer = static_cast<char*>(std::realloc(_buffer, iBytes > 0 ? static_cast<size_t>(iBytes) : 1));
  if (!buffer) return iBytes == 0 ? TRUE : FALSE;
  if (iBytes > _nbAllocatedBytes) std::memset(buffer + _nbAllocatedBytes, 0, iBytes - _nbAllocatedBytes);
  _buffer = buffer;
  _nbAllocatedBytes = iBytes;
  if (_nbBytesPerField > 0 && static_cast<long long>(_nbFields) * _nbBytesPerField > iBytes) {
    // Only whole records survive: 100 bytes hold six records of 16.
    _nbFields = iBytes / _nbBytesPerField;
    for (int i = _releasedFields.Size(); i >= 1; --i)
      if (_releasedFields[i] >= _nbFields) _releasedFields.RemovePosition(i);
  }
  return TRUE;
}

MoxBoolean MoxCldFieldData::SetRecordSize(int iBytes) {
  if (iBytes < 0) return FALSE;
  const long long needed = static_cast<long long>(_nbFields) * iBytes;
  // Space is secured before any record moves, so a failure leaves the data and record size as they
  // were.
  if (needed >= _nbAllocatedBytes && !Reallocate(static_cast<int>(needed + 32768))) return FALSE;
  const int old = _nbBytesPerField;
  if (iBytes < old) {
    // Shrinking goes first to last. From 16 to 8 bytes, record index 2 lands on byte 16, where
    // index 1 began, so index 1 must have moved already.
    for (int r = 0; r < _nbFields; ++r)
      std::memmove(_buffer + static_cast<size_t>(r) * iBytes, _buffer + static_cast<size_t>(r) * old, iBytes);
  } else if (iBytes > old) {
    // Growing goes last to first, because a record's new place can cover the old bytes of the ones
    // after it.
    for (int r = _nbFields - 1; r >= 0; --r) {
      std::memmove(_buffer + static_cast<size_t>(r) * iBytes, _buffer + static_cast<size_t>(r) * old, old);
      std::memset(_buffer + static_cast<size_t>(r) * iBytes + old, 0, iBytes - old);
    }
  }
  _nbBytesPerField = iBytes;
  return TRUE;
}
