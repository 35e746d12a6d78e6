#pragma once
// 1-based growable list of integers (vertex, triangle, edge numbers).

#include "MoxRawCollOf.h"

class MoxRawCollint : public MoxRawCollOf<int> {
 public:
  using MoxRawCollOf<int>::MoxRawCollOf;
};
