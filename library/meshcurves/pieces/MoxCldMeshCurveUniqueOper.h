#pragma once
// Reduces a list of mesh curves to distinct curves, a curve and its reverse
// counting as the same (MoxCldMeshCurve::operator==).
//
// Of each group of equal curves the copy of the last one is kept, at that
// last one's place in the list order.
//
// Cost: O(N log N) to group N curves by point count and end points, plus
// one full comparison O(n) for each pair inside a group (curves that can be
// equal), so distinct curves cost no pairwise comparisons.
#include "MoxBaseUnknown.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxTypes.h"

class MoxCldMeshCurveUniqueOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldMeshCurveUniqueOper)
 public:
  MoxCldMeshCurveUniqueOper() = default;

  // Appends to oUnique a new copy (the caller's to release) of every
  // non-null curve of iCurves that no later non-null curve equals, directly
  // or reversed. Always TRUE; an empty list appends nothing.
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves, MoxListPtrMoxCldMeshCurve& oUnique);

 protected:
  ~MoxCldMeshCurveUniqueOper() override = default;
};
