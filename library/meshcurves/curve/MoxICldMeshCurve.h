#pragma once
// The interface through which object-model clients see a mesh curve
// (MoxCldInterfaces::GetMoxICldMeshCurve hands one out).

#include "MoxBaseUnknown.h"

class MoxCldPolygon;

extern const IID IID_MoxICldMeshCurve;

class MoxICldMeshCurve : public MoxBaseUnknown {
 public:
  // The mesh the curve lies on, or null; no reference is added.
  virtual MoxCldPolygon* GetPolyMesh() const = 0;
};
