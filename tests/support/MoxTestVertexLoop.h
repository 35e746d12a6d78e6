#pragma once
// Closed vertex paths on real scans for the tests of the operators bounded
// by vertex paths (sculpting): the longest contour of an axis plane, each of
// its edge points snapped to the nearer end of its edge. Consecutive snapped
// vertices share an edge, so the loop is a wall a seed fill cannot cross; it
// stays within one edge of the plane.

#include "MoxRawCollint.h"

class MoxCldMeshCurve;
class MoxCldPolygon;

// The loop near the plane at iRatio of the vertices' extent along iAxis,
// first vertex repeated at the end; empty when the plane misses the mesh.
MoxRawCollint MoxTestVertexLoop(MoxCldPolygon* iMesh, int iAxis, double iRatio);
// A mesh curve of vertex points along iPath, with one reference for the
// caller.
MoxCldMeshCurve* MoxTestVertexPathCurve(MoxCldPolygon* iMesh, const MoxRawCollint& iPath);
// The longest edge of the mesh's valid triangles.
double MoxTestLongestEdge(const MoxCldPolygon& iMesh);
