#pragma once
// One numbered edge (bar) of an edge table: its two end vertices in the
// orientation of the first triangle that produced it, the first two triangles
// that hold it, its number, and the number of its attribute record (0 = none).
// A record whose vertex0 is 0 is a removed edge.

#include <cstdint>

#include "MoxTypes.h"

class CldBarRecord {
 public:
  CldBarRecord() = default;
  // Vertices (iA, iB), everything else zero.
  CldBarRecord(int iA, int iB) : _vertex0(iA), _vertex1(iB) {}

  // Same vertex pair, in either orientation.
  bool operator==(const CldBarRecord& iOther) const {
    return (_vertex0 == iOther._vertex0 && _vertex1 == iOther._vertex1) ||
           (_vertex0 == iOther._vertex1 && _vertex1 == iOther._vertex0);
  }
  bool operator!=(const CldBarRecord& iOther) const { return !(*this == iOther); }

  int GetVertex0() const { return _vertex0; }
  int GetVertex1() const { return _vertex1; }
  int GetTriangle0() const { return _triangle0; }
  int GetTriangle1() const { return _triangle1; }
  int GetEdgeIndex() const { return _edgeIndex; }
  MoxDataWord GetAttribute() const { return _attribute; }

  void SetVertices(int iA, int iB) {
    _vertex0 = iA;
    _vertex1 = iB;
  }
  void SetTriangle0(int iTriangle) { _triangle0 = iTriangle; }
  void SetTriangle1(int iTriangle) { _triangle1 = iTriangle; }
  void SetEdgeIndex(int iEdgeIndex) { _edgeIndex = iEdgeIndex; }
  void SetAttribute(MoxDataWord iAttribute) { _attribute = iAttribute; }

 private:
  int32_t _vertex0 = 0;
  int32_t _vertex1 = 0;
  int32_t _triangle0 = 0;
  int32_t _triangle1 = 0;
  int32_t _edgeIndex = 0;
  MoxDataWord _attribute = 0;
};
