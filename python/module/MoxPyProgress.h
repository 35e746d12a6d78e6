#pragma once
// Progress of a long operator, seen from Python: the operator runs without
// the GIL and reports through this bar, which takes the GIL back to check
// for Ctrl-C (KeyboardInterrupt) and to call the caller's
// progress(fraction, text). Either one stops the run as the tool's Ctrl-C
// does: the operator ends early, keeping its work, and Raise re-raises the
// exception once the operator has returned.
//
// The bar goes back to Python at most every 50 ms or when the whole percent
// changes, so that a callback per contraction does not cost a GIL round
// trip per contraction. Create it and let it go while holding the GIL.

#include <chrono>

#include <pybind11/pybind11.h>

#include "MoxQalProgressBar.h"

class MoxPyProgress : public MoxQalProgressBar {
 public:
  // iCallback: None or a callable(fraction, text).
  explicit MoxPyProgress(pybind11::object iCallback);

  // A step of iTotal done (for drivers that loop themselves); FALSE to stop.
  MoxBoolean Step(int iDone, int iTotal) { return SetProgress(iDone, iTotal); }
  // True when Ctrl-C or the callback stopped the run.
  bool Stopped() const { return _type != nullptr; }
  // With the GIL held: raises what stopped the run, if anything.
  void Raise();

 protected:
  ~MoxPyProgress() override;
  MoxBoolean OnProgress(double iPercent, const char* iText) override;

 private:
  MoxBoolean CallPython(double iPercent, const char* iText);

  pybind11::object _callback;
  PyObject* _type = nullptr;
  PyObject* _value = nullptr;
  PyObject* _trace = nullptr;
  int _lastPercent = -1;
  std::chrono::steady_clock::time_point _lastCall;
};
