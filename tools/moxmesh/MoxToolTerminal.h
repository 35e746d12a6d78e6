#pragma once
// Terminal services of the tool: a progress bar drawn on stderr when it is a
// terminal, and Ctrl-C turned into a stop request that long operators see
// through their progress callback.

#include "MoxQalProgressBar.h"

// While a bar is alive (until Finish), Ctrl-C asks its operator to stop
// through OnProgress; with none alive, Ctrl-C ends the process at once.
// MOX_TOOL_STOP_AFTER_REPORTS=N in the environment makes a bar ask to stop
// after N reports, as Ctrl-C would (a deterministic stop for tests).
class MoxToolProgressBar : public MoxQalProgressBar {
 public:
  explicit MoxToolProgressBar(const char* iLabel);
  ~MoxToolProgressBar() override;
  // Clears the bar line; the operator is no longer polling.
  void Finish();

 protected:
  MoxBoolean OnProgress(double iPercent, const char* iText) override;

 private:
  void StopPolling();
  const char* _label;
  int _lastDrawn = -1;
  long _nbReports = 0;
  bool _drawing;
  bool _polling = true;
};

class MoxToolTerminal {
 public:
  // Installs the Ctrl-C handler: the first Ctrl-C asks a polling operator to
  // stop (or ends the process when none polls), the second ends the process
  // (exit 130, unfinished output files removed). Also makes a file size limit
  // fail writes instead of killing the process.
  static void InstallInterruptHandler();
  static bool InterruptRequested();
  static bool StderrIsTerminal();
};
