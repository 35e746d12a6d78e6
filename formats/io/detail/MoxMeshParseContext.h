#pragma once
// Where a reader reports failure: the file name for messages and the error
// to fill. Every Fail... returns false so that a reader can "return Fail...".

#include <cstdint>
#include <string>

#include "MoxMeshIOError.h"

class MoxMeshParseContext {
 public:
  MoxMeshParseContext(const std::string& iFile, MoxMeshIOError& oError) : _file(iFile), _error(oError) {}

  bool FailAtLine(int iLine, const std::string& iMessage) { return Set(iLine, -1, iMessage); }
  bool FailAtByte(int64_t iOffset, const std::string& iMessage) { return Set(0, iOffset, iMessage); }
  bool Fail(const std::string& iMessage) { return Set(0, -1, iMessage); }

  const std::string& GetFile() const { return _file; }

 private:
  bool Set(int iLine, int64_t iOffset, const std::string& iMessage) {
    _error.Set(_file, iLine, iOffset, iMessage);
    return false;
  }
  const std::string& _file;
  MoxMeshIOError& _error;
};
