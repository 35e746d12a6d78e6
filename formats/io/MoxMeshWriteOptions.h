#pragma once
// How MoxMeshWriter writes: binary or ASCII, and extra per-vertex data and
// curves written along with the mesh (in addition to what written arrays
// carry themselves).

#include <cstdint>
#include <vector>

#include "MoxMeshVertexProperty.h"
#include "MoxTypes.h"

struct MoxMeshWriteOptions {
  // PLY and STL only; OBJ and OFF are always text.
  MoxBoolean binary = TRUE;
  // PLY only: positions as float rather than double, to keep the precision
  // of a float input (coordinates beyond the float range are then refused).
  MoxBoolean singlePrecision = FALSE;
  // Only the vertices that a triangle or polyline uses, renumbered in their
  // order, their properties and colours with them; FALSE keeps vertex i as
  // vertex i of the file (unreferenced vertices included).
  MoxBoolean usedVerticesOnly = FALSE;
  // One scalar per vertex each (PLY only): curvature, distances, ...
  std::vector<MoxMeshVertexProperty> properties;
  // Empty or 3 per vertex (PLY, OBJ as "v x y z r g b", OFF as COFF); replaces
  // the colours of written arrays.
  std::vector<uint8_t> rgb;
  // Curves through vertices, 1-based (OBJ "l" records, PLY edges), to view
  // mesh curves with the mesh.
  std::vector<std::vector<int>> polylines;
};
