#pragma once
// The polyhedral library's bar (edge) contraction that a decimator may be
// given to contract with. This platform's decimator contracts on its own and
// accepts a null one; the class carries no behaviour of its own.

#include "MoxPolyModOper.h"

class MoxPolyBarCollapseOper : public MoxPolyModOper {
 public:
  MoxPolyBarCollapseOper() = default;

 protected:
  ~MoxPolyBarCollapseOper() override = default;
};
