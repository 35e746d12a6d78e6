#pragma once
// Selection files of the subcommands: plain text, numbers separated by white
// space. Every error names the file (and the line for vertex paths).

#include <string>
#include <vector>

#include "MoxRawCollint.h"

class MoxCldPolygon;

// Triangle numbers of the mesh; deleted triangles are skipped. False, with
// the message, on a number outside 1..GetNbTriangles(TRUE) or a word that is
// not a number.
bool MoxToolReadTriangleSelection(const std::string& iPath, const MoxCldPolygon& iMesh, MoxRawCollint& oTriangles,
                                  std::string& oError);

// One vertex path per line (vertex numbers; a path is closed when it ends
// with its first vertex); blank lines and lines starting with '#' are
// skipped. False, with the file and line, on a number that is no vertex of
// the mesh (IsAVertex) or a word that is not a number.
bool MoxToolReadVertexPaths(const std::string& iPath, const MoxCldPolygon& iMesh, std::vector<MoxRawCollint>& oPaths,
                            std::string& oError);
