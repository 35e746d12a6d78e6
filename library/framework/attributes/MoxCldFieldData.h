#pragma once
// Store of fixed-size byte records, numbered from 1; record r starts at byte
// (r - 1) x record size. Records taken are never moved relative to each other,
// so record numbers stay valid while the store lives.

#include "MoxBaseUnknown.h"
#include "MoxRawCollint.h"

class MoxCldFieldData : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldFieldData)
 public:
  MoxCldFieldData() = default;

  // A zeroed record: the most recently released one, or a new one at the end
  // (the buffer grows by 32768 bytes at a time). Amortised O(1).
  int NewRecord();
  // Start of record iRecord (1..count); fatal outside.
  char* GetRecord(int iRecord);
  // Resizes the buffer; records that no longer fit are dropped.
  MoxBoolean Reallocate(int iBytes);
  // Changes the record size keeping each record's first bytes; new bytes are zero.
  MoxBoolean SetRecordSize(int iBytes);
  int GetRecordSize() const { return _nbBytesPerField; }
  int GetNbRecords() const { return _nbFields; }

 protected:
  ~MoxCldFieldData() override;

 private:
  char* _buffer = nullptr;
  int _nbAllocatedBytes = 0;
  int _nbBytesPerField = 0;
  int _nbFields = 0;
  MoxRawCollint _releasedFields;  // zero-based indices
};
