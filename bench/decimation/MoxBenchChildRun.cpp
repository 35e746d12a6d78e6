/*
 * Runs a decimator in a forked child, so that a crash, a hang or runaway memory ends the child and
 * not the benchmark. The child inherits the input arrays through the fork and sends back a fixed
 * header, then the note, coordinates and corners, through a pipe. The parent reads them in that
 * order, reaps the child, and turns its exit status and header into either a result or a failure
 * text.
 */
#include "MoxBenchChildRun.h"

#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>

namespace {

// Sent as raw bytes, which works because both ends are the same program image. The nb fields count
// elements, not bytes, and tell the parent how much to read after the header.
struct Header {
  int32_t done;
  int32_t exactPeak;
  double buildSeconds;
  double seconds;
  int64_t peakKb;
  int64_t nbNote;
  int64_t nbXyz;
  int64_t nbCorners;
};

// A pipe may take fewer bytes than asked, so this loops until all are written; zero bytes succeed
// at once.
bool WriteAll(int iFd, const void* iData, size_t iSize) {
  const char* p = static_cast<const char*>(iData);
  while (iSize > 0) {
    const ssize_t n = write(iFd, p, iSize);
    if (n <= 0) return false;
    p += n;
    iSize -= static_cast<size_t>(n);
  }
  return true;
}

// False also when the pipe ends early, as it does when the child dies before sending everything.
bool ReadAll(int iFd, void* oData, size_t iSize) {
  char* p = static_cast<char*>(oData);
  while (iSize > 0) {
    const ssize_t n = read(iFd, p, iSize);
    if (n <= 0) return false;
    p += n;
    iSize -= static_cast<size_t>(n);
  }
  return true;
}

[[noreturn]] void Child(int iFd, MoxBenchDecimator iDecimator, const MoxMeshArrays& iIn, double iKeepRatio,
                        const MoxBenchLimits& iLimits) {
  // SIGALRM, left at its default action, kills the child. The clock covers the sending too, and 0
  // seconds would set no limit.
  alarm(static_cast<unsigned>(iLimits.seconds));
  // A peer that runs away (some loop on non-manifold input) must not take
  // the shared machine's memory with it.
  const rlimit memory = {static_cast<rlim_t>(iLimits.megabytes) << 20, static_cast<rlim_t>(iLimits.megabytes) << 20};
  setrlimit(RLIMIT_AS, &memory);
  MoxMeshArrays out;
  MoxBenchRecorder recorder;
  const bool done = iDecimator(iIn, iKeepRatio, recorder, out);
  Header header = {};
  // A decimator that does not mark its end measured nothing worth reporting.
  header.done = done && recorder.IsDecimated() ? 1 : 0;
  header.exactPeak = recorder.IsPeakExact() ? 1 : 0;
  header.buildSeconds = recorder.GetBuildSeconds();
  header.seconds = recorder.GetSeconds();
  header.peakKb = recorder.GetPeakKb();
  const std::string& note = recorder.GetNote();
  header.nbNote = static_cast<int64_t>(note.size());
  header.nbXyz = static_cast<int64_t>(out.xyz.size());
  header.nbCorners = static_cast<int64_t>(out.corners.size());
  const bool sent = WriteAll(iFd, &header, sizeof header) && WriteAll(iFd, note.data(), note.size()) &&
                    WriteAll(iFd, out.xyz.data(), out.xyz.size() * sizeof(double)) &&
                    WriteAll(iFd, out.corners.data(), out.corners.size() * sizeof(int));
  close(iFd);
  // _exit doesn't flush stdio, so buffered output would be lost without this.
  std::fflush(nullptr);  // what the decimator printed
  _exit(sent ? 0 : 3);  // no destructors: the parent's objects are not ours to tear down
}

}  // namespace

MoxBenchChildRun MoxBenchRunInChild(MoxBenchDecimator iDecimator, const MoxMeshArrays& iIn, double iKeepRatio,
                                    const MoxBenchLimits& iLimits) {
  MoxBenchChildRun run;
  int fds[2];
  if (pipe(fds) != 0) {
    run.failure = "no pipe";
    return run;
  }
  // Freed memory the parent still holds would be reused by the child without
  // counting in its peak.
  malloc_trim(0);
  // Output still buffered here would be copied by the fork and printed twice, as the child flushes
  // too.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    run.failure = "no fork";
    return run;
  }
  if (pid == 0) {
    close(fds[0]);
    Child(fds[1], iDecimator, iIn, iKeepRatio, iLimits);
  }
  // While the parent held the write end open, its reads would never see the end of the pipe after
  // the child's death.
  close(fds[1]);
  Header header = {};
  // Reading comes before waitpid: a child with more to send than the pipe holds blocks until it is
  // read, so waiting first would hang both.
  bool received = ReadAll(fds[0], &header, sizeof header);
  if (received && header.nbNote >= 0 && header.nbXyz >= 0 && header.nbCorners >= 0) {
    run.note.resize(static_cast<size_t>(header.nbNote));
    run.result.xyz.resize(static_cast<size_t>(header.nbXyz));
    run.result.corners.resize(static_cast<size_t>(header.nbCorners));
    received = ReadAll(fds[0], &run.note[0], run.note.size()) &&
               ReadAll(fds[0], run.result.xyz.data(), run.result.xyz.size() * sizeof(double)) &&
               ReadAll(fds[0], run.result.corners.data(), run.result.corners.size() * sizeof(int));
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A signal is checked first, since it explains a short read better than "lost" does.
  if (WIFSIGNALED(status)) {
    const int number = WTERMSIG(status);
    run.failure = number == SIGALRM   ? "timed out after " + std::to_string(iLimits.seconds) + " s"
                  : number == SIGABRT ? "aborted (out of memory at " + std::to_string(iLimits.megabytes) + " MB?)"
                                      : "crashed (signal " + std::to_string(number) + ")";
  } else if (!received || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    // Exit code 3 means that the child could not write all its data.
    run.failure = "lost (exit " + std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ")";
  } else if (!header.done) {
    run.failure = run.note.empty() ? "failed" : "failed: " + run.note;
  } else {
    run.done = true;
    run.buildSeconds = header.buildSeconds;
    run.seconds = header.seconds;
    run.exactPeak = header.exactPeak != 0;
    run.peakMegabytes = header.peakKb / 1024.0;
  }
  // A failed run may have filled part of the arrays; they are emptied, but the note stays.
  if (!run.done) run.result.Clear();
  return run;
}
