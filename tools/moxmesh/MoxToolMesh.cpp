/*
 * Loads mesh files as arrays or as a mesh object and writes results back, turning each failure
 * into a line on stderr and a false or null answer. The state shared between calls sits in
 * file-level variables: the read limit and the output choices are set from outside, and each
 * successful load records the precision of its file. Saving combines them in MoxToolResultOptions,
 * so the setters and the load have to run before a save for them to count.
 */
#include "MoxToolMesh.h"

#include <cstdio>

#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"
#include "MoxToolArgs.h"

namespace {
MoxToolInput gLastInput;
bool gKeepNumbering = false;
bool gDoublePrecision = false;
MoxMeshReadOptions gReadOptions;
}  // namespace

void MoxToolSetInputLimit(size_t iMaxInflatedBytes) { gReadOptions.maxInflatedBytes = iMaxInflatedBytes; }

int MoxToolFail(const char* iCommand, const std::string& iMessage, int iStatus) {
  std::fprintf(stderr, "moxmesh %s: %s\n", iCommand, iMessage.c_str());
  return iStatus;
}

bool MoxToolLoadArrays(const char* iCommand, const std::string& iPath, MoxMeshArrays& oArrays) {
  MoxMeshIOError error;
  if (!MoxMeshReader::ReadArrays(iPath.c_str(), gReadOptions, oArrays, error)) {
    MoxToolFail(iCommand, error.ToString());
    return false;
  }
  // Reached after a successful read alone, so a failed load keeps the earlier record; with several
  // inputs, the last one loaded decides the precision of the output.
  gLastInput.singlePrecision = oArrays.singlePrecision;
  gLastInput.skippedElements = oArrays.skippedElements;
  return true;
}

MoxCldPolygon* MoxToolLoadMesh(const char* iCommand, const std::string& iPath) {
  MoxMeshArrays arrays;
  if (!MoxToolLoadArrays(iCommand, iPath, arrays)) return nullptr;
  MoxCldPolygon* mesh = MoxCldPolygonQal::CreateFromArrays(arrays.GetNbPoints(), arrays.xyz.data(),
                                                           arrays.GetNbTriangles(), arrays.corners.data());
  if (!mesh) MoxToolFail(iCommand, iPath + ": cannot build the mesh from the file's arrays");
  return mesh;
}

const MoxToolInput& MoxToolLastInput() { return gLastInput; }

void MoxToolSetOutputChoices(bool iKeepNumbering, bool iDoublePrecision) {
  gKeepNumbering = iKeepNumbering;
  gDoublePrecision = iDoublePrecision;
}

MoxMeshWriteOptions MoxToolResultOptions(const MoxMeshWriteOptions* iOptions) {
  MoxMeshWriteOptions options = iOptions ? *iOptions : MoxMeshWriteOptions();
  // This field and the next are overwritten whatever iOptions holds; its other fields pass
  // through.
  options.usedVerticesOnly = gKeepNumbering ? FALSE : TRUE;
  // Single precision needs a single precision input and no --double. With nothing loaded the input
  // flag is still false, so a made-up mesh is written in double.
  options.singlePrecision = gLastInput.singlePrecision && !gDoublePrecision ? TRUE : FALSE;
  return options;
}

namespace {
// Runs one writer call, with the output choices, and prints its error.
template <class Source>
bool Save(const char* iCommand, const std::string& iPath, const Source& iSource, const MoxMeshWriteOptions* iOptions) {
  MoxMeshIOError error;
  if (MoxMeshWriter::Write(iPath.c_str(), iSource, MoxToolResultOptions(iOptions), error)) return true;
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
  // The status 2 given here is dropped; the caller has to return it itself.
  MoxToolFail(iCommand, "unknown option --" + unread.front() + " (see 'moxmesh help " + iCommand + "')", 2);
  return false;
}
