/*
 * Carries progress up a chain of bars: a child scales its fraction into its own range and reports
 * that to its parent, until the root calls OnProgress.
 */
#include "MoxQalProgressBar.h"

MOX_IMPLEMENT_CLASS(MoxQalProgressBar, 1, "MoxBaseUnknown", "MoxCldPlatform")

MoxQalProgressBar::MoxQalProgressBar(MoxQalProgressBar* iParent, double iStart, double iEnd)
    : _parent(iParent), _start(iStart), _end(iEnd) {
  if (_parent) _parent->AddRef();
}

MoxQalProgressBar::~MoxQalProgressBar() {
  if (_parent) _parent->Release();
}

bool MoxQalProgressBar::IsStopRequested() const {
  return _stopRequested || (_parent && _parent->IsStopRequested());
}

MoxBoolean MoxQalProgressBar::SetProgress(double iCurrent, double iTotal, int, const char* iText) {
  double fraction = iTotal > 0.0 ? iCurrent / iTotal : 0.0;
  if (fraction < 0.0) fraction = 0.0;
  if (fraction > 1.0) fraction = 1.0;
  // For a range of 20 to 60, 5 of 10 gives 40, passed up as 40 of 100.
  _percent = _start + fraction * (_end - _start);
  if (_stopRequested) return FALSE;
  if (_parent) return _parent->SetProgress(_percent, 100.0, 0, iText);
  return OnProgress(_percent, iText);
}

MoxBoolean MoxQalProgressBar::OnProgress(double, const char*) { return TRUE; }
