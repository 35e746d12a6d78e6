/*
 * Fills an undo history with numbered steps and follows its position as it is walked, cut and
 * emptied. Undo hands out the entry before the current one and Redo the entry after it, each with
 * a reference that the caller must give back. The reference counts of the steps show whether the
 * history lets go of what it drops.
 */
#include <gtest/gtest.h>

#include "MoxRef.h"
#include "MoxStyUndoRedoData.h"
#include "MoxStyUndoRedoMgr.h"

namespace {
struct Step : MoxStyUndoRedoData {
  explicit Step(int iId) : id(iId) {}
  int id;
};

// Releases the handed-out reference after reading the id; 0 stands for null, since real ids start
// at 1. The cast holds because only Step objects are added.
int IdOf(MoxStyUndoRedoData* ipData) {
  if (!ipData) return 0;
  const int id = static_cast<Step*>(ipData)->id;
  ipData->Release();
  return id;
}

struct History : ::testing::Test {
  MoxStyUndoRedoMgr history;
  MoxRef<Step> steps[4] = {MoxRef<Step>(new Step(1)), MoxRef<Step>(new Step(2)), MoxRef<Step>(new Step(3)),
                           MoxRef<Step>(new Step(4))};
  void AddThree() {
    for (int k = 0; k < 3; ++k) history.AddHistory(steps[k].Get());
  }
};
}  // namespace

TEST_F(History, UndoWalksBackToTheStartAndRedoForward) {
  AddThree();
  EXPECT_EQ(history.GetPosition(), 3);
  EXPECT_EQ(IdOf(history.Undo()), 2);  // the state before step 3
  EXPECT_EQ(IdOf(history.Undo()), 1);
  EXPECT_EQ(IdOf(history.Undo()), 0);  // back at the start: nothing to hand out
  EXPECT_EQ(history.Undo(), nullptr);
  EXPECT_EQ(history.GetPosition(), 0);
  EXPECT_EQ(IdOf(history.Redo()), 1);
  EXPECT_EQ(IdOf(history.Redo()), 2);
  EXPECT_EQ(IdOf(history.Redo()), 3);
  EXPECT_EQ(history.Redo(), nullptr);
}

TEST_F(History, AddingAfterUndoDropsTheRedoEntries) {
  AddThree();
  // Two undos take the position from 3 to 1, so the next add cuts off steps 2 and 3 and leaves 1
  // and 4. IdOf is called just for its release.
  IdOf(history.Undo());
  IdOf(history.Undo());
  history.AddHistory(steps[3].Get());
  EXPECT_EQ(history.GetSize(), 2);
  EXPECT_EQ(history.Redo(), nullptr);
  EXPECT_EQ(IdOf(history.Undo()), 1);
  EXPECT_EQ(IdOf(history.Redo()), 4);
  // The dropped entries' references are given back.
  EXPECT_EQ(steps[1]->AddRef(), 2u);
  steps[1]->Release();
}

TEST_F(History, ResetAndReleaseDataGiveReferencesBack) {
  AddThree();
  // Both ends are included and count from 1, so steps 2 and 3 go and the position falls back to 1.
  history.ReleaseData(2, 3);
  EXPECT_EQ(history.GetSize(), 1);
  EXPECT_EQ(history.GetPosition(), 1);
  history.Reset();
  EXPECT_EQ(history.GetSize(), 0);
  EXPECT_EQ(history.GetPosition(), 0);
  for (auto& step : steps) {
    EXPECT_EQ(step->AddRef(), 2u);
    step->Release();
  }
}

TEST_F(History, ReleaseDataOutsideTheStackIsFatal) {
  AddThree();
  // A start of 0 lies before the first entry, and an end of 4 lies past the three that were added.
  EXPECT_DEATH(history.ReleaseData(0, 2), "AssertionFailed:iStart > 0 && iEnd <= _undoStack.Size\\(\\)");
  EXPECT_DEATH(history.ReleaseData(1, 4), "AssertionFailed:iStart > 0");
}
