#pragma once
// Base of the polyhedral library's operators that edit a mesh through its
// polyhedral view: holds the view (one reference) and an optional progress
// callback (one reference).

#include "MoxPolyRefCounted.h"

class MoxIPolyMesh;
class MoxQalProgressBar;

class MoxPolyModOper : public MoxPolyRefCounted {
 public:
  MoxPolyModOper() = default;

  // Replaces the view (null allowed).
  void SetMesh(MoxIPolyMesh* iMesh);
  MoxIPolyMesh* GetMesh() const { return _mesh; }
  // Replaces the callback (null allowed).
  void SetCallback(MoxQalProgressBar* iCallback);
  MoxQalProgressBar* GetCallback() const { return _callback; }

 protected:
  ~MoxPolyModOper() override;

 private:
  MoxIPolyMesh* _mesh = nullptr;
  MoxQalProgressBar* _callback = nullptr;
};
