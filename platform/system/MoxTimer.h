#pragma once
// Wall-clock stopwatch; GetElapsed answers milliseconds, accumulated over
// Start/Stop periods (and the running one).

#include <chrono>

class MoxTimer {
 public:
  void Start();
  void Stop();
  void Reset();
  double GetElapsed() const;

 private:
  typedef std::chrono::steady_clock Clock;
  Clock::time_point _started{};
  double _accumulatedMs = 0.0;
  bool _running = false;
};
