#pragma once
// One free-boundary loop of a mesh as the mesh library's hole set reports it
// (MoxCldMeshHoleSet): its vertex numbers and positions, in the direction
// its edges have in their triangles, the first point repeated at the end of
// a closed loop. A snapshot: later edits of the mesh do not change it.

#include <vector>

#include "MoxMathPoint.h"
#include "MoxTypes.h"

class MoxCldMeshHole {
 public:
  MoxCldMeshHole(std::vector<int> iVertices, std::vector<MoxMathPoint> iPoints, bool iValid);

  // FALSE when a point of the loop was no vertex of the mesh (IsAVertex)
  // when the set was built, or the loop has fewer than 2 points.
  MoxBoolean IsValid() const { return _valid ? TRUE : FALSE; }
  // TRUE when the last point repeats the first.
  MoxBoolean IsClosed() const;
  // Points, the repeated closing point included.
  int GetNbPoints() const { return static_cast<int>(_vertices.size()); }
  // Vertex number and position of the i-th point, 1 <= i <= GetNbPoints()
  // (fatal otherwise). O(1).
  int GetVertex(int i) const;
  const MoxMathPoint& GetPoint(int i) const;

 private:
  std::vector<int> _vertices;
  std::vector<MoxMathPoint> _points;
  bool _valid;
};
