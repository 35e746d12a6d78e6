#pragma once
// Factories of the library's extension objects on a mesh. Each builds the
// object on the mesh and returns its interface holding the only reference
// (null for a null mesh or when the object cannot be made).

class MoxCldPolygon;
class MoxICldHoles;
class MoxICldMeshCurve;
class MoxICldTriangles;

class MoxCldInterfaces {
 public:
  // A new holes object holding the holes of the mesh, extracted at once.
  static MoxICldHoles* GetMoxICldHoles(MoxCldPolygon* iMesh);
  // A new, empty mesh curve on the mesh.
  static MoxICldMeshCurve* GetMoxICldMeshCurve(MoxCldPolygon* iMesh);
  // A new, empty triangle selection on the mesh.
  static MoxICldTriangles* GetMoxICldTriangles(MoxCldPolygon* iMesh);
};
