#pragma once
// The maker's output stream. Writes to stdout unless redirected (tests
// redirect it into a string).

#include <ostream>

class MoxQalOutput {
 public:
  static std::ostream& GetOut();
  // Redirects GetOut to iStream (null restores stdout).
  static void SetOut(std::ostream* iStream);
};
