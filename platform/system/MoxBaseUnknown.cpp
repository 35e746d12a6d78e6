/*
 * Counts references and answers interface and class queries for the root class. Once _outer is
 * set, counting and interface queries go to that object and the local _refCount stays as it was.
 * Class questions go through the virtual ClassName and MetaObject, so a derived class's overrides
 * decide the answer.
 */
#include "MoxBaseUnknown.h"

#include <cstring>

const IID IID_MoxBaseUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

const MoxMetaObject* MoxBaseUnknown::ClassMetaObject() {
  static const MoxMetaObject meta("MoxBaseUnknown", 0, nullptr, "MoxCldPlatform", nullptr);
  return &meta;
}
// Has the meta object built during static initialisation, without waiting for a first query.
static const MoxMetaObject* const MoxMetaRegistration_MoxBaseUnknown = MoxBaseUnknown::ClassMetaObject();

const MoxMetaObject* MoxBaseUnknown::MetaObject() const { return ClassMetaObject(); }
const char* MoxBaseUnknown::ClassName() const { return "MoxBaseUnknown"; }

unsigned long MoxBaseUnknown::AddRef() {
  if (_outer) return _outer->AddRef();
  return ++_refCount;
}

unsigned long MoxBaseUnknown::Release() {
  if (_outer) return _outer->Release();
  const unsigned long count = --_refCount;
  if (count == 0) delete this;
  return count;
}

HRESULT MoxBaseUnknown::QueryInterface(const IID& iIID, void** oObject) {
  if (!oObject) return E_FAIL;
  *oObject = nullptr;
  // Stands before the identity test, so an aggregated object leaves even IID_MoxBaseUnknown to its
  // component.
  if (_outer) return _outer->QueryInterface(iIID, oObject);
  if (iIID == IID_MoxBaseUnknown) return Hand(this, oObject);
  return E_FAIL;
}

MoxBoolean MoxBaseUnknown::IsA(const char* iClassName) const {
  return iClassName && std::strcmp(ClassName(), iClassName) == 0 ? TRUE : FALSE;
}

MoxBoolean MoxBaseUnknown::IsAKindOf(const char* iClassName) const {
  const MoxMetaObject* meta = MetaObject();
  return meta && iClassName && meta->IsKindOf(iClassName) ? TRUE : FALSE;
}

MoxBaseUnknown* MoxBaseUnknown::CreateItself() const {
  const MoxMetaObject* meta = MetaObject();
  return meta ? meta->Create() : nullptr;
}
