#pragma once
// Makes axis-aligned boxes (MoxCldAABoundingBox).

#include "MoxCldBoundingVolumeFactory.h"

class MoxCldAABoundingBoxFactory : public MoxCldBoundingVolumeFactory {
 public:
  // A new empty MoxCldAABoundingBox; the caller owns it.
  MoxCldBoundingVolume* CreateBoundingVolume() const override;
};
