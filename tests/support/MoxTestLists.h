#pragma once
// 1-based integer lists in tests: built from a brace list, read back as a
// std::vector so that gtest prints and compares them whole.

#include <initializer_list>
#include <vector>

#include "MoxRawCollint.h"

inline MoxRawCollint MoxList(std::initializer_list<int> iValues) {
  MoxRawCollint list;
  for (int v : iValues) list.Append(v);
  return list;
}

inline std::vector<int> MoxValues(const MoxRawCollint& iList) { return std::vector<int>(iList.begin(), iList.end()); }
