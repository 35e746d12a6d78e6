#pragma once
// The projections of a point onto a NURBS surface, as MoxCreateProjection
// finds them: a list of solutions walked from the first, each with its
// (u, v) and surface point. Counted, created with one reference by the
// factory and removed through it (MoxGeoFactory::Remove).
//
//   MoxProjectionPtSur* projection = MoxCreateProjection(factory, point, surface);
//   projection->BeginningSolution();
//   while (projection->NextSolution()) projection->GetParam(uv);
//   factory->Remove(projection, 0);
//
// Without a direction the solutions are the local closest points (the
// domain's borders included), the nearest first; along a direction, every
// crossing of the infinite line, in increasing line parameter.

#include <vector>

#include "MoxGeometry.h"
#include "MoxMathPoint.h"
#include "MoxMathVector.h"
#include "MoxSurParam.h"

class MoxCartesianPoint;
class MoxNurbsSurface;

class MoxProjectionPtSur : public MoxGeometry {
  MOX_DECLARE_CLASS(MoxProjectionPtSur)
 public:
  struct Solution {
    MoxSurParam param;
    MoxMathPoint point;
    double order;  // the distance (closest points) or the line parameter
  };

  MoxProjectionPtSur(MoxGeoFactory* iFactory, std::vector<Solution> iSolutions);

  int GetNumberOfSolutions() const { return static_cast<int>(_solutions.size()); }
  // Goes back before the first solution; the next NextSolution is on it.
  void BeginningSolution() { _current = -1; }
  // Moves to the next solution; FALSE once past the last.
  MoxBoolean NextSolution();
  // The current solution (fatal when NextSolution has not put the walk on
  // one); before any walk, the first.
  void GetParam(MoxSurParam& oParam) const;
  MoxMathPoint GetPoint() const;

 protected:
  ~MoxProjectionPtSur() override = default;

 private:
  const Solution& Current() const;

  std::vector<Solution> _solutions;
  int _current = -1;
};

// The closest points of iPoint on iSurface: the domain is seeded on a grid
// and each promising seed refined by Newton iterations (held on a border
// where the minimum lies on it). One reference for the caller; null for a
// null point or surface. O(grid + iterations) surface evaluations.
MoxProjectionPtSur* MoxCreateProjection(MoxGeoFactory* iFactory, const MoxCartesianPoint* iPoint,
                                        const MoxNurbsSurface* iSurface);
// The crossings of the line through iPoint along iDirection with iSurface,
// found from grid seeds by Newton iterations on (u, v, t). Null for a null
// argument or a zero direction.
MoxProjectionPtSur* MoxCreateProjection(MoxGeoFactory* iFactory, const MoxCartesianPoint* iPoint,
                                        const MoxNurbsSurface* iSurface, const MoxMathVector& iDirection);
