#include <gtest/gtest.h>

#include "MoxFatalError.h"

namespace {
void CheckPositive(int iValue) { MOX_ASSERT(iValue > 0); }
}  // namespace

TEST(MoxFatalErrorDeathTest, PrintsConditionFileAndLineThenAborts) {
  EXPECT_DEATH(CheckPositive(0), "AssertionFailed:iValue > 0\nFile: .*MoxFatalErrorTest.cpp\nLine: [0-9]+");
  EXPECT_DEATH(MoxFatalError("boom", 0, 0, 0, "here.cpp", 7), "boom\nFile: here.cpp\nLine: 7");
}

TEST(MoxFatalError, PassingConditionDoesNothing) { CheckPositive(1); }
