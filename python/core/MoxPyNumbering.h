#pragma once
// The rows under which a mesh's vertices and triangles appear in arrays
// handed to callers that count from 0, and back.
//
// Triangles: the valid triangles in ascending number, row 0 first, always.
// Vertices, compact: the vertices (points some valid triangle uses) in
// ascending number. Vertices, keeping the numbering: every point number,
// vertex v at row v - 1, so that the rows are the mesh's own numbers; rows of
// points no triangle uses then hold their stored positions.
//
// Cost: O(V + T) to build, O(1) per look-up; four int arrays.

#include <vector>

class MoxCldPolygon;

class MoxPyNumbering {
 public:
  MoxPyNumbering(MoxCldPolygon* iMesh, bool iKeepNumbering);

  int NbVertexRows() const { return static_cast<int>(_vertexOfRow.size()); }
  int NbTriangleRows() const { return static_cast<int>(_triangleOfRow.size()); }
  // Mesh numbers of rows (rows must be in range).
  int VertexOfRow(int iRow) const { return _vertexOfRow[iRow]; }
  int TriangleOfRow(int iRow) const { return _triangleOfRow[iRow]; }
  // Rows of mesh numbers; -1 for a number without a row (0, out of range,
  // a point that is no vertex in compact rows, an invalid triangle).
  int RowOfVertex(int iVertex) const;
  int RowOfTriangle(int iTriangle) const;

 private:
  std::vector<int> _vertexOfRow, _rowOfVertex;
  std::vector<int> _triangleOfRow, _rowOfTriangle;
};
