#pragma once
// An ordered set of points of a fixed dimension (2 for surface parameters,
// 3 for positions), positions 0 .. GetNumberOfPoints()-1, coordinates
// stored contiguously point after point.

#include <cstddef>
#include <vector>

#include "MoxFatalError.h"

class MoxMathSetOfPointsND {
 public:
  // An empty set of that dimension, with room for iCapacity points.
  explicit MoxMathSetOfPointsND(int iDimension = 3, int iCapacity = 0) { Init(iDimension, iCapacity); }

  // Empties the set and sets its dimension.
  void Init(int iDimension, int iCapacity = 0) {
    MOX_ASSERT(iDimension >= 1);
    _dim = iDimension;
    _coords.clear();
    _coords.reserve(static_cast<size_t>(iCapacity > 0 ? iCapacity : 0) * _dim);
  }
  int GetDimension() const { return _dim; }
  int GetNumberOfPoints() const { return static_cast<int>(_coords.size() / _dim); }
  void RemoveAll() { _coords.clear(); }

  // iCoords holds GetDimension() values.
  void Append(const double* iCoords) { _coords.insert(_coords.end(), iCoords, iCoords + _dim); }
  // Inserts before position i (0 .. GetNumberOfPoints()).
  void InsertAt(int i, const double* iCoords) {
    MOX_ASSERT(i >= 0 && i <= GetNumberOfPoints());
    _coords.insert(_coords.begin() + static_cast<size_t>(i) * _dim, iCoords, iCoords + _dim);
  }
  void RemoveAt(int i) {
    MOX_ASSERT(i >= 0 && i < GetNumberOfPoints());
    const auto first = _coords.begin() + static_cast<size_t>(i) * _dim;
    _coords.erase(first, first + _dim);
  }

  double GetCoord(int i, int k) const {
    MOX_ASSERT(i >= 0 && i < GetNumberOfPoints() && k >= 0 && k < _dim);
    return _coords[static_cast<size_t>(i) * _dim + k];
  }
  void SetCoord(int i, int k, double iValue) {
    MOX_ASSERT(i >= 0 && i < GetNumberOfPoints() && k >= 0 && k < _dim);
    _coords[static_cast<size_t>(i) * _dim + k] = iValue;
  }
  // Copies the GetDimension() coordinates of point i to / from an array.
  void GetPoint(int i, double* oCoords) const {
    for (int k = 0; k < _dim; ++k) oCoords[k] = GetCoord(i, k);
  }
  void SetPoint(int i, const double* iCoords) {
    for (int k = 0; k < _dim; ++k) SetCoord(i, k, iCoords[k]);
  }
  // The coordinates of point i, contiguous.
  const double* GetCoordinates(int i) const {
    MOX_ASSERT(i >= 0 && i < GetNumberOfPoints());
    return _coords.data() + static_cast<size_t>(i) * _dim;
  }

 private:
  int _dim = 3;
  std::vector<double> _coords;
};
