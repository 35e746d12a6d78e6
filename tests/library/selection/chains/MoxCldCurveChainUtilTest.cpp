/*
 * Checks how a list of curves is split into chains of curves whose ends touch, each chain given as
 * 0-based indices into the list. The fixture builds five two-point curves anew for each test. One
 * test follows the order of chains and the count of contact tests, the other the inputs that yield
 * an empty result.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MoxCldCurveChainUtil.h"
#include "MoxGeoFactory.h"
#include "MoxNurbsCurve.h"
#include "MoxRef.h"

namespace {
// Curves 0-1 touch, 2 is alone, 3-4 touch.
class MoxCldCurveChainUtilTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MoxRef<MoxGeoFactory> factory(new MoxGeoFactory());
    const double ends[5][6] = {{0, 0, 0, 1, 0, 0}, {1, 0, 0, 2, 0, 0}, {5, 5, 5, 6, 6, 6},
                               {9, 0, 0, 8, 0, 0}, {7, 0, 0, 8, 0, 0}};
    for (const auto& e : ends) {
      const MoxMathPoint points[2] = {MoxMathPoint(e[0], e[1], e[2]), MoxMathPoint(e[3], e[4], e[5])};
      curves.push_back(new MoxNurbsCurve(factory.Get(), 2, points));
    }
  }
  void TearDown() override {
    // The list holds plain pointers, so the reference taken by new is given back here.
    for (MoxCurve* c : curves) c->Release();
  }
  std::vector<MoxCurve*> curves;
};
}  // namespace

TEST_F(MoxCldCurveChainUtilTest, TheSeedsChainFirstThenEachCurveNotYetTaken) {
  using Chains = std::vector<std::vector<int>>;
  // With false, only the seed's own chain comes back, the seed first.
  EXPECT_EQ(MoxCldCurveChainUtil::FindChains(curves, 1, false, 1e-6), (Chains{{1, 0}}));
  long long tests = 0;
  EXPECT_EQ(MoxCldCurveChainUtil::FindChains(curves, 4, true, 1e-6, &tests), (Chains{{4, 3}, {0, 1}, {2}}));
  // Each run offers only the curves left: 4 then 3 tests (two passes) for
  // the first chain, 2 then 1 for the second, none for the last.
  EXPECT_EQ(tests, 10);
}

TEST_F(MoxCldCurveChainUtilTest, NothingForABadSeedANullCurveOrNoTolerance) {
  EXPECT_TRUE(MoxCldCurveChainUtil::FindChains(curves, -1, true, 1e-6).empty());
  // Indices run from 0 to 4, so 5 is the first one past the end.
  EXPECT_TRUE(MoxCldCurveChainUtil::FindChains(curves, 5, true, 1e-6).empty());
  EXPECT_TRUE(MoxCldCurveChainUtil::FindChains(curves, 0, true, 0.0).empty());
  std::vector<MoxCurve*> withNull = curves;
  withNull.push_back(nullptr);
  EXPECT_TRUE(MoxCldCurveChainUtil::FindChains(withNull, 0, true, 1e-6).empty());
}
