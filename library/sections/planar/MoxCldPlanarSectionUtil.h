#pragma once
// The cutting plane of a planar section and the elementary plane-mesh tests:
// the signed distance of a point, where the plane crosses an edge and where
// it crosses a triangle.
//
// A vertex whose distance is within the tolerance (1e-6) lies in the plane.
// The mesh is referenced for the object's life and kept in its optimized
// state (raised at construction when needed, released at destruction).
//
// A plane with a zero normal (MoxMathPlane::IsDegenerate) would put every
// point in the plane; SetPlane treats it as no plane, so the crossing tests
// answer FALSE as before any SetPlane.
//
// Cost: every query is O(1).

#include "MoxBaseUnknown.h"
#include "MoxMathPlane.h"
#include "MoxMathPoint.h"

class MoxCldGeometryUtil;
class MoxCldMeshPoint;
class MoxCldPolygon;
class MoxCldTopologyUtil;

class MoxCldPlanarSectionUtil : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldPlanarSectionUtil)
 public:
  // Holds iMesh (null allowed: every crossing test then answers FALSE).
  explicit MoxCldPlanarSectionUtil(MoxCldPolygon* iMesh);
  // Same mesh (referenced again), its own utilities, the same plane.
  MoxCldPlanarSectionUtil(const MoxCldPlanarSectionUtil& iCopy);
  MoxCldPlanarSectionUtil& operator=(const MoxCldPlanarSectionUtil&) = delete;

  // The plane through the two mesh points that holds the sum of the mesh
  // normals there (MoxCldGeometryUtil::GetMeshPointNormal): the plane a
  // section between two picked points is cut with. Its origin is iStart.
  // Degenerate when the normals are missing or cancel, when their sum lies
  // along the chord, or without mesh.
  MoxMathPlane GetSectionPlane(const MoxCldMeshPoint& iStart, const MoxCldMeshPoint& iEnd) const;

  // Stores the plane; a degenerate plane leaves the utility without one.
  void SetPlane(const MoxMathPlane& iPlane);
  MoxBoolean IsPlaneSet() const { return _planeSet ? TRUE : FALSE; }
  const MoxMathPlane& GetPlane() const { return _plane; }
  double GetTolerance() const { return _tolerance; }

  // N . (p - O) with the plane's unit normal N and origin O.
  double SignedDistance(const MoxMathPoint& iPoint) const {
    return _normal[0] * (iPoint.GetX() - _origin[0]) + _normal[1] * (iPoint.GetY() - _origin[1]) +
           _normal[2] * (iPoint.GetZ() - _origin[2]);
  }
  // The same for the position of vertex iVertex.
  double SignedDistance(int iVertex) const;
  // -1, 0 or +1: below, within or above the tolerance.
  int Side(double iDistance) const { return iDistance > _tolerance ? 1 : (iDistance < -_tolerance ? -1 : 0); }

  // Where the plane crosses the edge (iVertexA, iVertexB): oVertex is set to
  // 0 first. An end in the plane gives its position and oVertex = that end
  // (A before B); ends on opposite sides give the interpolated point with
  // oVertex = 0. FALSE (oPoint untouched) when both ends lie on one side, or
  // without mesh or plane.
  MoxBoolean FindIntersection(int iVertexA, int iVertexB, MoxMathPoint& oPoint, int& oVertex) const;
  // Where the plane crosses triangle iTriangle: its first corner in the
  // plane gives oA = oB = that corner; otherwise the edges (c0, c1), (c1,
  // c2), (c2, c0) are tried and the last crossed one wins, oA = oB = the
  // crossing vertex or (oA, oB) = that edge. FALSE, outputs untouched, when
  // the plane misses the triangle, or without mesh or plane.
  MoxBoolean FindIntersection(int iTriangle, MoxMathPoint& oPoint, int& oA, int& oB) const;

 protected:
  ~MoxCldPlanarSectionUtil() override;

 private:
  void Setup(MoxCldPolygon* iMesh);

  MoxCldPolygon* _polygon = nullptr;
  MoxCldTopologyUtil* _topologyUtil = nullptr;
  MoxCldGeometryUtil* _geometryUtil = nullptr;
  bool _wasOptimized = true;
  MoxMathPlane _plane;
  double _normal[3] = {0.0, 0.0, 0.0};
  double _origin[3] = {0.0, 0.0, 0.0};
  double _tolerance = 1e-6;
  bool _planeSet = false;
};
