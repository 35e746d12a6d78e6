#include "MoxToolTerminal.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>

namespace {
volatile std::sig_atomic_t gInterrupts = 0;

void OnInterrupt(int) {
  gInterrupts = gInterrupts + 1;
  if (gInterrupts >= 2) _exit(130);
}
}  // namespace

void MoxToolTerminal::InstallInterruptHandler() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
}

bool MoxToolTerminal::InterruptRequested() { return gInterrupts > 0; }
bool MoxToolTerminal::StderrIsTerminal() { return isatty(STDERR_FILENO) != 0; }

MoxToolProgressBar::MoxToolProgressBar(const char* iLabel)
    : _label(iLabel), _drawing(MoxToolTerminal::StderrIsTerminal()) {}

MoxBoolean MoxToolProgressBar::OnProgress(double iPercent, const char*) {
  if (MoxToolTerminal::InterruptRequested()) return FALSE;
  const int percent = static_cast<int>(iPercent);
  if (_drawing && percent != _lastDrawn) {
    _lastDrawn = percent;
    const int width = 40;
    const int filled = percent * width / 100;
    std::fprintf(stderr, "\r%-12s [", _label);
    for (int i = 0; i < width; ++i) std::fputc(i < filled ? '#' : '.', stderr);
    std::fprintf(stderr, "] %3d%%", percent);
    std::fflush(stderr);
  }
  return TRUE;
}

void MoxToolProgressBar::Finish() {
  if (_drawing && _lastDrawn >= 0) std::fprintf(stderr, "\r%70s\r", "");
}
