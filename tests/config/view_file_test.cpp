// RW2MView.ini: what a file's text gives (a damaged one gives the defaults, never a message),
// what is written back, and a write that fails.
#include "config/view_file.h"

#include <gtest/gtest.h>

#include <string>

#include "support/test_program.h"

namespace rw {
namespace {

// Leaves wage_placed at its default, so the expected value carries no position and its file text
// has no WageRight or WageTop line.
ViewSettings Shown(bool shown) {
  ViewSettings v;
  v.wage_window = shown;
  return v;
}

// A position counts only with wage_placed set, and the two coordinates go together. They may be
// negative, as on a monitor left of or above the main one.
ViewSettings ShownAt(int right, int top) {
  ViewSettings v = Shown(true);
  v.wage_placed = true;
  v.wage_right = right;
  v.wage_top = top;
  return v;
}

// Each case compares the whole ViewSettings, so a line that is passed over must also leave the
// other fields as they were.
TEST(ViewFileTest, TextGivesTheSettingsAndPassesOverWhatItCannotRead) {
  struct Case {
    const char* what;
    std::string text;
    ViewSettings want;
  };
  // A position is taken whole or not at all: with WageRight=11x the valid WageTop=40 is dropped
  // too, while WageWindow=True from the same text still counts. 99999999 fits an int and is still
  // refused, so the reader has a bound of its own.
  const Case cases[] = {
      {"empty", "", ViewSettings{}},
      {"shown", "WageWindow=True\r\n", Shown(true)},
      {"hidden", "WageWindow=False\r\n", Shown(false)},
      {"a place", "WageWindow=True\r\nWageRight=1180\r\nWageTop=40\r\n", ShownAt(1180, 40)},
      {"another monitor: negative", "WageWindow=True\r\nWageRight=-300\r\nWageTop=-1000\r\n",
       ShownAt(-300, -1000)},
      {"any case, blanks, LF ends, no last line end",
       "  wagewindow = TRUE \nWAGERIGHT= 7\nWageTop =8", ShownAt(7, 8)},
      {"unknown lines and garbage", "[View]\r\n; note\r\n\x01\xff\xfe==\r\nWageWindow=True\r\n",
       Shown(true)},
      {"a bad flag keeps the default", "WageWindow=Yes\r\n", ViewSettings{}},
      {"half a place is none", "WageWindow=True\r\nWageRight=1180\r\n", Shown(true)},
      {"a bad number is none", "WageWindow=True\r\nWageRight=11x\r\nWageTop=40\r\n", Shown(true)},
      {"too far out is none", "WageWindow=True\r\nWageRight=99999999\r\nWageTop=40\r\n",
       Shown(true)},
      {"the last of a key wins", "WageWindow=True\r\nWageWindow=False\r\n", Shown(false)},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseViewFile(c.text), c.want) << c.what;
}

TEST(ViewFileTest, WrittenTextReadsBackTheSame) {
  EXPECT_EQ(ViewFileText(Shown(false)), "WageWindow=False\r\n");
  EXPECT_EQ(ViewFileText(ShownAt(1180, -40)),
            "WageWindow=True\r\nWageRight=1180\r\nWageTop=-40\r\n");
  // ShownAt(0, 0) checks that a window placed at the origin is still written and read as placed,
  // not taken for one without a position.
  for (const ViewSettings& v : {Shown(false), Shown(true), ShownAt(1180, -40), ShownAt(0, 0)})
    EXPECT_EQ(ParseViewFile(ViewFileText(v)), v);
}

// The overlay's choices: each kept only when changed, read back, bad values leave the default.
TEST(ViewFileTest, TheOverlayChoicesComeBack) {
  ViewSettings v = ShownAt(900, 10);
  v.wage_opacity = 60;
  v.wage_click_through = true;
  v.wage_compact = true;
  v.wage_text_size = WageTextSize::kLarge;
  v.wage_text_file = true;
  // The exact text fixes the spelling and order of the keys as well as their values.
  EXPECT_EQ(ViewFileText(v),
            "WageWindow=True\r\nWageRight=900\r\nWageTop=10\r\nWageOpacity=60\r\n"
            "WageClickThrough=True\r\nWageCompact=True\r\nWageTextSize=Large\r\n"
            "WageTextFile=True\r\n");
  EXPECT_EQ(ParseViewFile(ViewFileText(v)), v);
  for (int opacity : {100, 80, 60, 40}) {
    ViewSettings o;
    o.wage_opacity = opacity;
    EXPECT_EQ(ParseViewFile(ViewFileText(o)), o) << opacity;
  }
  ViewSettings small;
  small.wage_text_size = WageTextSize::kSmall;
  EXPECT_EQ(ParseViewFile("wagetextsize = small\r\n"), small);
  // 50 lies between the accepted 40 and 60 and is still refused, so opacity is a set of steps, not
  // a range. A flag has to be a word: 1 does not count as True.
  EXPECT_EQ(ParseViewFile("WageOpacity=50\r\nWageTextSize=Huge\r\nWageCompact=1\r\n"),
            ViewSettings{});
}

TEST(ViewFileTest, MissingUnreadableOrDamagedFileGivesTheDefaultsSilently) {
  TestProgram t;
  const std::string path = "C:\\Ratewright\\RW2MView.ini";
  EXPECT_EQ(ReadViewFile(t.prog), ViewSettings{});
  // The length of 11 is needed because the text starts with NUL bytes; without it the string would
  // end up empty and test nothing new.
  t.fs().PutFile(path, std::string("\0\0\xff garbage", 11));
  EXPECT_EQ(ReadViewFile(t.prog), ViewSettings{});
  t.fs().PutFile(path, "WageWindow=True\r\n");
  // The text is valid by now, so this checks the failed read itself and not the parsing.
  t.fs().FailReads(path, 70);
  EXPECT_EQ(ReadViewFile(t.prog), ViewSettings{});
  t.fs().ClearFaults();
  EXPECT_EQ(ReadViewFile(t.prog), Shown(true));
  EXPECT_TRUE(t.ui().msg_boxes.empty());
  EXPECT_EQ(t.DebugText(), "");
}

TEST(ViewFileTest, AFailedWriteIsLoggedAndTheProgramGoesOn) {
  TestProgram t;
  // The clock is fixed because the expected log line starts with the time.
  t.SetNow(2024, 12, 21, 3, 15, 0);
  WriteViewFile(t.prog, ShownAt(1180, 40));
  EXPECT_EQ(t.ReadFile("C:\\Ratewright\\RW2MView.ini"),
            "WageWindow=True\r\nWageRight=1180\r\nWageTop=40\r\n");
  // The fault is set only after a good write; the log compared below holds a single line, so that
  // first write must have logged nothing.
  t.fs().FailWrites("C:\\Ratewright\\RW2MView.ini", 70);
  WriteViewFile(t.prog, Shown(false));
  EXPECT_EQ(t.DebugText(),
            "2024/12/21 03:15:00 Error Trap : WriteViewFile : CODE70  Permission denied\r\n");
  EXPECT_TRUE(t.ui().msg_boxes.empty());
}

}  // namespace
}  // namespace rw
