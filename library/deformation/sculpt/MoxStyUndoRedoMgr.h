#pragma once
// A linear undo history of MoxStyUndoRedoData entries with a current
// position 0 .. size: entries before the position can be undone, entries
// from it on redone. Adding an entry drops everything that could have been
// redone.
//
//   MoxStyUndoRedoMgr history;
//   history.AddHistory(step);                 // holds one reference
//   MoxStyUndoRedoData* back = history.Undo(); // one reference for the caller
//   if (back) { ...; back->Release(); }
//
// Memory: one pointer per entry. Cost: O(1) per call, O(dropped entries) for
// AddHistory and ReleaseData.

#include "MoxRawCollPV.h"

class MoxStyUndoRedoData;

class MoxStyUndoRedoMgr {
 public:
  MoxStyUndoRedoMgr() = default;
  MoxStyUndoRedoMgr(const MoxStyUndoRedoMgr&) = delete;
  MoxStyUndoRedoMgr& operator=(const MoxStyUndoRedoMgr&) = delete;
  // Reset.
  ~MoxStyUndoRedoMgr();

  // Releases and removes the entries after the position, appends iData with
  // one reference (null is appended as an empty step) and moves the position
  // to the end.
  void AddHistory(MoxStyUndoRedoData* iData);
  // Steps the position back by one and answers the entry now at it (the one
  // before the step undone) with a reference for the caller; null at the
  // start of the history or when the position reaches 0.
  MoxStyUndoRedoData* Undo();
  // Steps the position forward by one and answers that entry with a
  // reference for the caller; null at the end of the history.
  MoxStyUndoRedoData* Redo();
  // Position 0, every entry released.
  void Reset();
  // Releases and removes the entries iStart .. iEnd (1-based, from the end
  // down); the position is kept within the shorter stack. Fatal
  // ("AssertionFailed:iStart > 0 && iEnd <= _undoStack.Size()") outside it.
  void ReleaseData(int iStart, int iEnd);

  int GetSize() const { return _undoStack.Size(); }
  int GetPosition() const { return _undoPosition; }

 private:
  MoxStyUndoRedoData* EntryWithReference(int iPosition) const;

  MoxRawCollPV _undoStack;
  int _undoPosition = 0;
};
