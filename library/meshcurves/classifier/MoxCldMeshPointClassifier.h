#pragma once
// Turns a 3D point close to a triangle (or an edge) of a mesh into a mesh
// point: the vertex it coincides with, the edge it lies on, or the triangle
// it lies inside. The thresholds are absolute: TolG0 of the mesh's geometry
// factory (0.001 by default), so a point counts as on an edge within about
// 2 TolG0 of the edge's line, and as on a vertex when it coincides with it
// under MoxCldComparePoints.
//
// No state; O(1) per call. The result is written only on success.

#include "MoxCldMeshPoint.h"
#include "MoxTypes.h"

class MoxCldPolygon;
class MoxMathPoint;

class MoxCldMeshPointClassifier {
 public:
  // A point near triangle iTriangle: a face point (iTriangle, iPoint) when it
  // is inside and near no edge line; otherwise the edge form below for the
  // nearest edge the point is near, with the point projected onto that
  // edge's line; a vertex point at the vertex's own position when it is near
  // no edge line but coincides with a corner. FALSE for a null mesh, a
  // triangle that is not valid, a triangle whose area is below the
  // tolerance, or a point that fits none of these.
  MoxBoolean Classify(MoxCldPolygon* iMesh, int iTriangle, const MoxMathPoint& iPoint,
                      MoxCldMeshPoint& oPoint) const;
  // A point near edge (iVertex1, iVertex2): the vertex point at a vertex's
  // position when it coincides with one of them (iVertex1 first), else the
  // edge point (iVertex1, iVertex2) at its orthogonal projection onto the
  // edge's line when it projects strictly inside the edge. FALSE for a null
  // mesh, a vertex outside 1..GetNbPoints(TRUE), an edge shorter than the
  // tolerance, or a point beyond the edge's ends.
  MoxBoolean Classify(MoxCldPolygon* iMesh, int iVertex1, int iVertex2, const MoxMathPoint& iPoint,
                      MoxCldMeshPoint& oPoint) const;
};
