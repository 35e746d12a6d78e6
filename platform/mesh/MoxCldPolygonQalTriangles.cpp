// Triangle edits and the adjacency read from the incidence lists.
//
// Every vertex list holds corner slots (3 t + k) in ascending order, so the
// triangles come out ascending and the two slots of a degenerate triangle sit
// next to each other. A corner slot also tells where the vertex sits in its
// triangle, which gives the two corners joined to it without a search.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "MoxCldPolygonQal.h"

// ---- Incidence lists ----

void MoxCldPolygonQal::LinkAtTail(int iVertex, int iSlot) {
  Links& links = _links[iVertex];
  // The slot must be higher than those already in the list, since nothing here compares it. Its
  // link is cleared first because the tail must end the walk with 0.
  _next[iSlot] = 0;
  if (links.head == 0) {
    // An empty list gaining its first slot is what makes a point count as a live vertex; Unlink
    // takes the count back when the list empties.
    links.head = iSlot;
    ++_nbLiveVertices;
  } else {
    _next[links.tail] = iSlot;
  }
  links.tail = iSlot;
}

// Needed when an existing triangle changes corners: its slots can fall anywhere in the new
// vertex's list, and the queries rely on ascending order to return the lowest triangles first.
void MoxCldPolygonQal::LinkInOrder(int iVertex, int iSlot) {
  Links& links = _links[iVertex];
  if (links.head == 0 || iSlot > links.tail) {
    LinkAtTail(iVertex, iSlot);
    return;
  }
  int previous = 0;
  int current = links.head;
  // The walk needs no test for the end of the list: the tail is known to be no lower than iSlot,
  // so it stops there at the latest. Inserting 7 into 4, 10 stops with previous 4 and current 10.
  while (current < iSlot) {
    previous = current;
    current = _next[current];
  }
  _next[iSlot] = current;
  if (previous == 0)
    links.head = iSlot;
  else
    _next[previous] = iSlot;
}

// Links go one way only, so the predecessor is found by walking from the head, at a cost that
// grows with the number of triangles around the vertex. The slot must be in this vertex's list.
void MoxCldPolygonQal::Unlink(int iVertex, int iSlot) {
  Links& links = _links[iVertex];
  int previous = 0;
  int current = links.head;
  while (current != iSlot) {
    MOX_ASSERT(current != 0);
    previous = current;
    current = _next[current];
  }
  if (previous == 0)
    links.head = _next[iSlot];
  else
    _next[previous] = _next[iSlot];
  // When the last remaining slot goes, previous is 0, so head and tail both become 0, the empty
  // state LinkAtTail tests for.
  if (links.tail == iSlot) links.tail = previous;
  _next[iSlot] = 0;
  if (links.head == 0) --_nbLiveVertices;
}

// ---- Edits ----

bool MoxCldPolygonQal::AcceptCorners(const int iCorners[3]) const {
  // Repeated corners are not refused, so degenerate triangles can enter the mesh; the list walks
  // below allow for them.
  for (int k = 0; k < 3; ++k) {
    const int v = iCorners[k];
    MOX_ASSERT(v >= 1 && v <= _nbPoints);
    if (_flags[v] & eRemoved) return false;
  }
  return true;
}

int MoxCldPolygonQal::AddTriangle(const int iCorners[3]) {
  // The check comes before any change, so a refused triangle leaves the arrays, counts and lists
  // as they were.
  if (!AcceptCorners(iCorners)) return 0;
  // Triangle t owns slots 3 t to 3 t + 2, so the first triangle takes 3, 4 and 5. The number and
  // the three appended entries must advance together or slots would no longer map to triangles.
  const int t = ++_nbTriangles;
  for (int k = 0; k < 3; ++k) {
    _corners.push_back(iCorners[k]);
    _next.push_back(0);
  }
  // The new slots are the highest: each goes to the tail of its list.
  for (int k = 0; k < 3; ++k) LinkAtTail(iCorners[k], 3 * t + k);
  ++_nbLiveTriangles;
  // A table not yet built is left alone, as the first neighbour query will fill it from the lists.
  // Once built, it must stay as long as _corners before the new edges are written into it.
  if (_acrossValid) {
    _across.resize(_corners.size(), 0);
    RefreshEdges(iCorners);
  }
  TopologyChanged();
  return t;
}

MoxBoolean MoxCldPolygonQal::RemoveTriangle(int iTriangle) {
  if (!IsValid(iTriangle)) return FALSE;
  int* corners = &_corners[3 * iTriangle];
  // The corners are copied because the stored ones are zeroed below, while RefreshEdges still
  // needs to know which edges lost a triangle.
  const int old[3] = {corners[0], corners[1], corners[2]};
  // Unlinking comes before zeroing, since the stored corners name the lists that hold the slots.
  for (int k = 0; k < 3; ++k) Unlink(corners[k], 3 * iTriangle + k);
  corners[0] = corners[1] = corners[2] = 0;
  --_nbLiveTriangles;
  if (_acrossValid) {
    // The triangle's own entries are cleared by hand: RefreshEdges reaches only triangles still in
    // the lists, and this one has left them.
    _across[3 * iTriangle] = _across[3 * iTriangle + 1] = _across[3 * iTriangle + 2] = 0;
    RefreshEdges(old);
  }
  TopologyChanged();
  return TRUE;
}

// Changes corners in place, keeping the triangle number. Only positions whose vertex differs are
// relinked, and both tests precede any change.
MoxBoolean MoxCldPolygonQal::SetTriangle(int iTriangle, const int iCorners[3]) {
  if (!IsValid(iTriangle) || !AcceptCorners(iCorners)) return FALSE;
  int* corners = &_corners[3 * iTriangle];
  const int old[3] = {corners[0], corners[1], corners[2]};
  for (int k = 0; k < 3; ++k) {
    if (corners[k] == iCorners[k]) continue;
    const int slot = 3 * iTriangle + k;
    // A slot has a single _next entry and so can be in one list at a time; it must leave the old
    // vertex's list before joining the new one.
    Unlink(corners[k], slot);
    corners[k] = iCorners[k];
    LinkInOrder(iCorners[k], slot);
  }
  if (_acrossValid) {
    // The old edges are refreshed for the triangles that lost this neighbour, the new ones for
    // those that gained it and for this triangle itself. Both wait until all three corners are
    // relinked, because the entries are computed from the lists.
    RefreshEdges(old);
    RefreshEdges(iCorners);
  }
  TopologyChanged();
  return TRUE;
}

// Replaces the edge shared by two triangles with the one joining their opposite corners, keeping
// both triangle numbers. Returns FALSE with the mesh unchanged unless exactly two triangles use
// the edge, neither is degenerate, and they are consistently oriented with different opposite
// corners.
MoxBoolean MoxCldPolygonQal::FlipEdge(int iA, int iB) {
  if (!IsPoint(iA) || !IsPoint(iB) || iA == iB) return FALSE;
  int t0 = 0, t1 = 0;
  if (GetEdgeTriangles(iA, iB, t0, t1) != 2) return FALSE;
  // Position of the corner opposite the edge, -1 when the triangle is
  // degenerate (the edge is not made of two distinct corners plus a third).
  auto opposite = [&](int t) {
    const int* c = &_corners[3 * t];
    for (int k = 0; k < 3; ++k) {
      const int u = c[(k + 1) % 3], w = c[(k + 2) % 3];
      if (((u == iA && w == iB) || (u == iB && w == iA)) && c[k] != iA && c[k] != iB) return k;
    }
    return -1;
  };
  const int k0 = opposite(t0), k1 = opposite(t1);
  if (k0 < 0 || k1 < 0) return FALSE;
  const int* c0 = &_corners[3 * t0];
  const int* c1 = &_corners[3 * t1];
  // For edge 1-2 with triangles (1, 2, 3) and (2, 1, 4), c is 3, x is 1, d is 4 and y is 2. The
  // results are (3, 1, 4) and (3, 4, 2), which keep the orientation of the four outer edges.
  const int c = c0[k0], x = c0[(k0 + 1) % 3];
  const int d = c1[k1], y = c1[(k1 + 1) % 3];
  // Consistent orientation runs the shared edge in opposite directions, so x
  // and y are its two ends; otherwise the recipe would drop a vertex.
  if (c == d || x == y) return FALSE;
  // Both new triples are complete before the first SetTriangle, which overwrites the corners c0
  // points to.
  const int n0[3] = {c, x, d};
  const int n1[3] = {c, d, y};
  SetTriangle(t0, n0);
  SetTriangle(t1, n1);
  return TRUE;
}

// ---- Triangle queries ----

MoxBoolean MoxCldPolygonQal::IsTriangleValid(int iTriangle) const { return IsValid(iTriangle) ? TRUE : FALSE; }

MoxBoolean MoxCldPolygonQal::IsTriangleActive(int iTriangle) const {
  if (!IsValid(iTriangle)) return FALSE;
  const int* c = &_corners[3 * iTriangle];
  // The flags are combined, so one inactive corner is enough to make the triangle inactive.
  return !((_flags[c[0]] | _flags[c[1]] | _flags[c[2]]) & eInactive) ? TRUE : FALSE;
}

// With iHighest the answer is the upper bound for a loop over triangle numbers, in which deleted
// ones still count and must be skipped with IsTriangleValid; otherwise it is the number of live
// triangles.
int MoxCldPolygonQal::GetNbTriangles(MoxBoolean iHighest) const {
  return iHighest ? _nbTriangles : _nbLiveTriangles;
}

MoxBoolean MoxCldPolygonQal::GetTriangle(int iTriangle, int oCorners[3]) const {
  if (!IsValid(iTriangle)) {
    oCorners[0] = oCorners[1] = oCorners[2] = 0;
    return FALSE;
  }
  const int* c = &_corners[3 * iTriangle];
  oCorners[0] = c[0];
  oCorners[1] = c[1];
  oCorners[2] = c[2];
  return TRUE;
}

MoxBoolean MoxCldPolygonQal::GetTriangleVertices(int iTriangle, int oCorners[3], MoxBoolean& oOrientation) const {
  // The corners are returned in stored order, so the orientation is TRUE, even when the triangle
  // is invalid and the result is FALSE.
  oOrientation = TRUE;
  return GetTriangle(iTriangle, oCorners);
}

// Since the list is ascending, the first match is the lowest and the walk can stop there. iA must
// already be a valid point number, as it indexes _links directly.
int MoxCldPolygonQal::OtherEdgeTriangle(int iA, int iB, int iExcluded) const {
  const int* corners = _corners.data();
  const int* next = _next.data();
  for (int slot = _links[iA].head; slot; slot = next[slot]) {
    const int t = slot / 3;
    if (t == iExcluded) continue;
    const int base = 3 * t, k = slot - base;
    // Any two positions of a triangle are joined by an edge.
    if (corners[base + (k + 1) % 3] == iB || corners[base + (k + 2) % 3] == iB) return t;
  }
  return 0;
}

int MoxCldPolygonQal::AcrossEntry(int iA, int iB, int iTriangle) const {
  int t0 = 0, t1 = 0;
  const int count = GetEdgeTriangles(iA, iB, t0, t1);
  // GetEdgeTriangles gives the two lowest triangles, enough to find the lowest one other than
  // iTriangle. For triangles 3, 5 and 8 on an edge, 3 gets -5 while 5 and 8 get -3; a lone
  // triangle gets 0.
  const int other = t0 != iTriangle ? t0 : t1;
  return count > 2 ? -other : other;
}

MoxBoolean MoxCldPolygonQal::GetTriangle(int iTriangle, int oCorners[3], int oNeighbours[3]) const {
  if (!GetTriangle(iTriangle, oCorners)) {
    oNeighbours[0] = oNeighbours[1] = oNeighbours[2] = 0;
    return FALSE;
  }
  if (!_acrossValid) BuildAcross();
  const int* across = &_across[3 * iTriangle];
  // The sign only marks a crowded edge, so it is removed here; GetTriangleEdges is the variant
  // that reports it.
  for (int k = 0; k < 3; ++k) oNeighbours[k] = across[k] < 0 ? -across[k] : across[k];
  return TRUE;
}

MoxBoolean MoxCldPolygonQal::GetTriangleEdges(int iTriangle, int oCorners[3], int oNeighbours[3],
                                              int& oCrowdedEdges) const {
  oCrowdedEdges = 0;
  if (!GetTriangle(iTriangle, oCorners)) {
    oNeighbours[0] = oNeighbours[1] = oNeighbours[2] = 0;
    return FALSE;
  }
  if (!_acrossValid) BuildAcross();
  const int* across = &_across[3 * iTriangle];
  for (int k = 0; k < 3; ++k) {
    const bool crowded = across[k] < 0;
    oNeighbours[k] = crowded ? -across[k] : across[k];
    // Bit k stands for the edge from corner k to k + 1: entries 4, -9, -2 give neighbours 4, 9, 2
    // and the mask 6.
    oCrowdedEdges |= crowded ? 1 << k : 0;
  }
  return TRUE;
}

// ---- Neighbour table ----

void MoxCldPolygonQal::BuildAcross() const {
  // Zero is the starting value, so the slots of deleted triangles, which no list reaches, read as
  // having no neighbour.
  _across.assign(_corners.size(), 0);
  const int* corners = _corners.data();
  const int* next = _next.data();
  int* across = _across.data();
  // Around each vertex a, the edges (a, b) with b >= a, as (b, triangle, edge
  // slot); grouped by b, each slot's neighbour is the lowest other triangle.
  // Every list is walked once (a walk per edge would walk each six times).
  struct Use {
    int other, triangle, edge;
  };
  std::vector<Use> uses;
  for (int a = 1; a <= _nbPoints; ++a) {
    uses.clear();
    for (int slot = _links[a].head; slot; slot = next[slot]) {
      const int base = slot - slot % 3, k = slot - base, t = base / 3;
      const int after = corners[base + (k + 1) % 3], before = corners[base + (k + 2) % 3];
      // Edge k runs a -> after, edge k + 2 runs before -> a. A self-edge
      // (a, a) is met from both of its slots; writing it twice is harmless.
      if (after >= a) uses.push_back({after, t, slot});
      if (before >= a) uses.push_back({before, t, base + (k + 2) % 3});
    }
    // A stable sort by the other end keeps the triangles ascending in each
    // group; lists are short, so insertion sort unless a vertex is crowded.
    auto byOther = [](const Use& x, const Use& y) { return x.other < y.other; };
    if (uses.size() > 32) {
      std::stable_sort(uses.begin(), uses.end(), byOther);
    } else {
      for (size_t i = 1; i < uses.size(); ++i) {
        const Use u = uses[i];
        size_t j = i;
        // Only a strictly smaller end moves ahead, so equal ends keep their triangle order, as
        // with the stable sort. The grouping below depends on it.
        while (j > 0 && byOther(u, uses[j - 1])) {
          uses[j] = uses[j - 1];
          --j;
        }
        uses[j] = u;
      }
    }
    for (size_t i = 0; i < uses.size();) {
      size_t end = i;
      while (end < uses.size() && uses[end].other == uses[i].other) ++end;
      const int lowest = uses[i].triangle;
      int second = 0, distinct = 1;
      for (size_t j = i + 1; j < end; ++j) {
        // A degenerate triangle can appear twice in a group, and its entries are adjacent, so
        // comparing with the previous one counts it once.
        if (uses[j].triangle == uses[j - 1].triangle) continue;
        ++distinct;
        if (!second) second = uses[j].triangle;
      }
      // A crowded edge (more than two triangles) is kept as a negated entry.
      const int sign = distinct > 2 ? -1 : 1;
      // With triangles 3, 5 and 8, lowest is 3, second is 5 and the entries become -5, -3 and -3,
      // the same values AcrossEntry computes after an edit. With one triangle second stays 0.
      for (size_t j = i; j < end; ++j) across[uses[j].edge] = sign * (uses[j].triangle == lowest ? second : lowest);
      i = end;
    }
  }
  _acrossValid = true;
}

// Recomputes the entry of every triangle still on the edge, not just the edited one, because a
// triangle coming or going can change the lowest neighbour or the crowded sign of the others. Each
// match walks a list again through AcrossEntry.
void MoxCldPolygonQal::RefreshEdge(int iA, int iB) {
  const int* corners = _corners.data();
  int last = 0;
  for (int slot = _links[iA].head; slot; slot = _next[slot]) {
    const int t = slot / 3;
    if (t == last) continue;
    const int base = 3 * t;
    for (int k = 0; k < 3; ++k) {
      const int u = corners[base + k], w = corners[base + (k + 1) % 3];
      if ((u == iA && w == iB) || (u == iB && w == iA)) {
        _across[base + k] = AcrossEntry(u, w, t);
        last = t;
      }
    }
  }
}

void MoxCldPolygonQal::RefreshEdges(const int iCorners[3]) {
  for (int k = 0; k < 3; ++k) RefreshEdge(iCorners[k], iCorners[(k + 1) % 3]);
}

// Reads the lists directly, so it neither needs nor builds the neighbour table. iTriangle is only
// excluded, not checked for having the edge; passing 0 excludes nothing.
int MoxCldPolygonQal::GetAdjacentTriangle(int iTriangle, int iA, int iB) const {
  if (!IsPoint(iA) || !IsPoint(iB)) return 0;
  return OtherEdgeTriangle(iA, iB, iTriangle);
}

// The return value counts all triangles on the edge, but only the two lowest are handed out: for
// 3, 5 and 8 it returns 3 with oT0 = 3 and oT1 = 5. Unused outputs are 0.
int MoxCldPolygonQal::GetEdgeTriangles(int iA, int iB, int& oT0, int& oT1) const {
  oT0 = oT1 = 0;
  if (!IsPoint(iA) || !IsPoint(iB)) return 0;
  const int* corners = _corners.data();
  const int* next = _next.data();
  int count = 0, last = 0;
  for (int slot = _links[iA].head; slot; slot = next[slot]) {
    const int t = slot / 3;
    // A triangle such as (a, a, b) has two adjacent slots in a's list; remembering the last match
    // keeps it from counting twice.
    if (t == last) continue;
    const int base = 3 * t, k = slot - base;
    if (corners[base + (k + 1) % 3] != iB && corners[base + (k + 2) % 3] != iB) continue;
    last = t;
    if (count == 0)
      oT0 = t;
    else if (count == 1)
      oT1 = t;
    ++count;
  }
  return count;
}

int MoxCldPolygonQal::GetAllEdgeTriangles(int iA, int iB, MoxRawCollint& oTriangles) const {
  oTriangles.RemoveAll();
  if (!IsPoint(iA) || !IsPoint(iB)) return 0;
  const int* corners = _corners.data();
  const int* next = _next.data();
  int last = 0;
  for (int slot = _links[iA].head; slot; slot = next[slot]) {
    const int t = slot / 3;
    if (t == last) continue;
    const int base = 3 * t, k = slot - base;
    if (corners[base + (k + 1) % 3] != iB && corners[base + (k + 2) % 3] != iB) continue;
    last = t;
    oTriangles.Append(t);
  }
  return oTriangles.Size();
}

int MoxCldPolygonQal::GetVertexTriangles(int iVertex, MoxRawCollint& oTriangles) const {
  oTriangles.RemoveAll();
  if (!IsPoint(iVertex)) return 0;
  const int* next = _next.data();
  int last = 0;
  for (int slot = _links[iVertex].head; slot; slot = next[slot]) {
    const int t = slot / 3;
    // The list is ascending, so a repeated triangle directly follows its first slot and comparing
    // with the last one removes duplicates.
    if (t != last) oTriangles.Append(t);
    last = t;
  }
  return oTriangles.Size();
}

// Breadth-first search from iVertex: oVertices doubles as the queue, each ring being expanded from
// the positions of the one before. The start array, if requested, comes from malloc and passes to
// the caller; it stays null on failure.
MoxBoolean MoxCldPolygonQal::GetVertexRings(int iVertex, int iDepth, int** oStarts, MoxRawCollint& oVertices) const {
  oVertices.RemoveAll();
  if (oStarts) *oStarts = nullptr;
  if (iDepth < 0 || GetPointIndex(iVertex) == 0) return FALSE;

  // Stamped marks: no clearing between calls.
  if (_marks.size() < static_cast<size_t>(_nbPoints) + 1) _marks.resize(static_cast<size_t>(_nbPoints) + 1, 0);
  // When the counter wraps to 0, old marks could match new stamps, so they are all cleared.
  // Counting restarts at 1 because 0 means never visited.
  if (++_markStamp == 0) {
    std::fill(_marks.begin(), _marks.end(), 0);
    _markStamp = 1;
  }
  const unsigned stamp = _markStamp;
  unsigned* marks = _marks.data();
  const int* corners = _corners.data();
  const int* next = _next.data();

  // Ring r occupies the 1-based positions starts[r] to starts[r + 1] - 1, hence one entry beyond
  // the last ring. A vertex with six neighbours at depth 1 gives 1, 2, 8.
  int* starts = oStarts ? static_cast<int*>(std::malloc(sizeof(int) * (iDepth + 2))) : nullptr;
  oVertices.Append(iVertex);
  marks[iVertex] = stamp;
  if (starts) starts[0] = 1;
  int ringBegin = 1, ringEnd = 1;  // positions of the ring being expanded
  for (int ring = 1; ring <= iDepth; ++ring) {
    if (starts) starts[ring] = oVertices.Size() + 1;
    for (int position = ringBegin; position <= ringEnd; ++position) {
      const int u = oVertices.Data()[position - 1];
      for (int slot = _links[u].head; slot; slot = next[slot]) {
        const int base = slot - slot % 3, k = slot - base;
        const int after = corners[base + (k + 1) % 3];
        const int before = corners[base + (k + 2) % 3];
        if (marks[after] != stamp) {
          marks[after] = stamp;
          oVertices.Append(after);
        }
        if (marks[before] != stamp) {
          marks[before] = stamp;
          oVertices.Append(before);
        }
      }
    }
    // If the ring added nothing, begin now exceeds end, so the remaining rings stay empty and
    // their starts repeat the same position.
    ringBegin = ringEnd + 1;
    ringEnd = oVertices.Size();
  }
  if (starts) {
    starts[iDepth + 1] = oVertices.Size() + 1;
    *oStarts = starts;
  }
  return TRUE;
}

// ---- Normals ----

namespace {
// The cross product's length is twice the triangle's area and its direction follows the corner
// order, so swapping two corners reverses it.
void TriangleCross(const double* a, const double* b, const double* c, double oN[3]) {
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  oN[0] = u[1] * w[2] - u[2] * w[1];
  oN[1] = u[2] * w[0] - u[0] * w[2];
  oN[2] = u[0] * w[1] - u[1] * w[0];
}

// Returns FALSE for a zero normal or one that cannot be normalized, with a zero vector in the
// latter case. Without iNormalize the raw length is kept.
MoxBoolean FinishNormal(double iN[3], MoxBoolean iNormalize, MoxMathVector& oNormal) {
  oNormal.SetCoord(iN[0], iN[1], iN[2]);
  if (oNormal.IsZero()) return FALSE;
  if (iNormalize && !oNormal.Normalize()) {
    oNormal.SetCoord(0.0, 0.0, 0.0);
    return FALSE;
  }
  return TRUE;
}
}  // namespace

MoxBoolean MoxCldPolygonQal::GetTriangleNormal(int iTriangle, MoxMathVector& oNormal, MoxBoolean iNormalize) const {
  double n[3] = {0.0, 0.0, 0.0};
  // An invalid triangle leaves n at zero, which FinishNormal turns into FALSE.
  if (IsValid(iTriangle)) {
    const int* c = &_corners[3 * iTriangle];
    TriangleCross(Xyz(c[0]), Xyz(c[1]), Xyz(c[2]), n);
  }
  return FinishNormal(n, iNormalize, oNormal);
}

// Adds the unnormalized normals of the surrounding triangles, so each weighs in by its area: one
// of area 3 counts three times as much as one of area 1. A vertex without triangles, or whose
// normals cancel out, gives FALSE.
MoxBoolean MoxCldPolygonQal::GetVertexNormal(int iVertex, MoxMathVector& oNormal, MoxBoolean iNormalize) const {
  double sum[3] = {0.0, 0.0, 0.0};
  if (IsPoint(iVertex)) {
    int last = 0;
    for (int slot = _links[iVertex].head; slot; slot = _next[slot]) {
      const int t = slot / 3;
      if (t == last) continue;
      last = t;
      const int* c = &_corners[3 * t];
      double n[3];
      TriangleCross(Xyz(c[0]), Xyz(c[1]), Xyz(c[2]), n);
      sum[0] += n[0];
      sum[1] += n[1];
      sum[2] += n[2];
    }
  }
  return FinishNormal(sum, iNormalize, oNormal);
}
