#pragma once
// A 1-based list of curve-parameter pointers. It is an untyped pointer list
// so that the library's heap sort applies to it; it never owns its entries.

#include "MoxRawCollPV.h"

class MoxCrvParam;

class MoxListPtrMoxCrvParam : public MoxRawCollPV {
 public:
  using MoxRawCollPV::MoxRawCollPV;

  MoxCrvParam* At(int iPos) const { return static_cast<MoxCrvParam*>((*this)[iPos]); }
};
