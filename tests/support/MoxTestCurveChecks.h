#pragma once
// Checks on mesh curves after an operator rewrote them: every point names
// something that still exists on the mesh, and two versions of a curve
// run along the same polyline.
#include "MoxMathPoint.h"

class MoxCldMeshCurve;
class MoxCldPolygon;

// gtest expectations: every vertex point names a vertex, every edge point
// an edge with a triangle, every face point a valid triangle.
void MoxExpectLiveMeshPoints(const MoxCldMeshCurve& iCurve, MoxCldPolygon* iMesh);
// Distance from iPoint to the polyline through the curve's positions
// (its single point, or infinity for an empty curve).
double MoxDistanceToPolyline(const MoxMathPoint& iPoint, const MoxCldMeshCurve& iCurve);
// The largest distance from a position of iCurve to the polyline of iOther.
double MoxPolylineDeviation(const MoxCldMeshCurve& iCurve, const MoxCldMeshCurve& iOther);
