/*
 * Turns a benchmark's command line into mesh paths, reads a mesh file into arrays, shortens its
 * path to a name for the summary line, and builds a mesh with its geometry factory. Failures to
 * find or read a mesh are reported on stderr and returned as false, so the caller picks the exit
 * code.
 */
#include "MoxBenchMeshFiles.h"

#include <cstdio>

#include "MoxCldPolygonQal.h"
#include "MoxGeoFactory.h"
#include "MoxMathBox.h"
#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReader.h"
#include "MoxRef.h"
#include "MoxTestDataPaths.h"

bool MoxBenchInputPaths(int argc, char** argv, const char* iProgram, std::initializer_list<const char*> iDefaultNames,
                        std::vector<std::string>& oPaths) {
  oPaths.clear();
  for (int i = 1; i < argc; ++i) oPaths.push_back(argv[i]);
  // The defaults step in only when no path was given. One that isn't in the cache is skipped, so
  // oPaths can be shorter than iDefaultNames.
  if (oPaths.empty())
    for (const char* name : iDefaultNames) {
      const std::string path = MoxTestDataPath(name);
      if (!path.empty()) oPaths.push_back(path);
    }
  if (!oPaths.empty()) return true;
  std::fprintf(stderr, "usage: %s MESH...  (no cached scan found; run scripts/fetch-test-data.sh)\n", iProgram);
  return false;
}

bool MoxBenchLoad(const char* iProgram, const std::string& iPath, MoxMeshArrays& oArrays) {
  MoxMeshIOError error;
  if (MoxMeshReader::ReadArrays(iPath.c_str(), oArrays, error)) return true;
  std::fprintf(stderr, "%s: %s\n", iProgram, error.ToString().c_str());
  return false;
}

std::string MoxBenchInputName(const std::string& iPath) {
  const size_t slash = iPath.rfind('/');
  std::string name = slash == std::string::npos ? iPath : iPath.substr(slash + 1);
  const size_t dot = name.find('.');
  // Cuts at the first dot, so "a b.ply.gz" gives "a_b"; a name that starts with a dot stays whole
  // rather than becoming empty.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  for (char& c : name)
    if (c == ' ') c = '_';
  return name.empty() ? std::string("input") : name;
}

MoxCldPolygonQal* MoxBenchBuildCurveMesh(const MoxMeshArrays& iArrays) {
  MoxCldPolygonQal* mesh = MoxCldPolygonQal::CreateFromArrays(iArrays.GetNbPoints(), iArrays.xyz.data(),
                                                              iArrays.GetNbTriangles(), iArrays.corners.data());
  MoxMathBox box;
  mesh->GetBoundingBox(box);
  // The local reference ends on return, so the factory then lives through the mesh.
  MoxRef<MoxGeoFactory> factory(new MoxGeoFactory(1e-6 * box.GetDiagonal()));
  mesh->SetFactory(factory.Get());
  return mesh;
}
