#pragma once
// The rest positions of the vertices a sculpting operator moves, one triple
// per vertex of its list (entry k for vertex k of the list, 1-based), and the
// moves made from them. The array never throws: a failed Reserve leaves it
// empty, so that the operator has nothing to sculpt.

#include "MoxBuffer.h"
#include "MoxMathPoint.h"
#include "MoxMathVector.h"
#include "MoxRawCollint.h"

class MoxCldPolygon;

class MoxCldSculptRestShape {
 public:
  // Room for iCount vertices (kept when there is already room). False, and
  // nothing held, when it cannot be allocated.
  bool Reserve(int iCount);
  int Capacity() const { return _capacity; }
  // Whether positions were ever allocated.
  bool Exists() const { return _positions.data() != nullptr; }
  // Whether the positions cover every vertex of a list of iCount.
  bool Covers(int iCount) const { return _capacity > 0 && _capacity >= iCount; }
  void Free();

  MoxMathPoint Get(int iIndex) const {
    const size_t i = 3 * static_cast<size_t>(iIndex - 1);
    return MoxMathPoint(_positions[i], _positions[i + 1], _positions[i + 2]);
  }
  void Set(int iIndex, const MoxMathPoint& iPoint);
  // The current positions of the vertices as their rest positions.
  void Store(const MoxCldPolygon& iMesh, const MoxRawCollint& iVertices);
  // Every vertex back to its rest position.
  void Restore(MoxCldPolygon& ioMesh, const MoxRawCollint& iVertices) const;
  // Vertex k to rest k + iWeights[k - 1] x iDisplacement.
  void Apply(MoxCldPolygon& ioMesh, const MoxRawCollint& iVertices, const MoxMathVector& iDisplacement,
             const double* iWeights) const;

 private:
  MoxBuffer<double> _positions;
  int _capacity = 0;
};

// A height along a direction: a given direction (not zero) normalised into
// ioDirection, then oDisplacement = iHeight x ioDirection.
void MoxCldSculptSetHeight(double iHeight, const MoxMathVector* ipDirection, MoxMathVector& ioDirection,
                           MoxMathVector& oDisplacement);
