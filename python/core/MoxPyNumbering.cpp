/*
 * Builds two-way tables between mesh numbers, which start at 1, and array rows, which start at 0,
 * in one pass over the points and one over the triangles. Look-ups only read these tables, so they
 * describe the mesh as it was at construction and do not follow later edits.
 */
#include "MoxPyNumbering.h"

#include "MoxCldPolygon.h"

MoxPyNumbering::MoxPyNumbering(MoxCldPolygon* iMesh, bool iKeepNumbering) {
  const int nbPoints = iMesh->GetNbPoints(TRUE);
  // One entry more than there are points, so that a 1-based number is its own index; entry 0 and
  // skipped numbers stay at -1.
  _rowOfVertex.assign(static_cast<size_t>(nbPoints) + 1, -1);
  _vertexOfRow.reserve(static_cast<size_t>(iKeepNumbering ? nbPoints : iMesh->GetNbVertices()));
  for (int v = 1; v <= nbPoints; ++v) {
    if (!iKeepNumbering && !iMesh->IsAVertex(v)) continue;
    // The size before the push is the row about to be filled: if vertex 2 is skipped, vertex 3
    // gets row 1.
    _rowOfVertex[v] = static_cast<int>(_vertexOfRow.size());
    _vertexOfRow.push_back(v);
  }
  const int nbTriangles = iMesh->GetNbTriangles(TRUE);
  _rowOfTriangle.assign(static_cast<size_t>(nbTriangles) + 1, -1);
  _triangleOfRow.reserve(static_cast<size_t>(iMesh->GetNbTriangles(FALSE)));
  for (int t = 1; t <= nbTriangles; ++t) {
    if (!iMesh->IsTriangleValid(t)) continue;
    _rowOfTriangle[t] = static_cast<int>(_triangleOfRow.size());
    _triangleOfRow.push_back(t);
  }
}

int MoxPyNumbering::RowOfVertex(int iVertex) const {
  if (iVertex < 1 || iVertex >= static_cast<int>(_rowOfVertex.size())) return -1;
  return _rowOfVertex[iVertex];
}

int MoxPyNumbering::RowOfTriangle(int iTriangle) const {
  if (iTriangle < 1 || iTriangle >= static_cast<int>(_rowOfTriangle.size())) return -1;
  return _rowOfTriangle[iTriangle];
}
