/*
 * Supplies the creatable class implementation behind the empty undo entry base.
 */
#include "MoxStyUndoRedoData.h"

#include "MoxCldModule.h"

MOX_IMPLEMENT_CREATABLE_CLASS(MoxStyUndoRedoData, 1, "MoxBaseUnknown", MOX_CLD_MODULE)
