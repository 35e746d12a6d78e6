#include "MoxToolMesh.h"

#include <cstdio>

#include "MoxCldPolygon.h"
#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxToolArgs.h"

int MoxToolFail(const char* iCommand, const std::string& iMessage, int iStatus) {
  std::fprintf(stderr, "moxmesh %s: %s\n", iCommand, iMessage.c_str());
  return iStatus;
}

MoxCldPolygon* MoxToolLoadMesh(const char* iCommand, const std::string& iPath) {
  MoxCldPolygon* mesh = nullptr;
  MoxMeshIOError error;
  if (!MoxMeshReader::Read(iPath.c_str(), mesh, error)) {
    MoxToolFail(iCommand, error.ToString());
    return nullptr;
  }
  return mesh;
}

namespace {
// Runs one writer call and prints its error.
template <class Source>
bool Save(const char* iCommand, const std::string& iPath, const Source& iSource, const MoxMeshWriteOptions* iOptions) {
  MoxMeshIOError error;
  const MoxMeshWriteOptions defaults;
  if (MoxMeshWriter::Write(iPath.c_str(), iSource, iOptions ? *iOptions : defaults, error)) return true;
  MoxToolFail(iCommand, error.ToString());
  return false;
}
}  // namespace

bool MoxToolSaveMesh(const char* iCommand, const std::string& iPath, MoxCldPolygon* iMesh,
                     const MoxMeshWriteOptions* iOptions) {
  return Save(iCommand, iPath, iMesh, iOptions);
}

bool MoxToolSaveArrays(const char* iCommand, const std::string& iPath, const MoxMeshArrays& iArrays,
                       const MoxMeshWriteOptions* iOptions) {
  return Save(iCommand, iPath, iArrays, iOptions);
}

bool MoxToolCheckUnknownOptions(const char* iCommand, const MoxToolArgs& iArgs) {
  const auto unread = iArgs.Unread();
  if (unread.empty()) return true;
  MoxToolFail(iCommand, "unknown option --" + unread.front() + " (see 'moxmesh help " + iCommand + "')", 2);
  return false;
}
