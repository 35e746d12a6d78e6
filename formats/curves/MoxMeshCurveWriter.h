#pragma once
// Writes curves as polylines, so that a person can look at curves found on a
// mesh (holes, sections, projections) over that mesh in any mesh viewer:
// OBJ "v" and "l" records, or PLY vertex and edge elements, chosen by the
// extension of the path (".gz" compresses). The file holds the curves only;
// it is meant to sit beside the mesh file and be opened with it.
//
// A curve is given as its positions in order. Each point becomes one file
// vertex, except that a curve whose last position repeats its first exactly
// (a closed loop) ends its polyline on its own first vertex; a one-point
// curve is a lone vertex.
//
// Written through MoxMeshWriter: the file appears under its name only once
// complete. Failure (no point at all, NaN or infinite coordinates, a format
// other than OBJ or PLY, unwritable path) answers FALSE with oError. O(points).

#include <string>
#include <vector>

#include "MoxMathSetOfPoints.h"
#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxTypes.h"

class MoxMeshCurveWriter {
 public:
  // iBinary applies to PLY only.
  static MoxBoolean Write(const char* iPath, const std::vector<MoxMathSetOfPoints>& iCurves, MoxMeshIOError& oError,
                          MoxBoolean iBinary = FALSE);

  // The arrays Write writes: the points of the curves one after the other,
  // no triangle, one polyline per curve of two or more points.
  static void GetArrays(const std::vector<MoxMathSetOfPoints>& iCurves, MoxMeshArrays& oArrays);

  // The file for curves tagged iTag beside the mesh file iMeshPath:
  // "dir/scan.ply" and "holes" give "dir/scan.holes.ply"; a mesh format that
  // cannot hold polylines (STL, OFF) gives ".obj"; ".gz" is dropped.
  static std::string PathBeside(const std::string& iMeshPath, const std::string& iTag);
};
