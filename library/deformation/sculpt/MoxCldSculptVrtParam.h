#pragma once
// Where a vertex moved by the path-to-curve sculpting is attached to the
// path: the 0-based segment s of its nearest path point, the parameter t in
// [0, 1] along it, and its weight. Count and list are kept for hosts and
// unused here.

#include "MoxCldAttribute.h"
#include "MoxRawCollint.h"

class MoxCldSculptVrtParam : public MoxCldAttribute {
 public:
  int _segment = 0;
  double _parameter = 0.0;
  double _weight = 0.0;
  int _count = 0;
  MoxRawCollint _list;
};
