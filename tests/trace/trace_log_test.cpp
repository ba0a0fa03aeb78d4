// The trace's own text: what is written is read back unchanged, and a comparison names the
// first step that differs, each differing field and both values.
#include "trace_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rw {
namespace {

std::vector<TraceStep> RoundTrip(const std::vector<TraceStep>& steps) {
  TraceWriter w;
  for (const TraceStep& s : steps) w.Add(s);
  std::vector<TraceStep> back;
  std::string error;
  EXPECT_TRUE(ReadTrace(w.text(), back, error)) << error << "\n" << w.text();
  return back;
}

void ExpectSame(const std::vector<TraceStep>& a, const std::vector<TraceStep>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].action, b[i].action) << i;
    EXPECT_EQ(a[i].state, b[i].state) << i;
    EXPECT_EQ(a[i].events, b[i].events) << i;
  }
}

TEST(TraceLog, WrittenStepsReadBackUnchanged) {
  const std::vector<TraceStep> steps = {
      {"start",
       {{"a", "Begin："}, {"b", ""}, {"c", "C:\\Ratewright\\log"}, {"file:C:\\a b.txt", "1"}},
       {}},
      // b changes to a value with every kind of escape, c goes, a stays.
      {"run 10 s", {{"a", "Begin："}, {"b", "x\r\ny\tz\\n\x01\x7f end "}}, {{"log+", "l1\r\n"}}},
      // Nothing changes; two events of one key, one with an empty value.
      {"idle",
       {{"a", "Begin："}, {"b", "x\r\ny\tz\\n\x01\x7f end "}},
       {{"log+", "l2\r\n"}, {"log+", ""}, {"msgbox", "a | b"}}},
      {"", {}, {}},
  };
  ExpectSame(RoundTrip(steps), steps);
}

TEST(TraceLog, ComparisonNamesTheFirstDifferingStepAndBothValues) {
  const std::vector<TraceStep> expected = {
      {"start", {{"cap", "Exp 1 k/h"}, {"same", "1"}}, {}},
      {"run", {{"cap", "Exp 2 k/h"}, {"same", "1"}}, {{"log+", "row 2"}}},
      {"run", {{"cap", "Exp 3 k/h"}, {"same", "1"}}, {{"log+", "row 3"}}},
  };
  struct Case {
    const char* what;
    std::vector<TraceStep> actual;
    std::string message;
  };
  const Case cases[] = {
      {"equal", expected, ""},
      {"a caption",
       {expected[0],
        {"run", {{"cap", "Exp 2 k/h "}, {"same", "1"}}, {{"log+", "row 2"}}},
        expected[2]},
       "step 1 (run): 1 field(s) differ\n  cap\n    expected \"Exp 2 k/h\"\n"
       "    actual   \"Exp 2 k/h \""},
      {"a field more and an event less",
       {expected[0], expected[1], {"run", {{"cap", "Exp 3 k/h"}, {"new", "x"}, {"same", "1"}}, {}}},
       "step 2 (run): 2 field(s) differ\n  new\n    expected (none)\n    actual   \"x\"\n"
       "  log+ (this step's)\n    expected \"row 3\"\n    actual   \"\""},
      {"another action",
       {expected[0], {"stop", expected[1].state, expected[1].events}},
       "step 1 (run): 1 field(s) differ\n  (the step's action)\n    expected \"run\"\n"
       "    actual   \"stop\""},
      {"fewer steps", {expected[0], expected[1]}, "the session has 2 steps, the expected trace 3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CompareTraces(RoundTrip(expected), RoundTrip(c.actual)), c.message) << c.what;
  }
}

}  // namespace
}  // namespace rw
