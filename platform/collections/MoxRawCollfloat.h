#pragma once
// 1-based growable list of floats.

#include "MoxRawCollOf.h"

class MoxRawCollfloat : public MoxRawCollOf<float> {
 public:
  using MoxRawCollOf<float>::MoxRawCollOf;
};
