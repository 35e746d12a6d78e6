#include <gtest/gtest.h>

#include <vector>

#include "MoxQalProgressBar.h"

namespace {
// Root bar that records what it is told and asks to stop after a number of calls.
class RecordingBar : public MoxQalProgressBar {
 public:
  explicit RecordingBar(int iStopAfter = -1) : _stopAfter(iStopAfter) {}
  std::vector<double> percents;

 protected:
  MoxBoolean OnProgress(double iPercent, const char*) override {
    percents.push_back(iPercent);
    return _stopAfter < 0 || static_cast<int>(percents.size()) < _stopAfter ? TRUE : FALSE;
  }

 private:
  int _stopAfter;
};
}  // namespace

TEST(MoxQalProgressBar, ChildBarsMapIntoTheirParentsRange) {
  RecordingBar* root = new RecordingBar();
  MoxQalProgressBar* child = new MoxQalProgressBar(root, 30.0, 65.0);
  MoxQalProgressBar* grandChild = new MoxQalProgressBar(child, 0.0, 50.0);
  EXPECT_TRUE(child->SetProgress(0, 10));
  EXPECT_TRUE(child->SetProgress(10, 10));
  EXPECT_TRUE(grandChild->SetProgress(1, 2));
  EXPECT_TRUE(child->SetProgress(20, 10));  // clamped
  EXPECT_TRUE(root->SetProgress(5, 0));     // no total reads as 0%
  ASSERT_EQ(root->percents.size(), 5u);
  EXPECT_DOUBLE_EQ(root->percents[0], 30.0);
  EXPECT_DOUBLE_EQ(root->percents[1], 65.0);
  EXPECT_DOUBLE_EQ(root->percents[2], 30.0 + 0.25 * 35.0);
  EXPECT_DOUBLE_EQ(root->percents[3], 65.0);
  EXPECT_DOUBLE_EQ(root->percents[4], 0.0);
  grandChild->Release();
  child->Release();  // the child held the root alive until here
  root->Release();
}

TEST(MoxQalProgressBar, StopAnswerReachesChildren) {
  RecordingBar* root = new RecordingBar(2);
  MoxQalProgressBar* child = new MoxQalProgressBar(root, 0.0, 50.0);
  EXPECT_TRUE(child->SetProgress(1, 4));
  EXPECT_FALSE(child->SetProgress(2, 4));
  child->Release();
  root->Release();

  RecordingBar* other = new RecordingBar();
  MoxQalProgressBar* sub = new MoxQalProgressBar(other, 0.0, 100.0);
  other->RequestStop();
  EXPECT_TRUE(sub->IsStopRequested());
  sub->Release();
  other->Release();
}
