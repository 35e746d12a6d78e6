#pragma once
// The polyhedral view handed out by MoxCldPolygonQal::GetPolyMesh. Private.

#include "MoxIPolyMesh.h"

class MoxCldPolygon;

class MoxCldPolyMeshView : public MoxIPolyMesh {
 public:
  // Holds a reference to the mesh until the view dies.
  explicit MoxCldPolyMeshView(MoxCldPolygon* iMesh);
  MoxCldPolygon* GetCldPolygon() const override { return _mesh; }

 protected:
  ~MoxCldPolyMeshView() override;

 private:
  MoxCldPolygon* _mesh;
};
