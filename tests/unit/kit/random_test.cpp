#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "kit/headless/headless.h"
#include "kit/kit.h"

namespace {

class GetRandTest : public ::testing::Test {
 protected:
  void SetUp() override { kit::headless::Reset(); }
};

// Every value of 0..n comes up about equally often: each count lies within
// five standard deviations of its share (the draws are seeded, so the test
// gives the same answer every run).
TEST_F(GetRandTest, IsUniformOnSmallRanges) {
  for (int n : {1, 2, 5, 6, 72, 99}) {
    SCOPED_TRACE(n);
    const int draws = 2000 * (n + 1);
    std::vector<int> counts(n + 1);
    for (int i = 0; i < draws; ++i) {
      const int r = GetRand(n);
      ASSERT_GE(r, 0);
      ASSERT_LE(r, n);
      ++counts[r];
    }
    const double share = static_cast<double>(draws) / (n + 1);
    const double sigma = std::sqrt(share * (1 - 1.0 / (n + 1)));
    for (int v = 0; v <= n; ++v) EXPECT_NEAR(counts[v], share, 5 * sigma) << "value " << v;
  }
}

TEST_F(GetRandTest, StaysInRangeAtTheEnds) {
  EXPECT_EQ(GetRand(0), 0);
  EXPECT_EQ(GetRand(-5), 0);
  for (int i = 0; i < 1000; ++i) {
    const int r = GetRand(2147483647);
    ASSERT_GE(r, 0);
  }
}

TEST_F(GetRandTest, ScriptedResultsComeFirstAndStayInRange) {
  kit::headless::ScriptRand({7, 500, -3});
  EXPECT_EQ(GetRand(99), 7);
  EXPECT_EQ(GetRand(72), 72);
  EXPECT_EQ(GetRand(600), 0);
}

// A test that leaves scripted results behind does not hand them to the next
// one: the platform's reset drops them, and the generator answers again.
TEST_F(GetRandTest, TheResetDropsScriptedResultsLeftOver) {
  kit::headless::ScriptRand({7, 7, 7, 7});
  ASSERT_EQ(GetRand(1'000'000), 7);
  kit::headless::Reset();
  int sevens = 0;
  for (int i = 0; i < 3; ++i) sevens += GetRand(1'000'000) == 7;
  EXPECT_LT(sevens, 3);
}

}  // namespace
