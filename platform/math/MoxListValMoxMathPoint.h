#pragma once
// A 1-based growable list of points held by value, with the operations of
// the platform's raw collections (Append, InsertAt, RemovePosition, Size,
// operator[], RemoveAll, Locate by exact equality).

#include "MoxMathPoint.h"
#include "MoxRawCollOf.h"

class MoxListValMoxMathPoint : public MoxRawCollOf<MoxMathPoint> {
 public:
  using MoxRawCollOf<MoxMathPoint>::MoxRawCollOf;
};
