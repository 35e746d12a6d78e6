#pragma once
// What went wrong reading or writing a mesh file: the file, where in it (a
// line for text formats, a byte offset for binary ones, or neither) and what.

#include <cstdint>
#include <string>

class MoxMeshIOError {
 public:
  MoxMeshIOError() = default;

  // Clears every field (no error).
  void Clear();
  // Records an error; iLine 0 and iByteOffset -1 mean "no position".
  void Set(const std::string& iFile, int iLine, int64_t iByteOffset, const std::string& iMessage);

  const std::string& GetFile() const { return _file; }
  int GetLine() const { return _line; }
  int64_t GetByteOffset() const { return _byteOffset; }
  const std::string& GetMessage() const { return _message; }
  bool IsSet() const { return !_message.empty(); }

  // "file.ply:12: non-numeric field 'abc'", "file.stl: byte 84: ..." or
  // "file.obj: ..." when there is no position.
  std::string ToString() const;

 private:
  std::string _file;
  int _line = 0;
  int64_t _byteOffset = -1;
  std::string _message;
};
