#pragma once
// One edge of the optimiser's edge set: an unordered pair of vertex numbers,
// a pass flag and a data value (the squared edge length).
//
// Records usually come from the blocks of a MoxCldPolyEdgeList (Create);
// one made with new is owned by the list it is inserted into all the same.

class MoxCldPolyEdgeList;

class MoxCldPolyEdge {
 public:
  // Flag 0, data 0.
  MoxCldPolyEdge(int iVertexA, int iVertexB) : _vertexA(iVertexA), _vertexB(iVertexB) {}

  unsigned char GetFlag() const { return _flag; }
  void SetFlag(unsigned char iFlag) { _flag = iFlag; }
  double GetData() const { return _data; }
  void SetData(double iData) { _data = iData; }
  void SetVertices(int iVertexA, int iVertexB) {
    _vertexA = iVertexA;
    _vertexB = iVertexB;
  }
  int GetVertexA() const { return _vertexA; }
  int GetVertexB() const { return _vertexB; }

  // The same pair in either order; flag and data are not compared.
  bool operator==(const MoxCldPolyEdge& iOther) const {
    return (_vertexA == iOther._vertexA && _vertexB == iOther._vertexB) ||
           (_vertexA == iOther._vertexB && _vertexB == iOther._vertexA);
  }
  bool operator!=(const MoxCldPolyEdge& iOther) const { return !(*this == iOther); }

 private:
  friend class MoxCldPolyEdgeList;
  double _data = 0.0;
  int _vertexA, _vertexB;
  unsigned char _flag = 0;
  // Set for a record of a list's blocks, which goes back to its list
  // instead of to delete.
  bool _pooled = false;
};
