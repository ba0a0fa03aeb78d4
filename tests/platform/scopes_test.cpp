// The two small helpers every layer uses: a step that fails quietly, a flag set for a scope.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "platform/error.h"
#include "platform/flag_scope.h"

namespace rw {
namespace {

TEST(QuietlyTest, EveryKindOfFailureEndsTheStepAndGoesNoFurther) {
  const std::function<void()> failures[] = {
      [] { Raise(kErrSubscript); },
      [] { throw std::runtime_error("x"); },
      [] { throw 42; },
      [] { (void)std::vector<int>().at(1); },
  };
  for (const auto& failure : failures) {
    bool before = false;
    bool after = false;
    Quietly([&] {
      before = true;
      failure();
      after = true;
    });
    EXPECT_TRUE(before);
    EXPECT_FALSE(after);
  }
  int runs = 0;
  Quietly([&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

TEST(FlagScopeTest, SetForTheScopeAndClearedAfterItAlsoByAFailure) {
  bool busy = false;
  {
    FlagScope scope(busy);
    EXPECT_TRUE(busy);
  }
  EXPECT_FALSE(busy);
  Quietly([&] {
    FlagScope scope(busy);
    Raise(kErrDeviceIO);
  });
  EXPECT_FALSE(busy);
}

}  // namespace
}  // namespace rw
