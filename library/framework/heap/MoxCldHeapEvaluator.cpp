#include "MoxCldHeapEvaluator.h"

#include "MoxCldModule.h"

// Abstract: registered without a creator.
MOX_IMPLEMENT_CLASS(MoxCldHeapEvaluator, 1, "MoxBaseUnknown", MOX_CLD_MODULE)
