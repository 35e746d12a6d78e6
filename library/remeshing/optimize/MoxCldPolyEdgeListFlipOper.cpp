/*
 * Improves triangle shapes by swapping the shared edge of two adjacent triangles for the other
 * diagonal. Process finds the four corners around a queued edge, WorthFlipping judges the swap,
 * and AfterFlip repairs the edge set and queues the four outer edges again. The edge flag ties
 * these steps together: cleared when an edge is handled and set when it goes back, it keeps an
 * edge from being queued twice.
 */
#include "MoxCldPolyEdgeListFlipOper.h"

#include <algorithm>
#include <cmath>

#include "MoxCldPolyEdgeList.h"
#include "MoxCldPolygon.h"
#include "MoxCldTopologyUtil.h"
#include "MoxFatalError.h"

namespace {
struct Vec {
  double x, y, z;
};
Vec Sub(const Vec& a, const Vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec Cross(const Vec& a, const Vec& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double Dot(const Vec& a, const Vec& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
double Norm(const Vec& a) { return std::sqrt(Dot(a, a)); }

// Angle between two vectors, exact 0 for parallel ones (atan2 of the sine
// and cosine, no acos rounding); pi when one of them is zero.
double AngleBetween(const Vec& a, const Vec& b) {
  if (Dot(a, a) == 0.0 || Dot(b, b) == 0.0) return M_PI;
  return std::atan2(Norm(Cross(a, b)), Dot(a, b));
}
// The smallest angle of triangle p, q, r; 0 for a degenerate one.
double SmallestAngle(const Vec& p, const Vec& q, const Vec& r) {
  const Vec pts[3] = {p, q, r};
  double smallest = M_PI;
  for (int k = 0; k < 3; ++k) {
    const Vec u = Sub(pts[(k + 1) % 3], pts[k]), v = Sub(pts[(k + 2) % 3], pts[k]);
    if (Dot(u, u) == 0.0 || Dot(v, v) == 0.0) return 0.0;
    smallest = std::min(smallest, std::atan2(Norm(Cross(u, v)), Dot(u, v)));
  }
  return smallest;
}
}  // namespace

void MoxCldPolyEdgeListFlipOper::Initialize() {
  // Flag 1 stands for waiting in the queue. Edges between two source vertices get it without being
  // queued, which does no harm because Requeue rejects them anyway.
  _EdgeList->InitializeFlags(1);
  for (MoxCldPolyEdge* e = _EdgeList->Next(nullptr); e; e = _EdgeList->Next(e))
    if (!(IsSource(e->GetVertexA()) && IsSource(e->GetVertexB()))) Enqueue(e);
}

bool MoxCldPolyEdgeListFlipOper::WorthFlipping(int iC, int iX, int iD, int iY) const {
  Vec p[4];
  const int vertices[4] = {iC, iX, iD, iY};
  for (int k = 0; k < 4; ++k) {
    float f[3];
    _PolyMesh->GetFloatPoint(vertices[k], f);
    p[k] = {f[0], f[1], f[2]};
  }
  const Vec &c = p[0], &x = p[1], &d = p[2], &y = p[3];
  const Vec n0 = Cross(Sub(y, x), Sub(c, x)), n1 = Cross(Sub(d, x), Sub(y, x));
  if (AngleBetween(n0, n1) > _Threshold) return false;
  const double before = std::min(SmallestAngle(c, x, y), SmallestAngle(d, y, x));
  const double after = std::min(SmallestAngle(c, x, d), SmallestAngle(c, d, y));
  // The margin stops a pair from flipping back and forth: from 0.300 a result of 0.3005 is
  // refused, and undoing an accepted flip would lower the angle.
  if (after < before + 0.001) return false;
  // Normals of the new triangles (c, x, d) and (c, d, y). In a flat non-convex quadrilateral they
  // point opposite ways, so a threshold below pi refuses the flip.
  const Vec m0 = Cross(Sub(x, c), Sub(d, c)), m1 = Cross(Sub(d, c), Sub(y, c));
  if (AngleBetween(m0, m1) > _Threshold) return false;
  // If c and d already share an edge, the flip would add two more triangles to it.
  return _PolyMesh->GetAllEdgeTriangles(iC, iD, _Scratch) == 0;
}

void MoxCldPolyEdgeListFlipOper::Process() {
  MOX_ASSERT(_Edge);
  MOX_ASSERT(_Topo);
  const int a = _Edge->GetVertexA(), b = _Edge->GetVertexB();
  int t0 = 0, t1 = 0;
  _Edge->SetFlag(0);
  if (_PolyMesh->GetEdgeTriangles(a, b, t0, t1) != 2) return;
  const int c = _Topo->GetOppositeVertex(t0, a, b), d = _Topo->GetOppositeVertex(t1, a, b);
  // In consistently oriented triangles t0 is (c, x, y) and t1 is (d, y, x), so x and y are the two
  // ends of the edge; equal values mean the orientations disagree.
  const int x = _Topo->GetNextVertex(t0, c), y = _Topo->GetNextVertex(t1, d);
  if (!c || !d || c == d || x == y || !WorthFlipping(c, x, d, y)) return;
  if (!_PolyMesh->FlipEdge(a, b)) return;
  AfterFlip(a, b, c, d);
}

void MoxCldPolyEdgeListFlipOper::AfterFlip(int iVertexA, int iVertexB, int iC, int iD) {
  _EdgeList->Remove(iVertexA, iVertexB);
  _Edge = nullptr;
  ++_Counter;
  MoxCldPolyEdge* diagonal = _EdgeList->Create(iC, iD);
  if (diagonal) {
    diagonal->SetData(SquaredDistance(iC, iD));
    _EdgeList->Insert(diagonal);
  }
  Requeue(iVertexA, iC);
  Requeue(iVertexB, iC);
  Requeue(iVertexA, iD);
  Requeue(iVertexB, iD);
}

void MoxCldPolyEdgeListFlipOper::Requeue(int iVertexA, int iVertexB) {
  MoxCldPolyEdge* e = _EdgeList->Locate(iVertexA, iVertexB);
  if (!e || e->GetFlag() || (IsSource(iVertexA) && IsSource(iVertexB))) return;
  e->SetFlag(1);
  Enqueue(e);
}
