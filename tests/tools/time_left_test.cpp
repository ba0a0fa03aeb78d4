/*
 * Checks the estimate of the hours left to a target level. TimeLeftLine is tested directly with a
 * table of levels, totals and wages, and the menu command is tested through its dialogs. The
 * command asks for the target level and then for the hourly wage, so the flow tests queue their
 * expectations in that order, after setting the measured values the dialogs open with.
 */
#include "tools/time_left.h"

#include <gtest/gtest.h>

#include <string>

#include "measure/level_table.h"
#include "support/test_program.h"
#include "ui/forms/form_input_check.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

TEST(TimeLeftTest, ResultLines) {
  const struct {
    int32_t lv;
    Fixed total;
    int32_t target;
    // In thousands of experience an hour, so 0.1 means 100: the 15 points from level 1 to 2 take
    // 0.15 hour, while the same 15 points round to 0 Kexp.
    double wage;
    const char* line;
  } cases[] = {
      // 644,337 - 560,000 = 84,337 at 20,000 an hour: 4.21685 hours.
      {30, 560000, 31, 20, "  Even Lv31 is  another 84 Kexp、4.22hour\r\n"},
      // The target lies behind: 548,637 - 560,000.
      {30, 560000, 30, 20, "  Even Lv30 is  before -11 Kexp、-0.57hour\r\n"},
      // Exactly there.
      {30, 644337, 31, 20, "  Even Lv31 is  before 0 Kexp、0.00hour\r\n"},
      // A total below the level's start counts from the start.
      {30, 0, 31, 30, "  Even Lv31 is  another 96 Kexp、3.19hour\r\n"},
      {1, 0, 2, 0.1, "  Even Lv2 is  another 0 Kexp、0.15hour\r\n"},
      // Thousands separators; the hours are single precision.
      {1, 0, 200, 20, "  Even Lv200 is  another 38,703,314 Kexp、1935165.75hour\r\n"},
      {199, LevelTotalExp(199, 1000000), 200, 1000,
       "  Even Lv200 is  another 2,010,070 Kexp、2010.07hour\r\n"},
      // No reading yet: level 0 counts from zero experience.
      {0, 0, 2, 0.015, "  Even Lv2 is  another 0 Kexp、1.00hour\r\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TimeLeftLine(c.lv, c.total, c.target, c.wage), c.line) << c.lv << " -> " << c.target;
}

// The fixture gives each test a fresh TestProgram, so levels and wages set in one test do not
// reach the next.
struct TimeLeftFlow : ::testing::Test {
  TestProgram t;
  std::string Log() { return Forms(t.prog).form_main.txtLog.Text(); }
  // Expects the next input dialog; checks what it opens with, then types and confirms the
  // text, or cancels for nullptr.
  void Expect(const std::string& guide, const std::string& shown, const std::string& lower,
              const std::string& upper, const char* typed) {
    // The values are copied because the dialog opens after Expect has returned; typed is copied as
    // a pointer and must stay valid until then.
    t.ui().ExpectModal("FormInputCheck", [=](Form& f) {
      auto& d = static_cast<FormInputCheck&>(f);
      EXPECT_EQ(d.Caption(), "Whether hours how many another?");
      EXPECT_EQ(d.lblmsg.Caption(), guide);
      EXPECT_EQ(d.txtInput.Text(), shown);
      EXPECT_EQ(d.lblminV.Caption(), lower);
      EXPECT_EQ(d.lblmaxv.Caption(), upper);
      if (typed == nullptr) {
        d.cmdCancel.Click();
        return;
      }
      d.txtInput.UserEdit(typed);
      d.cmdEnter.Click();
    });
  }
};

TEST_F(TimeLeftFlow, AsksTargetAndWageAndWritesTheLine) {
  t.prog.measure.LvData.now = 30;
  t.prog.measure.ExpData.now = 560000;
  t.prog.measure.LastExpWage = Fixed::FromDouble(18.5);
  // The dialog proposes the level after the current one, here 30 + 1.
  Expect("Please input target Lv.  (Now:30)", "31", "1", "200", "31");
  // Opens with the last measured wage, 18.5, but the typed 20 must be used: 84,337 / 20,000 gives
  // 4.22 hours, where 18.5 would give 4.56.
  Expect("Please input hourly wage Exp(k).", "18.5", "0.1", "100000", "20");
  MenuTimeLeftClick(t.prog);
  EXPECT_EQ(Log(), "\r\n  Even Lv31 is  another 84 Kexp、4.22hour\r\n\r\n");
  EXPECT_NE(t.DebugText().find("Click : Leftover Time \r\n"), std::string::npos);
}

TEST_F(TimeLeftFlow, RemarksAtTheTopLevelsStayWhenCancelled) {
  t.prog.measure.LvData.now = 200;
  // Cancelling the first dialog ends the command; the queue holds no wage dialog for this run.
  Expect("Please input target Lv.  (Now:200)", "201", "1", "200", nullptr);
  MenuTimeLeftClick(t.prog);
  // The remark is still in the log after the cancel, and no result line follows it.
  EXPECT_EQ(Log(),
            "\r\nIt is the Lv200 attainment tiredness externals.You are everyone's target.\r\n");

  Forms(t.prog).form_main.txtLog.SetText("");
  t.prog.measure.LvData.now = 199;
  Expect("Please input target Lv.  (Now:199)", "200", "1", "200", "200");
  // The target is confirmed here and the wage cancelled, so the remark must survive a cancel at
  // the second dialog too. No wage was measured in this test, hence the "0".
  Expect("Please input hourly wage Exp(k).", "0", "0.1", "100000", nullptr);
  MenuTimeLeftClick(t.prog);
  EXPECT_EQ(Log(), "\r\nEven the Lv200 attainment is another one. Fight!\r\n");
}

TEST_F(TimeLeftFlow, AConfirmedWageOf19999IsUsed) {
  t.prog.measure.LvData.now = 1;
  Expect("Please input target Lv.  (Now:1)", "2", "1", "200", "2.5");  // halves to even: 2
  Expect("Please input hourly wage Exp(k).", "0", "0.1", "100000", "19999");
  MenuTimeLeftClick(t.prog);
  // The text names Lv2, which shows the rounded target was used. 15 points at 19,999,000 an hour
  // are far below 0.005 hour and print as 0.00.
  EXPECT_EQ(Log(), "\r\n  Even Lv2 is  another 0 Kexp、0.00hour\r\n\r\n");
}

}  // namespace
}  // namespace rw
