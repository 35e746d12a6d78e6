#pragma once
// Base of the operators that change a mesh's connectivity.

#include "MoxCldOper.h"

class MoxCldTopologicalOper : public MoxCldOper {
  MOX_DECLARE_CLASS(MoxCldTopologicalOper)
};
