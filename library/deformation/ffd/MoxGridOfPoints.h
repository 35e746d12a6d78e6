#pragma once
// The control lattice of a free-form deformation: at most 20 x 20 x 20
// points, point (i, j, k) with i along S, j along T and k along U, all from
// 0. n points in a direction make a Bernstein volume of degree n - 1 there.
//
// Layout: a fixed array of 8000 points, point (i, j, k) at
// (i * 20 + j) * 20 + k whatever the counts, so a degree change rewrites the
// lattice in place and never reallocates it (192 KB per lattice).
//
// A count is always 0 or within 1 .. 20; a grid with a count of 0 is empty:
// its point getters and setters answer FALSE and a basis refuses it.
// Reference counted: create with new, free with Release.

#include "MoxBaseUnknown.h"
#include "MoxMathPoint.h"
#include "MoxTypes.h"

class MoxCldOrientedBox;
class MoxMathBox;

class MoxGridOfPoints : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxGridOfPoints)
 public:
  static constexpr int kMaxPoints = 20;

  // Counts 0, 0, 0: empty.
  MoxGridOfPoints();
  // The three counts; a count outside 1 .. 20 is stored as 0, which leaves
  // the grid empty. All points at the origin.
  MoxGridOfPoints(int iNbS, int iNbT, int iNbU);
  // MakeBox on the axis-aligned box.
  explicit MoxGridOfPoints(const MoxMathBox& iBox);

  int GetNumPointsS() const { return _nbPoints[0]; }
  int GetNumPointsT() const { return _nbPoints[1]; }
  int GetNumPointsU() const { return _nbPoints[2]; }
  // FALSE, and nothing changed, unless 1 <= n <= 20. The stored points stay
  // as they are: a larger count exposes whatever the storage held.
  MoxBoolean SetNumPointsS(int iNb) { return SetNumPoints(0, iNb); }
  MoxBoolean SetNumPointsT(int iNb) { return SetNumPoints(1, iNb); }
  MoxBoolean SetNumPointsU(int iNb) { return SetNumPoints(2, iNb); }

  // FALSE unless 0 <= i < nS, 0 <= j < nT and 0 <= k < nU. O(1).
  MoxBoolean GetPoint(int i, int j, int k, MoxMathPoint& oPoint) const;
  MoxBoolean SetPoint(int i, int j, int k, const MoxMathPoint& iPoint);

  // Counts 2, 2, 2 and the eight corners of the box: point (i, j, k) is
  // origin + i L1 D1 + j L2 D2 + k L3 D3 (S along the first axis).
  void MakeBox(const MoxCldOrientedBox& iBox);
  // Same on (i ? xmax : xmin, j ? ymax : ymin, k ? zmax : zmin).
  void MakeBox(const MoxMathBox& iBox);
  // The inverse of MakeBox: origin point (0,0,0), directions along the three
  // edges from it, lengths theirs. FALSE for counts other than 2, 2, 2 or
  // edges that are not pairwise orthogonal (MoxMathVector::IsOrthogonal).
  MoxBoolean GetOrientedBox(MoxCldOrientedBox& oBox) const;

 protected:
  ~MoxGridOfPoints() override = default;

 private:
  // The basis's loops read and rewrite lines of the storage unchecked.
  friend class MoxTrivariateBernsteinBasis;
  // The storage of points (i, j, 0 .. 19).
  const MoxMathPoint* GetLine(int i, int j) const { return &_points[Position(i, j, 0)]; }
  MoxMathPoint* GetLine(int i, int j) { return &_points[Position(i, j, 0)]; }

  static int Position(int i, int j, int k) { return (i * kMaxPoints + j) * kMaxPoints + k; }
  MoxBoolean SetNumPoints(int iDirection, int iNb);
  MoxBoolean IsInside(int i, int j, int k) const;

  MoxMathPoint _points[kMaxPoints * kMaxPoints * kMaxPoints];
  int _nbPoints[3] = {0, 0, 0};
};
