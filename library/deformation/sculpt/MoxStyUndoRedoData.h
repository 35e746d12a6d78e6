#pragma once
// Base of the entries of a sculpting undo history (MoxStyUndoRedoMgr). It
// carries nothing itself; a host derives its own entries from it and applies
// them in an operator override.

#include "MoxBaseUnknown.h"

class MoxStyUndoRedoData : public MoxBaseUnknown {
  MOX_DECLARE_CLASS(MoxStyUndoRedoData)
 public:
  MoxStyUndoRedoData() = default;

 protected:
  ~MoxStyUndoRedoData() override = default;
};
