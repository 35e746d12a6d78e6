// Writes the seed corpus of the fuzz targets: small valid meshes of every
// format and encoding (with colours, properties and curves where the format
// holds them), one folder per format under argv[1].
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "MoxMeshWriter.h"

namespace {
MoxMeshArrays Sample() {
  MoxMeshArrays a;
  a.xyz = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0, 0.5, 0.5, 1};
  a.corners = {1, 2, 5, 2, 3, 5, 3, 4, 5, 4, 1, 5, 1, 3, 2, 1, 4, 3};
  return a;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: mox_fuzz_seeds FOLDER\n");
    return 2;
  }
  const std::string root = argv[1];
  mkdir(root.c_str(), 0755);
  struct Seed {
    const char* folder;
    const char* name;
    bool binary, extras;
  };
  const Seed seeds[] = {
      {"obj", "a.obj", false, true},  {"ply", "a.ply", false, true}, {"ply", "b.ply", true, true},
      {"ply", "c.ply.gz", true, false}, {"stl", "a.stl", false, false}, {"stl", "b.stl", true, false},
      {"off", "a.off", false, false},
  };
  int failures = 0;
  for (const Seed& s : seeds) {
    const std::string folder = root + "/" + s.folder;
    mkdir(folder.c_str(), 0755);
    MoxMeshArrays arrays = Sample();
    MoxMeshWriteOptions options;
    options.binary = s.binary ? TRUE : FALSE;
    if (s.extras) {
      options.rgb = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9, 128, 128, 128};
      options.polylines = {{1, 2, 3}};
      if (std::string(s.folder) == "ply") options.properties = {{"quality", {1, 2, 3, 4, 5}}};
    }
    MoxMeshIOError error;
    if (!MoxMeshWriter::Write((folder + "/" + s.name).c_str(), arrays, options, error)) {
      std::fprintf(stderr, "%s\n", error.ToString().c_str());
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
