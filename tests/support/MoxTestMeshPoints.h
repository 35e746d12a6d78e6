#pragma once
// Mesh points and curves made by hand for the curve tests (the vertex point
// is MoxTestVertexPoint of MoxTestPlanarSection.h).

#include <vector>

#include "MoxCldMeshPoint.h"

class MoxCldMeshCurve;
class MoxCldPolygon;

// The edge point at iT of the way from vertex iA to vertex iB.
MoxCldMeshPoint MoxTestEdgePoint(MoxCldPolygon* iMesh, int iA, int iB, double iT = 0.5);
// The face point at the centroid of the triangle.
MoxCldMeshPoint MoxTestFacePoint(MoxCldPolygon* iMesh, int iTriangle);
// A new curve on iMesh through the points, in order (one reference).
MoxCldMeshCurve* MoxTestCurveOf(MoxCldPolygon* iMesh, const std::vector<MoxCldMeshPoint>& iPoints);
