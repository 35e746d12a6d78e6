/*
 * Exports a mesh with its curves for viewing, and checks curves that run through vertices. The
 * export does nothing without an output folder; otherwise it writes the mesh first and then the
 * curves, whose path is derived from the mesh path, and stops at the first failed write.
 */
#include "MoxTestCurves.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "MoxCldMeshCurve.h"
#include "MoxCldPolygon.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxMeshCurveWriter.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"

std::string MoxTestWriteCurves(const std::string& iName, MoxCldPolygon* iMesh,
                               const MoxListPtrMoxCldMeshCurve& iCurves, const std::string& iTag) {
  const char* folder = std::getenv("MOX_TEST_OUTPUT_DIR");
  if (!folder || !*folder) return std::string();
  const std::string meshPath = std::string(folder) + "/" + iName + ".ply";
  MoxMeshIOError error;
  if (iMesh && !MoxMeshWriter::Write(meshPath.c_str(), iMesh, MoxMeshWriteOptions(), error)) {
    ADD_FAILURE() << error.ToString();
    return std::string();
  }
  // The list counts from 1 and the vector from 0. A null curve keeps its slot as an empty set of
  // points, so later curves do not shift.
  std::vector<MoxMathSetOfPoints> positions(static_cast<size_t>(iCurves.Size()));
  for (int i = 1; i <= iCurves.Size(); ++i)
    if (iCurves[i]) iCurves[i]->GetPoints(positions[i - 1]);
  const std::string curvePath = MoxMeshCurveWriter::PathBeside(meshPath, iTag);
  if (!MoxMeshCurveWriter::Write(curvePath.c_str(), positions, error)) {
    ADD_FAILURE() << error.ToString();
    return std::string();
  }
  return curvePath;
}

void MoxExpectPointsOnTheirVertices(const MoxCldMeshCurve* iCurve, MoxCldPolygon* iMesh) {
  for (int i = 1; i <= iCurve->GetNumPoints(); ++i) {
    MoxCldMeshPoint point;
    iCurve->GetMeshPoint(i, point);
    int vertex = 0;
    EXPECT_TRUE(point.GetVertex(vertex)) << "point " << i;
    // Without a vertex number there is no position to compare with; the expectation above has
    // already recorded the failure.
    if (!vertex) continue;
    MoxMathPoint expected;
    iMesh->GetPoint(vertex, expected);
    // Compared without tolerance: the coordinates must be the vertex's own values, not recomputed
    // ones.
    EXPECT_EQ(point.GetPosition().GetX(), expected.GetX()) << "point " << i;
    EXPECT_EQ(point.GetPosition().GetY(), expected.GetY()) << "point " << i;
    EXPECT_EQ(point.GetPosition().GetZ(), expected.GetZ()) << "point " << i;
  }
}
