#pragma once
// 1-based growable list of untyped pointers; it never owns its entries.

#include "MoxRawCollOf.h"

class MoxRawCollPV : public MoxRawCollOf<void*> {
 public:
  using MoxRawCollOf<void*>::MoxRawCollOf;
};
