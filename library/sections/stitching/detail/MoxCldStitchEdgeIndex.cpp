/*
 * The constructor registers each edge in every grid cell that its box, grown by the tolerance,
 * meets. A query therefore reads a single cell: Nearest finds the cell of the point, jumps to its
 * run in the sorted entries and passes each edge there to Consider. NearestByScan passes all edges
 * to the same Consider, so both apply one rule for distances and ties. The index keeps a reference
 * to the points, so the caller's vector must outlive it and stay unchanged.
 */
#include "MoxCldStitchEdgeIndex.h"

#include <algorithm>
#include <cmath>

#include "MoxMathBox.h"

namespace {
// Cell numbers stay below 2^20, so each fits the 21 bits that Key reserves per axis.
constexpr int kMaxCellsPerAxis = 1 << 20;
}

double MoxCldStitchPointEdgeDistance2(const MoxMathPoint& iX, const MoxMathPoint& iA, const MoxMathPoint& iB,
                                      double& oParameter) {
  const MoxMathVector ab = iB - iA;
  const double length = std::sqrt(ab.Dot(ab));
  // s is the length of the projection along the edge, not yet a fraction. For iA (0,0,0), iB
  // (4,0,0) and iX (1,3,0), s = 4 / 4 = 1, the parameter is 1 / 4 = 0.25 and the squared distance
  // 9.
  const double s = length > 1e-38 ? (iX - iA).Dot(ab) / length : 0.0;
  if (s <= 1e-38 || length <= 1e-38)
    oParameter = 0.0;
  else if (s > length)
    oParameter = 1.0;
  else
    oParameter = s / length;
  return iX.SquareDistanceTo(iA + ab * oParameter);
}

MoxCldStitchEdgeIndex::MoxCldStitchEdgeIndex(const std::vector<MoxMathPoint>& iPoints, double iTolerance)
    : _points(iPoints), _tolerance2(iTolerance * iTolerance) {
  const int nbEdges = static_cast<int>(_points.size()) - 1;
  if (nbEdges <= 0) return;
  MoxMathBox box;
  double total = 0.0;
  for (int k = 0; k <= nbEdges; ++k) box.AddInside(_points[k]);
  for (int k = 0; k < nbEdges; ++k) total += _points[k].DistanceTo(_points[k + 1]);
  box.Enlarge(iTolerance);
  // Cells about one edge long: an edge then meets a few cells, a cell holds
  // a few edges.
  double extent = 0.0;
  for (int a = 0; a < 3; ++a) extent = std::max(extent, box.GetLength(a));
  // The extent term keeps the cell count within the cap when edges are tiny compared with the
  // loop, and the last term keeps the size above 0 when all points coincide and the tolerance is
  // 0.
  _cellSize = std::max({total / nbEdges, iTolerance, extent / kMaxCellsPerAxis, 1e-300});
  const MoxMathPoint low = box.GetMin();
  for (int a = 0; a < 3; ++a) {
    _origin[a] = low[a];
    _nbCells[a] = std::min(kMaxCellsPerAxis, static_cast<int>(box.GetLength(a) / _cellSize) + 1);
  }
  for (int k = 0; k < nbEdges; ++k) {
    MoxMathBox edgeBox(_points[k], _points[k + 1]);
    edgeBox.Enlarge(iTolerance);
    int lo[3], hi[3];
    CellOf(edgeBox.GetMin(), lo);
    CellOf(edgeBox.GetMax(), hi);
    int c[3];
    for (c[0] = lo[0]; c[0] <= hi[0]; ++c[0])
      for (c[1] = lo[1]; c[1] <= hi[1]; ++c[1])
        for (c[2] = lo[2]; c[2] <= hi[2]; ++c[2]) _entries.emplace_back(Key(c), k);
  }
  // Sorting makes the entries of a cell one contiguous run, which the binary search in Nearest
  // relies on.
  std::sort(_entries.begin(), _entries.end());
}

bool MoxCldStitchEdgeIndex::CellOf(const MoxMathPoint& iX, int oCell[3]) const {
  bool inside = true;
  for (int a = 0; a < 3; ++a) {
    const double f = std::floor((iX[a] - _origin[a]) / _cellSize);
    // Written as a negation so that a NaN coordinate also counts as outside. The clamped cell is
    // still valid, which the constructor needs for box corners that rounding pushes over the
    // border.
    if (!(f >= 0.0)) {
      oCell[a] = 0;
      inside = false;
    } else if (f >= _nbCells[a]) {
      oCell[a] = _nbCells[a] - 1;
      inside = false;
    } else {
      oCell[a] = static_cast<int>(f);
    }
  }
  return inside;
}

std::uint64_t MoxCldStitchEdgeIndex::Key(const int iCell[3]) {
  // The three fields do not overlap, so different cells have different keys: cell (1, 2, 3) gives
  // 2^42 + 2 * 2^21 + 3.
  return (static_cast<std::uint64_t>(iCell[0]) << 42) | (static_cast<std::uint64_t>(iCell[1]) << 21) |
         static_cast<std::uint64_t>(iCell[2]);
}

bool MoxCldStitchEdgeIndex::Consider(const MoxMathPoint& iX, int iEdge, int& ioEdge, double& ioParameter,
                                     double& ioDistance2) const {
  double t = 0.0;
  const double d2 = MoxCldStitchPointEdgeDistance2(iX, _points[iEdge], _points[iEdge + 1], t);
  // ioDistance2 starts at the squared tolerance with no edge chosen; requiring ioEdge >= 0 for a
  // tie keeps an edge at exactly the tolerance from being accepted.
  if (d2 < ioDistance2 || (d2 == ioDistance2 && ioEdge >= 0 && iEdge < ioEdge)) {
    ioDistance2 = d2;
    ioEdge = iEdge;
    ioParameter = t;
    return true;
  }
  return false;
}

bool MoxCldStitchEdgeIndex::Nearest(const MoxMathPoint& iX, int& oEdge, double& oParameter,
                                    double& oDistance2) const {
  oEdge = -1;
  oParameter = 0.0;
  oDistance2 = _tolerance2;
  int cell[3];
  // A point outside the grid is farther than the tolerance from every edge.
  if (_entries.empty() || !CellOf(iX, cell)) return false;
  const std::uint64_t key = Key(cell);
  // Edge -1 sorts before every real edge, so the search stops at the first entry of the cell.
  auto it = std::lower_bound(_entries.begin(), _entries.end(), std::make_pair(key, -1));
  for (; it != _entries.end() && it->first == key; ++it) Consider(iX, it->second, oEdge, oParameter, oDistance2);
  return oEdge >= 0;
}

bool MoxCldStitchEdgeIndex::NearestByScan(const MoxMathPoint& iX, int& oEdge, double& oParameter,
                                          double& oDistance2) const {
  oEdge = -1;
  oParameter = 0.0;
  oDistance2 = _tolerance2;
  const int nbEdges = static_cast<int>(_points.size()) - 1;
  for (int k = 0; k < nbEdges; ++k) Consider(iX, k, oEdge, oParameter, oDistance2);
  return oEdge >= 0;
}
