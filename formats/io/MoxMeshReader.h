#pragma once
// Reads triangle meshes from OBJ, PLY (ASCII or binary), STL (ASCII or
// binary) and OFF files, gzipped or not. The format comes from the extension
// (.obj .ply .stl .off, any case, optionally followed by .gz), or from the
// content when the extension names none of them.
//
// Vertex i of the file is vertex i of the result, unreferenced vertices
// included, and nothing is repaired (duplicate points, degenerate and
// non-manifold faces are kept) except that STL corners at the same position
// become one vertex and polygons are cut into triangles (ear clipping, which
// is a fan for convex polygons).
//
// Failure (unreadable file, unknown format, empty or truncated data,
// non-numeric fields, NaN or infinite coordinates, vertex indices out of
// range, ...) answers FALSE with oError naming the file, the line or byte
// offset where the format has one, and the problem; the outputs are then
// empty. Costs one pass over the file plus the file's size in memory.

#include <cstddef>

#include "MoxMeshArrays.h"
#include "MoxMeshFileFormat.h"
#include "MoxMeshIOError.h"
#include "MoxMeshReadOptions.h"
#include "MoxTypes.h"

class MoxCldPolygon;

class MoxMeshReader {
 public:
  // The mesh of iPath, handed out with one reference (oMesh is null on failure).
  static MoxBoolean Read(const char* iPath, MoxCldPolygon*& oMesh, MoxMeshIOError& oError);

  // The arrays of iPath, with the per-vertex properties, colours and polylines
  // that the file holds.
  static MoxBoolean ReadArrays(const char* iPath, MoxMeshArrays& oArrays, MoxMeshIOError& oError);

  // The same with limits other than the defaults ("gzip data inflates to
  // more than N bytes" past iOptions.maxInflatedBytes).
  static MoxBoolean Read(const char* iPath, const MoxMeshReadOptions& iOptions, MoxCldPolygon*& oMesh,
                         MoxMeshIOError& oError);
  static MoxBoolean ReadArrays(const char* iPath, const MoxMeshReadOptions& iOptions, MoxMeshArrays& oArrays,
                               MoxMeshIOError& oError);

  // The same from bytes in memory (gzip data included); iFormat may be
  // eMoxMeshUnknown to tell it from the content; iName is the file name used
  // in messages.
  static MoxBoolean ReadArraysFromMemory(const char* iData, size_t iSize, MoxMeshFileFormat iFormat, const char* iName,
                                         MoxMeshArrays& oArrays, MoxMeshIOError& oError);
};
