#pragma once
// The geometry factory: the counted owner of a tolerance object shared by
// the geometries it serves. Creation of curves and surfaces is added as the
// library needs it.

#include "MoxBaseUnknown.h"
#include "MoxTolerance.h"

class MoxCldBody;
class MoxCldPolygon;

class MoxGeoFactory : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxGeoFactory)
 public:
  // A factory with one reference for the caller and a tolerance of that
  // resolution (TolG0).
  explicit MoxGeoFactory(double iResolution = 0.001) : _tolerance(iResolution) {}

  const MoxTolerance& GetTolerance() const { return _tolerance; }
  void SetTolerance(const MoxTolerance& iTolerance) { _tolerance = iTolerance; }

  // ---- Work bodies (MoxGeoFactoryBodies.cpp) ----

  // A new body with one mesh cell holding a new empty mesh served by this
  // factory, one reference for the caller; *oMesh (when oMesh is not null)
  // receives that mesh, owned by the body (no reference added). The mesh has
  // room for iRoomPoints points and iRoomTriangles triangles before it
  // grows (a hint). O(1) plus the room.
  MoxCldBody* CreateWorkBody(MoxCldPolygon** oMesh = nullptr, int iRoomPoints = 0, int iRoomTriangles = 0);

  // Removes an object the factory made: a body first loses its cells (and so
  // its meshes, even when someone else still holds the body), then the
  // reference its creation handed out is released; the caller's pointer is
  // dead afterwards. iFlags is accepted for compatibility (pass 0). FALSE,
  // nothing done, for null.
  MoxBoolean Remove(MoxBaseUnknown* iObject, int iFlags = 0);

 protected:
  ~MoxGeoFactory() override = default;

 private:
  MoxTolerance _tolerance;
};
