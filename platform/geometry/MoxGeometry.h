#pragma once
// Base of the counted geometric objects (meshes, curves, surfaces). A
// geometry may know the factory whose tolerance applies to it; without one
// the default tolerance applies.

#include "MoxBaseUnknown.h"

class MoxGeoFactory;

class MoxGeometry : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxGeometry)
 public:
  // One reference for the caller; holds a reference to iFactory (may be null).
  explicit MoxGeometry(MoxGeoFactory* iFactory = nullptr);

  // The factory, or null. No reference is added for the caller.
  virtual MoxGeoFactory* GetFactory() const;
  // Replaces the factory: references the new one, releases the old one.
  virtual void SetFactory(MoxGeoFactory* iFactory);

 protected:
  ~MoxGeometry() override;

 private:
  MoxGeoFactory* _factory = nullptr;
};
