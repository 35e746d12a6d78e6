#pragma once
// Lets a person look at the curves a test finds on a mesh. When the
// environment variable MOX_TEST_OUTPUT_DIR names a folder, the mesh is
// written there as <name>.ply and the curves beside it as polylines,
// <name>.<tag>.ply (PLY edges), to open together in a mesh viewer;
// otherwise nothing is written and tests run as usual.

#include <string>

class MoxCldMeshCurve;
class MoxCldPolygon;
class MoxListPtrMoxCldMeshCurve;

// The curve file written, or "" when MOX_TEST_OUTPUT_DIR is not set. A
// failed write is a test failure (ADD_FAILURE), never a skip.
std::string MoxTestWriteCurves(const std::string& iName, MoxCldPolygon* iMesh,
                               const MoxListPtrMoxCldMeshCurve& iCurves, const std::string& iTag = "curves");

// Checks (gtest expectations) that every point of iCurve sits on a vertex of
// iMesh and carries that vertex's position exactly.
void MoxExpectPointsOnTheirVertices(const MoxCldMeshCurve* iCurve, MoxCldPolygon* iMesh);
