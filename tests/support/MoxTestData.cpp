/*
 * Finds a mesh by name in the test cache and reads it, answering null both for a missing file and
 * for a failed read.
 */
#include "MoxTestData.h"

#include "MoxMeshReader.h"

MoxCldPolygon* MoxLoadTestMesh(const char* iName) {
  const std::string path = MoxTestDataPath(iName);
  if (path.empty()) return nullptr;
  MoxCldPolygon* mesh = nullptr;
  MoxMeshIOError error;
  if (!MoxMeshReader::Read(path.c_str(), mesh, error)) return nullptr;
  return mesh;
}
