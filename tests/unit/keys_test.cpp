#include <gtest/gtest.h>

#include "input/keys.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"

namespace {

TEST(HoldCounters, CountFromFirstPress) {
  holdZ = 0;
  kit::headless::SetKeys({KEY_INPUT_Z});
  SampleKeys();
  EXPECT_EQ(holdZ, 1);
  kit::headless::ReleaseAllKeys();
}

}  // namespace
