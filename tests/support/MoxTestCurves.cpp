#include "MoxTestCurves.h"

#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "MoxCldMeshCurve.h"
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
