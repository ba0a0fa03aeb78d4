// The native test rig itself: the language level, and (in the sanitizer build) that
// AddressSanitizer, UBSan and LeakSanitizer are really on and end the process at the first
// error, so that a memory fault in any other test turns that test red.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>

static_assert(__cplusplus >= 202002L, "the project is C++20");

namespace {

#ifdef RW_SANITIZERS
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Each fault is kept out of line so the optimiser cannot see through it, and each ends the
// process normally if the sanitizer let it pass.
[[gnu::noinline]] int ReadPastEnd(const int* values, int count) { return values[count]; }

[[gnu::noinline]] void OverflowTheHeap() {
  int* values = new int[4]{1, 2, 3, 4};
  const int value = ReadPastEnd(values, 4);
  delete[] values;
  std::exit(value == 12345 ? 3 : 0);
}

[[gnu::noinline]] int AddInts(int a, int b) { return a + b; }

[[gnu::noinline]] void OverflowASignedInt() {
  volatile int big = INT_MAX;
  const int sum = AddInts(big, 1);
  std::exit(sum == 0 ? 3 : 0);
}

[[gnu::noinline]] void LoseAllocation() {
  int* volatile lost = new int[16];
  lost[0] = 1;
  lost = nullptr;
}

[[gnu::noinline]] void LeakAndExit() {
  LoseAllocation();
  std::exit(0);
}

TEST(Rig, StrictIsoCpp20WithoutGnuExtensions) {
  // CMAKE_CXX_EXTENSIONS OFF means -std=c++20, which leaves the `linux` macro undefined
  // (-std=gnu++20 defines it).
#ifdef linux
  FAIL() << "built with GNU extensions (-std=gnu++20)";
#endif
  EXPECT_GE(__cplusplus, 202002L);
}

TEST(RigDeathTest, AddressSanitizerStopsAHeapOverflow) {
  if (!kSanitized) GTEST_SKIP() << "not a sanitizer build";
  EXPECT_DEATH(OverflowTheHeap(), "AddressSanitizer: heap-buffer-overflow");
}

TEST(RigDeathTest, UndefinedBehaviourSanitizerStopsASignedOverflow) {
  if (!kSanitized) GTEST_SKIP() << "not a sanitizer build";
  EXPECT_DEATH(OverflowASignedInt(), "runtime error: signed integer overflow");
}

TEST(RigDeathTest, LeakSanitizerFailsTheProcessAtExit) {
  if (!kSanitized) GTEST_SKIP() << "not a sanitizer build";
  // Under AddressSanitizer a leak report ends the process with ASan's exit code, 1.
  EXPECT_EXIT(LeakAndExit(), testing::ExitedWithCode(1), "LeakSanitizer: detected memory leaks");
}

}  // namespace
