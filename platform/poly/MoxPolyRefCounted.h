#pragma once
// Reference-counted base of the polyhedral library's objects. An object
// starts with one reference (its creator's) and deletes itself when the last
// one is released.

class MoxPolyRefCounted {
 public:
  MoxPolyRefCounted() = default;
  MoxPolyRefCounted(const MoxPolyRefCounted&) = delete;
  MoxPolyRefCounted& operator=(const MoxPolyRefCounted&) = delete;

  unsigned long AddRef() { return ++_refCount; }
  unsigned long Release();
  unsigned long GetRefCount() const { return _refCount; }

 protected:
  virtual ~MoxPolyRefCounted() = default;

 private:
  unsigned long _refCount = 1;
};
