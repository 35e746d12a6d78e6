#pragma once
// The polyhedral library's view of a triangle mesh (MoxCldPolygon::
// GetPolyMesh). The polyhedral operators reach positions and adjacency
// through the underlying mesh, which the view keeps alive.

#include "MoxPolyRefCounted.h"

class MoxCldPolygon;

class MoxIPolyMesh : public MoxPolyRefCounted {
 public:
  // The mesh seen through this view; no reference is added (the view holds
  // one for as long as it lives).
  virtual MoxCldPolygon* GetCldPolygon() const = 0;

 protected:
  ~MoxIPolyMesh() override = default;
};
