/*
 * Hands every caller the same mutex, built on the first call.
 */
#include "MoxPyRun.h"

std::mutex& MoxPyCurveSortLock() {
  static std::mutex lock;
  return lock;
}
