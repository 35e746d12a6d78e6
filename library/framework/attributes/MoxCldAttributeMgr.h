#pragma once
// Places numbered attributes of fixed byte size inside one element's record.
// Attribute ids start at 1; each defined id owns an (offset, size) pair.

#include "MoxBaseUnknown.h"
#include "MoxRawCollPV.h"

class MoxCldAttributeMgr : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldAttributeMgr)
 public:
  MoxCldAttributeMgr() = default;

  // Places the attribute at the lowest offset where it overlaps no other one.
  // FALSE for id < 1 or an id already defined.
  MoxBoolean DefineAttribute(int iId, int iSize);
  MoxBoolean UndefineAttribute(int iId);
  MoxBoolean IsDefined(int iId) const;
  // Largest offset + size over the defined attributes, 0 when none.
  int GetRecordSize() const;
  // Copy the attribute's bytes into / out of iRecord at its offset; FALSE
  // (nothing copied) for an undefined attribute.
  MoxBoolean SetAttribute(char* iRecord, int iId, const void* iValue) const;
  MoxBoolean GetAttribute(const char* iRecord, int iId, void* oValue) const;
  // Offset and size of a defined attribute.
  MoxBoolean GetPlacement(int iId, int& oOffset, int& oSize) const;

 protected:
  ~MoxCldAttributeMgr() override;

 private:
  struct Placement {
    int32_t offset;
    int32_t size;
  };
  const Placement* Find(int iId) const;

  MoxRawCollPV _attributes;  // owned Placement*, indexed by id
};
