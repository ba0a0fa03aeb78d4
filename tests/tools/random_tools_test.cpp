/*
 * Checks the random number tools at two levels. The plain tests call RandomInt and RandomSequence
 * on a reseeded TestProgram and compare values, layout and order. The RandomFlow tests run the
 * menu commands instead: a dialog expectation is queued first, the command then opens the dialog
 * and answers it through that expectation, and the outcome is read from the main window's log box.
 */
#include "tools/random_tools.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "measure/wage.h"
#include "support/test_program.h"
#include "ui/forms/form_input_check.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

// Splits at CR LF and keeps empty pieces, so a text ending in a break yields a last empty line:
// "a\r\n" gives {"a", ""}, and an empty text gives one empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find("\r\n", start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) return lines;
    start = end + 2;
  }
}

TEST(RandomToolsTest, RandomIntDrawsFromTheProgramsGenerator) {
  TestProgram t;
  ReseedRandom(t.prog);
  // The copy has to be taken after the reseeding: it then replays the same draws as the program's
  // own generator.
  ClassicRandom copy = t.prog.results.random_generator;
  for (int i = 0; i < 50; ++i) {
    const double r = copy.Rnd();
    // The two generators stay in step as long as RandomInt takes exactly one draw per call. A draw
    // of 0.5 must give floor(18.5 + 5) = 23.
    EXPECT_EQ(RandomInt(t.prog, 37, 5), static_cast<int32_t>(std::floor(r * 37 + 5)));
  }
  // Upper bound 2: 1 or 2, each about half of the time.
  std::map<int32_t, int> seen;
  for (int i = 0; i < 10000; ++i) ++seen[RandomInt(t.prog, 2, 1)];
  ASSERT_EQ(seen.size(), 2u);
  // With 10000 even draws the standard deviation is 50, so a tolerance of 300 is six deviations
  // and chance failures are negligible.
  EXPECT_NEAR(seen[1], 5000, 300);
  EXPECT_NEAR(seen[2], 5000, 300);
}

TEST(RandomToolsTest, SequenceLayouts) {
  const struct {
    int32_t count;
    // A break follows each full line of ten, and the indent follows the break. So 10 numbers leave
    // a second line with the indent alone, and 128 numbers make twelve full lines and one of 8.
    std::vector<int> numbers_per_line;  // after the heading; 0 = a line of only the indent
  } cases[] = {
      {2, {2}},
      {10, {10, 0}},
      {11, {10, 1}},
      {20, {10, 10, 0}},
      {128, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    TestProgram t;
    ReseedRandom(t.prog);
    const std::vector<std::string> lines = Lines(RandomSequence(t.prog, c.count, 1, 10, 4));
    // Must stop the test on a mismatch, because the loop below indexes numbers_per_line by line.
    ASSERT_EQ(lines.size(), c.numbers_per_line.size() + 1);
    EXPECT_EQ(lines[0], "  The random number sequence within the range of" +
                            std::to_string(c.count) + " is from 1as follows.");
    std::multiset<int> numbers;
    for (size_t i = 1; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      const size_t n = static_cast<size_t>(c.numbers_per_line[i - 1]);
      ASSERT_EQ(line.size(), 4 + 5 * n) << '"' << line << '"';
      EXPECT_EQ(line.substr(0, 4), "    ");
      for (size_t k = 0; k < n; ++k) {
        const std::string field = line.substr(4 + 5 * k, 5);
        // The first non-blank starts the number; no blank may follow it within the five columns,
        // so the number ends at the right edge.
        const size_t digits = field.find_first_not_of(' ');
        ASSERT_NE(digits, std::string::npos);
        EXPECT_EQ(field.find(' ', digits), std::string::npos) << "right-aligned: " << field;
        numbers.insert(std::stoi(field));
      }
    }
    // Every number from 1 to count exactly once.
    std::multiset<int> expected;
    // Multisets keep repeats, so a number drawn twice shows up as well as one left out.
    for (int v = 1; v <= c.count; ++v) expected.insert(v);
    EXPECT_EQ(numbers, expected);
  }
}

TEST(RandomToolsTest, SequenceIsARandomOrder) {
  TestProgram t;
  ReseedRandom(t.prog);
  const std::string a = RandomSequence(t.prog, 20, 1, 10, 4);
  // No reseeding in between, so this sequence continues the generator's stream. Two equal orders
  // of 20 numbers would be a chance of 1 in 20!.
  const std::string b = RandomSequence(t.prog, 20, 1, 10, 4);
  EXPECT_NE(a, b);
  std::string sorted =
      "  The random number sequence within the range of20 is from 1as follows.\r\n    ";
  // Rebuilds the ascending order in the exact layout, five columns a number and a break with
  // indent after 10 and 20. With any other layout the final comparison would hold whatever the
  // order.
  for (int v = 1; v <= 20; ++v) {
    sorted += (v < 10 ? "    " : "   ") + std::to_string(v);
    if (v % 10 == 0) sorted += "\r\n    ";
  }
  EXPECT_NE(a, sorted);
}

// Expect has to be called before the menu command, since the dialog is answered while the command
// is still running.
struct RandomFlow : ::testing::Test {
  TestProgram t;
  void Expect(const std::string& caption, const std::string& guide, const std::string& shown,
              const std::string& upper, const char* typed) {
    // Captures by value because the handler runs after Expect has returned. For typed that copies
    // just the pointer, so the text must outlive the dialog; the tests pass literals.
    t.ui().ExpectModal("FormInputCheck", [=](Form& f) {
      auto& d = static_cast<FormInputCheck&>(f);
      EXPECT_EQ(d.Caption(), caption);
      EXPECT_EQ(d.lblmsg.Caption(), guide);
      EXPECT_EQ(d.txtInput.Text(), shown);
      EXPECT_EQ(d.lblminV.Caption(), "2");
      EXPECT_EQ(d.lblmaxv.Caption(), upper);
      // A null typed stands for the user cancelling.
      if (typed == nullptr) {
        d.cmdCancel.Click();
        return;
      }
      d.txtInput.UserEdit(typed);
      d.cmdEnter.Click();
    });
  }
  std::string Log() { return Forms(t.prog).form_main.txtLog.Text(); }
};

TEST_F(RandomFlow, OnlyOne) {
  const char* kGuide = "Please input the upper bound value of random numbers.";
  Expect("Only ONE Randomer", kGuide, "10", "32000", "2");
  MenuRandomOneClick(t.prog);
  const std::string one = "\r\n  This random numbers are from 1 to 1 in the range of 2.\r\n\r\n";
  const std::string two = "\r\n  This random numbers are from 1 to 2 in the range of 2.\r\n\r\n";
  // With an upper bound of 2 the drawn number is 1 or 2, so either full text is accepted.
  EXPECT_TRUE(Log() == one || Log() == two) << Log();

  // A confirmed 19999 is a bound like any other.
  Forms(t.prog).form_main.txtLog.SetText("");
  Expect("Only ONE Randomer", kGuide, "10", "32000", "19999");
  MenuRandomOneClick(t.prog);
  EXPECT_NE(Log().find(" in the range of 19999.\r\n\r\n"), std::string::npos) << Log();

  Forms(t.prog).form_main.txtLog.SetText("");
  Expect("Only ONE Randomer", kGuide, "10", "32000", nullptr);
  MenuRandomOneClick(t.prog);
  EXPECT_EQ(Log(), "");
  const std::string debug = t.DebugText();
  // Counts the click entries of all three runs: the command is logged even when its dialog is
  // cancelled.
  size_t entries = 0;
  for (size_t p = debug.find("Click : RandomOne \r\n"); p != std::string::npos;
       p = debug.find("Click : RandomOne \r\n", p + 1))
    ++entries;
  EXPECT_EQ(entries, 3u);
}

TEST_F(RandomFlow, Something) {
  const char* kGuide = "Please input the number of random numbers.";
  Expect("Marvelous Something Randomer", kGuide, "6", "128", "12");
  MenuRandomSomeClick(t.prog);
  const std::vector<std::string> lines = Lines(Log());
  // The leading break gives an empty line, then come the heading, ten numbers (54 characters), two
  // numbers (4 + 5 * 2 = 14), and two closing breaks that give two empty lines.
  ASSERT_EQ(lines.size(), 6u) << Log();
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "  The random number sequence within the range of12 is from 1as follows.");
  EXPECT_EQ(lines[2].size(), 54u);
  EXPECT_EQ(lines[3].size(), 14u);
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "");

  Forms(t.prog).form_main.txtLog.SetText("");
  Expect("Marvelous Something Randomer", kGuide, "6", "128", nullptr);
  MenuRandomSomeClick(t.prog);
  EXPECT_EQ(Log(), "");
  EXPECT_NE(t.DebugText().find("Click : RandomSome \r\n"), std::string::npos);
}

}  // namespace
}  // namespace rw
