#pragma once
// Shared by the list sorts: the order used when no comparison is given.

#include <cstdint>

inline int MoxCldComparePointerValues(const void* iEntry1, const void* iEntry2) {
  const uintptr_t a = reinterpret_cast<uintptr_t>(iEntry1);
  const uintptr_t b = reinterpret_cast<uintptr_t>(iEntry2);
  return a < b ? -1 : (a > b ? 1 : 0);
}
