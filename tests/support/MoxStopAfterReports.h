#pragma once
// A progress callback that asks to stop: it answers TRUE to the first
// iStop - 1 reports and FALSE from the iStop-th on, counting every report.
// Counted like the other progress bars: create with new, Release when done.

#include "MoxQalProgressBar.h"

class MoxStopAfterReports : public MoxQalProgressBar {
 public:
  explicit MoxStopAfterReports(int iStop) : _stop(iStop) {}
  int calls = 0;  // reports received

 protected:
  MoxBoolean OnProgress(double, const char*) override { return ++calls < _stop ? TRUE : FALSE; }

 private:
  int _stop;
};
