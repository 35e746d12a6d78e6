/*
 * Finds where different polylines come close by boxing every span, hashing the boxes into a
 * uniform grid and testing only spans that share a cell. The cell size comes from the boxes
 * themselves, so they are built first. Overlapping span pairs are collected per pair of curves,
 * stripped of repeats and clustered into windows. Spans of the same polyline are not compared, so
 * a curve crossing itself yields nothing here.
 */
#include "MoxCldCloseSpans.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace {
struct SpanBox {
  int curve, span;
  double low[3], high[3];
};

// Boxes that merely touch count as overlapping, since only a strict gap on some axis separates
// them.
bool Overlap(const SpanBox& iA, const SpanBox& iB) {
  for (int k = 0; k < 3; ++k)
    if (iA.high[k] < iB.low[k] || iB.high[k] < iA.low[k]) return false;
  return true;
}

std::vector<SpanBox> Boxes(const std::vector<std::vector<MoxMathPoint>>& iPolylines, double iReach) {
  std::vector<SpanBox> boxes;
  for (size_t c = 0; c < iPolylines.size(); ++c)
    for (size_t s = 0; s + 1 < iPolylines[c].size(); ++s) {
      SpanBox box{static_cast<int>(c), static_cast<int>(s), {0, 0, 0}, {0, 0, 0}};
      for (int k = 0; k < 3; ++k) {
        const double u = iPolylines[c][s][k], v = iPolylines[c][s + 1][k];
        // Both boxes of a pair grow, so spans up to twice the reach apart on an axis still meet:
        // with reach 0.25, extents 0..1 and 1.5..2 become -0.25..1.25 and 1.25..2.25, which touch.
        box.low[k] = std::min(u, v) - iReach;
        box.high[k] = std::max(u, v) + iReach;
      }
      boxes.push_back(box);
    }
  return boxes;
}

// The mean of the spans' largest box extents: about one span per cell.
double CellSize(const std::vector<SpanBox>& iBoxes) {
  double sum = 0.0;
  for (const SpanBox& box : iBoxes)
    sum += std::max({box.high[0] - box.low[0], box.high[1] - box.low[1], box.high[2] - box.low[2]});
  const double mean = iBoxes.empty() ? 0.0 : sum / double(iBoxes.size());
  // The fallback avoids a division by zero when there are no spans, or when every span is a single
  // point and the reach is 0.
  return mean > 0.0 ? mean : 1.0;
}

// Packs the low 21 bits of each cell index into one key. Indices wrap, so -1 becomes 2097151 and
// cells 2^21 apart share a key; that only adds candidates, because the box test still decides.
uint64_t CellKey(int64_t i, int64_t j, int64_t k) {
  const uint64_t mask = (uint64_t(1) << 21) - 1;
  return (uint64_t(i) & mask) | ((uint64_t(j) & mask) << 21) | ((uint64_t(k) & mask) << 42);
}

bool Near(int iSpan, int iFirst, int iLast) { return iFirst - 2 <= iSpan && iSpan <= iLast + 2; }

bool Near(const MoxCldSpanWindow& iA, const MoxCldSpanWindow& iB) {
  return iA.first1 - 2 <= iB.last1 && iB.first1 - 2 <= iA.last1 && iA.first2 - 2 <= iB.last2 &&
         iB.first2 - 2 <= iA.last2;
}

void Absorb(MoxCldSpanWindow& ioWindow, const MoxCldSpanWindow& iOther) {
  ioWindow.first1 = std::min(ioWindow.first1, iOther.first1);
  ioWindow.last1 = std::max(ioWindow.last1, iOther.last1);
  ioWindow.first2 = std::min(ioWindow.first2, iOther.first2);
  ioWindow.last2 = std::max(ioWindow.last2, iOther.last2);
}

// The close span pairs of two curves grouped into windows: pairs within two
// spans of a window on both curves join it, and windows that come that
// close merge, so a stretch where the curves run together stays whole
// while crossings far apart along either curve get windows of their own.
void Cluster(int iCurve1, int iCurve2, std::vector<std::pair<int, int>>& ioPairs,
             std::vector<MoxCldSpanWindow>& ioWindows) {
  std::sort(ioPairs.begin(), ioPairs.end());
  std::vector<MoxCldSpanWindow> windows;
  for (const std::pair<int, int>& pair : ioPairs) {
    const MoxCldSpanWindow one{iCurve1, iCurve2, pair.first, pair.first, pair.second, pair.second};
    auto near = std::find_if(windows.begin(), windows.end(), [&](const MoxCldSpanWindow& w) {
      return Near(pair.first, w.first1, w.last1) && Near(pair.second, w.first2, w.last2);
    });
    if (near == windows.end())
      windows.push_back(one);
    else
      Absorb(*near, one);
  }
  // Windows that grew in the first pass may now be near each other. Pairs (0,0), (0,4), (1,2)
  // first give two windows; (1,2) stretches the first to spans 0..2 on the second curve, within
  // two of 4, so they merge. The scan restarts after each merge because the erase shifts positions
  // and the larger window may reach others.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < windows.size() && !merged; ++a)
      for (size_t b = a + 1; b < windows.size() && !merged; ++b)
        if (Near(windows[a], windows[b])) {
          Absorb(windows[a], windows[b]);
          windows.erase(windows.begin() + static_cast<long>(b));
          merged = true;
        }
  }
  ioWindows.insert(ioWindows.end(), windows.begin(), windows.end());
}
}  // namespace

std::vector<MoxCldSpanWindow> MoxCldFindCloseSpans(const std::vector<std::vector<MoxMathPoint>>& iPolylines,
                                                   double iReach) {
  const std::vector<SpanBox> boxes = Boxes(iPolylines, iReach);
  const double cell = CellSize(boxes);
  std::unordered_map<uint64_t, std::vector<int>> grid;
  grid.reserve(boxes.size() * 2);
  // A box is entered in every cell it touches, so two overlapping boxes are sure to share at least
  // one.
  for (size_t b = 0; b < boxes.size(); ++b) {
    int64_t lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
      lo[k] = static_cast<int64_t>(std::floor(boxes[b].low[k] / cell));
      hi[k] = static_cast<int64_t>(std::floor(boxes[b].high[k] / cell));
    }
    for (int64_t i = lo[0]; i <= hi[0]; ++i)
      for (int64_t j = lo[1]; j <= hi[1]; ++j)
        for (int64_t k = lo[2]; k <= hi[2]; ++k) grid[CellKey(i, j, k)].push_back(static_cast<int>(b));
  }
  std::unordered_map<uint64_t, std::vector<std::pair<int, int>>> close;
  for (const auto& entry : grid) {
    const std::vector<int>& spans = entry.second;
    for (size_t x = 0; x < spans.size(); ++x)
      for (size_t y = x + 1; y < spans.size(); ++y) {
        const SpanBox* a = &boxes[spans[x]];
        const SpanBox* b = &boxes[spans[y]];
        if (a->curve == b->curve || !Overlap(*a, *b)) continue;
        // The lower curve goes first, so both orders of a pair land under one key and the span
        // numbers stay on their own curve's side.
        if (a->curve > b->curve) std::swap(a, b);
        close[(uint64_t(a->curve) << 32) | uint64_t(b->curve)].emplace_back(a->span, b->span);
      }
  }
  std::vector<uint64_t> keys;
  keys.reserve(close.size());
  for (const auto& entry : close) keys.push_back(entry.first);
  // The hash map has no useful order. With the lower curve in the high 32 bits, sorting the keys
  // orders the windows by curve1, then curve2.
  std::sort(keys.begin(), keys.end());
  std::vector<MoxCldSpanWindow> windows;
  for (uint64_t key : keys) {
    std::vector<std::pair<int, int>>& pairs = close[key];
    // A pair of spans sharing several cells is listed once per cell.
    std::sort(pairs.begin(), pairs.end());
    pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
    Cluster(static_cast<int>(key >> 32), static_cast<int>(key & 0xffffffffu), pairs, windows);
  }
  return windows;
}
