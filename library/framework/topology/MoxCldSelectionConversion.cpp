/*
 * Converts selections by marking one byte per vertex or triangle number and then reading the marks
 * back, so no sorting is needed. The input is read to its end before the output is emptied, so one
 * list may serve as both.
 */
#include <cstdlib>

#include "MoxCldPolygon.h"
#include "MoxCldSelectionConversionPrivate.h"
#include "MoxFatalError.h"
#include "MoxLargeArray.h"

// One byte more than the highest number lets numbers index directly, with 0 unused; a negative
// count is taken as 0. With highest 10, _smallest starts at 11 and _largest at 0, so GetMarked
// loops over nothing until a vertex is marked.
MoxCldVertexMarks::MoxCldVertexMarks(int iHighest)
    : _marks(static_cast<unsigned char*>(MoxLargeCalloc(static_cast<size_t>(iHighest < 0 ? 0 : iHighest) + 1, 1))),
      _highest(iHighest < 0 ? 0 : iHighest),
      _smallest(_highest + 1) {}

MoxCldVertexMarks::~MoxCldVertexMarks() { MoxLargeFree(_marks); }

void MoxCldVertexMarks::GetMarked(MoxRawCollint& oVertices) const {
  oVertices.RemoveAll();
  if (!_marks) return;
  for (int v = _smallest; v <= _largest; ++v)
    if (_marks[v]) oVertices.Append(v);
}

unsigned char* MoxCldVertexMarks::Detach() {
  unsigned char* marks = _marks;
  _marks = nullptr;
  return marks;
}

MoxBoolean MoxCldVerticesOfTriangles(const MoxCldPolygon& iMesh, const MoxRawCollint& iTriangles,
                                     MoxRawCollint& oVertices, const char* iInvalidTriangleMessage,
                                     unsigned char** oMarks) {
  // Cleared first so that a failed allocation leaves the caller a null pointer.
  if (oMarks) *oMarks = nullptr;
  MoxCldVertexMarks marks(iMesh.GetNbPoints(TRUE));
  if (!marks.IsValid()) return FALSE;
  for (int triangle : iTriangles) {
    if (!iMesh.IsTriangleValid(triangle)) {
      if (!iInvalidTriangleMessage) continue;
      MoxFatalError(iInvalidTriangleMessage, 0, 0, 0, __FILE__, __LINE__);
    }
    int c[3];
    iMesh.GetTriangle(triangle, c);
    for (int v : c) marks.Mark(v);
  }
  marks.GetMarked(oVertices);
  if (oMarks) *oMarks = marks.Detach();
  return TRUE;
}

MoxBoolean MoxCldTrianglesOfVertices(const MoxCldPolygon& iMesh, const MoxRawCollint& iVertices,
                                     MoxRawCollint& oTriangles, MoxRawCollint& ioScratch,
                                     const char* iInvalidTriangleMessage) {
  const int n = iMesh.GetNbTriangles(TRUE);
  unsigned char* marks = static_cast<unsigned char*>(std::calloc(static_cast<size_t>(n) + 1, 1));
  if (!marks) return FALSE;
  for (int v : iVertices) {
    // ioScratch is refilled for each vertex, so it must not be the list being looped over.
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
