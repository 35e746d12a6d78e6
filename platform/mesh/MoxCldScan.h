#pragma once
// A polyline of mesh points: the scans a mesh reports (MoxCldPolygon::
// GetScans) are its closed free-edge loops. A closed scan lists its first
// point again as its last. Point indices map to vertices through
// MoxCldPolygon::GetVertexOfPointIndex.

#include <vector>

#include "MoxTypes.h"

class MoxCldScan {
 public:
  MoxCldScan(const std::vector<int>& iPointIndices, bool iClosed)
      : _points(iPointIndices), _closed(iClosed) {}

  // Number of points, the repeated first point of a closed scan included.
  // The argument is accepted for compatibility; it does not change the answer.
  int GetNbPoints(MoxBoolean iAll = TRUE) const {
    (void)iAll;
    return static_cast<int>(_points.size());
  }
  // Point index of the i-th point, 1 <= i <= GetNbPoints() (fatal otherwise).
  int GetPointIndex(int i) const;
  MoxBoolean IsClosed() const { return _closed ? TRUE : FALSE; }

 private:
  std::vector<int> _points;
  bool _closed;
};
