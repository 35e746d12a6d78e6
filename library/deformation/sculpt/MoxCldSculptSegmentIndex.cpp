/*
 * Answers nearest-distance queries against a set of segments with a tree of bounding boxes.
 * Segments are collected first, then Build sorts an index array so that each node covers one
 * contiguous range of it. Both queries walk the tree with an explicit stack, skip boxes that
 * cannot improve the best squared distance so far, and test single segments only in the leaves.
 * That stack is a shared mutable member, so although the queries are const, one index cannot serve
 * two of them at the same time.
 */
#include <algorithm>
#include <cmath>

#include "MoxCldSculptSegmentIndexPrivate.h"
#include "MoxMathConstants.h"
#include "MoxMathLine.h"
#include "MoxMathPlane.h"
#include "MoxTolerance.h"

namespace {
const int kLeafSize = 4;

double Coord(const MoxMathPoint& iP, int iAxis) { return iAxis == 0 ? iP.GetX() : iAxis == 1 ? iP.GetY() : iP.GetZ(); }
}  // namespace

void MoxCldSculptSegmentIndex::Clear() {
  _segments.clear();
  _order.clear();
  // Without nodes the queries return the largest double.
  _nodes.clear();
}

void MoxCldSculptSegmentIndex::AddPolyline(const MoxMathPoint* iPoints, int iNbPoints, bool iEndsSnap) {
  for (int k = 1; k < iNbPoints; ++k) AddSegment(iPoints[k - 1], iPoints[k], iEndsSnap);
}

void MoxCldSculptSegmentIndex::AddSegment(const MoxMathPoint& iA, const MoxMathPoint& iB, bool iEndsSnap) {
  // The tree is not updated here; a segment counts in the queries only after the next Build.
  _segments.push_back(Segment{iA, iB, iEndsSnap});
}

void MoxCldSculptSegmentIndex::Build() {
  _nodes.clear();
  _order.resize(_segments.size());
  // Sorting moves these indices, while the segments themselves stay where they were added.
  for (size_t k = 0; k < _order.size(); ++k) _order[k] = static_cast<int>(k);
  if (_segments.empty()) return;
  _nodes.reserve(2 * _segments.size() / kLeafSize + 2);
  BuildNode(0, static_cast<int>(_segments.size()));
}

void MoxCldSculptSegmentIndex::Bound(Node& ioNode) const {
  // Starts inverted, so the first segment end sets both limits.
  for (int d = 0; d < 3; ++d) {
    ioNode.lo[d] = MoxdoubleMax;
    ioNode.hi[d] = -MoxdoubleMax;
  }
  for (int k = ioNode.first; k < ioNode.first + ioNode.count; ++k) {
    const Segment& s = _segments[static_cast<size_t>(_order[static_cast<size_t>(k)])];
    for (int d = 0; d < 3; ++d) {
      ioNode.lo[d] = std::min(ioNode.lo[d], std::min(Coord(s.a, d), Coord(s.b, d)));
      ioNode.hi[d] = std::max(ioNode.hi[d], std::max(Coord(s.a, d), Coord(s.b, d)));
    }
  }
}

// Appends a node for the range and splits it in two until at most kLeafSize segments remain. Ten
// segments split into 5 and 5, then each into 2 and 3: four leaves and seven nodes.
int MoxCldSculptSegmentIndex::BuildNode(int iFirst, int iCount) {
  const int index = static_cast<int>(_nodes.size());
  _nodes.push_back(Node{{0, 0, 0}, {0, 0, 0}, iFirst, iCount, 0, 0});
  Bound(_nodes.back());
  if (iCount <= kLeafSize) return index;
  const Node& node = _nodes.back();
  // Cuts along the longest side of the box, which keeps the child boxes compact.
  int axis = 0;
  for (int d = 1; d < 3; ++d)
    if (node.hi[d] - node.lo[d] > node.hi[axis] - node.lo[axis]) axis = d;
  auto centre = [&](int iSegment) {
    const Segment& s = _segments[static_cast<size_t>(iSegment)];
    // Twice the midpoint; halving it would not change the order.
    return Coord(s.a, axis) + Coord(s.b, axis);
  };
  const int half = iCount / 2;
  // A partial sort is enough: the lower half only has to end up before the upper half. At least
  // five segments reach this point, so neither half is empty.
  std::nth_element(_order.begin() + iFirst, _order.begin() + iFirst + half, _order.begin() + iFirst + iCount,
                   [&](int iX, int iY) { return centre(iX) < centre(iY); });
  const int left = BuildNode(iFirst, half);
  const int right = BuildNode(iFirst + half, iCount - half);
  // Addressed by index because the recursive calls append to _nodes and may move its storage,
  // which would leave an earlier reference dangling.
  _nodes[static_cast<size_t>(index)].left = left;
  _nodes[static_cast<size_t>(index)].right = right;
  return index;
}

double MoxCldSculptSegmentIndex::SquareDistanceToBox(const Node& iNode, const MoxMathPoint& iP) {
  double sum = 0.0;
  for (int d = 0; d < 3; ++d) {
    const double c = Coord(iP, d);
    // Zero on an axis where the point lies between the limits. For a box from 0 to 2 on each axis
    // and P = (5, 1, -1) the sum is 9 + 0 + 1 = 10.
    const double out = c < iNode.lo[d] ? iNode.lo[d] - c : c > iNode.hi[d] ? c - iNode.hi[d] : 0.0;
    sum += out * out;
  }
  return sum;
}

// Compares the plane's distance from the box centre with the box's half extent along the normal.
// For a box from 0 to 2 on each axis, P = (5, 1, 1) and normal (1, 0, 0), centre is -4 and reach
// is 1, so the box is skipped unless the slack makes up the 3.
bool MoxCldSculptSegmentIndex::BoxMeetsPlane(const Node& iNode, const MoxMathPoint& iP, const MoxMathVector& iNormal,
                                             double iSlack) {
  double centre = 0.0, reach = 0.0;
  const double n[3] = {iNormal.GetX(), iNormal.GetY(), iNormal.GetZ()};
  for (int d = 0; d < 3; ++d) {
    centre += n[d] * (0.5 * (iNode.lo[d] + iNode.hi[d]) - Coord(iP, d));
    reach += std::fabs(n[d]) * 0.5 * (iNode.hi[d] - iNode.lo[d]);
  }
  // The slack covers the ends within the snap distance and rounding.
  return std::fabs(centre) <= reach * (1.0 + 1e-12) + iSlack;
}

double MoxCldSculptSegmentIndex::ComPlaneLineIntersection(const Segment& iSegment, const MoxMathPoint& iP,
                                                          const MoxMathVector& iNormal, double iSquareSnap,
                                                          MoxMathPoint& oCrossing) const {
  // Tested before the plane, because an end this close counts as distance 0 even if the plane
  // passes beside the segment.
  if (iSegment.endsSnap) {
    if (iSegment.a.SquareDistanceTo(iP) <= iSquareSnap) {
      oCrossing = iSegment.a;
      return 0.0;
    }
    if (iSegment.b.SquareDistanceTo(iP) <= iSquareSnap) {
      oCrossing = iSegment.b;
      return 0.0;
    }
  }
  const MoxMathPlane plane(iP, iNormal);
  const double da = plane.GetSignedDistance(iSegment.a), db = plane.GetSignedDistance(iSegment.b);
  // Both ends strictly on one side: no crossing. An end on the plane gives a product of 0 and goes
  // on. The result -1 cannot be mistaken for a squared distance.
  if (da * db > 0.0) return -1.0;
  double param = 0.0;
  // This intersects the whole line, but the side test above has already placed the crossing
  // between the two ends.
  const MoxMathIntersectionKind kind = plane.Intersect(MoxMathLine(iSegment.a, iSegment.b),
                                                       MoxGetDefaultTolerance().GetResolution(), param, oCrossing);
  // No single point, as when the segment lies in the plane: the end nearer to P stands for the
  // crossing.
  if (kind != ePointIntersection)
    oCrossing = iSegment.a.SquareDistanceTo(iP) <= iSegment.b.SquareDistanceTo(iP) ? iSegment.a : iSegment.b;
  return oCrossing.SquareDistanceTo(iP);
}

void MoxCldSculptSegmentIndex::PushChildren(const Node& iNode, const MoxMathPoint& iP) const {
  // The nearer child on top: it is searched first and tightens the bound.
  const bool leftFirst = SquareDistanceToBox(_nodes[static_cast<size_t>(iNode.left)], iP) <=
                         SquareDistanceToBox(_nodes[static_cast<size_t>(iNode.right)], iP);
  _stack.push_back(leftFirst ? iNode.right : iNode.left);
  _stack.push_back(leftFirst ? iNode.left : iNode.right);
}

double MoxCldSculptSegmentIndex::NearestPlaneCrossing(const MoxMathPoint& iP, const MoxMathVector& iNormal,
                                                      const MoxMathPoint& iReference, double iSquareSnap) const {
  double best = MoxdoubleMax;
  if (_nodes.empty()) return best;
  const double slack = std::sqrt(iSquareSnap);
  _stack.clear();
  _stack.push_back(0);
  while (!_stack.empty()) {
    const Node& node = _nodes[static_cast<size_t>(_stack.back())];
    _stack.pop_back();
    // A crossing on a segment is no nearer than the segment's box.
    if (SquareDistanceToBox(node, iP) > best || !BoxMeetsPlane(node, iP, iNormal, slack)) continue;
    // The root is node 0 and never a child, so 0 can mark a leaf.
    if (node.left) {
      PushChildren(node, iP);
      continue;
    }
    for (int k = node.first; k < node.first + node.count; ++k) {
      MoxMathPoint crossing;
      const double score = ComPlaneLineIntersection(_segments[static_cast<size_t>(_order[static_cast<size_t>(k)])], iP,
                                                    iNormal, iSquareSnap, crossing);
      // Keeps only crossings closer to P than to the reference, which drops those behind the
      // centre. With the reference at 0 and P at 3 on a line, a crossing at 5 counts (25 > 4) and
      // one at 1 does not (1 < 4).
      if (score >= 0.0 && score < best && crossing.SquareDistanceTo(iReference) > score) best = score;
    }
  }
  return best;
}

double MoxCldSculptSegmentIndex::NearestSegment(const MoxMathPoint& iP) const {
  double best = MoxdoubleMax;
  if (_nodes.empty()) return best;
  _stack.clear();
  _stack.push_back(0);
  while (!_stack.empty()) {
    const Node& node = _nodes[static_cast<size_t>(_stack.back())];
    _stack.pop_back();
    // A box at exactly the best distance cannot lower it, so it is skipped as well.
    if (SquareDistanceToBox(node, iP) >= best) continue;
    if (node.left) {
      PushChildren(node, iP);
      continue;
    }
    for (int k = node.first; k < node.first + node.count; ++k) {
      const Segment& s = _segments[static_cast<size_t>(_order[static_cast<size_t>(k)])];
      double t = 0.0;
      best = std::min(best, MoxCldSculptSquareDistanceToSegment(iP, s.a, s.b, t));
    }
  }
  return best;
}
