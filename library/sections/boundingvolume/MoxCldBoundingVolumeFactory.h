#pragma once
// Makes the volumes of a MoxCldBoundingVolumeTree, so the kind of volume is
// chosen by the caller. Factories hold no state and may be copied.

class MoxCldBoundingVolume;

class MoxCldBoundingVolumeFactory {
 public:
  virtual ~MoxCldBoundingVolumeFactory();
  // A new empty volume; the caller owns it (delete).
  virtual MoxCldBoundingVolume* CreateBoundingVolume() const = 0;
};
