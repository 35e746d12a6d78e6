#pragma once
// A file written beside its destination under a temporary name and renamed
// over it only once everything is written, flushed and synced: a failed
// write leaves the old file as it was. Buffered; plain or gzip.

#include <cstddef>
#include <string>

class MoxMeshOutputFile {
 public:
  MoxMeshOutputFile() = default;
  MoxMeshOutputFile(const MoxMeshOutputFile&) = delete;
  MoxMeshOutputFile& operator=(const MoxMeshOutputFile&) = delete;
  // Removes the temporary file unless Commit succeeded.
  ~MoxMeshOutputFile();

  // Creates the temporary file for iPath; FALSE with oMessage on failure.
  bool Open(const std::string& iPath, bool iGzip, std::string& oMessage);

  void Write(const void* iData, size_t iSize) {
    const char* p = static_cast<const char*>(iData);
    _buffer.append(p, iSize);
    if (_buffer.size() >= kFlushSize) Flush();
  }
  void Write(const std::string& iText) { Write(iText.data(), iText.size()); }

  // Flushes, closes and renames into place; FALSE with oMessage when any of
  // it (or an earlier write) failed, the destination then being untouched.
  bool Commit(std::string& oMessage);

  // Unlinks the temporary file of every output file still open (at most
  // kMaxPending at a time are known). Async-signal-safe.
  static void RemoveAllPending();

 private:
  static const size_t kFlushSize = 1 << 20;
  static const int kMaxPending = 16;
  void RegisterPending();
  void UnregisterPending();

  void Flush();
  void Discard();

  std::string _path;
  std::string _tempPath;
  std::string _buffer;
  std::string _error;  // first failure, empty while all is well
  int _fd = -1;
  int _pendingSlot = -1;  // slot in the pending-files table, -1 when none
  void* _gz = nullptr;  // gzFile when compressing
};
