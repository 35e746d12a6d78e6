#pragma once
// The region growth shared by the seed fill and the component split: from
// the triangles on a stack, across every edge that the wall does not block,
// into the triangles on the other side, last in first out.
//
// An edge with more than two triangles leads into every one of them (the
// mesh names only the lowest-numbered other one as the neighbour), so that
// the triangles reachable from one another form the same region whichever of
// them the growth starts from. Ordinary edges cost one neighbour read.
//
// Marks: an object with Marked(t) and Mark(t) over triangle numbers
// 1..GetNbTriangles(TRUE). Blocks(p, q): whether the edge p-q is a wall.
// Visit(corners): called once for each triangle taken from the stack.

#include <vector>

#include "MoxCldPolygon.h"
#include "MoxRawCollint.h"

struct MoxCldFlood {
  const MoxCldPolygon& mesh;
  bool activeOnly;
  std::vector<int>& stack;
  MoxRawCollint& reached;  // triangles in the order first reached
  MoxRawCollint& scratch;  // triangles of a crowded edge

  // Takes t into the region unless it is marked or, with activeOnly, inactive.
  template <class Marks>
  void Enter(int iTriangle, Marks& ioMarks) {
    if (ioMarks.Marked(iTriangle)) return;
    if (activeOnly && !mesh.IsTriangleActive(iTriangle)) return;
    ioMarks.Mark(iTriangle);
    reached.Append(iTriangle);
    stack.push_back(iTriangle);
  }

  template <class Marks, class Blocks, class Visit>
  void Grow(Marks& ioMarks, Blocks iBlocks, Visit iVisit) {
    while (!stack.empty()) {
      const int t = stack.back();
      stack.pop_back();
      int c[3], n[3], crowded = 0;
      mesh.GetTriangleEdges(t, c, n, crowded);
      for (int k = 0; k < 3; ++k) {
        const int p = c[k], q = c[k == 2 ? 0 : k + 1];
        if (iBlocks(p, q)) continue;
        if (crowded & (1 << k)) {
          EnterAll(t, p, q, ioMarks);
        } else if (n[k]) {
          Enter(n[k], ioMarks);
        }
      }
      iVisit(c);
    }
  }

 private:
  template <class Marks>
  void EnterAll(int iFrom, int iA, int iB, Marks& ioMarks) {
    mesh.GetAllEdgeTriangles(iA, iB, scratch);
    for (int s : scratch)
      if (s != iFrom) Enter(s, ioMarks);
  }
};
