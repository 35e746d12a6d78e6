#pragma once
// The interface through which object-model clients see the holes of a mesh
// (MoxCldInterfaces::GetMoxICldHoles hands one out). The holes are a
// snapshot taken when the object was made: later edits of the mesh are not
// followed.

#include "MoxBaseUnknown.h"

class MoxCldMeshCurve;
class MoxCldPolygon;
class MoxListPtrMoxCldMeshCurve;
class MoxRawCollint;

extern const IID IID_MoxICldHoles;

class MoxICldHoles : public MoxBaseUnknown {
 public:
  // The mesh with one reference for the caller, or null.
  virtual MoxCldPolygon* GetCldPolygon() = 0;
  virtual int GetNumberOfHoles() = 0;
  // The hole curves (borrowed: no reference is added).
  virtual const MoxListPtrMoxCldMeshCurve& GetHoles() = 0;
  // The first hole with a point on a corner of iTriangle, with one reference
  // for the caller; null for triangle 0 or when no hole touches it.
  virtual MoxCldMeshCurve* GetHole(int iTriangle) = 0;
  // Replaces oVertices with every vertex on some hole, once each, ascending.
  virtual void GetHoleVertices(MoxRawCollint& oVertices) = 0;
};
