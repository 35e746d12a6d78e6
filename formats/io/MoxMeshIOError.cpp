/*
 * Keeps a single error record, which each Set overwrites whole, and renders it as text, where a
 * line number takes precedence over a byte offset.
 */
#include "MoxMeshIOError.h"

void MoxMeshIOError::Clear() { Set(std::string(), 0, -1, std::string()); }

void MoxMeshIOError::Set(const std::string& iFile, int iLine, int64_t iByteOffset,
                         const std::string& iMessage) {
  _file = iFile;
  _line = iLine;
  _byteOffset = iByteOffset;
  _message = iMessage;
}

std::string MoxMeshIOError::ToString() const {
  std::string text = _file;
  if (_line > 0)
    text += ":" + std::to_string(_line);
  else if (_byteOffset >= 0)
    text += ": byte " + std::to_string(_byteOffset);
  return text + ": " + _message;
}
