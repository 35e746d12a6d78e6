/*
 * Answers connectivity questions about one mesh, which it keeps referenced and optimized for its
 * own lifetime. Triangles and vertices are numbered from 1, and 0 stands for none. Walks are built
 * from NextVertexAndTriangle, which turns one triangle at a time around a pivot vertex; mesh-point
 * queries reduce a point to its vertex, edge or triangle and hand over to the matching simple
 * query. Several const queries fill the shared _scratch list, so a loop over it must not call
 * another of them, and one object must not serve two threads at once.
 */
#include "MoxCldTopologyUtil.h"

#include "MoxCldSelectionConversionPrivate.h"

#include <cstdlib>

#include "MoxCldMeshPoint.h"
#include "MoxCldModule.h"
#include "MoxCldPolygon.h"
#include "MoxFatalError.h"

MOX_IMPLEMENT_CLASS(MoxCldTopologyUtil, 1, "MoxBaseUnknown", MOX_CLD_MODULE)

MoxCldTopologyUtil::MoxCldTopologyUtil(MoxCldPolygon* iPolygon) : _polygon(iPolygon) {
  if (!_polygon) return;
  _polygon->AddRef();
  // Remembered so that the destructor undoes only an optimization made here, not one that was
  // already in place.
  _wasOptimized = _polygon->IsOptimized() ? true : false;
  if (!_wasOptimized) _polygon->Optimize();
}

MoxCldTopologyUtil::~MoxCldTopologyUtil() {
  if (!_polygon) return;
  // Must come before Release, which may drop the last reference and destroy the mesh.
  if (!_wasOptimized) _polygon->ReleaseOptimization();
  _polygon->Release();
}

// ---- Range checks ----

void MoxCldTopologyUtil::CheckTriangle(int triangle) const {
  MOX_ASSERT(_polygon);
  MOX_ASSERT(triangle > 0 && triangle <= _polygon->GetNbTriangles());
}

void MoxCldTopologyUtil::CheckHoleTriangle(int triangle) const {
  MOX_ASSERT(_polygon);
  MOX_ASSERT(triangle >= 1 && triangle <= _polygon->GetNbTriangles());
}

void MoxCldTopologyUtil::Corners(int iTriangle, int oCorners[3]) const {
  CheckTriangle(iTriangle);
  _polygon->GetTriangle(iTriangle, oCorners);
}

// Upper bound for the walks: a turn around one vertex enters a triangle at most once, so more
// steps than triangles mean inconsistent neighbour links. A mesh of 12 triangles allows 13.
int MoxCldTopologyUtil::StepLimit() const { return _polygon->GetNbTriangles(TRUE) + 1; }

// ---- Triangle queries ----

void MoxCldTopologyUtil::GetVertices(int iTriangle, int oVertices[3]) const { Corners(iTriangle, oVertices); }

// oNeighbors[k] lies across the edge from corner k to corner (k + 1) % 3 and is 0 where that edge
// is free; GetEdge and GetHoleEdges depend on this pairing.
void MoxCldTopologyUtil::GetNeighbors(int iTriangle, int oNeighbors[3]) const {
  CheckTriangle(iTriangle);
  int corners[3];
  _polygon->GetTriangle(iTriangle, corners, oNeighbors);
}

MoxBoolean MoxCldTopologyUtil::GetVertexIndex(int iTriangle, int iVertex, int& oIndex) const {
  int c[3];
  Corners(iTriangle, c);
  // The loop runs on after a match, so a repeated vertex gives its last position: corners 4, 4, 7
  // and vertex 4 give 1. oIndex keeps its value when nothing matches.
  MoxBoolean found = FALSE;
  for (int k = 0; k < 3; ++k)
    if (c[k] == iVertex) {
      oIndex = k;
      found = TRUE;
    }
  return found;
}

MoxBoolean MoxCldTopologyUtil::GetEdgeIndex(int iTriangle, int iVertexA, int iVertexB, int& oIndex) const {
  if (!_polygon || iTriangle < 1) return FALSE;
  const int triangle = iTriangle;
  MOX_ASSERT(triangle <= _polygon->GetNbTriangles ());
  int c[3];
  if (!_polygon->GetTriangle(triangle, c)) return FALSE;
  for (int k = 0; k < 3; ++k)
    if (EdgeEqual(c[k], c[(k + 1) % 3], iVertexA, iVertexB)) {
      oIndex = k;
      return TRUE;
    }
  return FALSE;
}

void MoxCldTopologyUtil::GetEdgeVertices(int iTriangle, int iEdge, int& oVertexA, int& oVertexB) const {
  int c[3];
  Corners(iTriangle, c);
  const int edge = iEdge;
  MOX_ASSERT(edge >= 0 && edge <= 2);
  oVertexA = c[edge];
  oVertexB = c[(edge + 1) % 3];
}

int MoxCldTopologyUtil::GetOppositeVertex(int iTriangle, int iVertexA, int iVertexB) const {
  int c[3];
  Corners(iTriangle, c);
  for (int k = 0; k < 3; ++k)
    if (EdgeEqual(c[k], c[(k + 1) % 3], iVertexA, iVertexB)) return c[(k + 2) % 3];
  return 0;
}

// The edge comes out in the triangle's corner order: in 5, 8, 9 vertex 8 gives 9 and 5. The
// outputs stay as they were on FALSE.
MoxBoolean MoxCldTopologyUtil::GetOppositeEdge(int iTriangle, int iVertex, int& oVertexA, int& oVertexB) const {
  int c[3];
  Corners(iTriangle, c);
  for (int k = 0; k < 3; ++k)
    if (c[k] == iVertex) {
      oVertexA = c[(k + 1) % 3];
      oVertexB = c[(k + 2) % 3];
      return TRUE;
    }
  return FALSE;
}

int MoxCldTopologyUtil::GetNextVertex(int iTriangle, int iVertex) const {
  if (!_polygon || iTriangle == 0 || iVertex == 0) return 0;
  int c[3];
  MoxBoolean orientation;
  if (!_polygon->GetTriangleVertices(iTriangle, c, orientation)) return 0;
  for (int k = 0; k < 3; ++k)
    if (c[k] == iVertex) return c[(k + 1) % 3];
  return 0;
}

int MoxCldTopologyUtil::GetPreviousVertex(int iTriangle, int iVertex) const {
  if (!_polygon || iTriangle == 0 || iVertex == 0) return 0;
  int c[3];
  MoxBoolean orientation;
  if (!_polygon->GetTriangleVertices(iTriangle, c, orientation)) return 0;
  for (int k = 0; k < 3; ++k)
    if (c[k] == iVertex) return c[(k + 2) % 3];
  return 0;
}

void MoxCldTopologyUtil::GetOrientation(int iTriangle, bool& oOrientation) const {
  CheckTriangle(iTriangle);
  int c[3];
  MoxBoolean orientation = TRUE;
  _polygon->GetTriangleVertices(iTriangle, c, orientation);
  oOrientation = orientation ? true : false;
}

int MoxCldTopologyUtil::GetEdgeOrientation(int iTriangle, int iVertexA, int iVertexB) const {
  MOX_ASSERT(_polygon);
  if (iTriangle == 0) return 0;
  int c[3];
  MoxBoolean orientation;
  if (!_polygon->GetTriangleVertices(iTriangle, c, orientation)) return 0;
  // 1 means the triangle runs from A to B, -1 from B to A: with corners 5, 8, 9 the pair 9, 5
  // gives 1 and 5, 9 gives -1.
  for (int k = 0; k < 3; ++k)
    if (c[k] == iVertexA && c[(k + 1) % 3] == iVertexB) return 1;
  for (int k = 0; k < 3; ++k)
    if (c[k] == iVertexB && c[(k + 1) % 3] == iVertexA) return -1;
  return 0;
}

int MoxCldTopologyUtil::GetEdge(int iTriangle, int iNeighbor, int& oVertexA, int& oVertexB) const {
  oVertexA = oVertexB = 0;
  if (!_polygon || iTriangle == 0 || iNeighbor == 0) return 0;
  int c[3], n[3];
  if (!_polygon->GetTriangle(iTriangle, c, n)) return 0;
  // Counts shared edges, since two triangles can meet along more than one; a keeps the start of
  // the last one found.
  int count = 0, a = 0;
  for (int k = 0; k < 3; ++k)
    if (n[k] == iNeighbor) {
      a = c[k];
      ++count;
    }
  if (count == 0) return 0;
  const int b = GetNextVertex(iTriangle, a);
  // Consistently oriented neighbours run a shared edge in opposite directions. For 5, 8, 9 next to
  // 8, 5, 3, a is 5, b is 8, and the neighbour's vertex after 8 is 5 again. If the neighbour runs
  // the same way, the answer is 0 and both outputs stay 0.
  if (GetNextVertex(iNeighbor, b) != a) return 0;
  oVertexA = a;
  oVertexB = b;
  return count;
}

int MoxCldTopologyUtil::GetHoleEdges(int iTriangle, int oEdges[6]) const {
  CheckHoleTriangle(iTriangle);
  for (int i = 0; i < 6; ++i) oEdges[i] = 0;
  int c[3], n[3];
  // A deleted triangle has no edges (the mesh reports zero neighbours for it).
  if (!_polygon->GetTriangle(iTriangle, c, n)) return 0;
  int count = 0;
  // Each free edge fills the next pair, so used entries are packed at the front: corners 5, 8, 9
  // with only the last neighbour missing give 9, 5, 0, 0, 0, 0 and a count of 1.
  for (int k = 0; k < 3; ++k)
    if (n[k] == 0) {
      oEdges[2 * count] = c[k];
      oEdges[2 * count + 1] = c[(k + 1) % 3];
      ++count;
    }
  return count;
}

MoxBoolean MoxCldTopologyUtil::IsANeighborOf(int iTriangle, int iNeighbor) const {
  if (!_polygon) return FALSE;
  int c[3], n[3];
  if (!_polygon->GetTriangle(iTriangle, c, n)) return FALSE;
  return (n[0] == iNeighbor || n[1] == iNeighbor || n[2] == iNeighbor) ? TRUE : FALSE;
}

MoxBoolean MoxCldTopologyUtil::IsAVertexOf(int iTriangle, int iVertex) const {
  // Triangle 0 is turned away here, so callers can pass an edge's empty triangle slot unchecked.
  if (!_polygon || iTriangle == 0 || iVertex == 0) return FALSE;
  int c[3];
  if (!_polygon->GetTriangle(iTriangle, c)) return FALSE;
  return (c[0] == iVertex || c[1] == iVertex || c[2] == iVertex) ? TRUE : FALSE;
}

MoxBoolean MoxCldTopologyUtil::IsAnEdgeOf(int iTriangle, int iVertexA, int iVertexB) const {
  return CheckSameTriangleEdgeTriangle(iVertexA, iVertexB, iTriangle) != 0 ? TRUE : FALSE;
}

// ---- Vertex and edge queries ----

MoxBoolean MoxCldTopologyUtil::IsHoleVertex(int iVertex) const {
  if (!_polygon) return FALSE;
  CheckVertex(iVertex);
  // _scratch stays in use for the whole loop, so IsHoleEdge must not refill it.
  GetNeighborVertices(iVertex, _scratch);
  for (int w : _scratch)
    if (IsHoleEdge(iVertex, w)) return TRUE;
  return FALSE;
}

MoxBoolean MoxCldTopologyUtil::IsHoleMeshPoint(const MoxCldMeshPoint& iPoint) const {
  int a = 0, b = 0;
  if (iPoint.GetVertex(a)) return IsHoleVertex(a);
  if (iPoint.GetEdge(a, b)) return IsHoleEdge(a, b);
  return FALSE;
}

// Appends the triangles strictly between iTriangle and iGoal while turning around iPivot, away
// from iVertex. In a fan 1, 2, 3, 4 starting at 1 with goal 4, it appends 2 and 3 and leaves
// ioLast at 3; when the goal is the next triangle, ioLast keeps the caller's value. A border gives
// false but keeps what was appended so far.
bool MoxCldTopologyUtil::WalkAround(int iPivot, int iVertex, int iTriangle, int iGoal, MoxRawCollint& oTriangles,
                                    int& ioLast) const {
  const int start = iTriangle;
  int v = iVertex, t = iTriangle;
  for (int steps = StepLimit(); steps > 0; --steps) {
    if (!NextVertexAndTriangle(iPivot, v, t) || t == 0) return false;
    // Tested before the start, so a walk whose goal is its own starting triangle succeeds after a
    // full turn.
    if (t == iGoal) return true;
    if (t == start) return false;  // the goal is not around the pivot
    oTriangles.Append(t);
    ioLast = t;
  }
  return false;
}

// Lists the ring of triangles that touch the pair t0 and t1 on edge A-B, by turning around A, w1,
// B and w0 in that order. Each walk starts at the triangle where the one before stopped, without
// listing it again. With six triangles at each vertex the walks add 3, 4, 3 and 4, 14 in all. A
// border ends the ring early and leaves a partial list.
void MoxCldTopologyUtil::GetSecondNeighborTriangles(int iVertexA, int iVertexB, MoxRawCollint& oTriangles) const {
  MOX_ASSERT(_polygon);
  CheckEdge(iVertexA, iVertexB);
  oTriangles.RemoveAll();
  int t0 = 0, t1 = 0;
  _polygon->GetEdgeTriangles(iVertexA, iVertexB, t0, t1);
  if (t0 == 0 || t1 == 0) return;
  const int w0 = GetOppositeVertex(t0, iVertexA, iVertexB);
  const int w1 = GetOppositeVertex(t1, iVertexA, iVertexB);

  // Walk 1 steps from t0 over a-w0 into s1, which walk 4 lists last.
  int v = iVertexB, s1 = t0;
  if (!NextVertexAndTriangle(iVertexA, v, s1) || s1 == 0) return;
  int last = s1;
  if (s1 != t1 && !WalkAround(iVertexA, w0, s1, t1, oTriangles, last)) return;
  // Each following walk turns around the next corner of the quadrilateral,
  // from the triangle where the previous one stopped.
  if (!WalkAround(w1, iVertexA, last, t1, oTriangles, last)) return;
  if (!WalkAround(iVertexB, w1, last, t0, oTriangles, last)) return;
  WalkAround(w0, iVertexB, last, t0, oTriangles, last);
}

// Finds a triangle just outside the fan around the vertex, then walks from spoke to spoke. With
// six triangles at each vertex, each of six walks adds three, 18 in all. A border stops it and
// leaves the triangles found so far.
void MoxCldTopologyUtil::GetSecondNeighborTriangles(int iVertex, MoxRawCollint& oTriangles) const {
  MOX_ASSERT(_polygon);
  CheckVertex(iVertex);
  if (_polygon->GetVertexTriangles(iVertex, oTriangles) == 0) return;
  // List entries count from 1. oTriangles only lends its storage here and is emptied before the
  // ring is built.
  const int first = oTriangles[1];
  int c[3];
  _polygon->GetTriangle(first, c);
  int k = 0;
  while (k < 3 && c[k] != iVertex) ++k;
  oTriangles.RemoveAll();
  if (k == 3) return;
  const int next = c[(k + 1) % 3], previous = c[(k + 2) % 3];
  int e0 = 0, e1 = 0;
  _polygon->GetEdgeTriangles(next, previous, e0, e1);
  const int outer = (e0 && e1) ? (e0 == first ? e1 : e0) : 0;
  if (outer == 0) return;

  // Turn around v; for each spoke, turn around the spoke's far end from the
  // last outer triangle to the current fan triangle. The last spoke is
  // `next` again, whose outer walk closes the ring on `outer`.
  int spoke = next, fan = first;
  int lastSpoke = next, lastOuter = outer;
  for (int steps = StepLimit(); steps > 0; --steps) {
    if (!NextVertexAndTriangle(iVertex, spoke, fan) || fan == 0) return;
    if (!WalkAround(spoke, lastSpoke, lastOuter, fan, oTriangles, lastOuter)) return;
    lastSpoke = spoke;
    if (fan == first) return;
  }
}

MoxBoolean MoxCldTopologyUtil::GetTrianglesFromVertices(const MoxRawCollint& iVertices,
                                                        MoxRawCollint& oTriangles) const {
  if (!_polygon) return FALSE;
  return MoxCldTrianglesOfVertices(*_polygon, iVertices, oTriangles, _scratch,
                                   "AssertionFailed:_polygon->IsTriangleValid(triangle)");
}

MoxBoolean MoxCldTopologyUtil::GetVerticesFromTriangles(const MoxRawCollint& iTriangles,
                                                        MoxRawCollint& oVertices) const {
  if (!_polygon) return FALSE;
  return MoxCldVerticesOfTriangles(*_polygon, iTriangles, oVertices,
                                   "AssertionFailed:_polygon->IsTriangleValid(triangle)");
}

// ---- Walking ----

MoxBoolean MoxCldTopologyUtil::NextVertexAndTriangle(int iPivot, int& ioVertex, int& ioTriangle) const {
  // A failure leaves both arguments unchanged. TRUE with ioTriangle 0 means the step reached a
  // free edge: ioVertex then names the far end of that edge.
  if (!_polygon || ioTriangle < 1 || ioTriangle > _polygon->GetNbTriangles(TRUE)) return FALSE;
  int c[3];
  if (!_polygon->GetTriangle(ioTriangle, c)) return FALSE;
  // kv may not stop on kp: if ioVertex equals the pivot, both at 0 would make 3 - kp - kv equal 3,
  // past the end of c. With distinct corners, pivot at 0 and vertex at 2 leave corner 1.
  int kp = 0, kv = 0;
  while (kp < 3 && c[kp] != iPivot) ++kp;
  while (kv < 3 && (c[kv] != ioVertex || kv == kp)) ++kv;
  if (kp == 3 || kv == 3) return FALSE;
  const int w = c[3 - kp - kv];
  // One edge lookup instead of the three neighbours of GetTriangle.
  const int across = _polygon->GetAdjacentTriangle(ioTriangle, iPivot, w);
  ioVertex = w;
  ioTriangle = across > 0 ? across : 0;
  return TRUE;
}

// Turns around ioVertex1 from the given free edge until the mesh ends again; the edge reached
// there is the next one on the border. The arguments change only on success. _scratch is
// overwritten.
MoxBoolean MoxCldTopologyUtil::GetNextHoleEdge(int& ioTriangle, int& ioVertex0, int& ioVertex1) const {
  CheckHoleTriangle(ioTriangle);
  const int start = ioTriangle;
  // last trails t by one step, because t is 0 at the border and the new edge belongs to the
  // triangle before.
  int v = ioVertex0, t = ioTriangle, last = ioTriangle;
  // A step's state is a triangle around v1 and the corner it was entered
  // by (one of two), so a turn longer than twice v1's triangles has met a
  // state again: one-way neighbour links across a non-manifold edge make it
  // cycle. It gives up then, not after a whole mesh's worth of steps (the
  // hole walks call this once per free edge).
  for (int steps = 2 * _polygon->GetVertexTriangles(ioVertex1, _scratch); steps > 0; --steps) {
    if (!NextVertexAndTriangle(ioVertex1, v, t)) return FALSE;
    if (t == 0) {
      ioTriangle = last;
      ioVertex0 = ioVertex1;
      ioVertex1 = v;
      return TRUE;
    }
    // Back at the start: the fan is closed, so (v0, v1) was no free edge.
    if (t == start) return FALSE;
    last = t;
  }
  return FALSE;
}

int MoxCldTopologyUtil::GetNextHoleVertex(int iVertex) const {
  // A walk query: a number outside the mesh answers 0 rather than stopping.
  if (!_polygon || iVertex < 1 || iVertex > _polygon->GetNbPoints(TRUE)) return 0;
  // The first border neighbour in list order is returned, so the direction along the border is not
  // chosen; the overload with a previous vertex keeps going one way.
  GetNeighborVertices(iVertex, _scratch);
  for (int w : _scratch)
    if (IsHoleEdge(iVertex, w)) return w;
  return 0;
}

int MoxCldTopologyUtil::GetNextHoleVertex(int iVertex, int iPreviousVertex) const {
  if (!_polygon) return 0;
  int t0 = 0, t1 = 0;
  _polygon->GetEdgeTriangles(iVertex, iPreviousVertex, t0, t1);
  if (t0 != 0 && t1 != 0) return 0;
  int triangle = t0 != 0 ? t0 : t1;
  if (triangle == 0) return 0;
  const int vrtx1 = iVertex;
  int vertex0 = iPreviousVertex, vertex1 = iVertex;
  if (!GetNextHoleEdge(triangle, vertex0, vertex1)) return 0;
  MOX_ASSERT(vrtx1 == vertex0);
  return vertex1;
}

// ---- Mesh-point queries ----

int MoxCldTopologyUtil::CheckSameTriangleVertexVertex(int iVertexA, int iVertexB) const {
  if (!_polygon) return 0;
  int t0 = 0, t1 = 0;
  _polygon->GetEdgeTriangles(iVertexA, iVertexB, t0, t1);
  return t0 != 0 ? t0 : t1;
}

int MoxCldTopologyUtil::CheckSameTriangleVertexTriangle(int iVertex, int iTriangle) const {
  return IsAVertexOf(iTriangle, iVertex) ? iTriangle : 0;
}

int MoxCldTopologyUtil::CheckSameTriangleEdgeTriangle(int iVertexA, int iVertexB, int iTriangle) const {
  // Without this test the pair 5, 5 would count as an edge of any triangle with corner 5.
  if (iVertexA == iVertexB) return 0;
  return (IsAVertexOf(iTriangle, iVertexA) && IsAVertexOf(iTriangle, iVertexB)) ? iTriangle : 0;
}

int MoxCldTopologyUtil::CheckSameTriangleVertexEdge(int iVertex, int iVertexA, int iVertexB) const {
  if (!_polygon) return 0;
  int t0 = 0, t1 = 0;
  _polygon->GetEdgeTriangles(iVertexA, iVertexB, t0, t1);
  if (IsAVertexOf(t0, iVertex)) return t0;
  return CheckSameTriangleVertexTriangle(iVertex, t1);
}

int MoxCldTopologyUtil::CheckSameTriangleEdgeEdge(int iVertexA, int iVertexB, int iVertexC, int iVertexD) const {
  if (!_polygon) return 0;
  int s = 0, t = 0, u = 0, w = 0;
  _polygon->GetEdgeTriangles(iVertexA, iVertexB, s, t);
  _polygon->GetEdgeTriangles(iVertexC, iVertexD, u, w);
  // The checks for s and t skip empty slots: with s = 0, t = 7, u = 0 and w = 7, comparing s to u
  // alone would return 0 and miss triangle 7.
  if (s >= 1 && (s == u || s == w)) return s;
  if (t >= 1 && (t == u || t == w)) return t;
  return 0;
}

int MoxCldTopologyUtil::CheckSameTriangleMeshPointVertex(const MoxCldMeshPoint& iPoint, int iVertex) const {
  int a = 0, b = 0;
  if (iPoint.GetVertex(a)) return CheckSameTriangleVertexVertex(a, iVertex);
  if (iPoint.GetEdge(a, b)) return CheckSameTriangleVertexEdge(iVertex, a, b);
  if (iPoint.GetTriangle(a)) return CheckSameTriangleVertexTriangle(iVertex, a);
  return 0;
}

int MoxCldTopologyUtil::CheckSameTriangleMeshPointEdge(const MoxCldMeshPoint& iPoint, int iVertexA,
                                                       int iVertexB) const {
  int a = 0, b = 0;
  if (iPoint.GetVertex(a)) return CheckSameTriangleVertexEdge(a, iVertexA, iVertexB);
  if (iPoint.GetEdge(a, b)) return CheckSameTriangleEdgeEdge(a, b, iVertexA, iVertexB);
  if (iPoint.GetTriangle(a)) return CheckSameTriangleEdgeTriangle(iVertexA, iVertexB, a);
  return 0;
}

int MoxCldTopologyUtil::CheckSameTriangleMeshPointTriangle(const MoxCldMeshPoint& iPoint, int iTriangle) const {
  int a = 0, b = 0;
  if (iPoint.GetVertex(a)) return CheckSameTriangleVertexTriangle(a, iTriangle);
  if (iPoint.GetEdge(a, b)) return CheckSameTriangleEdgeTriangle(a, b, iTriangle);
  if (iPoint.GetTriangle(a)) return (a == iTriangle) ? iTriangle : 0;
  return 0;
}

int MoxCldTopologyUtil::SameTriangle(const MoxCldMeshPoint& iPoint1, const MoxCldMeshPoint& iPoint2) const {
  int a = 0, b = 0;
  // iPoint2 is resolved first, iPoint1 in the function called. For point 1 on edge 5-8 and point 2
  // at vertex 9, this ends in CheckSameTriangleVertexEdge(9, 5, 8), which returns a triangle on
  // 5-8 that has corner 9, or 0.
  if (iPoint2.GetVertex(a)) return CheckSameTriangleMeshPointVertex(iPoint1, a);
  if (iPoint2.GetEdge(a, b)) return CheckSameTriangleMeshPointEdge(iPoint1, a, b);
  if (iPoint2.GetTriangle(a)) return CheckSameTriangleMeshPointTriangle(iPoint1, a);
  return 0;
}

int MoxCldTopologyUtil::GetTriangle(const MoxCldMeshPoint& iPoint) const {
  int a = 0, b = 0;
  if (iPoint.GetVertex(a)) {
    if (!_polygon || _polygon->GetVertexTriangles(a, _scratch) == 0) return 0;
    return _scratch[1];
  }
  if (iPoint.GetEdge(a, b)) return CheckSameTriangleVertexVertex(a, b);
  if (iPoint.GetTriangle(a)) return a;
  return 0;
}

MoxBoolean MoxCldTopologyUtil::SameEdge(const MoxCldMeshPoint& iPoint1, const MoxCldMeshPoint& iPoint2) {
  int a = 0, b = 0, c = 0, d = 0;
  // a and c are passed to both getters, so this relies on a getter that fails leaving them alone.
  const bool vertex1 = iPoint1.GetVertex(a), vertex2 = iPoint2.GetVertex(c);
  const bool edge1 = iPoint1.GetEdge(a, b), edge2 = iPoint2.GetEdge(c, d);
  if (vertex1 && vertex2) return TRUE;
  if (edge1 && edge2) return EdgeEqual(a, b, c, d);
  if (vertex1 && edge2) return (a == c || a == d) ? TRUE : FALSE;
  if (edge1 && vertex2) return (c == a || c == b) ? TRUE : FALSE;
  return FALSE;
}
