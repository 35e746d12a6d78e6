/*
 * Flattens the fans of a whole mesh into arrays by a counting sort: entries are counted per
 * vertex, the counts become start positions, and each vertex's entries are then fed to a fan
 * reader that yields its ring and flag. Triangles are visited in ascending number, which gives the
 * rings the mesh's order. The copied corners later decide whether the table still fits a mesh.
 */
#include "MoxCldPolygon.h"
#include "MoxCldSmoothFanReaderPrivate.h"
#include "MoxCldSmoothFansPrivate.h"

bool MoxCldSmoothFans::Matches(const MoxCldPolygon& iMesh) const {
  const int nbTriangles = iMesh.GetNbTriangles(TRUE);
  if (_nbPoints != iMesh.GetNbPoints(TRUE) || _corners.size() != 3 * (static_cast<size_t>(nbTriangles) + 1))
    return false;
  for (int t = 1; t <= nbTriangles; ++t) {
    int c[3];
    iMesh.GetTriangle(t, c);  // zeros for an invalid triangle, as stored
    const int* stored = &_corners[3 * static_cast<size_t>(t)];
    if (c[0] != stored[0] || c[1] != stored[1] || c[2] != stored[2]) return false;
  }
  return true;
}

// Fill can stop at several points with the arrays half made. Resetting the point count and corners
// makes Matches fail, and the empty flag array makes GetRing answer 0.
bool MoxCldSmoothFans::Build(const MoxCldPolygon& iMesh) {
  if (Fill(iMesh)) return true;
  _nbPoints = -1;
  _corners.Clear();
  _onFreeEdge.Clear();
  return false;
}

bool MoxCldSmoothFans::Fill(const MoxCldPolygon& iMesh) {
  const int nbTriangles = iMesh.GetNbTriangles(TRUE);
  _nbPoints = iMesh.GetNbPoints(TRUE);
  if (!_corners.Assign(3 * (static_cast<size_t>(nbTriangles) + 1), 0)) return false;
  // Each vertex's triangles, ascending, as two entries each: the corner
  // after the vertex and the one before, or, for a triangle with a repeated
  // corner (listed once per distinct corner), minus its number and 0.
  MoxBuffer<int> first;
  if (!first.Assign(static_cast<size_t>(_nbPoints) + 2, 0)) return false;
  for (int t = 1; t <= nbTriangles; ++t) {
    int* c = &_corners[3 * static_cast<size_t>(t)];
    if (!iMesh.GetTriangle(t, c)) continue;
    first[c[0] + 1] += 2;
    if (c[1] != c[0]) first[c[1] + 1] += 2;
    if (c[2] != c[0] && c[2] != c[1]) first[c[2] + 1] += 2;
  }
  // Counts were stored one slot up, so the running sum gives each vertex's start. For triangles
  // (1,2,3) and (1,3,4) the counts 4, 2, 4, 2 turn into starts 0, 4, 6, 10, with the total 12 in
  // the last slot.
  for (size_t v = 1; v < first.size(); ++v) first[v] += first[v - 1];
  MoxBuffer<int> entries, cursor;
  if (!entries.Assign(static_cast<size_t>(first[first.size() - 1]), 0)) return false;
  // The writing positions advance in a copy, since the ring loop below still needs the starts in
  // first.
  if (!cursor.Append(first.data(), first.size() - 1)) return false;
  auto put = [&](int iVertex, int iA, int iB) {
    int* entry = &entries[static_cast<size_t>(cursor[iVertex])];
    entry[0] = iA;
    entry[1] = iB;
    cursor[iVertex] += 2;
  };
  for (int t = 1; t <= nbTriangles; ++t) {
    const int* c = &_corners[3 * static_cast<size_t>(t)];
    if (c[0] == 0) continue;
    if (c[0] != c[1] && c[1] != c[2] && c[0] != c[2]) {
      put(c[0], c[1], c[2]);
      put(c[1], c[2], c[0]);
      put(c[2], c[0], c[1]);
      continue;
    }
    put(c[0], -t, 0);
    if (c[1] != c[0]) put(c[1], -t, 0);
    if (c[2] != c[0] && c[2] != c[1]) put(c[2], -t, 0);
  }
  // Rings and flags, vertex by vertex. A closed fan has as many ring
  // vertices as triangles, an open one one more.
  if (!_offsets.Assign(static_cast<size_t>(_nbPoints) + 2, 0)) return false;
  if (!_onFreeEdge.Assign(static_cast<size_t>(_nbPoints) + 1, 0)) return false;
  _rings.Clear();
  if (!_rings.Reserve(entries.size() / 2 + entries.size() / 16)) return false;
  MoxRawCollint bigRing;
  std::vector<int> bigUses;
  for (int v = 1; v <= _nbPoints; ++v) {
    _offsets[v] = static_cast<int>(_rings.size());
    MoxCldSmoothFanReader fan(v, bigRing, bigUses);
    for (int i = first[v]; i < first[v + 1]; i += 2) {
      const int a = entries[static_cast<size_t>(i)];
      // A negative entry names a triangle with a repeated corner, whose stored corners the reader
      // has to see in full.
      if (a > 0)
        fan.AddEdges(a, entries[static_cast<size_t>(i) + 1]);
      else
        fan.Add(&_corners[3 * static_cast<size_t>(-a)]);
    }
    if (!_rings.Append(fan.GetRing(), static_cast<size_t>(fan.GetSize()))) return false;
    _onFreeEdge[v] = fan.IsOnFreeEdge() ? 1 : 0;
  }
  _offsets[static_cast<size_t>(_nbPoints) + 1] = static_cast<int>(_rings.size());
  return true;
}
