#pragma once
// MoxRef<T>: owns one reference to a reference-counted object and releases it
// when it goes out of scope, so that callers holding several objects across
// early returns need no hand-written Release() on every path.
//
//   MoxRef<MoxCldPolygonQal> mesh(MoxCldPolygonQal::Create());  // adopts
//   MoxRef<MoxCldHoles> holes;
//   oper.GetHoles(holes.Out());   // an out-parameter that hands a reference
//   MoxRef<T> shared = MoxRef<T>::Share(raw);                 // adds one
//
// Move-only: copying would hide a second Release.

#include <utility>

template <class T>
class MoxRef {
 public:
  MoxRef() = default;
  // Adopts the caller's reference; null is allowed.
  explicit MoxRef(T* iAdopted) : _object(iAdopted) {}
  // Adds a reference of its own to iObject (null allowed).
  static MoxRef Share(T* iObject) {
    if (iObject) iObject->AddRef();
    return MoxRef(iObject);
  }
  MoxRef(const MoxRef&) = delete;
  MoxRef& operator=(const MoxRef&) = delete;
  MoxRef(MoxRef&& ioOther) noexcept : _object(ioOther.Detach()) {}
  MoxRef& operator=(MoxRef&& ioOther) noexcept {
    if (this != &ioOther) Reset(ioOther.Detach());
    return *this;
  }
  ~MoxRef() { Reset(); }

  T* Get() const { return _object; }
  T* operator->() const { return _object; }
  T& operator*() const { return *_object; }
  explicit operator bool() const { return _object != nullptr; }

  // Releases the held object and adopts iAdopted.
  void Reset(T* iAdopted = nullptr) {
    T* old = _object;
    _object = iAdopted;
    if (old) old->Release();
  }
  // Hands the reference to the caller; the holder becomes empty.
  T* Detach() {
    T* object = _object;
    _object = nullptr;
    return object;
  }
  // For out-parameters that hand out a reference: releases what is held first.
  T** Out() {
    Reset();
    return &_object;
  }

 private:
  T* _object = nullptr;
};
