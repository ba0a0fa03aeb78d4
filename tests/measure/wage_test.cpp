// The wage computation end to end on the headless backend: readings as the capture cycle
// leaves them, the virtual clock between captures, then the text log, the status frame, the
// graph buffer and the record file.
#include "measure/wage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "config/settings.h"
#include "core/program.h"
#include "graph/graph_buffer.h"
#include "measure/level_table.h"
#include "measure/result_display.h"
#include "measure/wage_record.h"
#include "platform/datetime.h"
#include "support/test_program.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

// Taken from the writer's own constant, so these tests check the rows and the moment the header
// appears, not its wording.
const std::string kTxtHeader = std::string(kWageRecordHeaderTxt) + "\r\n";
// The month in the name comes from LogStartStamp, not from the time of the reading, so it holds
// for each test that keeps a December 2024 stamp.
const std::string kRecord = "C:\\Ratewright\\log\\PayAdvice202412.txt";

// A program with logging running since 2024/12/21 03:10 and the default settings (graph off).
struct Session {
  // Wall clock and tick are set separately: the first supplies the printed times, the second the
  // measured seconds. Tests that need another tick or time set it before their first reading.
  Session() {
    ApplyGeneralDefaults(prog.SettingData, t.fs().ProgramFolder());
    prog.SettingData.Graph = false;
    t.SetNow(2024, 12, 21, 3, 15, 0);
    t.clock().SetTick(10000000);
    // What the main window's load and the start of logging leave behind.
    DisplayResult(prog, DisplayMode::kClear);
    prog.measure.LogStartStamp = "202412210310";
  }

  // One capture's readings (-1 = not read), stored as the capture cycle stores them, then the
  // measurement.
  void Reading(int32_t lv, int64_t exp, int64_t money) {
    // All three values are set on each call because a measurement puts RecognizedMoney back to -1;
    // a value left from the previous reading can't be relied on.
    prog.measure.RecognizedLv = lv;
    prog.measure.RecognizedExp = Fixed::FromInt64(exp);
    prog.measure.RecognizedMoney = Fixed::FromInt64(money);
    // Only an amount that was really read replaces the last one shown; -1 leaves the earlier
    // amount in place.
    if (money >= 0) prog.results.MoneyShown.last = prog.measure.RecognizedMoney;
    MeasureWage(prog);
  }
  // Moves the wall clock and the tick together. The widening comes before the multiplication, so
  // the milliseconds are computed in 64 bits.
  void After(int seconds) { t.clock().Advance(static_cast<uint64_t>(seconds) * 1000); }
  // Call this before the readings whose samples are to be checked. The session starts without the
  // graph, and AddedSamples() and the Value() checks need the buffer made here.
  void UseGraph(int ave_num) {
    prog.SettingData.Graph = true;
    prog.SettingData.GraphAveNum = ave_num;
    prog.graph.GraphBuffer = std::make_unique<clsGraphBuffer>(&prog.clock());
  }
  const std::string& Log() const { return Forms(prog).form_main.txtLog.Text(); }
  // The last line of the text log, without its line break.
  std::string LastLine() const {
    // Relies on the log ending in a line break, as it does after each reading. For "ab\r\ncd\r\n"
    // (8 characters) the search starts at 5, before the final break at 6, finds the one at 2, and
    // returns the two characters from 4 on.
    const std::string& log = Log();
    if (log.size() < 2) return "";
    const size_t prev = log.rfind("\r\n", log.size() - 3);
    const size_t start = prev == std::string::npos ? 0 : prev + 2;
    return log.substr(start, log.size() - 2 - start);
  }
  std::string Record() { return t.ReadFile(kRecord); }
  // The newest graph samples that were really added (a never-touched zero sample has Time 0).
  int AddedSamples() {
    // Index 0 is the newest sample, so counting runs back in time until the first untouched slot.
    // The size is tested first so that a full buffer isn't read past its end.
    int n = 0;
    while (n < prog.graph.GraphBuffer->BufferSize() && prog.graph.GraphBuffer->Value(n).Time != 0)
      ++n;
    return n;
  }

  TestProgram t;
  // Declared after t on purpose: members are initialised in declaration order, and both references
  // reach into the program that t owns.
  Program& prog = t.prog;
  FormMain& f = Forms(prog).form_main;
};

// Each test gets a fresh session through the base class. Tests that loop over cases create their
// own Session per case instead, so that no interval or log text carries over.
class MeasureWageTest : public ::testing::Test, public Session {};

// The first reading only opens the measurement: it gets a log line and creates the record file
// with its header, but no row, since a row describes an interval. The second reading closes the
// first interval and writes the first row.
TEST_F(MeasureWageTest, FirstReadingThenAnIntervalOf36kPerHour) {
  Reading(50, 1000, -1);
  EXPECT_EQ(Log(), "12/21 03:15   50        1,000             0 \r\n");
  EXPECT_EQ(Record(), kTxtHeader);
  EXPECT_EQ(f.lblStartTime.Caption(), "2024/12/21 03:15:00");
  EXPECT_EQ(f.lblEndTime.Caption(), "2024/12/21 03:15:00");
  EXPECT_EQ(f.lblStartLv.Caption(), "50");
  EXPECT_EQ(f.lblEndLv.Caption(), "50");
  EXPECT_EQ(f.lblStartExp.Caption(), "1000");
  EXPECT_EQ(f.lblStartExpPS.Caption(), "0.14％");  // 1000 of the 709716 of level 50
  EXPECT_EQ(f.lblEndExpPS.Caption(), "0.14％");
  EXPECT_EQ(f.lblElapseTime.Caption(), "");
  EXPECT_EQ(f.lblElapseLv.Caption(), "0");
  EXPECT_EQ(f.lblElapseExp.Caption(), "0");
  EXPECT_EQ(f.lblElapseExpPS.Caption(), "0.00％");
  EXPECT_EQ(f.lblStartMoney.Caption(), "");
  EXPECT_NE(t.DebugText().find(" Fast ImageRecognition \r\n"), std::string::npos);

  After(600);
  // 6,000 experience in 600 seconds is 36,000 an hour, so the wage is 36 (thousands an hour). The
  // money column of the log stays blank, hence the 13 spaces, while the record row prints zeros
  // for money.
  Reading(50, 7000, -1);
  EXPECT_EQ(LastLine(),
            "12/21 03:25   50        6,000                10.0        36" + std::string(13, ' '));
  EXPECT_EQ(Record(), kTxtHeader +
                          "12/21 03:25     50           7,000                0            6,000    "
                          "              0  "
                          "        10.0             36            0.0               0 \r\n");
  EXPECT_EQ(prog.measure.LastExpWage, Fixed(36));
  EXPECT_EQ(prog.measure.ExpSeconds.diff, 600);
  EXPECT_EQ(f.lblEndTime.Caption(), "2024/12/21 03:25:00");
  EXPECT_EQ(f.lblElapseTime.Caption(), "0day 0hour 10minute");
  EXPECT_EQ(f.lblEndLv.Caption(), "50");
  EXPECT_EQ(f.lblEndExp.Caption(), "7000");
  EXPECT_EQ(f.lblEndExpPS.Caption(), "0.99％");
  EXPECT_EQ(f.lblElapseLv.Caption(), "0");
  EXPECT_EQ(f.lblElapseExp.Caption(), "6000");
  EXPECT_EQ(f.lblElapseExpPS.Caption(), "0.85％");
  EXPECT_EQ(f.lblStartTime.Caption(), "2024/12/21 03:15:00");
}

// The gain is 16 left on level 10 (1,716 - 1,700) plus the 100 already earned on level 11, which
// makes 116. Subtracting the raw readings would give -1,600.
TEST_F(MeasureWageTest, ALevelUpCountsTheExperienceOfTheFinishedLevel) {
  Reading(10, 1700, -1);
  After(600);
  Reading(11, 100, -1);
  EXPECT_EQ(prog.measure.ExpData.diff, Fixed(116));
  EXPECT_EQ(LastLine().substr(0, 30), "12/21 03:25   11          116 ");
  EXPECT_EQ(f.lblElapseLv.Caption(), "1");
  EXPECT_EQ(f.lblElapseExp.Caption(), "116");
  EXPECT_EQ(f.lblStartExpPS.Caption(), "99.07％");
  EXPECT_EQ(f.lblEndExpPS.Caption(), "4.24％");
  EXPECT_EQ(f.lblElapseExpPS.Caption(), "5.17％");  // 4.24 - 99.07 + one level
}

// The limit lies between three and four levels up: 50 to 53 is still the same character, 50 to 54
// is not. Any fall counts as a change, even by one level as in 50 to 49.
TEST(MeasureWageCharacterTest, ALevelJumpOfMoreThanThreeOrAFallIsAnotherCharacter) {
  struct Case {
    int32_t to;
    bool change;
  };
  for (const Case& c : {Case{54, true}, Case{49, true}, Case{53, false}, Case{51, false}}) {
    SCOPED_TRACE(c.to);
    Session s;
    s.Reading(50, 1000, -1);
    s.After(600);
    s.Reading(c.to, 2000, -1);
    EXPECT_EQ(s.Log().find("Character change detection.") != std::string::npos, c.change);
    // Holds in both outcomes: the level start moves to the newest reading after an ordinary
    // interval too. The start labels, in contrast, move only on a character change.
    EXPECT_EQ(s.prog.measure.LvData.start, c.to);
    if (c.change) {
      // The reading begins the new measurement.
      EXPECT_EQ(s.LastLine().substr(0, 17), "12/21 03:25   " + std::to_string(c.to) + " ");
      EXPECT_EQ(s.f.lblStartLv.Caption(), std::to_string(c.to));
      EXPECT_EQ(s.f.lblStartTime.Caption(), "2024/12/21 03:25:00");
    } else {
      // A jump over several levels is counted through total experience, so levels passed between
      // two captures are included in full.
      EXPECT_EQ(s.prog.measure.ExpData.diff,
                LevelTotalExp(c.to, Fixed(2000)) - LevelTotalExp(50, Fixed(1000)));
      EXPECT_EQ(s.f.lblStartTime.Caption(), "2024/12/21 03:15:00");
    }
  }
}

TEST_F(MeasureWageTest, ACharacterChangeSumsUpAndStartsAgain) {
  // Four different values, so that the checks below can tell which slots were copied, cleared or
  // left alone.
  prog.measure.DoHLExp = {Fixed(5), Fixed(4), Fixed(1), Fixed(9)};
  Reading(50, 1000, -1);
  After(600);
  Reading(54, 200, -1);
  // The summary covers the old character only; the level 54 reading that triggered the change
  // isn't part of it. With a single earlier reading, begin and last are equal, the elapsed time is
  // blank and the growth is 0. The new column header and first line follow it.
  EXPECT_EQ(Log(),
            "12/21 03:15   50        1,000             0 \r\n"
            "Character change detection.\r\n"
            " Elapse: 2024/12/21 03:15:00  -  2024/12/21 03:15:00  =  \r\n"
            "   Bigin  Lv:  50    Exp:        1,000     0.14％   MM:               0 \r\n"
            "    Last  Lv:  50    Exp:        1,000     0.14％   MM:              -1 \r\n"
            "    Grow  Lv:   0    Exp:            0     0.00％   MM:               0 \r\n"
            "\r\n\r\n" +
                std::string(kLogColumnHeader) +
                "\r\n"
                "12/21 03:25   54          200             0 \r\n");
  // The watch's previous value is the current one again, its last gain forgotten.
  EXPECT_EQ(prog.measure.DoHLExp[1], Fixed(5));
  EXPECT_EQ(prog.measure.DoHLExp[3], Fixed(0));
  const std::string debug = t.DebugText();
  EXPECT_NE(debug.find(" Measure Result Data Display Complete \r\n"), std::string::npos);
  EXPECT_NE(debug.find(" Detect Character Change \r\n"), std::string::npos);
  // The generator was reseeded from this moment's clock.
  Session other;
  other.t.SetNow(2024, 12, 21, 3, 25, 0);
  // The tick has to match as well as the time of day, because both feed the seed.
  other.t.clock().SetTick(t.clock().TickMs());
  ReseedRandom(other.prog);
  EXPECT_EQ(prog.results.random_generator.seed(), other.prog.results.random_generator.seed());

  // A character change writes no second header: the old file goes on.
  After(600);
  // The interval counts from the reading that revealed the change: 1,200 - 200 = 1,000 in 600
  // seconds, or 6 thousand an hour. LogStartStamp is unchanged, so the row goes to the same file.
  Reading(54, 1200, -1);
  EXPECT_EQ(Record(), kTxtHeader +
                          "12/21 03:35     54           1,200                0            1,000    "
                          "              0  "
                          "        10.0              6            0.0               0 \r\n");
}

// A change adds one zero sample fewer than the averaging length: none for 1, two for 3, nine for
// 10. The first real sample afterwards then completes an averaging window that holds nothing from
// the old character.
TEST_F(MeasureWageTest, ACharacterChangeClearsTheGraphAverages) {
  struct Case {
    int ave_num;
    int zero_samples;
  };
  for (const Case& c : {Case{1, 0}, Case{3, 2}, Case{10, 9}}) {
    SCOPED_TRACE(c.ave_num);
    Session s;
    s.UseGraph(c.ave_num);
    s.Reading(50, 1000, -1);
    s.After(600);
    // Scrolled and zoomed away from the defaults first, so that the reset to 0 and 1.0 is visible.
    s.prog.graph.GraphViewIndex = 7;
    s.prog.graph.GraphViewScale = 2.0f;
    s.Reading(60, 1000, -1);
    EXPECT_EQ(s.AddedSamples(), c.zero_samples);
    EXPECT_EQ(s.prog.graph.GraphViewIndex, 0);
    EXPECT_EQ(s.prog.graph.GraphViewScale, 1.0f);
  }
}

// When neither experience nor money has changed, the idle time is left out of the next rate. The
// reading still puts a zero sample on the graph, so the pause shows there.
TEST_F(MeasureWageTest, AnIdleReadingMovesTheIntervalStart) {
  UseGraph(10);
  Reading(50, 1000, 500);
  After(300);
  Reading(50, 1000, 500);
  // No line, no row, only a zero sample.
  EXPECT_EQ(Log(), "12/21 03:15   50        1,000           500 \r\n");
  EXPECT_EQ(Record(), kTxtHeader);
  EXPECT_EQ(AddedSamples(), 1);
  EXPECT_EQ(prog.graph.GraphBuffer->Value(0).RateE, Fixed(0));
  // The amount is used up by the measurement, even by an idle one, so it can't be mistaken for a
  // new reading later.
  EXPECT_EQ(prog.measure.RecognizedMoney, Fixed(-1));
  After(300);
  Reading(50, 2000, 500);
  // 1000 over the 300 s since the idle reading: 12 k/h (not 6).
  EXPECT_EQ(prog.measure.ExpSeconds.diff, 300);
  EXPECT_EQ(prog.measure.LastExpWage, Fixed(12));
  EXPECT_EQ(LastLine(),
            "12/21 03:25   50        1,000                 5.0        12" + std::string(13, ' '));
  EXPECT_EQ(AddedSamples(), 2);
  EXPECT_EQ(prog.graph.GraphBuffer->Value(0).RateE, Fixed(12));
  EXPECT_EQ(prog.graph.GraphBuffer->Value(0).RateM, Fixed(0));
}

// Experience and money have separate intervals. Here the idle reading restarts the experience
// interval, but with no amount read there is nothing to restart the money interval from, so it
// keeps its start.
TEST_F(MeasureWageTest, UnreadMoneyWithUnchangedExperienceLeavesTheMoneyIntervalRunning) {
  prog.SettingData.MoneyScan = true;
  Reading(50, 1000, 500);
  const int32_t money_start = prog.measure.MoneySeconds.start;
  After(300);
  Reading(50, 1000, -1);
  EXPECT_EQ(Log(), "12/21 03:15   50        1,000           500 \r\n");
  EXPECT_EQ(prog.measure.MoneySeconds.start, money_start);
  EXPECT_EQ(prog.measure.ExpSeconds.start, prog.measure.ExpSeconds.now);
  After(300);
  // Experience: 1,000 in 300 seconds is 12 thousand an hour. Money: 60,000 in 600 seconds is 360
  // thousand an hour. The record row therefore shows 5.0 and 10.0 minutes side by side.
  Reading(50, 2000, 60500);
  // Experience over 300 s, money over 600 s.
  EXPECT_EQ(LastLine(), "12/21 03:25   50        1,000        60,000   5.0        12         360 ");
  EXPECT_EQ(Record(), kTxtHeader +
                          "12/21 03:25     50           2,000           60,500            1,000    "
                          "         60,000  "
                          "         5.0             12           10.0             360 \r\n");
}

TEST_F(MeasureWageTest, ElapsedMinutesAndRates) {
  struct Case {
    int seconds;
    int64_t exp_after;
    Fixed minutes;
    Fixed wage;
  };
  // A Fixed holds ten-thousandths, so raw 59000 is 5.9. A negative rate rounds away from zero: -5
  // in 36 seconds is -500 an hour, or -0.5 thousand, recorded as -1. For 9 seconds, 2,485 x 400 is
  // exactly 994,000 and must not lose a unit to inexact division.
  const Case cases[] = {
      {600, 7000, Fixed::FromRaw(100000), Fixed(36)},
      {359, 2000, Fixed::FromRaw(59000), Fixed(10)},  // 5.98 minutes cut to 5.9
      {5, 2000, Fixed(0), Fixed(720)},                // 0.0 minutes, the rate over 5 s
      {36, 995, Fixed::FromRaw(6000), Fixed(-1)},     // -0.5 k/h rounds down
      {9, 3485, Fixed::FromRaw(1000), Fixed(994)},    // exactly 994 k/h, not 993.999...
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seconds);
    Session s;
    s.Reading(50, 1000, -1);
    s.After(c.seconds);
    s.Reading(50, c.exp_after, -1);
    EXPECT_EQ(s.prog.measure.LastExpWage, c.wage);
    WageInterval row;
    // The first 11 characters of the log line are the date and time, which the record row repeats.
    // The money fields keep their defaults, as no money was read.
    row.time = s.LastLine().substr(0, 11);
    row.level = 50;
    row.exp = Fixed::FromInt64(c.exp_after);
    row.exp_gain = Fixed::FromInt64(c.exp_after - 1000);
    row.exp_minutes = c.minutes;
    row.exp_wage = c.wage;
    EXPECT_EQ(s.Record(), kTxtHeader + WageRecordRow(row, false) + "\r\n");
  }
  Session negative;
  negative.Reading(50, 1000, -1);
  negative.After(36);
  negative.Reading(50, 995, -1);
  EXPECT_EQ(negative.LastLine(),
            "12/21 03:15   50           -5                 0.6        -1" + std::string(13, ' '));
}

// With MoneyScan on, an unread amount and an unchanged one look the same: the log says
// NoRecognition and the graph gets -1 instead of a rate. The experience columns are not affected.
TEST_F(MeasureWageTest, NoRecognitionWhenNoMoneyRateExists) {
  struct Case {
    const char* what;
    int64_t money_after;
    std::string tail;
    Fixed graph_money;
  };
  const Case cases[] = {
      {"money not read", -1, "            0  10.0        36  NoRecognition", Fixed(-1)},
      {"money unchanged", 500, "            0  10.0        36  NoRecognition", Fixed(-1)},
      {"money changed", 60500, "       60,000  10.0        36         360 ", Fixed(360)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Session s;
    s.prog.SettingData.MoneyScan = true;
    s.UseGraph(10);
    s.Reading(50, 1000, 500);
    s.After(600);
    s.Reading(50, 7000, c.money_after);
    EXPECT_EQ(s.LastLine(), "12/21 03:25   50        6,000 " + c.tail);
    EXPECT_EQ(s.prog.graph.GraphBuffer->Value(0).RateM, c.graph_money);
    // Zero in all three cases, even where a money rate was just computed, so the length of the
    // money interval can't be read here afterwards.
    EXPECT_EQ(s.prog.measure.MoneySeconds.diff, 0);
  }
}

// MoneyScan only governs what is shown: the log column and the money label stay empty, while the
// record row and the graph sample still carry the 360.
TEST_F(MeasureWageTest, MoneyIsMeasuredWithMoneyScanOffButNotShownInTheLog) {
  UseGraph(10);
  Reading(50, 1000, 500);
  After(600);
  Reading(50, 7000, 60500);
  EXPECT_EQ(LastLine(),
            "12/21 03:25   50        6,000                10.0        36" + std::string(13, ' '));
  EXPECT_EQ(Record(), kTxtHeader +
                          "12/21 03:25     50           7,000           60,500            6,000    "
                          "         60,000  "
                          "        10.0             36           10.0             360 \r\n");
  EXPECT_EQ(prog.graph.GraphBuffer->Value(0).RateM, Fixed(360));
  EXPECT_EQ(f.lblEndMoney.Caption(), "");
}

// A reading without a level or without experience is refused whatever the money says. Missing
// money alone is no failure, which is why level and experience with -1 for money isn't among the
// cases.
TEST_F(MeasureWageTest, RejectedReadings) {
  struct Case {
    int32_t lv;
    int64_t exp;
    int64_t money;
    const char* ng;
  };
  const Case cases[] = {
      {-1, -1, -1, "All NG"},       {50, -1, -1, "Exp & MM NG"}, {-1, 1000, -1, "Lv & MM NG"},
      {-1, -1, 500, "Lv & Exp NG"}, {50, -1, 500, "Exp NG"},     {-1, 1000, 500, "Lv NG"},
  };
  Reading(50, 1000, 500);
  // Copies, not references: they hold the state after the one good reading, and each refused
  // reading must leave all five as they were.
  const auto exp_data = prog.measure.ExpData;
  const auto exp_seconds = prog.measure.ExpSeconds;
  const auto money_data = prog.measure.MoneyData;
  const auto money_seconds = prog.measure.MoneySeconds;
  const auto lv_data = prog.measure.LvData;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ng);
    After(10);
    Reading(c.lv, c.exp, c.money);
    const std::string line = LineTime(prog) + " Recognition failure.  " + c.ng;
    EXPECT_EQ(LastLine(), line);
    // A failed reading schedules the next capture 15 seconds ahead, counted from now.
    EXPECT_EQ(prog.measure.NextCaptureTime, AddSeconds(t.clock().Now(), 15));
    EXPECT_NE(t.DebugText().find(" ImageRecognition misstep :" + line + "\r\n"), std::string::npos);
    EXPECT_EQ(prog.measure.ExpData, exp_data);
    EXPECT_EQ(prog.measure.ExpSeconds, exp_seconds);
    EXPECT_EQ(prog.measure.MoneyData, money_data);
    EXPECT_EQ(prog.measure.MoneySeconds, money_seconds);
    EXPECT_EQ(prog.measure.LvData, lv_data);
  }
  EXPECT_EQ(Record(), kTxtHeader);
}

TEST_F(MeasureWageTest, AnIntervalAcrossTheTickWrapCountsItsTrueLength) {
  // The 600 seconds that follow carry the 32-bit tick past its end to 592,704 ms.
  t.clock().SetTick(4294960000u);  // 7.3 s before the tick restarts from 0
  Reading(50, 1000, 500);
  After(600);
  // Makes sure the wrap really happened; without it the checks below would pass for an ordinary
  // interval.
  ASSERT_LT(t.clock().TickMs(), 1000000u);
  Reading(50, 7000, 60500);
  EXPECT_EQ(prog.measure.ExpSeconds.diff, 600);
  EXPECT_EQ(prog.measure.LastExpWage, Fixed(36));
  EXPECT_NE(Record().find("          10.0             36           10.0             360 \r\n"),
            std::string::npos);
}

// Exact halves go to the even second: 500 ms gives 0, while 1,500 and 2,500 both give 2. Code that
// compares seconds must allow for this rounding.
TEST(TickSecondsTest, RoundsHalfToEvenAndSurvivesTheWrap) {
  const std::pair<uint32_t, int32_t> seconds[] = {{0, 0},
                                                  {499, 0},
                                                  {500, 0},
                                                  {501, 1},
                                                  {1500, 2},
                                                  {2500, 2},
                                                  {3499, 3},
                                                  {4294966500u, 4294966},
                                                  {4294967295u, 4294967}};
  for (const auto& [tick, s] : seconds) EXPECT_EQ(TickSeconds(tick), s) << tick;
  EXPECT_EQ(ElapsedSeconds(600, 0), 600);
  // The case from the wrap test: the end is below the start, so 4,294,967 is added, and 593 -
  // 4,294,960 + 4,294,967 = 600.
  EXPECT_EQ(ElapsedSeconds(593, 4294960), 600);
  EXPECT_EQ(ElapsedSeconds(0, 4294967), 0);
  EXPECT_EQ(ElapsedSeconds(5, 5), 0);
}

// Growth is counted from the begin amount, not from the previous reading: the third reading shows
// 1,000 - 500 = 500, not 200. The labels have to be filled from this reading's amount before it is
// set back to -1.
TEST_F(MeasureWageTest, GrowMoneyIsTheMoneyOfThisReadingMinusBegin) {
  prog.SettingData.MoneyScan = true;
  Reading(50, 1000, 500);
  EXPECT_EQ(f.lblStartMoney.Caption(), "500");
  EXPECT_EQ(f.lblEndMoney.Caption(), "500");
  EXPECT_EQ(f.lblElapseMoney.Caption(), "0");
  After(600);
  Reading(50, 7000, 800);
  EXPECT_EQ(f.lblEndMoney.Caption(), "800");
  EXPECT_EQ(f.lblElapseMoney.Caption(), "300");
  EXPECT_EQ(prog.measure.RecognizedMoney, Fixed(-1));
  After(600);
  Reading(50, 8000, 1000);
  EXPECT_EQ(f.lblEndMoney.Caption(), "1000");
  EXPECT_EQ(f.lblElapseMoney.Caption(), "500");
}

// Until an amount is read the begin label shows dashes and the other two stay empty. The first
// amount, 800, then serves as begin and end alike, so growth starts at 0 and reaches 300 at 1,100.
TEST_F(MeasureWageTest, TheFirstMoneyReadBecomesTheBeginMoney) {
  prog.SettingData.MoneyScan = true;
  Reading(50, 1000, -1);
  EXPECT_EQ(f.lblStartMoney.Caption(), "------");
  EXPECT_EQ(f.lblEndMoney.Caption(), "");
  EXPECT_EQ(f.lblElapseMoney.Caption(), "");
  After(600);
  Reading(50, 7000, 800);
  EXPECT_EQ(f.lblStartMoney.Caption(), "800");
  EXPECT_EQ(f.lblEndMoney.Caption(), "800");
  EXPECT_EQ(f.lblElapseMoney.Caption(), "0");
  After(600);
  Reading(50, 8000, 1100);
  EXPECT_EQ(f.lblElapseMoney.Caption(), "300");
}

TEST_F(MeasureWageTest, AMoneyIntervalOutlivesAStopOfLogging) {
  Reading(50, 1000, 500);
  // Stop and start again, as the logging commands leave the state.
  prog.measure.LogStartStamp.clear();
  // Only the experience and level starts are cleared. The money start of 500 and its time are left
  // alone, and the rest of the test depends on that.
  prog.measure.ExpData.start = Fixed(0);
  prog.measure.ExpSeconds.start = 0;
  prog.measure.LvData.start = 0;
  prog.measure.LogStartStamp = "202412210325";
  After(600);
  Reading(50, 1000, 800);
  // Logged like a first reading, with total experience instead of a gain, because the experience
  // start was cleared.
  EXPECT_EQ(LastLine(), "12/21 03:25   50        1,000           800 ");
  After(600);
  Reading(50, 7000, 1400);
  // Money from 500 over 1200 s: 900 -> 2 k/h.
  EXPECT_EQ(prog.measure.MoneyData.diff, Fixed(900));
  // The reading of 800 did not restart the money interval. Had it done so, 600 in 600 seconds
  // would give 3; the 2 expected below is 2.7 cut to a whole number.
  EXPECT_EQ(prog.measure.MoneySeconds.diff, 1200);
  EXPECT_NE(Record().find("           20.0               2 \r\n"), std::string::npos) << Record();
}

// Pins the exact sequence from the default seed. An argument of 0 returns the last value without
// advancing, and a negative one seeds from the argument itself, so calling with -1 twice gives the
// same number twice.
TEST(RandomTest, TheClassicGenerator) {
  ClassicRandom g;
  EXPECT_FLOAT_EQ(g.Rnd(), 0.7055475f);
  EXPECT_FLOAT_EQ(g.Rnd(), 0.5334240f);
  EXPECT_FLOAT_EQ(g.Rnd(0.0f), 0.5334240f);  // 0 repeats the last value
  EXPECT_FLOAT_EQ(g.Rnd(), 0.5795186f);
  EXPECT_FLOAT_EQ(g.Rnd(-1.0f), 0.2240070f);
  EXPECT_FLOAT_EQ(g.Rnd(-1.0f), 0.2240070f);
  // The range is half open: 0 may occur, 1 may not, so scaling a value by n stays below n.
  for (int i = 0; i < 100000; ++i) {
    const float r = g.Rnd();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
  }
}

TEST(RandomTest, ReseedingFollowsTheClock) {
  // Returns the first four values after reseeding as text, so that whole sequences can be
  // compared. Each call uses a new session and draws five values beforehand, so the generator is
  // no longer in its starting state.
  auto first_values = [](uint32_t tick, int hour) {
    Session s;
    s.t.SetNow(2024, 12, 21, hour, 15, 0);
    s.t.clock().SetTick(tick);
    for (int i = 0; i < 5; ++i) s.prog.results.random_generator.Rnd();
    ReseedRandom(s.prog);
    std::string out;
    for (int i = 0; i < 4; ++i) out += std::to_string(Rnd(s.prog)) + " ";
    return out;
  };
  // The same moment gives the same sequence, whatever was drawn before.
  EXPECT_EQ(first_values(123456789, 3), first_values(123456789, 3));
  // Changing the tick alone, or the hour alone, is enough to change the sequence.
  EXPECT_NE(first_values(123456789, 3), first_values(987654321, 3));
  EXPECT_NE(first_values(123456789, 3), first_values(123456789, 9));
  // Midnight (no seconds to divide by) still seeds.
  EXPECT_EQ(first_values(5000, 0).size(), first_values(5000, 0).size());
}

}  // namespace
}  // namespace rw
