#pragma once
// Selection files of the subcommands: one meaning for --selection FILE in
// every subcommand, a file of 1-based triangle numbers separated by white
// space.

#include <string>

#include "MoxRawCollint.h"

class MoxCldPolygon;

// The live triangles that iPath lists (deleted ones are left out); false
// with oError naming the file or the first word that is no triangle number
// of the mesh.
bool MoxToolReadTriangleSelection(const std::string& iPath, MoxCldPolygon* iMesh, MoxRawCollint& oTriangles,
                                  std::string& oError);
