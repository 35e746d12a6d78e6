#pragma once
// Joins curves that overlap at their ends into as few curves as possible.
//
// Run first drops every curve that another curve of the input, at least as
// long in points, contains (MoxCldMeshCurve::Contains); of two curves that
// contain each other (the same curve twice, a reversed copy, the same loop
// from another start point) the earlier is kept. Then, starting from the
// first remaining curve, it merges into the current curve the first
// remaining one that overlaps it at an end or at both ends
// (Overlaps / DoubleOverlaps, then Merge), again and again, until the
// current curve is a closed loop or nothing overlaps it; that curve is
// emitted and the next unused curve starts the next one.
//
//   A B C + B C D    -> A B C D        A B + B C     -> A B C
//   A B C + C X A    -> A B C X A      A B C + B C   -> A B C
//
// Cost: O(N^2) containment and overlap tests for N curves, each linear in
// the curves' points. The working list lives until the next Run.

#include "MoxBaseUnknown.h"
#include "MoxListPtrMoxCldMeshCurve.h"
#include "MoxRawCollint.h"

class MoxCldMeshCurve;

class MoxCldMeshCurveGroupOper : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldMeshCurveGroupOper)
 public:
  MoxCldMeshCurveGroupOper() = default;

  // Appends the joined curves to oCurves, new objects owned by the caller;
  // the input curves are left untouched. One input curve gives a copy of
  // it. Null entries are passed over, except a null first remaining curve,
  // which is a fatal precondition failure. TRUE.
  MoxBoolean Run(const MoxListPtrMoxCldMeshCurve& iCurves, MoxListPtrMoxCldMeshCurve& oCurves);

 protected:
  ~MoxCldMeshCurveGroupOper() override = default;

 private:
  // The working list: the input without the curves others contain.
  void RemoveContainedMeshCurves(const MoxListPtrMoxCldMeshCurve& iCurves);
  // The first unflagged working curve that overlaps iCurve at an end or
  // both ends; 0 when none or when iCurve is a closed loop.
  int FindMeshCurve(const MoxCldMeshCurve& iCurve) const;
  // The first unflagged non-null working curve; 0 when none.
  int FindUnaddedMeshCurve() const;
  // A copy of working curve i, flagged.
  MoxCldMeshCurve* StartCurve(int i);

  MoxListPtrMoxCldMeshCurve _meshCurves;
  MoxRawCollint _added;
};
