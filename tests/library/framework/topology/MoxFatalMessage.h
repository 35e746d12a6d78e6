#pragma once
// The death-test pattern that matches exactly one fatal message, whatever
// regex characters (parentheses, '>', '*') the condition text contains.

#include <string>

inline std::string MoxFatalMessage(const std::string& iMessage) {
  std::string pattern;
  for (char c : iMessage) {
    if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) pattern += '\\';
    pattern += c;
  }
  return pattern;
}
