// The field formatting, durations and text-log lines of the result display.
#include "measure/result_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/settings.h"
#include "core/program.h"
#include "support/test_program.h"
#include "toolkit/controls.h"
#include "toolkit/utf.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

// One row of arguments with the exact text expected. The type of value (whole number, Fixed,
// double, bool or text) decides how it is formatted.
struct FieldCase {
  FieldValue value;
  int32_t width;
  int32_t decimals;
  bool no_separator;
  std::string expected;
};

TEST(FormatFieldTest, NumbersTextsAndFlags) {
  // A field is a blank, the value right-aligned in width - 2 cells, and a blank: 123 fills width 5
  // exactly, while 0 gets two more blanks in front. Raw -400 is -0.04 and loses its sign when
  // rounded to 0.0. 999.96 is rounded to 1000.0 before the separator goes in. A text literal can
  // convert to bool by the language's rules, so the "abc" row also shows that it is not printed as
  // True.
  const FieldCase cases[] = {
      {123, 5, 0, false, " 123 "},
      {0, 5, 0, false, "   0 "},
      {-5, 5, 0, false, "  -5 "},
      {6024300, 13, 0, false, "   6,024,300 "},
      {10, 6, 1, false, " 10.0 "},
      {1234, 14, 0, true, "         1234 "},
      {"12.34％", 11, 0, false, "   12.34％ "},
      // Grouping of negatives and of the largest values.
      {-1234567, 13, 0, false, "  -1,234,567 "},
      {int64_t{-9223372036854775807} - 1, 5, 0, true,
       " -9223372036854775808" + std::string(18, ' ')},
      {int64_t{38703313816}, 16, 0, false, " 38,703,313,816 "},
      // Fixed-point values: the tenths of elapsed minutes, exact digits, half away from zero.
      {Fixed::FromRaw(59000), 6, 1, false, "  5.9 "},
      {Fixed::FromRaw(500), 6, 1, false, "  0.1 "},
      {Fixed::FromRaw(-500), 6, 1, false, " -0.1 "},
      {Fixed::FromRaw(-400), 6, 1, false, "  0.0 "},
      {Fixed::FromRaw(12345678901234), 18, 2, false, " 1,234,567,890.12 "},
      {Fixed(0), 13, 1, false, "         0.0 "},
      {Fixed::FromRaw(15000), 5, 0, false, "   2 "},
      // Doubles round on their 15 significant digits: 2.675 is 2.68, not 2.67.
      {2.675, 7, 2, false, "  2.68 "},
      {1234.5, 12, 2, false, "   1,234.50 "},
      {1234.5, 9, 1, true, "  1234.5 "},
      {-0.5, 5, 0, false, "  -1 "},
      {999.96, 9, 1, false, " 1,000.0 "},
      {0.0, 4, 0, false, "  0 "},
      {true, 8, 0, false, "   True "},
      {false, 8, 0, false, "  False "},
      {"abc", 7, 0, false, "   abc "},
      {std::string("------"), 17, 0, false, "          ------ "},
      {"", 4, 0, false, "    "},
  };
  for (const FieldCase& c : cases) {
    EXPECT_EQ(FormatField(c.value, c.width, 1, c.decimals, c.no_separator), c.expected)
        << "width " << c.width;
  }
}

TEST(FormatFieldTest, WideCharactersTakeTwoCells) {
  // Full-width characters are two cells, half-width katakana one: the field stays
  // `width` cells either way.
  EXPECT_EQ(FormatField("日本", 8, 1, 0, false), "   日本 ");
  // Width 6 leaves 4 cells between the outer blanks, and the two half-width characters take 2 of
  // them, so 2 blanks pad the left. Counting UTF-8 bytes instead would make the text 6 long and
  // the field too wide.
  EXPECT_EQ(FormatField("ｱｲ", 6, 1, 0, false), "   ｱｲ ");
  EXPECT_EQ(FormatField("0.00％", 11, 1, 0, false), "    0.00％ ");
  EXPECT_EQ(DisplayCells(FormatField("-3.25％", 11, 1, 0, false)), 11);
}

TEST(FormatFieldTest, TooLongValueWidensByTwiceItsExcess) {
  // 9 cells in a 3-cell value column: 6 too long, the field is 5 + 2 x 6 cells.
  const std::string f = FormatField(1234567, 5, 1, 0, false);
  // Nothing is cut off. The leading blank stays, and the excess of 6 is added once more as blanks
  // behind the usual trailing one: 1 + 9 + 7 = 17.
  EXPECT_EQ(f, " 1,234,567" + std::string(7, ' '));
  EXPECT_EQ(f.size(), 17u);
  // A wide text 2 cells too long: 2 more trailing blanks than cells of excess would need.
  EXPECT_EQ(FormatField("日本語", 6, 1, 0, false), " 日本語   ");
}

TEST(ElapsedTextTest, CountsMinuteMarks) {
  struct Case {
    const char* end;
    const char* start;
    const char* expected;
  };
  // The result counts how often the clock reaches a full minute, not spans of 60 seconds: 10:00:59
  // to 10:01:00 is 1 minute, but 59 seconds within one minute are 0. From 23:58:30 to 00:05:00
  // there are 7 marks, 23:59 to 00:05. The two February rows differ only in the year, and the leap
  // day of 2024 adds the day.
  const Case cases[] = {
      {"2024/12/21 10:01:00", "2024/12/21 10:00:59", "0day 0hour 1minute"},
      {"2024/12/21 10:00:59", "2024/12/21 10:00:00", "0day 0hour 0minute"},
      {"2024/12/22 11:00:00", "2024/12/21 10:00:00", "1day 1hour 0minute"},
      {"2024/12/21 10:00:00", "2024/12/21 10:00:00", "0day 0hour 0minute"},
      {"2025/01/01 00:05:00", "2024/12/31 23:58:30", "0day 0hour 7minute"},
      {"2024/03/01 00:00:00", "2024/02/28 23:00:00", "1day 1hour 0minute"},
      {"2023/03/01 00:00:00", "2023/02/28 23:00:00", "0day 1hour 0minute"},
      {"2024/12/21 13:15:09", "2024/12/21 03:10:00", "0day 10hour 5minute"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ElapsedText(c.end, c.start), c.expected) << c.end << " - " << c.start;
}

TEST(LeadingNumberTest, ReadsTheNumberACaptionStartsWith) {
  struct Case {
    const char* text;
    double expected;
  };
  // Leading blanks are skipped, and reading stops at the first character that cannot continue the
  // number. So "7 8" is 7, "1e3x" uses its exponent and gives 1000, and the e of "5e" is ignored.
  // Text that starts with no number gives 0, the same as a real zero.
  const Case cases[] = {{"12.34％", 12.34}, {"------", 0},  {"", 0},
                        {"  -5", -5},       {"1234", 1234}, {"1e3x", 1000},
                        {"-", 0},           {".5", 0.5},    {"-38703313816", -38703313816.0},
                        {"7 8", 7},         {"+3", 3},      {"0.00％", 0},
                        {"5e", 5},          {"abc12", 0}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(LeadingNumber(c.text), c.expected) << c.text;
}

TEST(PlainNumberTest, FrameTexts) {
  // Unlike FormatField these texts have no separators and no padding. PlainNumber shows decimals
  // only when there are some; PercentText rounds to two, and a tiny negative becomes 0.00 without
  // a sign.
  EXPECT_EQ(PlainNumber(Fixed(1234567)), "1234567");
  EXPECT_EQ(PlainNumber(Fixed(-1)), "-1");
  EXPECT_EQ(PlainNumber(Fixed::FromRaw(125000)), "12.5");
  EXPECT_EQ(PlainNumber(3.0), "3");
  EXPECT_EQ(PlainNumber(-2.0), "-2");
  EXPECT_EQ(PercentText(12.345), "12.35％");
  EXPECT_EQ(PercentText(0.5), "0.50％");
  EXPECT_EQ(PercentText(-0.0000001), "0.00％");
  EXPECT_EQ(PercentText(-12.5), "-12.50％");
  EXPECT_EQ(PercentText(1234.5), "1234.50％");
}

TEST(LogLineTest, StartAndMeasurementLines) {
  EXPECT_EQ(StartLine("12/21 03:15", 125, Fixed(1234567), Fixed(5000000)),
            "12/21 03:15  125    1,234,567     5,000,000 ");
  const Fixed minutes = Fixed::FromRaw(100000);  // 10.0
  // The three flags at the end control the money columns. With the first one false both columns
  // are blank, although amounts are passed and the second is true. The blanks are as wide as the
  // columns, 13 cells after 24,420 here and in the next case, so the lines stay aligned.
  EXPECT_EQ(MeasurementLine("12/21 03:15", 125, Fixed(6024300), Fixed(421500), minutes,
                            Fixed(24420), Fixed(204420), false, true, false),
            "12/21 03:15  125    6,024,300                10.0    24,420" + std::string(13, ' '));
  EXPECT_EQ(MeasurementLine("12/21 03:15", 125, Fixed(6024300), Fixed(421500), minutes,
                            Fixed(24420), Fixed(204420), true, true, false),
            "12/21 03:15  125    6,024,300       421,500  10.0    24,420     204,420 ");
  // No money interval: " NoRecognition" when no money reading is left, else blanks.
  EXPECT_EQ(MeasurementLine("12/21 03:15", 125, Fixed(6024300), Fixed(0), minutes, Fixed(24420),
                            Fixed(0), true, false, true),
            "12/21 03:15  125    6,024,300             0  10.0    24,420  NoRecognition");
  // Only the last flag differs from the call before. " NoRecognition" has 14 cells, so that line
  // ends 2 cells beyond this one with its 12-cell blank column.
  EXPECT_EQ(MeasurementLine("12/21 03:15", 125, Fixed(6024300), Fixed(0), minutes, Fixed(24420),
                            Fixed(0), true, false, false),
            "12/21 03:15  125    6,024,300             0  10.0    24,420" + std::string(13, ' '));
  EXPECT_EQ(FailureLine("12/21 03:15", "Exp NG"), "12/21 03:15 Recognition failure.  Exp NG");
}

TEST(LogLineTest, AnIntervalsLineFollowsItsMoney) {
  WageInterval interval;
  interval.time = "12/21 03:15";
  interval.level = 125;
  interval.exp_gain = Fixed(6024300);
  interval.money_gain = Fixed(421500);
  interval.exp_minutes = Fixed::FromRaw(100000);  // 10.0
  interval.exp_wage = Fixed(24420);
  interval.money_wage = Fixed(204420);
  // The interval form must give the same lines as the flags do. kNotWatched hides the money
  // although both amounts are filled in, so the kind decides and not the values.
  interval.money_kind = IntervalMoney::kNotWatched;
  EXPECT_EQ(MeasurementLine(interval),
            "12/21 03:15  125    6,024,300                10.0    24,420" + std::string(13, ' '));
  interval.money_kind = IntervalMoney::kRate;
  EXPECT_EQ(MeasurementLine(interval),
            "12/21 03:15  125    6,024,300       421,500  10.0    24,420     204,420 ");
  // money_wage still holds 204420 from above, but with kNoRate it is not printed.
  interval.money_kind = IntervalMoney::kNoRate;
  interval.money_gain = Fixed(0);
  EXPECT_EQ(MeasurementLine(interval),
            "12/21 03:15  125    6,024,300             0  10.0    24,420  NoRecognition");
}

TEST(LogLineTest, LongGainPushesTheRestRightByTwiceItsExcess) {
  const Fixed minutes = Fixed::FromRaw(100000);
  const std::string normal =
      MeasurementLine("12/21 03:15", 125, Fixed(6024300), Fixed(421500), minutes, Fixed(24420),
                      Fixed(204420), true, true, false);
  // 1,234,567,890,123 takes 17 cells of an 11-cell column: 6 too long.
  const std::string wide =
      MeasurementLine("12/21 03:15", 125, Fixed::FromInt64(1234567890123), Fixed(421500), minutes,
                      Fixed(24420), Fixed(204420), true, true, false);
  // The gain field grows by 2 x 6 = 12 cells. The fields after it keep their own widths, so both
  // lines end in the same tail.
  EXPECT_EQ(wide.size(), normal.size() + 12);
  const std::string tail = "       421,500  10.0    24,420     204,420 ";
  EXPECT_EQ(normal.substr(normal.size() - tail.size()), tail);
  EXPECT_EQ(wide.substr(wide.size() - tail.size()), tail);
  EXPECT_EQ(wide.substr(0, 42), "12/21 03:15  125  1,234,567,890,123" + std::string(7, ' '));
}

class DisplayResultTest : public ::testing::Test {
 protected:
  DisplayResultTest() {
    ApplyGeneralDefaults(prog.SettingData, t.fs().ProgramFolder());
    t.SetNow(2024, 12, 21, 3, 15, 0);
  }
  std::vector<Label*> FrameValues() {
    return {&f.lblStartTime,  &f.lblEndTime,    &f.lblElapseTime,  &f.lblStartLv,
            &f.lblEndLv,      &f.lblElapseLv,   &f.lblStartExp,    &f.lblEndExp,
            &f.lblElapseExp,  &f.lblStartExpPS, &f.lblEndExpPS,    &f.lblElapseExpPS,
            &f.lblStartMoney, &f.lblEndMoney,   &f.lblElapseMoney, &f.lblCapture[0],
            &f.lblCapture[1], &f.lblCapture[2]};
  }
  void Read(int32_t lv, int64_t exp, int64_t money) {
    prog.measure.RecognizedLv = lv;
    prog.measure.RecognizedExp = Fixed::FromInt64(exp);
    prog.measure.RecognizedMoney = Fixed::FromInt64(money);
  }

  TestProgram t;
  Program& prog = t.prog;
  FormMain& f = Forms(prog).form_main;
};

TEST_F(DisplayResultTest, ClearEmptiesTheFrameAndForgetsTheMoney) {
  for (Label* label : FrameValues()) label->SetCaption("x");
  prog.results.MoneyShown = {Fixed(5), Fixed(6)};
  prog.measure.RecognizedMoney = Fixed(7);
  DisplayResult(prog, DisplayMode::kClear);
  for (Label* label : FrameValues()) EXPECT_EQ(label->Caption(), "") << label->name();
  EXPECT_EQ(prog.results.MoneyShown.begin, Fixed(-1));
  EXPECT_EQ(prog.results.MoneyShown.last, Fixed(-1));
  EXPECT_EQ(prog.measure.RecognizedMoney, Fixed(-1));
}

TEST_F(DisplayResultTest, BeginWithMoneyScan) {
  prog.SettingData.MoneyScan = true;
  prog.measure.LastExpWage = Fixed(99);
  Read(125, 1234567, 5000000);
  prog.results.MoneyShown.last = Fixed(5000000);
  DisplayResult(prog, DisplayMode::kBegin);
  EXPECT_EQ(prog.measure.LastExpWage, Fixed(0));
  EXPECT_EQ(f.lblStartLv.Caption(), "125");
  EXPECT_EQ(f.lblStartExpPS.Caption(), "3.18％");  // of the 38800583 of level 125
  EXPECT_EQ(f.lblStartMoney.Caption(), "5000000");
  EXPECT_EQ(f.lblEndMoney.Caption(), "5000000");
  EXPECT_EQ(f.lblElapseMoney.Caption(), "0");
  EXPECT_EQ(prog.results.MoneyShown.begin, Fixed(5000000));
  EXPECT_EQ(prog.measure.RecognizedMoney, Fixed(-1));
}

TEST_F(DisplayResultTest, AnUpdateWithoutBeginValuesBegins) {
  Read(50, 1000, -1);
  // No begin came before, so the start labels are still empty and this update fills them as a
  // begin would, with a gain of 0.00％.
  DisplayResult(prog, DisplayMode::kUpdate);
  EXPECT_EQ(f.lblStartTime.Caption(), "2024/12/21 03:15:00");
  EXPECT_EQ(f.lblStartLv.Caption(), "50");
  EXPECT_EQ(f.lblElapseExpPS.Caption(), "0.00％");
  EXPECT_EQ(t.DebugText(), "");
}

TEST_F(DisplayResultTest, ALevelOfSizeZeroKeepsThePercentage) {
  Read(50, 1000, -1);
  DisplayResult(prog, DisplayMode::kBegin);
  // Level 0 has no size: the begin leaves the caption silently, the update reports once.
  Read(0, 500, -1);
  DisplayResult(prog, DisplayMode::kBegin);
  EXPECT_EQ(f.lblStartExpPS.Caption(), "0.14％");
  EXPECT_EQ(f.lblStartLv.Caption(), "0");
  EXPECT_EQ(t.DebugText(), "");
  t.SetNow(2024, 12, 21, 3, 25, 0);
  // The failed division costs only the percentage, which stays at the 0.14％ of level 50.
  // Experience and elapsed time of the same update are still shown, so the error must not end the
  // display early.
  DisplayResult(prog, DisplayMode::kUpdate);
  EXPECT_EQ(f.lblEndExpPS.Caption(), "0.14％");
  EXPECT_EQ(f.lblEndExp.Caption(), "500");
  EXPECT_EQ(f.lblElapseTime.Caption(), "0day 0hour 10minute");
  EXPECT_EQ(t.DebugText(),
            "2024/12/21 03:25:00 Error Trap : DisplayResult : CODE11  Division by zero\r\n");
}

TEST_F(DisplayResultTest, TheLastLevelHasANegativePercentage) {
  Read(200, 387033138, -1);
  DisplayResult(prog, DisplayMode::kBegin);
  // A positive reading gives -1.00％ because the size used for level 200 is negative, about a
  // hundred times the reading.
  EXPECT_EQ(f.lblStartExpPS.Caption(), "-1.00％");
}

TEST_F(DisplayResultTest, DebugModeReportsEveryUpdate) {
  prog.DebugMode = true;
  Read(50, 1000, -1);
  DisplayResult(prog, DisplayMode::kBegin);
  EXPECT_EQ(t.DebugText(), "");
  DisplayResult(prog, DisplayMode::kUpdate);
  EXPECT_EQ(t.DebugText(), "2024/12/21 03:15:00 Useally Measure Data Display Complete \r\n");
}

TEST_F(DisplayResultTest, TheSummaryBlock) {
  f.txtLog.SetText("before\r\n");
  // The frame as a measurement left it (the summary reads the captions the measurement keeps).
  prog.results.status_frame.start_time = "2024/12/21 03:15:00";
  prog.results.status_frame.end_time = "2024/12/21 04:20:30";
  prog.results.status_frame.elapse_time = "0day 1hour 5minute";
  prog.results.status_frame.start_lv = "125";
  prog.results.status_frame.start_exp = "1234567";
  prog.results.status_frame.start_exp_ps = "3.36％";
  prog.results.status_frame.start_money = "5000000";
  prog.results.status_frame.end_lv = "126";
  prog.results.status_frame.end_exp = "100";
  prog.results.status_frame.end_exp_ps = "0.01％";
  prog.results.status_frame.elapse_lv = "1";
  prog.results.status_frame.elapse_exp = "35999999";
  prog.results.status_frame.elapse_exp_ps = "96.65％";
  prog.results.status_frame.elapse_money = "421500";
  prog.results.MoneyShown.last = Fixed(5421500);

  // Only while a measurement runs.
  DisplayResult(prog, DisplayMode::kSummary);
  EXPECT_EQ(f.txtLog.Text(), "before\r\n");

  prog.measure.LogStartStamp = "202412210310";
  DisplayResult(prog, DisplayMode::kSummary);
  EXPECT_EQ(f.txtLog.Text(),
            "before\r\n"
            " Elapse: 2024/12/21 03:15:00  -  2024/12/21 04:20:30  =  0day 1hour 5minute\r\n"
            "   Bigin  Lv: 125    Exp:    1,234,567     3.36％   MM:       5,000,000 \r\n"
            "    Last  Lv: 126    Exp:          100     0.01％   MM:       5,421,500 \r\n"
            "    Grow  Lv:   1    Exp:   35,999,999    96.65％   MM:         421,500 \r\n"
            "\r\n\r\n");
  EXPECT_EQ(f.lblEndMoney.Caption(), "5421500");
  EXPECT_EQ(t.DebugText(), "2024/12/21 03:15:00 Measure Result Data Display Complete \r\n");
}

TEST_F(DisplayResultTest, SummaryWhenMoneyWasNeverRead) {
  prog.SettingData.MoneyScan = true;
  DisplayResult(prog, DisplayMode::kClear);
  Read(50, 1000, -1);
  DisplayResult(prog, DisplayMode::kBegin);
  prog.measure.LogStartStamp = "202412210310";
  DisplayResult(prog, DisplayMode::kSummary);
  EXPECT_EQ(f.lblEndMoney.Caption(), "-1");
  EXPECT_NE(f.txtLog.Text().find(
                "    Last  Lv:  50    Exp:        1,000     0.14％   MM:              -1 \r\n"),
            std::string::npos)
      << f.txtLog.Text();
  EXPECT_NE(f.txtLog.Text().find(
                "   Bigin  Lv:  50    Exp:        1,000     0.14％   MM:               0 \r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace rw
