/*
 * Prints the message and location to stderr, then aborts; the three integers are ignored.
 */
#include "MoxFatalError.h"

#include <cstdio>
#include <cstdlib>

void MoxFatalError(const char* iMessage, int, int, int, const char* iFile, int iLine) {
  std::fprintf(stderr, "%s\nFile: %s\nLine: %d\n", iMessage ? iMessage : "", iFile ? iFile : "?", iLine);
  std::fflush(stderr);
  std::abort();
}
