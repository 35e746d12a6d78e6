#pragma once
// A 1-based growable list of curve pointers. It never owns its entries and
// adds no references.

#include "MoxRawCollOf.h"

class MoxCurve;

class MoxListPtrMoxCurve : public MoxRawCollOf<MoxCurve*> {
 public:
  using MoxRawCollOf<MoxCurve*>::MoxRawCollOf;
};
