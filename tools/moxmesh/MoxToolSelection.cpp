/*
 * Reads a selection file word by word into a list of triangle numbers, stopping at the first word
 * that fails, with the earlier numbers already appended.
 */
#include "MoxToolSelection.h"

#include <cstdlib>
#include <fstream>

#include "MoxCldPolygon.h"

bool MoxToolReadTriangleSelection(const std::string& iPath, MoxCldPolygon* iMesh, MoxRawCollint& oTriangles,
                                  std::string& oError) {
  std::ifstream in(iPath);
  if (!in) {
    oError = "cannot read the selection file '" + iPath + "'";
    return false;
  }
  std::string word;
  while (in >> word) {
    char* end = nullptr;
    const long t = std::strtol(word.c_str(), &end, 10);
    if (*end != '\0' || t < 1 || t > iMesh->GetNbTriangles(TRUE)) {
      oError = "'" + word + "' in the selection file is not a triangle number of the mesh";
      return false;
    }
    // A deleted triangle keeps its number, so it passes the range check and is dropped here.
    if (iMesh->IsTriangleValid(static_cast<int>(t))) oTriangles.Append(static_cast<int>(t));
  }
  return true;
}
