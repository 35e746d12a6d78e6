#pragma once
// Writes triangle meshes as OBJ, PLY, STL or OFF, chosen by the extension of
// the path (any case; a further ".gz" compresses the file). The file is
// written under a temporary name beside the destination and renamed over it
// only when complete, so a failed write leaves any old file intact.
//
// Vertex numbers are kept: vertex i of the mesh is vertex i of the file
// (STL, which stores corners, excepted), unless the options ask for the used
// vertices only. What a format cannot hold is refused
// rather than dropped: per-vertex properties need PLY; colours need PLY, OBJ
// or OFF; polylines need PLY or OBJ; STL holds triangles only.
//
// Failure (unknown extension, out-of-range indices, NaN or infinite
// coordinates, inconsistent sizes, unwritable path, full disk) answers FALSE
// with oError naming the file and the problem. Costs one pass over the data.

#include "MoxMeshArrays.h"
#include "MoxMeshIOError.h"
#include "MoxMeshWriteOptions.h"
#include "MoxTypes.h"

class MoxCldPolygon;

class MoxMeshWriter {
 public:
  // Writes the arrays with their own properties, colours and polylines plus
  // those of iOptions (whose colours, when given, replace the arrays' own).
  static MoxBoolean Write(const char* iPath, const MoxMeshArrays& iArrays, const MoxMeshWriteOptions& iOptions,
                          MoxMeshIOError& oError);

  // Writes the live triangles of the mesh, with every vertex number up to
  // GetNbPoints(TRUE): a deleted vertex is written at its stored position,
  // unreferenced, so that numbers survive a round trip.
  static MoxBoolean Write(const char* iPath, MoxCldPolygon* iMesh, const MoxMeshWriteOptions& iOptions,
                          MoxMeshIOError& oError);

  // The arrays that Write(mesh) writes: every vertex number, live triangles.
  static void GetArrays(MoxCldPolygon* iMesh, MoxMeshArrays& oArrays);

  // Removes the temporary files of writes in progress. Async-signal-safe:
  // for a signal handler that ends the process, so that no ".tmp-" file is
  // left beside a destination.
  static void RemoveUnfinishedFiles();
};
