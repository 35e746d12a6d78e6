#pragma once
// Progress callback. A root bar (no parent) reports through OnProgress, which
// hosts override to draw a bar and to ask for a stop; a child bar covers
// [start, end] percent of its parent and answers what its parent answers.
// Reference counted; a child holds one reference to its parent.

#include "MoxBaseUnknown.h"

class MoxQalProgressBar : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxQalProgressBar)
 public:
  explicit MoxQalProgressBar(MoxQalProgressBar* iParent = nullptr, double iStart = 0.0,
                             double iEnd = 100.0);

  // Reports current of total (total <= 0 reads as 0%). FALSE when the user
  // asked to stop; the caller then stops its work.
  MoxBoolean SetProgress(double iCurrent, double iTotal, int iFlags = 0, const char* iText = nullptr);

  // Asks this bar, and so every child, to answer FALSE from now on.
  void RequestStop() { _stopRequested = true; }
  bool IsStopRequested() const;
  // Last percent reported to this bar's root range.
  double GetPercent() const { return _percent; }

 protected:
  ~MoxQalProgressBar() override;
  // Root bars only: called with the overall percent; answer FALSE to stop.
  virtual MoxBoolean OnProgress(double iPercent, const char* iText);

 private:
  MoxQalProgressBar* _parent;
  double _start, _end;
  double _percent = 0.0;
  bool _stopRequested = false;
};
