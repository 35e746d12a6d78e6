#pragma once
// 1-based growable list of doubles.

#include "MoxRawCollOf.h"

class MoxRawColldouble : public MoxRawCollOf<double> {
 public:
  using MoxRawCollOf<double>::MoxRawCollOf;
};
