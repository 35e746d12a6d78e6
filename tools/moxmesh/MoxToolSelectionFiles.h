#pragma once
// Selection inputs of the subcommands. Files are plain text, numbers
// separated by white space; every error names the file (and the line for
// vertex paths).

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

// "X,Y,Z,RADIUS": four finite numbers, the radius not negative.
bool MoxToolParseBall(const std::string& iText, double oBall[4]);

// The valid triangles whose three corners lie within the ball (x, y, z, r). O(T).
MoxRawCollint MoxToolTrianglesInBall(const MoxCldPolygon& iMesh, const double iBall[4]);
