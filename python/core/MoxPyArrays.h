#pragma once
// Meshes from plain arrays as array libraries hold them: n x 3 positions in
// doubles and m x 3 zero-based corners, row by row. Everything a caller can
// get wrong is checked before the mesh is built, so a refused call builds
// nothing and the message says which row is at fault.
//
// Cost: one pass over each array to check it and one copy of each into the
// mesh (the corners become 1-based ints on the way). No allocation besides
// the mesh's own and one int array of 3 m entries.

#include <cstdint>
#include <string>

#include "MoxRef.h"

class MoxCldPolygon;

// The mesh of iNbPoints positions (3 doubles each) and iNbTriangles triangles
// (3 zero-based corners each), vertex i of the mesh being row i - 1 of
// iXyz and triangle t row t - 1 of iCorners. Null, with oError saying why,
// when a position is not finite, a corner lies outside 0..iNbPoints - 1, or a
// count is negative or too large for the mesh's int numbers.
MoxRef<MoxCldPolygon> MoxPyBuildMesh(const double* iXyz, int64_t iNbPoints, const int64_t* iCorners,
                                     int64_t iNbTriangles, std::string& oError);
MoxRef<MoxCldPolygon> MoxPyBuildMesh(const double* iXyz, int64_t iNbPoints, const int32_t* iCorners,
                                     int64_t iNbTriangles, std::string& oError);
