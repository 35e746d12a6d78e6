/*
 * Collects output in a buffer, sends it to a temporary file in the destination's directory and
 * renames that file into place at Commit. Open creates the file and enters its path in a
 * process-wide table; Flush writes plainly or through zlib and keeps the first error for Commit to
 * report. Discard, which the destructor also runs, removes whatever was not committed.
 */
#include "MoxMeshOutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::string ErrnoText(const char* iWhat) { return std::string(iWhat) + ": " + std::strerror(errno); }

// New files get the permissions open() would give them; a replaced file keeps its own.
mode_t ModeFor(const std::string& iPath) {
  struct stat info;
  if (stat(iPath.c_str(), &info) == 0) return info.st_mode & 07777;
  // The mask can only be read by setting it, so it is put straight back. A mask of 022 gives 0644.
  const mode_t mask = umask(022);
  umask(mask);
  return 0666 & ~mask;
}

// Temporary paths of the files being written, for a signal handler: fixed
// buffers claimed with an atomic flag, so that reading them takes no lock.
const size_t kMaxPendingPath = 4096;
struct PendingFile {
  std::atomic<int> state{0};  // 0 free, 1 being filled or emptied, 2 holds a path
  char path[kMaxPendingPath];
};
PendingFile gPending[16];

}  // namespace

MoxMeshOutputFile::~MoxMeshOutputFile() { Discard(); }

void MoxMeshOutputFile::RegisterPending() {
  // A path too long for the slot, or a full table, leaves the file unregistered; it is still
  // written normally, but RemoveAllPending does not know it.
  if (_tempPath.size() >= kMaxPendingPath) return;
  for (int k = 0; k < kMaxPending; ++k) {
    int expected = 0;
    if (!gPending[k].state.compare_exchange_strong(expected, 1)) continue;
    std::memcpy(gPending[k].path, _tempPath.c_str(), _tempPath.size() + 1);
    // State 2 is stored after the copy, so a signal handler never unlinks a half-copied path.
    gPending[k].state.store(2);
    _pendingSlot = k;
    return;
  }
}

void MoxMeshOutputFile::UnregisterPending() {
  if (_pendingSlot < 0) return;
  gPending[_pendingSlot].state.store(0);
  _pendingSlot = -1;
}

void MoxMeshOutputFile::RemoveAllPending() {
  for (PendingFile& p : gPending)
    if (p.state.load() == 2) unlink(p.path);
}

bool MoxMeshOutputFile::Open(const std::string& iPath, bool iGzip, std::string& oMessage) {
  _path = iPath;
  std::vector<char> pattern(iPath.begin(), iPath.end());
  const char suffix[] = ".tmp-XXXXXX";
  // The size of the suffix counts its terminating null, which mkstemp needs.
  pattern.insert(pattern.end(), suffix, suffix + sizeof suffix);
  _fd = mkstemp(pattern.data());
  if (_fd < 0) {
    oMessage = ErrnoText("cannot create a file in its directory");
    return false;
  }
  _tempPath = pattern.data();
  RegisterPending();
  // mkstemp creates the file readable by its owner only, hence the explicit permissions.
  if (fchmod(_fd, ModeFor(iPath)) != 0) {
    oMessage = ErrnoText("cannot set permissions");
    Discard();
    return false;
  }
  if (iGzip) {
    // zlib gets its own descriptor because gzclose closes it, while Commit still needs _fd for
    // fsync.
    const int fd = dup(_fd);
    _gz = fd >= 0 ? gzdopen(fd, "wb6") : nullptr;
    if (!_gz) {
      if (fd >= 0) close(fd);
      oMessage = "cannot start gzip compression";
      Discard();
      return false;
    }
  }
  return true;
}

void MoxMeshOutputFile::Flush() {
  // After a failure further data is dropped, which keeps the first message.
  if (_buffer.empty() || !_error.empty()) {
    _buffer.clear();
    return;
  }
  if (_gz) {
    gzFile gz = static_cast<gzFile>(_gz);
    size_t done = 0;
    while (done < _buffer.size()) {
      // gzwrite takes an unsigned length but returns an int; pieces of at most 2^30 bytes fit
      // both.
      const unsigned chunk = static_cast<unsigned>(std::min<size_t>(_buffer.size() - done, 1u << 30));
      if (gzwrite(gz, _buffer.data() + done, chunk) != static_cast<int>(chunk)) {
        _error = "write error (gzip)";
        break;
      }
      done += chunk;
    }
  } else {
    size_t done = 0;
    while (done < _buffer.size()) {
      const ssize_t n = ::write(_fd, _buffer.data() + done, _buffer.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        _error = ErrnoText("write error");
        break;
      }
      done += static_cast<size_t>(n);
    }
  }
  _buffer.clear();
}

bool MoxMeshOutputFile::Commit(std::string& oMessage) {
  if (_fd < 0) {
    oMessage = "file not open";
    return false;
  }
  Flush();
  if (_gz) {
    // gzclose writes the trailer and closes the duplicated descriptor.
    if (gzclose(static_cast<gzFile>(_gz)) != Z_OK && _error.empty()) _error = "write error (gzip)";
    _gz = nullptr;
  }
  // Syncing comes before the rename, so the final name does not point at data that has yet to
  // reach the disk.
  if (_error.empty() && fsync(_fd) != 0) _error = ErrnoText("cannot sync");
  if (close(_fd) != 0 && _error.empty()) _error = ErrnoText("cannot close");
  _fd = -1;
  if (_error.empty() && std::rename(_tempPath.c_str(), _path.c_str()) != 0) _error = ErrnoText("cannot rename into place");
  if (!_error.empty()) {
    oMessage = _error;
    Discard();
    return false;
  }
  _tempPath.clear();
  UnregisterPending();
  return true;
}

// Each step tests its own field, so this can run at any stage and more than once.
void MoxMeshOutputFile::Discard() {
  if (_gz) {
    gzclose(static_cast<gzFile>(_gz));
    _gz = nullptr;
  }
  if (_fd >= 0) {
    close(_fd);
    _fd = -1;
  }
  if (!_tempPath.empty()) {
    unlink(_tempPath.c_str());
    _tempPath.clear();
  }
  UnregisterPending();
}
