#include "MoxBenchRecorder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// "VmRSS:" or "VmHWM:" of /proc/self/status, in kB, or 0.
int64_t StatusKb(const char* iField) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  int64_t value = 0;
  const size_t length = std::strlen(iField);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, iField, length) == 0) {
      value = std::atoll(line + length);
      break;
    }
  std::fclose(f);
  return value;
}

// Sets the high-water mark to the present resident size (Linux 4.0 on); a
// forked child otherwise carries the parent's.
bool ResetPeak() {
  const int fd = open("/proc/self/clear_refs", O_WRONLY);
  if (fd < 0) return false;
  const bool written = write(fd, "5", 1) == 1;
  close(fd);
  return written;
}

double Seconds(const MoxTimer& iTimer) { return iTimer.GetElapsed() / 1000.0; }

}  // namespace

MoxBenchRecorder::MoxBenchRecorder() {
  _exactPeak = ResetPeak();
  _baselineKb = StatusKb("VmRSS:");
  _peakKb = _baselineKb;
  _timer.Start();
}

void MoxBenchRecorder::Built() {
  _timer.Stop();
  _buildSeconds = Seconds(_timer);
  _timer.Reset();
  _timer.Start();
}

void MoxBenchRecorder::Decimated() {
  _timer.Stop();
  _seconds = Seconds(_timer);
  _peakKb = StatusKb("VmHWM:");
  _decimated = true;
}

void MoxBenchRecorder::Note(const std::string& iText) {
  if (!_note.empty()) _note += "; ";
  _note += iText;
}
