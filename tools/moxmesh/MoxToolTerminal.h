#pragma once
// Terminal services of the tool: a progress bar drawn on stderr when it is a
// terminal, and Ctrl-C turned into a stop request that long operators see
// through their progress callback.

#include "MoxQalProgressBar.h"

class MoxToolProgressBar : public MoxQalProgressBar {
 public:
  explicit MoxToolProgressBar(const char* iLabel);
  // Clears the bar line.
  void Finish();

 protected:
  MoxBoolean OnProgress(double iPercent, const char* iText) override;

 private:
  const char* _label;
  int _lastDrawn = -1;
  bool _drawing;
};

class MoxToolTerminal {
 public:
  // Installs the Ctrl-C handler: the first Ctrl-C asks running work to stop,
  // the second ends the process.
  static void InstallInterruptHandler();
  static bool InterruptRequested();
  static bool StderrIsTerminal();
};
