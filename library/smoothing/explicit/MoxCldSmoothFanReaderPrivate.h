#pragma once
// Reads the fan of one vertex, triangle by triangle, into its one-ring in
// the mesh's ring order (for each triangle around the vertex, ascending: the
// corner after the vertex, then the one before, each new one once) and
// counts, per ring vertex, the triangles on its edge with the vertex: an
// edge counted once is a free edge. This is what GetVertexRings at depth 1
// and the hole-edge test of the topology utility answer, in one sweep.
//
// Fans of up to kSmall ring vertices stay in fixed arrays; degenerate
// triangles (a repeated corner) and larger fans go through the heap lists.

#include <vector>

#include "MoxRawCollint.h"

class MoxCldSmoothFanReader {
 public:
  // ioRing and ioUses are the heap lists for the rare large or degenerate fan.
  MoxCldSmoothFanReader(int iVertex, MoxRawCollint& ioRing, std::vector<int>& ioUses)
      : _vertex(iVertex), _bigRing(ioRing), _bigUses(ioUses) {}

  // One triangle around the vertex (its corners in stored order), in
  // ascending triangle number.
  void Add(const int iCorners[3]) {
    const int c0 = iCorners[0], c1 = iCorners[1], c2 = iCorners[2];
    if (c0 == c1 || c1 == c2 || c0 == c2) {
      AddGeneral(iCorners);
      return;
    }
    const int v = _vertex;
    AddEdges(c0 == v ? c1 : (c1 == v ? c2 : c0), c0 == v ? c2 : (c1 == v ? c0 : c1));
  }
  // A triangle without a repeated corner, by the corner after the vertex
  // and the one before.
  void AddEdges(int iAfter, int iBefore) {
    if (_big || _n + 2 > kSmall) {
      const int corners[3] = {_vertex, iAfter, iBefore};
      AddGeneral(corners);
      return;
    }
    Count(iAfter);
    Count(iBefore);
  }

  // The ring, valid until the reader or its heap lists change.
  int GetSize() const { return _big ? _bigRing.Size() : _n; }
  const int* GetRing() const { return _big ? _bigRing.Data() : _ring; }
  // TRUE when an edge of the vertex has a single triangle.
  bool IsOnFreeEdge() const {
    if (_big) {
      for (int uses : _bigUses)
        if (uses == 1) return true;
      return false;
    }
    bool free = false;
    for (int i = 0; i < _n; ++i) free |= _uses[i] == 1;
    return free;
  }

 private:
  static const int kSmall = 32;

  void Count(int iNeighbor) {
    for (int i = 0; i < _n; ++i)
      if (_ring[i] == iNeighbor) {
        ++_uses[i];
        return;
      }
    _ring[_n] = iNeighbor;
    _uses[_n++] = 1;
  }

  void AddGeneral(const int iCorners[3]) {
    if (!_big) {
      _big = true;
      _bigRing.RemoveAll();
      _bigUses.clear();
      for (int i = 0; i < _n; ++i) {
        _bigRing.Append(_ring[i]);
        _bigUses.push_back(_uses[i]);
      }
    }
    // Ring order from every corner holding the vertex...
    for (int k = 0; k < 3; ++k) {
      if (iCorners[k] != _vertex) continue;
      for (int w : {iCorners[(k + 1) % 3], iCorners[(k + 2) % 3]})
        if (w != _vertex && !_bigRing.Locate(w)) {
          _bigRing.Append(w);
          _bigUses.push_back(0);
        }
    }
    // ...and each other corner counts the triangle once for its edge.
    for (int k = 0; k < 3; ++k) {
      const int w = iCorners[k];
      if (w == _vertex || (k >= 1 && iCorners[0] == w) || (k == 2 && iCorners[1] == w)) continue;
      const int position = _bigRing.Locate(w);
      if (position) ++_bigUses[position - 1];
    }
  }

  const int _vertex;
  int _n = 0;
  bool _big = false;
  int _ring[kSmall];
  int _uses[kSmall];
  MoxRawCollint& _bigRing;
  std::vector<int>& _bigUses;
};
