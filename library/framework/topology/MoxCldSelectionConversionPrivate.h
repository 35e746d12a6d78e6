#pragma once
// Conversion between triangle and vertex selections, shared by the topology
// utility, the mesh extension, the decimation operator and engine, the holes
// object and the edge builder: byte marks, ascending output without
// repetition, the output emptied first. Each caller passes the fatal message
// it reports for an invalid triangle.

#include "MoxRawCollint.h"
#include "MoxTypes.h"

class MoxCldPolygon;

// One byte per vertex number 0..highest, all clear at first; the marked
// numbers come out ascending. Allocation failure leaves it invalid (every
// operation then does nothing), never throws.
class MoxCldVertexMarks {
 public:
  explicit MoxCldVertexMarks(int iHighest);
  ~MoxCldVertexMarks();
  MoxCldVertexMarks(const MoxCldVertexMarks&) = delete;
  MoxCldVertexMarks& operator=(const MoxCldVertexMarks&) = delete;

  bool IsValid() const { return _marks != nullptr; }
  int GetHighest() const { return _highest; }
  // Numbers outside 1..highest are ignored.
  void Mark(int iVertex) {
    if (_marks && iVertex >= 1 && iVertex <= _highest && !_marks[iVertex]) {
      _marks[iVertex] = 1;
      if (iVertex < _smallest) _smallest = iVertex;
      if (iVertex > _largest) _largest = iVertex;
    }
  }
  // Empties oVertices, then appends the marked numbers in increasing order.
  // O(largest - smallest marked).
  void GetMarked(MoxRawCollint& oVertices) const;
  // Hands the byte array (highest + 1 bytes, 1 for marked) to the caller, who
  // frees it with std::free; null when invalid. The marks are then invalid.
  unsigned char* Detach();

 private:
  unsigned char* _marks;
  int _highest;
  int _smallest;
  int _largest = 0;
};

// The vertices of the triangles. O(triangles + highest vertex number). FALSE,
// with oVertices untouched, when the marks cannot be allocated. An invalid
// triangle is fatal with iInvalidTriangleMessage, or skipped when it is null.
// oMarks, when given, receives the marks over 0..GetNbPoints(TRUE) (free them
// with std::free), or null on failure.
MoxBoolean MoxCldVerticesOfTriangles(const MoxCldPolygon& iMesh, const MoxRawCollint& iTriangles,
                                     MoxRawCollint& oVertices, const char* iInvalidTriangleMessage,
                                     unsigned char** oMarks = nullptr);
// The triangles around the vertices; ioScratch is a reusable work list.
// O(sum of valences + highest triangle number).
MoxBoolean MoxCldTrianglesOfVertices(const MoxCldPolygon& iMesh, const MoxRawCollint& iVertices,
                                     MoxRawCollint& oTriangles, MoxRawCollint& ioScratch,
                                     const char* iInvalidTriangleMessage);
