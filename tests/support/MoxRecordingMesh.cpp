/*
 * Makes recording copies of meshes and condenses the calls they recorded.
 */
#include "MoxRecordingMesh.h"

#include "MoxMeshFixtures.h"

MoxRecordingMesh* MoxRecordingMesh::CopyOf(const MoxCldPolygon& iSource) {
  MoxRecordingMesh* mesh = new MoxRecordingMesh();
  MoxAppendCopy(*mesh, iSource);
  // Drops whatever the copying recorded, so that the record starts with the operator's calls.
  mesh->calls.clear();
  return mesh;
}

std::vector<std::string> MoxRecordingMesh::Folded() const {
  std::vector<std::string> folded;
  // Only neighbours are folded: A, A, B, A gives A, B, A.
  for (const std::string& call : calls)
    if (folded.empty() || folded.back() != call) folded.push_back(call);
  return folded;
}
