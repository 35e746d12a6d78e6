// The walk of the section from triangle to triangle, the search of the
// crossed triangles and the restart from the mesh boundary.
#include <cmath>

#include "MoxCldMeshCurve.h"
#include "MoxCldMeshPoint.h"
#include "MoxCldPlanarSectionOper.h"
#include "MoxCldPlanarSectionUtil.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"

// Lists a triangle the first time it is marked, so ClearMarks can reset just the entries that were
// set instead of the whole array.
void MoxCldPlanarSectionOper::Mark(int iTriangle) {
  int& mark = _visitedTriangles[static_cast<size_t>(iTriangle)];
  if (mark) return;
  mark = 1;
  _markedTriangles.Append(iTriangle);
}

void MoxCldPlanarSectionOper::ClearMarks() {
  for (int i = 1; i <= _markedTriangles.Size(); ++i) _visitedTriangles[static_cast<size_t>(_markedTriangles[i])] = 0;
  _markedTriangles.Size(0);
}

// Equal numbers stand for a point on a vertex, different ones for a point inside that edge; the
// walk uses the same convention for its current position.
void MoxCldPlanarSectionOper::AppendSectionPoint(int iA, int iB, const MoxMathPoint& iPoint,
                                                 MoxCldMeshCurve& ioCurve) {
  MoxCldMeshPoint point;
  if (iA == iB)
    point.SetVertex(iA);
  else
    point.SetEdge(iA, iB);
  point.SetPosition(iPoint);
  ioCurve.AppendPoint(point);
}

// Walks from the start's triangle and keeps the curve if it closes. An open section was followed
// in one direction from somewhere along it, so it is walked again from the mesh boundary, where
// one direction covers it from end to end.
MoxBoolean MoxCldPlanarSectionOper::BuildInitialPlanarSection(const MoxCldMeshPoint& iStart,
                                                              MoxCldMeshCurve& ioCurve) {
  const int triangle = _topologyUtil->GetTriangle(iStart);
  if (triangle < 1) return FALSE;
  // The crossed triangles are wanted for the restart from the boundary; when
  // the start's own triangle is crossed the list is known not to be empty,
  // so the search waits until a walk fails to close.
  MoxRawCollint crossed;
  const bool searched = !IsCrossed(triangle);
  if (searched) {
    GetIntersectTriangles(triangle, crossed);
    if (crossed.Size() == 0) return FALSE;
  }
  MoxMathPoint point;
  int a = 0, b = 0;
  // A plane that misses the start's triangle has no first point: the
  // section stays empty.
  if (!_planarSectionUtil->FindIntersection(triangle, point, a, b)) return FALSE;
  const MoxBoolean walked = BuildPlanarSection(a, b, point, ioCurve);
  if (ioCurve.IsClosedLoop()) return walked;

  // The second walk appends to the same curve, so the partial one has to go first; if no boundary
  // start is found the curve stays empty.
  ioCurve.RemoveAllPoints();
  if (!searched) GetIntersectTriangles(triangle, crossed);
  const int boundaryTriangle = GetBoundaryTriangle(crossed);
  if (!boundaryTriangle || !FindBoundaryIntersection(boundaryTriangle, point, a, b)) return FALSE;
  return BuildPlanarSection(a, b, point, ioCurve);
}

// Compares plain signs, without the tolerance. Distances 2, 3, -1 give products 6, -2, -3, so the
// triangle is crossed; it is missed when all three products are positive.
bool MoxCldPlanarSectionOper::IsCrossed(int iTriangle) const {
  int corners[3];
  _topologyUtil->GetVertices(iTriangle, corners);
  const double d0 = _planarSectionUtil->SignedDistance(corners[0]);
  const double d1 = _planarSectionUtil->SignedDistance(corners[1]);
  const double d2 = _planarSectionUtil->SignedDistance(corners[2]);
  // A corner exactly in the plane counts as crossing.
  return !(d0 * d1 > 0.0 && d0 * d2 > 0.0 && d1 * d2 > 0.0);
}

// Floods outward from the corners of iTriangle over vertex rings and appends the crossed triangles
// to oTriangles. The search spreads through crossed triangles alone, so a separate part of the
// section elsewhere on the mesh is not reached.
void MoxCldPlanarSectionOper::GetIntersectTriangles(int iTriangle, MoxRawCollint& oTriangles) {
  ClearMarks();
  int corners[3];
  _topologyUtil->GetVertices(iTriangle, corners);
  if (_vertexStack.Size() < 3) _vertexStack.Size(3);
  int top = 0;
  for (int k = 0; k < 3; ++k) _vertexStack[++top] = corners[k];
  MoxRawCollint ring;
  while (top > 0) {
    const int vertex = _vertexStack[top--];
    _polygon->GetVertexTriangles(vertex, ring);
    for (int i = 1; i <= ring.Size(); ++i) {
      const int triangle = ring[i];
      if (IsMarked(triangle)) continue;
      // Marked before the crossing test, so a triangle that is missed is not tested again from its
      // other corners.
      Mark(triangle);
      if (!IsCrossed(triangle)) continue;
      oTriangles.Append(triangle);
      _topologyUtil->GetVertices(triangle, corners);
      // Doubling plus 3 leaves room for three more corners even when the stack is full: size 3
      // with top 2 needs 5 places and grows to 9.
      if (top + 3 > _vertexStack.Size()) _vertexStack.Size(2 * _vertexStack.Size() + 3);
      for (int k = 0; k < 3; ++k) _vertexStack[++top] = corners[k];
    }
  }
}

// Follows the section from the given point, one triangle per step, and appends each exit point to
// ioCurve. The marks keep it from turning back; it stops where no unmarked triangle offers an
// exit, at the boundary or after coming round to its start.
MoxBoolean MoxCldPlanarSectionOper::BuildPlanarSection(int iA, int iB, const MoxMathPoint& iPoint,
                                                       MoxCldMeshCurve& ioCurve) {
  ClearMarks();
  if (iA < 1 || iB < 1) return FALSE;
  AppendSectionPoint(iA, iB, iPoint, ioCurve);
  int a = iA, b = iB;
  MoxRawCollint ring;
  for (;;) {
    MoxMathPoint next;
    int nextA = 0, nextB = 0;
    if (a != b) {
      int t0 = 0, t1 = 0;
      _polygon->GetEdgeTriangles(a, b, t0, t1);
      // At the starting edge both triangles are free and t0 sets the direction. Later the triangle
      // just left is marked, so the other one is taken. A loop that returns to its starting edge
      // through t1 appends that point again, finds both marked and ends closed.
      const int triangle = (t0 && !IsMarked(t0)) ? t0 : ((t1 && !IsMarked(t1)) ? t1 : 0);
      if (!triangle || !GetIntersectionFromEdge(a, b, triangle, next, nextA, nextB)) break;
      Mark(triangle);
    } else {
      _polygon->GetVertexTriangles(a, ring);
      int triangle = 0;
      for (int i = 1; i <= ring.Size() && !triangle; ++i)
        if (!IsMarked(ring[i]) && GetIntersectionFromVertex(a, ring[i], next, nextA, nextB)) triangle = ring[i];
      if (!triangle) break;
      // The triangle left is marked in every case, so that a walk over an
      // edge with more than two triangles cannot come back through it.
      Mark(triangle);
      // The step ran along a mesh edge, which borders two triangles. Both are marked, or the
      // second one would offer the same edge again from the new vertex.
      if (nextA == nextB) {
        int t0 = 0, t1 = 0;
        _polygon->GetEdgeTriangles(a, nextA, t0, t1);
        if (t0) Mark(t0);
        if (t1) Mark(t1);
      }
    }
    AppendSectionPoint(nextA, nextB, next, ioCurve);
    a = nextA;
    b = nextB;
  }
  // Every step's two points lie on the triangle it crossed, so the curve is
  // regular by construction; checking it again would cost two edge
  // look-ups per point, more than the walk itself.
  return TRUE;
}

// Finds where the section leaves a triangle it entered through edge (iA, iB): at the opposite
// vertex if that lies in the plane, else on one of the other two edges. With distances 1 at iA, -1
// at iB and 2 at the opposite vertex, the exit is on (iB, opposite), a third of the way from iB.
MoxBoolean MoxCldPlanarSectionOper::GetIntersectionFromEdge(int iA, int iB, int iTriangle, MoxMathPoint& oPoint,
                                                            int& oA, int& oB) const {
  const int opposite = _topologyUtil->GetOppositeVertex(iTriangle, iA, iB);
  if (opposite < 1) return FALSE;
  if (std::fabs(_planarSectionUtil->SignedDistance(opposite)) < _tolerance) {
    _polygon->GetPoint(opposite, oPoint);
    oA = oB = opposite;
    return TRUE;
  }
  const int ends[2] = {iA, iB};
  for (int end : ends) {
    int vertex = 0;
    if (!_planarSectionUtil->FindIntersection(end, opposite, oPoint, vertex)) continue;
    oA = vertex ? vertex : end;
    oB = vertex ? vertex : opposite;
    return TRUE;
  }
  return FALSE;
}

MoxBoolean MoxCldPlanarSectionOper::GetIntersectionFromVertex(int iVertex, int iTriangle, MoxMathPoint& oPoint,
                                                              int& oA, int& oB) const {
  int e1 = 0, e2 = 0;
  if (!_topologyUtil->GetOppositeEdge(iTriangle, iVertex, e1, e2)) return FALSE;
  const double d1 = _planarSectionUtil->SignedDistance(e1);
  const double d2 = _planarSectionUtil->SignedDistance(e2);
  const bool in1 = _planarSectionUtil->Side(d1) == 0;
  const bool in2 = _planarSectionUtil->Side(d2) == 0;
  int exit = 0;
  // With both far corners in the plane the lower signed distance wins and a tie goes to e2: 2e-7
  // at e1 and -3e-7 at e2 give e2.
  if (in1)
    exit = (in2 && d2 <= d1) ? e2 : e1;
  else if (in2)
    exit = e2;
  if (exit) {
    _polygon->GetPoint(exit, oPoint);
    oA = oB = exit;
    return TRUE;
  }
  // Neither corner is in the plane here, so equal signs mean that the plane does no more than
  // touch the triangle at iVertex.
  if (d1 * d2 > 0.0) return FALSE;
  int vertex = 0;
  if (!_planarSectionUtil->FindIntersection(e1, e2, oPoint, vertex)) return FALSE;
  oA = vertex ? vertex : e1;
  oB = vertex ? vertex : e2;
  return TRUE;
}

// Tells whether a section may start at this vertex, by counting the triangles around it that offer
// an exit. One is a plain start; two must be neighbours, as when the section runs along their
// common edge. None, or three and more, is refused, and the count stops at 3 because further ones
// change nothing.
MoxBoolean MoxCldPlanarSectionOper::VertexIntersectionOk(int iVertex) const {
  MoxRawCollint ring;
  _polygon->GetVertexTriangles(iVertex, ring);
  int exits[3] = {0, 0, 0};
  int count = 0;
  for (int i = 1; i <= ring.Size() && count < 3; ++i) {
    MoxMathPoint point;
    int a = 0, b = 0;
    if (GetIntersectionFromVertex(iVertex, ring[i], point, a, b)) exits[count++] = ring[i];
  }
  if (count == 1) return TRUE;
  if (count == 2) return _topologyUtil->IsANeighborOf(exits[0], exits[1]);
  return FALSE;
}

int MoxCldPlanarSectionOper::GetBoundaryTriangle(const MoxRawCollint& iTriangles) const {
  // The last qualifying triangle is wanted: search from the end.
  for (int i = iTriangles.Size(); i >= 1; --i) {
    const int triangle = iTriangles[i];
    int corners[3];
    _topologyUtil->GetVertices(triangle, corners);
    for (int k = 0; k < 3; ++k) {
      const int va = corners[k];
      const int vb = corners[(k + 1) % 3];
      if (!_topologyUtil->IsHoleEdge(va, vb)) continue;
      if (_planarSectionUtil->SignedDistance(va) * _planarSectionUtil->SignedDistance(vb) > 0.0) continue;
      MoxMathPoint point;
      int vertex = 0;
      if (!_planarSectionUtil->FindIntersection(va, vb, point, vertex)) continue;
      // A crossing inside a boundary edge is accepted at once; at a vertex several branches may
      // meet, so its ring is checked first.
      if (vertex == 0 || VertexIntersectionOk(vertex)) return triangle;
    }
  }
  return 0;
}

// Gives the starting point on the boundary for the second walk. Hole vertices in the plane are
// tried before edges, from the last corner to the first, so a crossing at a corner is returned as
// that vertex (oA = oB).
MoxBoolean MoxCldPlanarSectionOper::FindBoundaryIntersection(int iTriangle, MoxMathPoint& oPoint, int& oA,
                                                             int& oB) const {
  int corners[3];
  _topologyUtil->GetVertices(iTriangle, corners);
  for (int k = 2; k >= 0; --k) {
    const int vertex = corners[k];
    if (std::fabs(_planarSectionUtil->SignedDistance(vertex)) < _tolerance && _topologyUtil->IsHoleVertex(vertex)) {
      _polygon->GetPoint(vertex, oPoint);
      oA = oB = vertex;
      return TRUE;
    }
  }
  for (int k = 0; k < 3; ++k) {
    const int va = corners[k];
    const int vb = corners[(k + 1) % 3];
    if (!_topologyUtil->IsHoleEdge(va, vb)) continue;
    int vertex = 0;
    if (!_planarSectionUtil->FindIntersection(va, vb, oPoint, vertex)) continue;
    oA = vertex ? vertex : va;
    oB = vertex ? vertex : vb;
    return TRUE;
  }
  return FALSE;
}
