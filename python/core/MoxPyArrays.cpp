/*
 * Turns position and corner arrays into a mesh, refusing bad input before the mesh builder sees
 * it. Both public overloads forward to one template, so 32-bit and 64-bit corners go through the
 * same steps: counts, then positions, then corners. Counts must come first, because the later
 * loops and the allocation multiply them by 3. A step that fails fills the error text and ends the
 * call with a null reference.
 */
#include "MoxPyArrays.h"

#include <climits>
#include <cmath>
#include <vector>

#include "MoxCldPolygonQal.h"

namespace {
// The first row holding a coordinate that is not finite, -1 when none.
int64_t FirstNonFiniteRow(const double* iXyz, int64_t iNbPoints) {
  // The index runs over single coordinates, so dividing by 3 gives the row: index 7 is the y of
  // row 2.
  for (int64_t i = 0; i < 3 * iNbPoints; ++i)
    if (!std::isfinite(iXyz[i])) return i / 3;
  return -1;
}

bool CheckCounts(int64_t iNbPoints, int64_t iNbTriangles, std::string& oError) {
  if (iNbPoints < 0 || iNbTriangles < 0) {
    oError = "negative array size";
    return false;
  }
  // Corners become 1-based ints; 3 per triangle must fit an int count too.
  if (iNbPoints >= INT_MAX || iNbTriangles > INT_MAX / 3) {
    oError = "too many vertices or faces for one mesh (at most " + std::to_string(INT_MAX / 3) + " faces)";
    return false;
  }
  return true;
}

template <class Index>
bool ToOneBased(const Index* iCorners, int64_t iNbTriangles, int64_t iNbPoints, std::vector<int>& oCorners,
                std::string& oError) {
  oCorners.resize(static_cast<size_t>(3 * iNbTriangles));
  for (int64_t i = 0; i < 3 * iNbTriangles; ++i) {
    // Widened to 64 bits before the range test, so that a huge corner is refused instead of being
    // cut down to an int that looks valid.
    const int64_t c = static_cast<int64_t>(iCorners[i]);
    if (c < 0 || c >= iNbPoints) {
      oError = "faces row " + std::to_string(i / 3) + ": corner " + std::to_string(c) + " is outside 0.." +
               std::to_string(iNbPoints - 1) + " (the vertex rows)";
      return false;
    }
    // Neither the cast nor the + 1 can overflow: c is below iNbPoints, which CheckCounts keeps
    // below INT_MAX.
    oCorners[static_cast<size_t>(i)] = static_cast<int>(c) + 1;
  }
  return true;
}

template <class Index>
MoxRef<MoxCldPolygon> Build(const double* iXyz, int64_t iNbPoints, const Index* iCorners, int64_t iNbTriangles,
                            std::string& oError) {
  if (!CheckCounts(iNbPoints, iNbTriangles, oError)) return MoxRef<MoxCldPolygon>();
  const int64_t bad = FirstNonFiniteRow(iXyz, iNbPoints);
  if (bad >= 0) {
    oError = "vertices row " + std::to_string(bad) + " holds a coordinate that is not finite";
    return MoxRef<MoxCldPolygon>();
  }
  std::vector<int> corners;
  if (!ToOneBased(iCorners, iNbTriangles, iNbPoints, corners, oError)) return MoxRef<MoxCldPolygon>();
  // Both narrowing casts keep their value because CheckCounts has bounded the counts.
  MoxRef<MoxCldPolygon> mesh(MoxCldPolygonQal::CreateFromArrays(static_cast<int>(iNbPoints), iXyz,
                                                                static_cast<int>(iNbTriangles), corners.data()));
  if (!mesh) oError = "the mesh could not be built from these arrays";
  return mesh;
}
}  // namespace

MoxRef<MoxCldPolygon> MoxPyBuildMesh(const double* iXyz, int64_t iNbPoints, const int64_t* iCorners,
                                     int64_t iNbTriangles, std::string& oError) {
  return Build(iXyz, iNbPoints, iCorners, iNbTriangles, oError);
}

MoxRef<MoxCldPolygon> MoxPyBuildMesh(const double* iXyz, int64_t iNbPoints, const int32_t* iCorners,
                                     int64_t iNbTriangles, std::string& oError) {
  return Build(iXyz, iNbPoints, iCorners, iNbTriangles, oError);
}
