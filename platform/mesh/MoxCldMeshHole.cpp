/*
 * Keeps a loop as two parallel arrays, read through positions that start at 1.
 */
#include "MoxCldMeshHole.h"

#include <utility>

#include "MoxFatalError.h"

MoxCldMeshHole::MoxCldMeshHole(std::vector<int> iVertices, std::vector<MoxMathPoint> iPoints, bool iValid)
    : _vertices(std::move(iVertices)), _points(std::move(iPoints)), _valid(iValid) {
  // Tests the members because the parameters have already been moved from.
  MOX_ASSERT(_vertices.size() == _points.size());
}

MoxBoolean MoxCldMeshHole::IsClosed() const {
  // A lone point would match itself, hence the minimum of two; 4, 7, 9, 4 is closed.
  return _vertices.size() >= 2 && _vertices.front() == _vertices.back() ? TRUE : FALSE;
}

int MoxCldMeshHole::GetVertex(int i) const {
  MOX_ASSERT(i >= 1 && i <= GetNbPoints());
  return _vertices[i - 1];
}

const MoxMathPoint& MoxCldMeshHole::GetPoint(int i) const {
  MOX_ASSERT(i >= 1 && i <= GetNbPoints());
  return _points[i - 1];
}
