#pragma once
// Where polylines come close to one another: the pairs of polylines some
// spans of which have boxes, grown by a reach, that overlap, and for each
// pair the windows of those spans on either polyline: close span pairs
// within two spans of each other on both polylines share a window, so a
// stretch where two polylines run together is one window and crossings
// far apart along either polyline have one each. The spans are hashed
// into a uniform grid whose cell is about one span long, so n spans in all
// cost O(n) expected plus the span pairs that share a cell: pairs of
// polylines that never come near cost nothing, whatever their boxes do.
#include <vector>

#include "MoxMathPoint.h"

struct MoxCldSpanWindow {
  int curve1, curve2;  // 0-based positions, curve1 < curve2
  int first1, last1;   // spans of curve1 (span s runs from point s to s + 1, 0-based)
  int first2, last2;   // spans of curve2
};

// The windows of every close pair, ordered by (curve1, curve2). Polylines
// of fewer than two points have no span. iReach >= 0.
std::vector<MoxCldSpanWindow> MoxCldFindCloseSpans(const std::vector<std::vector<MoxMathPoint>>& iPolylines,
                                                   double iReach);
