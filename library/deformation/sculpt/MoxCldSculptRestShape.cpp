/*
 * Stores rest positions as a flat array of coordinate triples and moves mesh vertices back to them
 * or away from them. Reserve must provide the room before Set or Store writes, and the vertex list
 * passed later must keep the order used when storing.
 */
#include "MoxCldPolygon.h"
#include "MoxCldSculptRestShapePrivate.h"

bool MoxCldSculptRestShape::Reserve(int iCount) {
  if (iCount <= _capacity && _capacity > 0) return true;
  const size_t count = static_cast<size_t>(iCount > 0 ? iCount : 1);
  // On failure the old positions go too, so Exists and Covers both report false.
  if (!_positions.Assign(3 * count, 0.0)) {
    Free();
    return false;
  }
  _capacity = static_cast<int>(count);
  return true;
}

void MoxCldSculptRestShape::Free() {
  _positions = MoxBuffer<double>();
  _capacity = 0;
}

void MoxCldSculptRestShape::Set(int iIndex, const MoxMathPoint& iPoint) {
  // Entry 1 starts at slot 0, entry 3 at slot 6.
  const size_t i = 3 * static_cast<size_t>(iIndex - 1);
  _positions[i] = iPoint.GetX();
  _positions[i + 1] = iPoint.GetY();
  _positions[i + 2] = iPoint.GetZ();
}

void MoxCldSculptRestShape::Store(const MoxCldPolygon& iMesh, const MoxRawCollint& iVertices) {
  for (int k = 1; k <= iVertices.Size(); ++k) {
    MoxMathPoint p;
    iMesh.GetPoint(iVertices[k], p);
    Set(k, p);
  }
}

void MoxCldSculptRestShape::Restore(MoxCldPolygon& ioMesh, const MoxRawCollint& iVertices) const {
  // A list longer than the storage restores nothing rather than part of it.
  if (!Covers(iVertices.Size())) return;
  for (int k = 1; k <= iVertices.Size(); ++k) ioMesh.SetPoint(iVertices[k], Get(k));
}

void MoxCldSculptRestShape::Apply(MoxCldPolygon& ioMesh, const MoxRawCollint& iVertices,
                                  const MoxMathVector& iDisplacement, const double* iWeights) const {
  for (int k = 1; k <= iVertices.Size(); ++k) ioMesh.SetPoint(iVertices[k], Get(k) + iDisplacement * iWeights[k - 1]);
  ioMesh.NotifyChanged();
}

void MoxCldSculptSetHeight(double iHeight, const MoxMathVector* ipDirection, MoxMathVector& ioDirection,
                           MoxMathVector& oDisplacement) {
  if (ipDirection) {
    MoxMathVector unit = *ipDirection;
    // A zero vector fails to normalise and leaves the previous direction in force.
    if (unit.Normalize()) ioDirection = unit;
  }
  oDisplacement = ioDirection * iHeight;
}
