#pragma once
// Orders the elements of a MoxCldHeap and learns where the heap keeps them.
//
// The heap holds bare integer identifiers; the evaluator owns their keys. It is
// told every position change, so an owner can find an element in O(1) and
// re-position it in place when its key changes (MoxCldHeap::Replace).

#include "MoxBaseUnknown.h"

class MoxCldHeapEvaluator : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxCldHeapEvaluator)
 public:
  // Negative when iA must come before (above) iB, zero when equal, positive otherwise.
  virtual int Compare(int iA, int iB) = 0;
  // Called each time the heap stores iA at the 0-based iPosition.
  virtual void SetHeapIndex(int iA, int iPosition) = 0;

 protected:
  MoxCldHeapEvaluator() = default;
  ~MoxCldHeapEvaluator() override = default;
};
