#include "MoxToolTerminal.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "MoxMeshWriter.h"

namespace {
volatile std::sig_atomic_t gInterrupts = 0;
// Progress bars alive: operators that poll for a stop request.
volatile std::sig_atomic_t gPollers = 0;
// Reports after which a progress bar asks to stop as Ctrl-C would (tests).
long gStopAfterReports = -1;

void EndInterrupted() {
  MoxMeshWriter::RemoveUnfinishedFiles();
  const char message[] = "\nmoxmesh: interrupted\n";
  (void)!write(STDERR_FILENO, message, sizeof message - 1);
  _exit(130);
}

// The first Ctrl-C asks a polling operator to stop; without one (reading,
// writing, an operator that cannot stop) or on a second Ctrl-C the process
// ends at once, leaving no temporary file behind.
void OnInterrupt(int) {
  gInterrupts = gInterrupts + 1;
  if (gInterrupts >= 2 || gPollers == 0) EndInterrupted();
}
}  // namespace

void MoxToolTerminal::InstallInterruptHandler() {
  struct sigaction action {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  // A file size limit (ulimit -f) then fails the write, which removes its
  // temporary file, instead of killing the process.
  std::signal(SIGXFSZ, SIG_IGN);
  if (const char* stop = std::getenv("MOX_TOOL_STOP_AFTER_REPORTS")) gStopAfterReports = std::atol(stop);
}

bool MoxToolTerminal::InterruptRequested() { return gInterrupts > 0; }
bool MoxToolTerminal::StderrIsTerminal() { return isatty(STDERR_FILENO) != 0; }

MoxToolProgressBar::MoxToolProgressBar(const char* iLabel)
    : _label(iLabel), _drawing(MoxToolTerminal::StderrIsTerminal()) {
  gPollers = gPollers + 1;
}

MoxToolProgressBar::~MoxToolProgressBar() { StopPolling(); }

void MoxToolProgressBar::StopPolling() {
  if (!_polling) return;
  _polling = false;
  gPollers = gPollers - 1;
}

MoxBoolean MoxToolProgressBar::OnProgress(double iPercent, const char*) {
  if (gStopAfterReports >= 0 && ++_nbReports > gStopAfterReports && !MoxToolTerminal::InterruptRequested())
    std::raise(SIGINT);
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
  StopPolling();
  if (_drawing && _lastDrawn >= 0) std::fprintf(stderr, "\r%70s\r", "");
}
