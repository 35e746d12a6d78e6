#include <gtest/gtest.h>

#include "MoxTimer.h"
#include "MoxTrace.h"

TEST(MoxTrace, SilentUntilSwitchedOnThenWritesFormattedLines) {
  MoxTrace channel("MoxTestTrace", "Traces for tests", 0, "STDERR", 0);
  EXPECT_EQ(MoxTrace::Find("MoxTestTrace"), &channel);
  EXPECT_STREQ(channel.GetDestination(), "STDERR");
  channel.StartCapture();
  channel.TraPutLN("hidden");
  EXPECT_EQ(channel.TakeCapture(), "");

  channel.SetActive(true);
  channel.StartCapture();
  channel.TraPutLN("first");
  channel.TraPrint("n=%d ", 3);
  channel.TraPutFLN("t=%.1f", 1.5);
  EXPECT_EQ(channel.TakeCapture(), "first\nn=3 t=1.5\n");
}

TEST(MoxTrace, DestroyedChannelIsNoLongerFound) {
  { MoxTrace channel("MoxShortLivedTrace", "", 0, "STDERR", 0); }
  EXPECT_EQ(MoxTrace::Find("MoxShortLivedTrace"), nullptr);
}

TEST(MoxTimer, AccumulatesOverPeriodsAndResets) {
  MoxTimer timer;
  EXPECT_EQ(timer.GetElapsed(), 0.0);
  timer.Start();
  volatile double sink = 0;
  for (int i = 0; i < 100000; ++i) sink = sink + i;
  timer.Stop();
  const double first = timer.GetElapsed();
  EXPECT_GT(first, 0.0);
  EXPECT_EQ(timer.GetElapsed(), first);  // stopped: no longer grows
  timer.Reset();
  EXPECT_EQ(timer.GetElapsed(), 0.0);
}
