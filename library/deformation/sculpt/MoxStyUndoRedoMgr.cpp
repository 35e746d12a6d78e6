/*
 * Moves a position through a stack of undo entries. Entries are numbered from 1, position 0 lies
 * before the first, and the stack owns one reference to each non-null entry. Undo and Redo change
 * the position and then fetch through the same bounds-checked lookup, while AddHistory and Reset
 * both shrink the stack through ReleaseData.
 */
#include "MoxStyUndoRedoMgr.h"

#include "MoxFatalError.h"
#include "MoxStyUndoRedoData.h"

MoxStyUndoRedoMgr::~MoxStyUndoRedoMgr() { Reset(); }

void MoxStyUndoRedoMgr::AddHistory(MoxStyUndoRedoData* iData) {
  if (_undoPosition < _undoStack.Size()) ReleaseData(_undoPosition + 1, _undoStack.Size());
  if (iData) iData->AddRef();
  _undoStack.Append(iData);
  _undoPosition = _undoStack.Size();
}

MoxStyUndoRedoData* MoxStyUndoRedoMgr::EntryWithReference(int iPosition) const {
  if (iPosition < 1 || iPosition > _undoStack.Size()) return nullptr;
  MoxStyUndoRedoData* data = static_cast<MoxStyUndoRedoData*>(_undoStack[iPosition]);
  if (data) data->AddRef();
  return data;
}

MoxStyUndoRedoData* MoxStyUndoRedoMgr::Undo() {
  if (_undoPosition < 1) return nullptr;
  // With three entries at position 3 this goes to 2 and answers entry 2; from position 1 it goes
  // to 0, where the lookup answers null.
  --_undoPosition;
  return EntryWithReference(_undoPosition);
}

MoxStyUndoRedoData* MoxStyUndoRedoMgr::Redo() {
  if (_undoPosition >= _undoStack.Size()) return nullptr;
  ++_undoPosition;
  MOX_ASSERT(_undoPosition > 0);
  return EntryWithReference(_undoPosition);
}

void MoxStyUndoRedoMgr::Reset() {
  _undoPosition = 0;
  if (_undoStack.Size() > 0) ReleaseData(1, _undoStack.Size());
}

void MoxStyUndoRedoMgr::ReleaseData(int iStart, int iEnd) {
  MOX_ASSERT(iStart > 0 && iEnd <= _undoStack.Size());
  // Removing from the top down keeps the numbers of the entries still to be removed valid.
  for (int k = iEnd; k >= iStart; --k) {
    MoxStyUndoRedoData* data = static_cast<MoxStyUndoRedoData*>(_undoStack[k]);
    if (data) data->Release();
    _undoStack.RemovePosition(k);
  }
  if (_undoPosition > _undoStack.Size()) _undoPosition = _undoStack.Size();
}
