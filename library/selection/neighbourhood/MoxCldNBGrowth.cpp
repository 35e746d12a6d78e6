/*
 * Grows a region over mesh triangles and sorts what it meets into result lists. Flags are sized
 * first, since Push and AddInside refuse numbers beyond them; then seeds are pushed and Grow pops
 * until the stack is empty. Each popped triangle measures its unflagged corners before it is
 * classed and its neighbours are pushed.
 */
#include <cmath>

#include "MoxCldNBGrowthPrivate.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"

void MoxCldNBGrowth::ResetFlags(const MoxCldPolygon& iMesh) {
  // One extra entry lets the mesh's numbers, which start at 1, index directly; entry 0 stays
  // unused.
  _triFlags.assign(static_cast<size_t>(iMesh.GetNbTriangles(TRUE)) + 1, eUntouched);
  _vrtFlags.assign(static_cast<size_t>(iMesh.GetNbPoints(TRUE)) + 1, eUntouched);
}

void MoxCldNBGrowth::ClearResults() {
  selected.RemoveAll();
  segments.RemoveAll();
  squareDistances.RemoveAll();
  parameters.RemoveAll();
  innerTriangles.RemoveAll();
  boundaryTriangles.RemoveAll();
  boundaryCorners.RemoveAll();
  if (_boundaryDistances) _boundaryDistances->RemoveAll();
}

void MoxCldNBGrowth::Push(const MoxCldPolygon& iMesh, int iTriangle) {
  if (iTriangle < 1 || iTriangle >= static_cast<int>(_triFlags.size()) || _triFlags[iTriangle] != eUntouched ||
      !iMesh.IsTriangleValid(iTriangle))
    return;
  // The flag stays after the triangle is popped, so a neighbour cannot stack it again.
  _triFlags[iTriangle] = eStacked;
  stack.Append(iTriangle);
}

bool MoxCldNBGrowth::AddInside(int iVertex, double iSquareDistance, double iParameter, int iSegment) {
  if (iVertex < 1 || iVertex >= static_cast<int>(_vrtFlags.size()) || _vrtFlags[iVertex] != eUntouched) return false;
  _vrtFlags[iVertex] = eInside;
  selected.Append(iVertex);
  squareDistances.Append(iSquareDistance);
  parameters.Append(iParameter);
  segments.Append(iSegment);
  return true;
}

void MoxCldNBGrowth::Grow(const MoxCldPolygon& iMesh, const Measure& iMeasure) {
  while (stack.Size() > 0) {
    const int t = stack[stack.Size()];
    stack.RemovePosition(stack.Size());
    ProcessTriangle(iMesh, t, iMeasure);
  }
}

void MoxCldNBGrowth::ProcessVertex(int iVertex, const Measure& iMeasure) {
  double d2 = 0.0, t = 0.0;
  const int k = iMeasure(iVertex, d2, t);
  // Outside is flagged too, so a vertex shared by several triangles is measured once.
  if (k < 1) {
    _vrtFlags[iVertex] = eOutside;
    return;
  }
  _vrtFlags[iVertex] = eInside;
  selected.Append(iVertex);
  squareDistances.Append(d2);
  parameters.Append(t);
  segments.Append(k);
}

void MoxCldNBGrowth::ProcessTriangle(const MoxCldPolygon& iMesh, int iTriangle, const Measure& iMeasure) {
  int c[3], e[3];
  if (!iMesh.GetTriangle(iTriangle, c, e)) return;
  for (int k = 0; k < 3; ++k)
    if (_vrtFlags[c[k]] == eUntouched) ProcessVertex(c[k], iMeasure);
  int inside = 0;
  for (int k = 0; k < 3; ++k) inside += _vrtFlags[c[k]] == eInside ? 1 : 0;
  if (inside == 3)
    innerTriangles.Append(iTriangle);
  else if (inside > 0)
    AddBoundaryTriangle(iTriangle, c);
  for (int k = 0; k < 3; ++k) {
    // Edge k joins corners k and k + 1: with only corner 0 inside, edges 0 and 2 are crossed and
    // edge 1 is not.
    if (_vrtFlags[c[k]] == eOutside && _vrtFlags[c[(k + 1) % 3]] == eOutside) continue;
    Push(iMesh, e[k]);
  }
}

void MoxCldNBGrowth::AddBoundaryTriangle(int iTriangle, const int iCorners[3]) {
  boundaryTriangles.Append(iTriangle);
  // Corners 4, 7, 9 with 7 outside are stored as 4, -7, 9.
  for (int k = 0; k < 3; ++k)
    boundaryCorners.Append(_vrtFlags[iCorners[k]] == eOutside ? -iCorners[k] : iCorners[k]);
  if (!_vertexDistances || !_boundaryDistances) return;
  for (int k = 0; k < 3; ++k) _boundaryDistances->Append(std::sqrt((*_vertexDistances)[iCorners[k]]));
}
