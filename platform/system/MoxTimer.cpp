/*
 * Sums steady-clock time over Start/Stop periods; a repeated Start or Stop changes nothing.
 */
#include "MoxTimer.h"

void MoxTimer::Start() {
  if (_running) return;
  _started = Clock::now();
  _running = true;
}

void MoxTimer::Stop() {
  if (!_running) return;
  _accumulatedMs += std::chrono::duration<double, std::milli>(Clock::now() - _started).count();
  _running = false;
}

// Also ends a running period, so timing resumes only with Start.
void MoxTimer::Reset() {
  _accumulatedMs = 0.0;
  _running = false;
}

double MoxTimer::GetElapsed() const {
  double ms = _accumulatedMs;
  if (_running) ms += std::chrono::duration<double, std::milli>(Clock::now() - _started).count();
  return ms;
}
