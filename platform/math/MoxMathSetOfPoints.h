#pragma once
// An ordered set of points, positions 0 .. GetNumberOfPoints()-1, stored
// contiguously. GetPointArray answers the storage, or null while the set
// holds no point, so callers can assert that a set was filled.

#include <vector>

#include "MoxFatalError.h"
#include "MoxMathPoint.h"

class MoxMathSetOfPoints {
 public:
  MoxMathSetOfPoints() = default;
  // iNbPoints points at the origin.
  explicit MoxMathSetOfPoints(int iNbPoints) { SetNumberOfPoints(iNbPoints); }
  // A copy of iNbPoints points from iPoints.
  MoxMathSetOfPoints(int iNbPoints, const MoxMathPoint* iPoints) {
    MOX_ASSERT(iNbPoints >= 0 && (iPoints || iNbPoints == 0));
    _points.assign(iPoints, iPoints + iNbPoints);
  }

  int GetNumberOfPoints() const { return static_cast<int>(_points.size()); }
  // Keeps the first points, new ones at the origin. 0 releases the storage.
  void SetNumberOfPoints(int iNbPoints) {
    MOX_ASSERT(iNbPoints >= 0);
    if (iNbPoints == 0) {
      RemoveAll();
      return;
    }
    _points.resize(static_cast<size_t>(iNbPoints));
  }
  void Resize(int iNbPoints) { SetNumberOfPoints(iNbPoints); }
  void Reserve(int iCapacity) { _points.reserve(iCapacity > 0 ? iCapacity : 0); }
  // Empties the set and releases its storage.
  void RemoveAll() { std::vector<MoxMathPoint>().swap(_points); }

  const MoxMathPoint& GetPoint(int i) const {
    MOX_ASSERT(i >= 0 && i < GetNumberOfPoints());
    return _points[i];
  }
  void GetPoint(int i, MoxMathPoint& oPoint) const { oPoint = GetPoint(i); }
  void SetPoint(int i, const MoxMathPoint& iPoint) {
    MOX_ASSERT(i >= 0 && i < GetNumberOfPoints());
    _points[i] = iPoint;
  }
  const MoxMathPoint& operator[](int i) const { return GetPoint(i); }
  MoxMathPoint& operator[](int i) {
    MOX_ASSERT(i >= 0 && i < GetNumberOfPoints());
    return _points[i];
  }

  void Append(const MoxMathPoint& iPoint) { _points.push_back(iPoint); }
  void Append(const MoxMathSetOfPoints& iOther) {
    _points.insert(_points.end(), iOther._points.begin(), iOther._points.end());
  }
  // Inserts before position i (0 .. GetNumberOfPoints()).
  void InsertAt(int i, const MoxMathPoint& iPoint) {
    MOX_ASSERT(i >= 0 && i <= GetNumberOfPoints());
    _points.insert(_points.begin() + i, iPoint);
  }
  void RemoveAt(int i) {
    MOX_ASSERT(i >= 0 && i < GetNumberOfPoints());
    _points.erase(_points.begin() + i);
    if (_points.empty()) RemoveAll();
  }

  // The contiguous points, or null when the set is empty.
  const MoxMathPoint* GetPointArray() const { return _points.empty() ? nullptr : _points.data(); }
  MoxMathPoint* GetPointArray() { return _points.empty() ? nullptr : _points.data(); }

 private:
  std::vector<MoxMathPoint> _points;
};
