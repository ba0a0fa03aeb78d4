/*
 * Checks the built-in settings, which two functions fill into a SettingRecord: one for the general
 * options and one for the capture areas, thresholds and glyph patterns. The two must stay
 * independent, so that resetting one group leaves the other as the user set it. Tests therefore
 * put other values into the record first, apply one function and compare both what changed and
 * what did not. The last test covers the text of the program title.
 */
#include "config/settings.h"

#include <gtest/gtest.h>

#include <cctype>

#include "core/program.h"

namespace rw {
namespace {

TEST(SettingsTest, GeneralDefaultsSetEveryGeneralField) {
  SettingRecord s;
  // Values unlike the defaults, so the checks below show that old paths and flags are really
  // overwritten and not just left at their initial state.
  s.StartUpPath = {"C:\\a.exe", "C:\\b.exe"};
  s.StartUp = {true, true};
  s.SaveCsv = true;
  ApplyGeneralDefaults(s, "C:\\Games\\Ratewright");
  EXPECT_TRUE(s.AutoStart);
  EXPECT_EQ(s.CaptureInterval, 6);
  EXPECT_EQ(s.BeepBeep, 0);
  // The save folder is the one default that comes from the caller; it is stored as passed, without
  // an added backslash.
  EXPECT_EQ(s.SaveFolder, "C:\\Games\\Ratewright");
  EXPECT_EQ(s.SaveFile, "PayAdvice");
  EXPECT_FALSE(s.SaveCsv);
  EXPECT_TRUE(s.SaveDistance);
  EXPECT_EQ(s.Lag, 500);  // above the dialog's range of 0-100; defaults are not clamped
  EXPECT_EQ(s.StartDelay, 15);
  EXPECT_EQ(s.StartUp, (std::array<bool, 2>{false, false}));
  EXPECT_EQ(s.StartUpPath, (std::array<std::string, 2>{"", ""}));
  EXPECT_EQ(s.StartUpDelay, 15);
  EXPECT_EQ(s.DoHLInterval, 1000);
  EXPECT_FALSE(s.DoHLCheckExec);
  EXPECT_EQ(s.SaveFormat, ".png");
  EXPECT_FALSE(s.Gesture);
  EXPECT_EQ(s.GestureTime, 500);
  EXPECT_FALSE(s.MoneyScan);
  EXPECT_EQ(s.MoneyWait, 1500);
  EXPECT_TRUE(s.Graph);
  EXPECT_EQ(s.GraphTimeScale, 20);
  EXPECT_EQ(s.GraphAveNum, 10);
}

TEST(SettingsTest, GeneralDefaultsLeaveAreasAndPatternsAlone) {
  SettingRecord s;
  s.CaptureArea[1] = {1, 2, 3, 4};
  s.BinaryThreshold = {1, 2, 3};
  s.BinaryMask = {4, 5, 6};
  s.PatternSize[2] = {8, 8};
  s.PatternCode[0][10] = "0001";
  // Copied after the marks above are set, so a reset of these fields to their initial values would
  // show up as well as a reset to the defaults.
  const SettingRecord before = s;
  ApplyGeneralDefaults(s, "D:\\");
  EXPECT_EQ(s.CaptureArea, before.CaptureArea);
  EXPECT_EQ(s.BinaryThreshold, before.BinaryThreshold);
  EXPECT_EQ(s.BinaryMask, before.BinaryMask);
  EXPECT_EQ(s.PatternSize, before.PatternSize);
  EXPECT_EQ(s.PatternCode, before.PatternCode);
  EXPECT_EQ(s.SaveFolder, "D:\\");
}

struct AreaCase {
  ScreenMode mode;
  std::array<CaptureRect, kAreaCount> areas;
};

// The window areas are the full-screen ones moved by 3 across and 22 down: 35, 578 becomes 38,
// 600. The `ex` and `ey` values, such as 50 and 9, are equal in both modes, so they must not be
// moved along. Thresholds, masks and pattern sizes do not depend on the mode.
TEST(SettingsTest, AreaDefaultsForBothScreenModes) {
  const AreaCase cases[] = {
      {ScreenMode::kFullScreen, {{{35, 578, 50, 9}, {463, 570, 90, 9}, {0, 269, 146, 9}}}},
      {ScreenMode::kWindow, {{{38, 600, 50, 9}, {466, 592, 90, 9}, {3, 291, 146, 9}}}},
  };
  for (const AreaCase& c : cases) {
    SCOPED_TRACE(c.mode == ScreenMode::kWindow ? "window" : "full screen");
    SettingRecord s;
    ApplyAreaDefaults(s, c.mode);
    for (int a = 0; a < kAreaCount; ++a) {
      EXPECT_EQ(s.CaptureArea[a].sx, c.areas[a].sx) << "area " << a;
      EXPECT_EQ(s.CaptureArea[a].sy, c.areas[a].sy) << "area " << a;
      EXPECT_EQ(s.CaptureArea[a].ex, c.areas[a].ex) << "area " << a;
      EXPECT_EQ(s.CaptureArea[a].ey, c.areas[a].ey) << "area " << a;
    }
    EXPECT_EQ(s.BinaryThreshold, (std::array<int32_t, 3>{188, 133, 223}));
    EXPECT_EQ(s.BinaryMask, (std::array<int32_t, 3>{34, -1, -1}));
    EXPECT_EQ(s.PatternSize, (std::array<PatternDim, 3>{{{7, 9}, {5, 9}, {7, 9}}}));
  }
}

TEST(SettingsTest, BuiltInGlyphTable) {
  SettingRecord s;
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  // A sample of the table verbatim: first digit, a middle one and the delimiter of each area.
  EXPECT_EQ(s.PatternCode[0][0], "007C00FE00820082008200FE007C");
  EXPECT_EQ(s.PatternCode[0][7], "0002000200C200F2003A000E0006");
  EXPECT_EQ(s.PatternCode[0][10], "01FF01FF01FF0000000000000000");
  EXPECT_EQ(s.PatternCode[1][0], "007C008200820082007C");
  EXPECT_EQ(s.PatternCode[1][4], "00300028002400FE0020");
  EXPECT_EQ(s.PatternCode[1][10], "000001FF010100000000");
  EXPECT_EQ(s.PatternCode[2][1], "01FF01FF00FD00FD000000FF00FF");
  EXPECT_EQ(s.PatternCode[2][9], "01FF01E100DE00DE00DE015E0181");
  EXPECT_EQ(s.PatternCode[2][10], "01FF01FF01FF01FF01FF00000000");
  // Covers the whole table by its format rules, where the sample above compares only a few
  // entries.
  for (int a = 0; a < kAreaCount; ++a) {
    for (int g = 0; g < kGlyphCount; ++g) {
      const std::string& code = s.PatternCode[a][g];
      SCOPED_TRACE(testing::Message() << "area " << a << " glyph " << g);
      // One 4-digit code per column of the glyph's standard width.
      EXPECT_EQ(code.size(), static_cast<size_t>(4 * s.PatternSize[a].Width));
      // The line above ties the length to PatternSize; this one fixes the numbers, 4 * 5 = 20 for
      // area 1 and 4 * 7 = 28 for the others, so changing width and codes together is noticed too.
      EXPECT_EQ(code.size(), a == 1 ? 20u : 28u);
      for (size_t i = 0; i < code.size(); i += 4) {
        const std::string col = code.substr(i, 4);
        // Needed besides the conversion below, because stoi stops quietly at the first character
        // that is no hex digit: "00G1" would give 0.
        EXPECT_EQ(col.find_first_not_of("0123456789ABCDEF"), std::string::npos) << col;
        // One bit per row: nine rows fill the low nine bits, so 0x1FF is the largest column.
        EXPECT_LE(std::stoi(col, nullptr, 16), 0x1FF) << col;  // 9 rows
      }
      // Two equal codes in one area would leave nothing to tell their glyphs apart.
      for (int other = 0; other < g; ++other) EXPECT_NE(code, s.PatternCode[a][other]);
    }
  }
}

TEST(SettingsTest, AreaDefaultsTouchNothingElse) {
  SettingRecord s;
  ApplyGeneralDefaults(s, "C:\\x");
  s.CaptureInterval = 30;
  s.SaveFile = "Mine";
  s.Lag = 70;
  s.StartUpPath[1] = "C:\\b.exe";
  // Holds the record before the call; the five fields the call may change are then copied over
  // from the result. Whatever still differs was touched wrongly. A further field set by
  // ApplyAreaDefaults has to be added to that list.
  SettingRecord want = s;
  ApplyAreaDefaults(s, ScreenMode::kWindow);
  want.CaptureArea = s.CaptureArea;
  want.BinaryThreshold = s.BinaryThreshold;
  want.BinaryMask = s.BinaryMask;
  want.PatternSize = s.PatternSize;
  want.PatternCode = s.PatternCode;
  EXPECT_TRUE(s == want);
  // Shows that the call did its work: copying the areas across would hide a call that changed
  // nothing. 3 is the window value, 0 the full-screen one.
  EXPECT_EQ(s.CaptureArea[2].sx, 3);
}

// The blanks are part of the title: two after the program name and four before the version.
TEST(SettingsTest, ProgramTitle) {
  EXPECT_EQ(BuildProgramTitle("MapleStory", "Ver.2.20 I"),
            "Ratewright  for MapleStory    Ver.2.20 I");
  EXPECT_EQ(BuildProgramTitle("MapleStory Test", "Ver.2.20 I"),
            "Ratewright  for MapleStory Test    Ver.2.20 I");
}

}  // namespace
}  // namespace rw
