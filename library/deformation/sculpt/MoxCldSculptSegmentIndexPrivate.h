#pragma once
// An index of 3D segments (a box tree) for the sculpting weights: the nearest
// crossing of a plane through a point with the segments, and the nearest
// segment to a point. Both answer what a scan of every segment answers, in
// about O(log S) per query for polylines (S segments) instead of O(S).
//
//   MoxCldSculptSegmentIndex index;
//   index.AddPolyline(points, n, TRUE);
//   index.Build();
//   double d2 = index.NearestPlaneCrossing(P, normal, C, tol2);
//
// Memory: 7 doubles and a flag per segment, about two boxes per four
// segments. Build O(S log S).

#include <vector>

#include "MoxMathPoint.h"
#include "MoxMathVector.h"

// Squared distance from P to segment AB and oT, the parameter of its nearest
// point (0 at A, 1 at B); A itself for a degenerate segment or a point
// behind A.
inline double MoxCldSculptSquareDistanceToSegment(const MoxMathPoint& iP, const MoxMathPoint& iA,
                                                  const MoxMathPoint& iB, double& oT) {
  const MoxMathVector ab = iB - iA;
  const double p = (iP - iA).Dot(ab), l = ab.Norm();
  oT = 0.0;
  if (p <= 1e-38 || l <= 1e-38) return iP.SquareDistanceTo(iA);
  if (p / l > l) {
    oT = 1.0;
    return iP.SquareDistanceTo(iB);
  }
  oT = p / (l * l);
  return iP.SquareDistanceTo(iA + ab * oT);
}

class MoxCldSculptSegmentIndex {
 public:
  // Forgets every segment.
  void Clear();
  // Segments between consecutive points. With iEndsSnap an end within the
  // snap distance of the query point is a crossing at distance 0.
  void AddPolyline(const MoxMathPoint* iPoints, int iNbPoints, bool iEndsSnap);
  void AddSegment(const MoxMathPoint& iA, const MoxMathPoint& iB, bool iEndsSnap);
  // Builds the tree over the segments added; needed before the queries.
  void Build();
  int GetNbSegments() const { return static_cast<int>(_segments.size()); }

  // The squared distance |X - P|^2 of the nearest crossing X of the plane
  // (P, iNormal) with a segment (its ends on both sides or on the plane; a
  // segment in the plane crosses at its end nearer to P), taken only when X
  // is farther from iReference than from P: |X - C|^2 > |X - P|^2. The
  // largest double when there is none.
  double NearestPlaneCrossing(const MoxMathPoint& iP, const MoxMathVector& iNormal, const MoxMathPoint& iReference,
                              double iSquareSnap) const;
  // The smallest squared distance from P to a segment; the largest double
  // without segments.
  double NearestSegment(const MoxMathPoint& iP) const;

 private:
  struct Segment {
    MoxMathPoint a, b;
    bool endsSnap;
  };
  struct Node {
    double lo[3], hi[3];
    int first, count;  // leaf: segments [first, first + count) of _order
    int left, right;   // inner node: children, 0 for a leaf
  };
  int BuildNode(int iFirst, int iCount);
  void Bound(Node& ioNode) const;
  void PushChildren(const Node& iNode, const MoxMathPoint& iP) const;
  static double SquareDistanceToBox(const Node& iNode, const MoxMathPoint& iP);
  static bool BoxMeetsPlane(const Node& iNode, const MoxMathPoint& iP, const MoxMathVector& iNormal, double iSlack);
  double ComPlaneLineIntersection(const Segment& iSegment, const MoxMathPoint& iP, const MoxMathVector& iNormal,
                                  double iSquareSnap, MoxMathPoint& oCrossing) const;

  std::vector<Segment> _segments;
  std::vector<int> _order;
  std::vector<Node> _nodes;  // root at 0 when built
  mutable std::vector<int> _stack;
};
