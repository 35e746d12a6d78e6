#include <cstdlib>

#include "MoxCldPolygon.h"
#include "MoxCldSelectionConversionPrivate.h"
#include "MoxFatalError.h"

MoxBoolean MoxCldVerticesOfTriangles(const MoxCldPolygon& iMesh, const MoxRawCollint& iTriangles,
                                     MoxRawCollint& oVertices, const char* iInvalidTriangleMessage) {
  const int m = iMesh.GetNbPoints(TRUE);
  unsigned char* marks = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(m) + 1, 1));
  if (!marks) return FALSE;
  int smallest = m + 1, largest = 0;
  for (int triangle : iTriangles) {
    if (!iMesh.IsTriangleValid(triangle)) MoxFatalError(iInvalidTriangleMessage, 0, 0, 0, __FILE__, __LINE__);
    int c[3];
    iMesh.GetTriangle(triangle, c);
    for (int v : c) {
      if (v < 1 || v > m || marks[v]) continue;
      marks[v] = 1;
      if (v < smallest) smallest = v;
      if (v > largest) largest = v;
    }
  }
  oVertices.RemoveAll();
  for (int v = smallest; v <= largest; ++v)
    if (marks[v]) oVertices.Append(v);
  std::free(marks);
  return TRUE;
}

MoxBoolean MoxCldTrianglesOfVertices(const MoxCldPolygon& iMesh, const MoxRawCollint& iVertices,
                                     MoxRawCollint& oTriangles, MoxRawCollint& ioScratch,
                                     const char* iInvalidTriangleMessage) {
  const int n = iMesh.GetNbTriangles(TRUE);
  unsigned char* marks = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(n) + 1, 1));
  if (!marks) return FALSE;
  for (int v : iVertices) {
    iMesh.GetVertexTriangles(v, ioScratch);
    for (int triangle : ioScratch) {
      if (!iMesh.IsTriangleValid(triangle)) MoxFatalError(iInvalidTriangleMessage, 0, 0, 0, __FILE__, __LINE__);
      marks[triangle] = 1;
    }
  }
  oTriangles.RemoveAll();
  for (int t = 1; t <= n; ++t)
    if (marks[t]) oTriangles.Append(t);
  std::free(marks);
  return TRUE;
}
