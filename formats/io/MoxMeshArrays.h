#pragma once
// A mesh as plain arrays, the form every reader parses into and every writer
// writes from. Vertex i of the file is vertex i here (unreferenced vertices
// included); nothing is repaired.

#include <cstdint>
#include <string>
#include <vector>

#include "MoxMeshVertexProperty.h"

struct MoxMeshArrays {
  std::vector<double> xyz;      // 3 coordinates per vertex
  std::vector<int> corners;     // 3 vertex numbers per triangle, 1-based
  std::vector<MoxMeshVertexProperty> properties;  // optional scalars per vertex
  std::vector<uint8_t> rgb;     // optional colour per vertex: empty or 3 per vertex
  std::vector<std::vector<int>> polylines;  // optional curves, 1-based vertex numbers
  // What the reader read past without loss of geometry, for reports
  // ("material (3 records)"); writers ignore it.
  std::vector<std::string> skippedElements;
  // Whether the file stores positions in single precision (float PLY,
  // binary STL), for writing the result in the same precision.
  bool singlePrecision = false;

  int GetNbPoints() const { return static_cast<int>(xyz.size() / 3); }
  int GetNbTriangles() const { return static_cast<int>(corners.size() / 3); }
  void Clear() { *this = MoxMeshArrays(); }
};
