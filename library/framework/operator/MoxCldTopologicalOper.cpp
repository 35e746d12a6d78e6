/*
 * Names MoxCldOper as the parent and adds no behaviour of its own.
 */
#include "MoxCldTopologicalOper.h"

#include "MoxCldModule.h"

MOX_IMPLEMENT_CLASS(MoxCldTopologicalOper, 1, "MoxCldOper", MOX_CLD_MODULE)
