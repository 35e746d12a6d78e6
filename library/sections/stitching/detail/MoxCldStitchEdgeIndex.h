#pragma once
// The edges of one hole loop sorted into a uniform grid, so that the
// matching of a long seam looks only at the edges near each point instead
// of every edge of the loop. The answers are those of a scan of every edge
// in ascending order keeping the strictly smallest distance: the grid holds
// every edge whose box, grown by the tolerance, meets a cell, and ties go to
// the lowest edge.

#include <cstdint>
#include <utility>
#include <vector>

#include "MoxMathPoint.h"

// Squared distance from iX to edge (iA, iB) and the parameter of the closest
// point (0 at iA, 1 at iB). Degenerate edges and points behind iA read as
// parameter 0.
double MoxCldStitchPointEdgeDistance2(const MoxMathPoint& iX, const MoxMathPoint& iA, const MoxMathPoint& iB,
                                      double& oParameter);

class MoxCldStitchEdgeIndex {
 public:
  // Indexes edges k = 0 .. n-2 of the loop iPoints[0..n-1] for queries within
  // iTolerance. O(n log n).
  MoxCldStitchEdgeIndex(const std::vector<MoxMathPoint>& iPoints, double iTolerance);

  // The edge with the strictly smallest squared distance to iX, ties to the
  // lowest edge, when that distance is below iTolerance²: TRUE with the edge,
  // its parameter and the squared distance. FALSE otherwise.
  bool Nearest(const MoxMathPoint& iX, int& oEdge, double& oParameter, double& oDistance2) const;
  // The same by a scan of every edge (the reference the grid must agree with).
  bool NearestByScan(const MoxMathPoint& iX, int& oEdge, double& oParameter, double& oDistance2) const;

 private:
  bool CellOf(const MoxMathPoint& iX, int oCell[3]) const;
  static std::uint64_t Key(const int iCell[3]);
  bool Consider(const MoxMathPoint& iX, int iEdge, int& ioEdge, double& ioParameter, double& ioDistance2) const;

  const std::vector<MoxMathPoint>& _points;
  double _tolerance2;
  double _origin[3] = {0.0, 0.0, 0.0};
  double _cellSize = 1.0;
  int _nbCells[3] = {1, 1, 1};
  // (cell key, edge) pairs sorted by key, then edge.
  std::vector<std::pair<std::uint64_t, int>> _entries;
};
