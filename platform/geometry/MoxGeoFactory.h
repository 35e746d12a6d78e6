#pragma once
// The geometry factory: the counted owner of a tolerance object shared by
// the geometries it serves. Creation of curves and surfaces is added as the
// library needs it.

#include "MoxBaseUnknown.h"
#include "MoxTolerance.h"

class MoxCldBody;
class MoxCldPolygon;
class MoxKnotVector;
class MoxMathPoint;
class MoxNurbsCurve;
class MoxCartesianPoint;
class MoxNurbsSurface;
class MoxPCurve;
class MoxSurParam;

class MoxGeoFactory : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxGeoFactory)
 public:
  // A factory with one reference for the caller and a tolerance of that
  // resolution (TolG0).
  explicit MoxGeoFactory(double iResolution = 0.001) : _tolerance(iResolution) {}

  const MoxTolerance& GetTolerance() const { return _tolerance; }
  void SetTolerance(const MoxTolerance& iTolerance) { _tolerance = iTolerance; }

  // ---- Curves ----

  // A NURBS curve on iKnots through iPoints (iKnots.GetNumberOfControlPoints()
  // of them) with iWeights, one reference for the caller, this factory as
  // its factory. The stand-in builds the polylines only: degree 1, knots
  // 0, 1, ..., n-1 as MoxKnotVector describes, and either non-rational or
  // rational with all weights equal (the same curve). Null for anything
  // else: another degree or knot spacing, an invalid knot vector, null
  // arrays, a weight that is not positive, a point that is not finite.
  // O(n).
  MoxNurbsCurve* CreateNurbsCurve(const MoxKnotVector& iKnots, MoxBoolean iIsRational, const MoxMathPoint* iPoints,
                                  const double* iWeights);

  // ---- Work bodies (MoxGeoFactoryBodies.cpp) ----

  // A new body with one mesh cell holding a new empty mesh served by this
  // factory, one reference for the caller; *oMesh (when oMesh is not null)
  // receives that mesh, owned by the body (no reference added). The mesh has
  // room for iRoomPoints points and iRoomTriangles triangles before it
  // grows (a hint). O(1) plus the room.
  MoxCldBody* CreateWorkBody(MoxCldPolygon** oMesh = nullptr, int iRoomPoints = 0, int iRoomTriangles = 0);

  // ---- Removal ----

  // Removes an object this factory made and releases the reference its
  // creation handed out; the caller's pointer is dead afterwards. A body
  // first loses its cells (and so its meshes, even when someone else still
  // holds the body). iFlags is reserved (pass 0). E_FAIL, nothing released,
  // for a null object, an object that is neither a body nor a geometry, or a
  // geometry of another factory.
  HRESULT Remove(MoxBaseUnknown* iObject, int iFlags = 0);

  // ---- Points and curves on surfaces (MoxGeoFactorySurfaces.cpp) ----

  // A counted point of this factory, one reference for the caller.
  MoxCartesianPoint* CreateCartesianPoint(const MoxMathPoint& iPoint);
  // The straight parameter line from iStart to iEnd on iSurface, parameter
  // range [0, 1]. Null for a null surface or equal parameters.
  MoxPCurve* CreatePCurve(MoxNurbsSurface* iSurface, const MoxSurParam& iStart, const MoxSurParam& iEnd);
  // The parameter spline through the iNbPoints (u, v) of iPoints at the
  // curve parameters iParams (strictly increasing): the (u, v) polyline.
  // Null for a null surface or array, fewer than two points, or parameters
  // that do not increase.
  MoxPCurve* CreatePCurve(MoxNurbsSurface* iSurface, int iNbPoints, const MoxSurParam* iPoints, const double* iParams);

 protected:
  ~MoxGeoFactory() override = default;

 private:
  MoxTolerance _tolerance;
};
