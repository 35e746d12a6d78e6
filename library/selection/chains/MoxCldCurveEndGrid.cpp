/*
 * Stored points live in _entries, and each used cell of the hash table heads a linked list of them
 * through indices. Insert adds to that list, while Touches and Find share ForEachNear, which walks
 * the few cells around the query and tests real distances. Reset must come before the first
 * Insert, since it sets the cell size and gives the table its slots.
 */
#include "MoxCldCurveEndGrid.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {
bool IsFinite(const MoxMathPoint& p) { return std::isfinite(p.GetX()) && std::isfinite(p.GetY()) && std::isfinite(p.GetZ()); }

// The shifts bring high bits down, because Slot keeps only the low bits of the hash.
uint64_t Mix(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdULL;
  h ^= h >> 33;
  return h;
}
}  // namespace

void MoxCldCurveEndGrid::Reset(double iTolerance, double iBound) {
  _tolerance = iTolerance;
  _squaredTolerance = iTolerance * iTolerance;
  const double bound = std::isfinite(iBound) ? std::fabs(iBound) : 0.0;
  // DBL_MIN keeps the size above 0 when both the tolerance and the bound are 0, so CellOf never
  // divides by zero.
  _cellSize = std::max({2.0 * iTolerance, std::ldexp(bound, -40), DBL_MIN});
  if (!std::isfinite(_cellSize)) _cellSize = DBL_MAX;
  _box.Reset();
  _entries.clear();
  _cells.assign(16, Cell{{0, 0, 0}, -1});
  _nbUsedCells = 0;
}

int64_t MoxCldCurveEndGrid::CellOf(double iCoord) const {
  // Within +-2^41 for coordinates within the bound; clamped for the rest.
  const double cell = std::floor(iCoord / _cellSize);
  return static_cast<int64_t>(std::max(-0x1p60, std::min(0x1p60, cell)));
}

// Returns the slot holding the key or, if the key is absent, the free slot where it belongs.
// Linear probing ends because Insert keeps at least half of the slots free.
size_t MoxCldCurveEndGrid::Slot(const int64_t iKey[3]) const {
  const uint64_t h = Mix(static_cast<uint64_t>(iKey[0]) * 0x9e3779b97f4a7c15ULL ^
                         Mix(static_cast<uint64_t>(iKey[1]) + 0x632be59bd9b4e019ULL) ^
                         static_cast<uint64_t>(iKey[2]) * 0xc2b2ae3d27d4eb4fULL);
  const size_t mask = _cells.size() - 1;
  size_t slot = h & mask;
  while (_cells[slot].head >= 0 &&
         (_cells[slot].key[0] != iKey[0] || _cells[slot].key[1] != iKey[1] || _cells[slot].key[2] != iKey[2]))
    slot = (slot + 1) & mask;
  return slot;
}

void MoxCldCurveEndGrid::Grow() {
  std::vector<Cell> old;
  old.swap(_cells);
  _cells.assign(old.size() * 2, Cell{{0, 0, 0}, -1});
  // The mask changes with the size, so each used cell is placed again. The entries stay put, since
  // heads are indices into _entries.
  for (const Cell& cell : old)
    if (cell.head >= 0) _cells[Slot(cell.key)] = cell;
}

void MoxCldCurveEndGrid::Insert(const MoxMathPoint& iPoint, int iId) {
  if (!IsFinite(iPoint)) return;
  // Growing comes before Slot, as it would invalidate the slot found. With 16 slots the ninth used
  // cell triggers it: 2 * 9 = 18 > 16.
  if (2 * (_nbUsedCells + 1) > _cells.size()) Grow();
  const int64_t key[3] = {CellOf(iPoint.GetX()), CellOf(iPoint.GetY()), CellOf(iPoint.GetZ())};
  Cell& cell = _cells[Slot(key)];
  if (cell.head < 0) {
    std::copy(key, key + 3, cell.key);
    ++_nbUsedCells;
  }
  _entries.push_back(Entry{iPoint, iId, cell.head});
  cell.head = static_cast<int>(_entries.size()) - 1;
  _box.AddInside(iPoint);
}

template <class Visit>
void MoxCldCurveEndGrid::ForEachNear(const MoxMathPoint& iPoint, Visit iVisit) const {
  if (!IsFinite(iPoint) || !_box.IsInside(iPoint, _tolerance)) return;
  const double c[3] = {iPoint.GetX(), iPoint.GetY(), iPoint.GetZ()};
  int64_t low[3], high[3];
  for (int d = 0; d < 3; ++d) {
    // Cells are at least 2 tolerances wide: the ball reaches one neighbour
    // at most; the clamp also holds for an infinite tolerance.
    const int64_t centre = CellOf(c[d]);
    // With tolerance 1 and cells 2 wide, coordinate 2.5 is in cell 1 and its range 1.5 to 3.5
    // covers cells 0 and 1 only.
    low[d] = std::max(CellOf(c[d] - _tolerance), centre - 1);
    high[d] = std::min(CellOf(c[d] + _tolerance), centre + 1);
  }
  int64_t key[3];
  for (key[0] = low[0]; key[0] <= high[0]; ++key[0])
    for (key[1] = low[1]; key[1] <= high[1]; ++key[1])
      for (key[2] = low[2]; key[2] <= high[2]; ++key[2])
        for (int e = _cells[Slot(key)].head; e >= 0; e = _entries[e].next)
          if (iPoint.SquareDistanceTo(_entries[e].point) < _squaredTolerance && !iVisit(_entries[e].id)) return;
}

MoxBoolean MoxCldCurveEndGrid::Touches(const MoxMathPoint& iPoint) const {
  bool found = false;
  ForEachNear(iPoint, [&found](int) {
    found = true;
    return false;
  });
  return found ? TRUE : FALSE;
}

void MoxCldCurveEndGrid::Find(const MoxMathPoint& iPoint, std::vector<int>& ioIds) const {
  // An id is appended once per stored point, so one inserted for both ends of a curve can appear
  // twice.
  ForEachNear(iPoint, [&ioIds](int iId) {
    ioIds.push_back(iId);
    return true;
  });
}
