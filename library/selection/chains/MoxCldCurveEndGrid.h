#pragma once
// Curve end points bucketed in a uniform grid, to answer "which stored
// points lie strictly within the tolerance of this one" in O(1) on average
// instead of comparing with every stored point.
//
// Cells are at least twice the tolerance wide, so the ball around a query
// meets at most 2 x 2 x 2 cells; they are also at least 2^-40 of the largest
// coordinate given to Reset, which keeps cell numbers within 64 bits for any
// tolerance (a tiny tolerance then shares cells, and only costs time).
// Points with a NaN or infinite coordinate are never stored and never
// within the tolerance of anything, as plain comparisons would have it.
//
// Memory: one entry per stored point and a hash table of twice as many
// cells. Insert and the queries cost O(1) on average plus the points found
// in the 8 cells.

#include <cstdint>
#include <vector>

#include "MoxMathBox.h"
#include "MoxMathPoint.h"
#include "MoxTypes.h"

class MoxCldCurveEndGrid {
 public:
  // Empties the grid for points whose coordinates lie within +-iBound,
  // matched at distances strictly below iTolerance (>= 0).
  void Reset(double iTolerance, double iBound);
  // Stores iPoint under the caller's number iId; nothing for a non-finite point.
  void Insert(const MoxMathPoint& iPoint, int iId);
  // TRUE when a stored point lies at a squared distance strictly below the
  // squared tolerance.
  MoxBoolean Touches(const MoxMathPoint& iPoint) const;
  // The numbers of every such point (appended, in no particular order).
  void Find(const MoxMathPoint& iPoint, std::vector<int>& ioIds) const;
  int GetNbPoints() const { return static_cast<int>(_entries.size()); }

 private:
  struct Entry {
    MoxMathPoint point;
    int id;
    int next;  // next entry of the same cell, -1 at the end
  };
  struct Cell {
    int64_t key[3];
    int head;  // -1 for an unused slot
  };

  // Visits the stored points within the tolerance until iVisit answers false.
  template <class Visit>
  void ForEachNear(const MoxMathPoint& iPoint, Visit iVisit) const;
  int64_t CellOf(double iCoord) const;
  size_t Slot(const int64_t iKey[3]) const;
  void Grow();

  double _tolerance = 0.0;
  double _squaredTolerance = 0.0;
  double _cellSize = 1.0;
  MoxMathBox _box;  // of the stored points, for a quick refusal
  std::vector<Entry> _entries;
  std::vector<Cell> _cells;  // open addressing, size a power of two
  size_t _nbUsedCells = 0;
};
