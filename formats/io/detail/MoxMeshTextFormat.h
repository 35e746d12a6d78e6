#pragma once
// Numbers as text for the writers: doubles in their shortest form that reads
// back to the same value, so text files lose nothing.

#include <charconv>
#include <string>

inline void MoxMeshAppendNumber(std::string& ioText, double iValue) {
  char buffer[32];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, iValue);
  ioText.append(buffer, r.ptr);
}

// A float in the shortest form that reads back to the same float.
inline void MoxMeshAppendNumber(std::string& ioText, float iValue) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, iValue);
  ioText.append(buffer, r.ptr);
}

inline void MoxMeshAppendNumber(std::string& ioText, long long iValue) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, iValue);
  ioText.append(buffer, r.ptr);
}

inline void MoxMeshAppendNumber(std::string& ioText, int iValue) { MoxMeshAppendNumber(ioText, static_cast<long long>(iValue)); }
