#pragma once
// Root of every reference-counted object.
//
// An object starts with one reference (the creator's); Release deletes it when
// the count reaches zero. QueryInterface answers S_OK with a new reference, or
// E_FAIL with a null pointer. An aggregated object (an extension of a
// component) forwards its reference count and every interface it does not
// implement to its component, so it lives exactly as long as the component.

#include "MoxMetaObject.h"
#include "MoxTypes.h"

extern const IID IID_MoxBaseUnknown;

class MoxBaseUnknown {
 public:
  MoxBaseUnknown() = default;
  MoxBaseUnknown(const MoxBaseUnknown&) = delete;
  MoxBaseUnknown& operator=(const MoxBaseUnknown&) = delete;

  virtual unsigned long AddRef();
  virtual unsigned long Release();
  // Answers IID_MoxBaseUnknown itself; an aggregated object forwards the rest.
  virtual HRESULT QueryInterface(const IID& iIID, void** oObject);

  virtual const char* ClassName() const;
  virtual const MoxMetaObject* MetaObject() const;
  static const MoxMetaObject* ClassMetaObject();
  // TRUE when the object's class is exactly iClassName.
  MoxBoolean IsA(const char* iClassName) const;
  // TRUE when iClassName is the class or one of its registered parents.
  MoxBoolean IsAKindOf(const char* iClassName) const;
  // A new default instance of the same class, or null when it is not creatable.
  virtual MoxBaseUnknown* CreateItself() const;

  // The component this object is aggregated into, or null.
  MoxBaseUnknown* GetOuter() const { return _outer; }
  // Current count; for tests and diagnostics.
  unsigned long GetRefCount() const { return _outer ? _outer->GetRefCount() : _refCount; }

 protected:
  virtual ~MoxBaseUnknown() = default;
  // Helper for QueryInterface overrides: hands out iThis with a reference.
  HRESULT Hand(void* iThis, void** oObject) {
    *oObject = iThis;
    AddRef();
    return S_OK;
  }

 private:
  friend class MoxExtensionHost;
  unsigned long _refCount = 1;
  MoxBaseUnknown* _outer = nullptr;
};

// Releases a held object and forgets it; nothing for null.
template <class T>
inline void MoxRelease(T*& ioObject) {
  if (ioObject) {
    ioObject->Release();
    ioObject = nullptr;
  }
}
