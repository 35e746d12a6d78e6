/*
 * Turns the subcommands' text inputs, files of triangle numbers or vertex paths and a typed ball,
 * into lists checked against a mesh. The two readers share ParseNumber and give up at the first
 * bad word, leaving what was read before it in the output list. MoxToolParseBall fills the four
 * numbers that MoxToolTrianglesInBall expects, so a caller parses first and goes on only when that
 * returns true.
 */
#include "MoxToolSelectionFiles.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "MoxCldPolygon.h"
#include "MoxMathPoint.h"

namespace {
// The whole word as a number, or false.
bool ParseNumber(const std::string& iWord, long& oValue) {
  char* end = nullptr;
  oValue = std::strtol(iWord.c_str(), &end, 10);
  // strtol clamps an overflowing word to the end of the long range, which the callers' range
  // checks then reject.
  return !iWord.empty() && *end == '\0';
}
}  // namespace

bool MoxToolReadTriangleSelection(const std::string& iPath, const MoxCldPolygon& iMesh, MoxRawCollint& oTriangles,
                                  std::string& oError) {
  std::ifstream in(iPath);
  if (!in) {
    oError = "cannot read the selection file '" + iPath + "'";
    return false;
  }
  std::string word;
  while (in >> word) {
    long t = 0;
    if (!ParseNumber(word, t) || t < 1 || t > iMesh.GetNbTriangles(TRUE)) {
      oError = "'" + word + "' in the selection file is not a triangle number of the mesh";
      return false;
    }
    if (iMesh.IsTriangleValid(static_cast<int>(t))) oTriangles.Append(static_cast<int>(t));
  }
  return true;
}

bool MoxToolReadVertexPaths(const std::string& iPath, const MoxCldPolygon& iMesh, std::vector<MoxRawCollint>& oPaths,
                            std::string& oError) {
  std::ifstream in(iPath);
  if (!in) {
    oError = "cannot read the vertex path file '" + iPath + "'";
    return false;
  }
  std::string line, word;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream words(line);
    MoxRawCollint path;
    while (words >> word) {
      // A '#' starts a comment only in a line's first word; after a vertex number, as in '4 7
      // #end', it is an error.
      if (path.Size() == 0 && word[0] == '#') break;
      long v = 0;
      if (!ParseNumber(word, v) || v < 1 || v > iMesh.GetNbPoints(TRUE) || !iMesh.IsAVertex(static_cast<int>(v))) {
        oError = iPath + ":" + std::to_string(number) + ": '" + word + "' is not a vertex of the mesh";
        return false;
      }
      path.Append(static_cast<int>(v));
    }
    if (path.Size() > 0) oPaths.push_back(path);
  }
  return true;
}

bool MoxToolParseBall(const std::string& iText, double oBall[4]) {
  std::stringstream in(iText);
  std::string field;
  int n = 0;
  while (std::getline(in, field, ',')) {
    // A fifth field has to stop here, before it is stored past the end of oBall.
    if (n == 4) return false;
    char* end = nullptr;
    oBall[n] = std::strtod(field.c_str(), &end);
    if (field.empty() || *end != '\0' || !std::isfinite(oBall[n])) return false;
    ++n;
  }
  return n == 4 && oBall[3] >= 0.0;
}

MoxRawCollint MoxToolTrianglesInBall(const MoxCldPolygon& iMesh, const double iBall[4]) {
  const MoxMathPoint centre(iBall[0], iBall[1], iBall[2]);
  MoxRawCollint triangles;
  for (int t = 1; t <= iMesh.GetNbTriangles(TRUE); ++t) {
    int c[3];
    if (!iMesh.GetTriangle(t, c)) continue;
    bool inside = true;
    for (int k = 0; k < 3 && inside; ++k) {
      MoxMathPoint p;
      iMesh.GetPoint(c[k], p);
      // Comparing squares saves the root; a corner exactly on the sphere counts as inside.
      inside = p.SquareDistanceTo(centre) <= iBall[3] * iBall[3];
    }
    if (inside) triangles.Append(t);
  }
  return triangles;
}

