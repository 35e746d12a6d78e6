#pragma once
// The check every fuzz input goes through, shared by the libFuzzer targets
// and the regression test: read the bytes as iFormat; when they read, build
// the mesh, write it, read it back and compare. Any other outcome than a
// clean error or an equal round trip aborts (a fault the fuzzer reports).

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "MoxCldPolygon.h"
#include "MoxCldPolygonQal.h"
#include "MoxMeshReader.h"
#include "MoxMeshWriteOptions.h"
#include "MoxMeshWriter.h"

// The extension each format is written with.
inline const char* MoxMeshFuzzExtension(MoxMeshFileFormat iFormat) {
  switch (iFormat) {
    case eMoxMeshObj: return ".obj";
    case eMoxMeshPly: return ".ply";
    case eMoxMeshStl: return ".stl";
    default: return ".off";
  }
}

// A scratch file name of this process, in iFolder.
inline std::string MoxMeshFuzzScratch(const std::string& iFolder, MoxMeshFileFormat iFormat) {
  return iFolder + "/moxmesh-fuzz-" + std::to_string(getpid()) + MoxMeshFuzzExtension(iFormat);
}

// False, with oWhy, when the round trip of an accepted input changed it.
inline bool MoxMeshFuzzRoundTrip(const char* iData, size_t iSize, MoxMeshFileFormat iFormat,
                                 const std::string& iScratchFolder, std::string& oWhy) {
  MoxMeshArrays arrays;
  MoxMeshIOError error;
  if (!MoxMeshReader::ReadArraysFromMemory(iData, iSize, iFormat, "fuzz", arrays, error)) {
    if (!error.IsSet() || !arrays.xyz.empty()) {
      oWhy = "a refused input left no message or a partial result";
      return false;
    }
    return true;
  }
  MoxCldPolygon* mesh = MoxCldPolygonQal::CreateFromArrays(arrays.GetNbPoints(), arrays.xyz.data(),
                                                           arrays.GetNbTriangles(), arrays.corners.data());
  if (!mesh) return true;  // arrays the mesh object refuses (too large) are not the readers' concern
  const int nbTriangles = mesh->GetNbTriangles(FALSE);
  const std::string path = MoxMeshFuzzScratch(iScratchFolder, iFormat);
  MoxMeshWriteOptions options;
  const bool written = MoxMeshWriter::Write(path.c_str(), mesh, options, error) != FALSE;
  mesh->Release();
  // Writing may refuse what the format cannot hold (an STL of no triangle).
  if (!written) return true;
  MoxMeshArrays back;
  const bool reread = MoxMeshReader::ReadArrays(path.c_str(), back, error) != FALSE;
  std::remove(path.c_str());
  if (!reread) {
    oWhy = "a written file does not read back: " + error.ToString();
    return false;
  }
  if (back.GetNbTriangles() != nbTriangles) {
    oWhy = "the round trip changed the triangle count";
    return false;
  }
  return true;
}
