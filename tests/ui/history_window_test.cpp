// The History window on the headless backend: the Tool menu's item, what it shows of real
// record files (sessions newest first, totals, status line), the chart drawn where the days
// say and switched to money, a resize, "Save CSV" through the save dialog, the close box.
#include "ui/history_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/form_main_wiring.h"
#include "config/settings.h"
#include "core/program.h"
#include "history/record_files.h"
#include "measure/history_chart.h"
#include "measure/history_table.h"
#include "platform/headless/headless_shell.h"
#include "support/test_program.h"
#include "ui/forms/form_history.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

using test::RecordFile;
using test::TestRow;

// Builds one record row stamped with the time its interval ends: a row at 20:06 shows up below as
// a session starting at 20:00. The year is not part of the stamp, and fields not set here keep the
// defaults of TestRow.
TestRow Row(const char* time, int64_t exp, int64_t money = 0, int32_t level = 50) {
  TestRow r;
  r.time = time;
  r.exp_gain = exp;
  r.money_gain = money;
  // Tenths of a minute, so 60 is written out as 6.0. A row without money gets no money time and so
  // does not dilute the money rate: this week's 12,000 is spread over 12 minutes, not the 18
  // played, which gives 60 k/h instead of 40.
  r.money_tenths = money != 0 ? 60 : 0;
  r.level = level;
  return r;
}

struct HistoryWindowRig {
  HistoryWindowRig() {
    // Today, this week, this month and the chart's last slot all count from this moment, so
    // changing it changes most expected values below.
    tp.SetNow(2027, 1, 6, 21, 0, 0);  // a Wednesday
    tp.prog.sys.shell = &shell;
    tp.prog.SettingData.SaveFolder = "C:\\Games";
    tp.fs().CreateFolder("C:\\Games");
    tp.fs().CreateFolder("C:\\Games\\log");
    // A December file with its New Year rows, this month's file with a damaged line, and a
    // CSV start file of an earlier SaveFile.
    Write("PayAdvice202612.txt",
          RecordFile({Row("12/31 23:54", 60000), Row("01/01 00:00", 60000)}, false));
    // The cut-off last line must be counted as unreadable without costing the two good rows before
    // it.
    Write("PayAdvice202701.txt",
          RecordFile({Row("01/04 20:06", 120000, 6000), Row("01/04 20:12", 120000, 6000, 51)},
                     false) +
              "01/04 20:1\r\n");
    Write("Hero202701062000.csv", RecordFile({Row("01/06 20:06", 30000)}, true));
    WireFormMain(tp.prog);
  }
  // The false makes the write replace the file: the first test rewrites the January file later and
  // then expects 4 rows, not 6.
  void Write(const std::string& name, const std::string& bytes) {
    tp.fs().WriteBytes("C:\\Games\\log\\" + name, bytes, false);
  }
  // Valid only once the History menu item has been clicked; until then there is no window and the
  // pointer is null.
  FormHistory& h() { return *ExistingHistoryWindow(tp.prog); }
  // Columns of the chart that hold a bar: one run per bar, (first column, height).
  std::vector<std::pair<int, int>> Bars() {
    // A run of neighbouring columns with bar-coloured pixels is one bar, so bars that touched
    // would be counted as one. Height is the largest number of such pixels in a column; pixels
    // painted over in another colour are not counted.
    const Image& img = h().picChart.drawing();
    std::vector<std::pair<int, int>> bars;
    int start = -1, tallest = 0;
    // Goes one column past the image, where the height stays 0, so that a bar reaching the right
    // edge is closed and stored too.
    for (int x = 0; x <= img.width; ++x) {
      int height = 0;
      if (x < img.width)
        for (int y = 0; y < img.height; ++y) height += img.At(x, y) == kChartBar ? 1 : 0;
      if (height > 0) {
        if (start < 0) start = x;
        tallest = std::max(tallest, height);
      } else if (start >= 0) {
        bars.push_back({start, tallest});
        start = -1;
        tallest = 0;
      }
    }
    return bars;
  }

  TestProgram tp;
  // The program keeps a pointer to this member, so a rig has to stay where it was built; a copy
  // would still point into the first one.
  HeadlessShell shell;
};

TEST(HistoryWindowTest, TheToolMenuOpensItWithTheRecordsOfTheFolder) {
  HistoryWindowRig r;
  FormMain& f = Forms(r.tp.prog).form_main;
  const auto& items = f.menuTool.items();
  ASSERT_GE(items.size(), 2u);
  EXPECT_EQ(items[0], &f.menuWageWindow);
  EXPECT_EQ(items[1], &f.menuHistory);
  EXPECT_EQ(f.menuHistory.Caption(), "History");
  EXPECT_EQ(ExistingHistoryWindow(r.tp.prog), nullptr);

  f.Move(0, 0, 500, f.Height());  // room to its right
  f.menuHistory.Click();
  FormHistory& h = r.h();
  EXPECT_TRUE(h.Visible());
  EXPECT_EQ(h.Caption(), "History");
  EXPECT_EQ(h.border_style(), FormBorderStyle::kSizable);
  EXPECT_EQ(h.Left(), f.Left() + f.Width()) << "beside the main window at " << f.Left();
  EXPECT_EQ(h.Top(), f.Top());
  // The literals break after the arrow's UTF-8 bytes because a hex escape takes in all hex digits
  // that follow: \x92 and 50 in one literal would be read as a single escape.
  EXPECT_EQ(h.txtSessions.Text(),
            "2027/01/06 20:00-20:06  6 min  Lv 50\xE2\x86\x92"
            "50  Exp +30,000  Money +0  300 k/h  0 k/h\r\n"
            "2027/01/04 20:00-20:12  12 min  Lv 50\xE2\x86\x92"
            "51  Exp +240,000  Money +12,000  1,200 k/h  60 k/h\r\n"
            "2026/12/31 23:48-01/01 00:00  12 min  Lv 50\xE2\x86\x92"
            "50  Exp +120,000  Money +0  600 k/h  0 k/h\r\n");
  EXPECT_EQ(h.lblTotal[0].Caption(), "Today       6 min  Exp +30,000  Money +0  300 k/h  0 k/h");
  EXPECT_EQ(h.lblTotal[1].Caption(),
            "This week   18 min  Exp +270,000  Money +12,000  900 k/h  60 k/h");
  // The row stamped 01/01 00:00 counts for January although it lies in the December file: 270,000
  // + 60,000 = 330,000 in 24 minutes, or 825 k/h.
  EXPECT_EQ(h.lblTotal[2].Caption(),
            "This month  24 min  Exp +330,000  Money +12,000  825 k/h  60 k/h");
  EXPECT_EQ(h.lblTotal[3].Caption(),
            "All         30 min  Exp +390,000  Money +12,000  780 k/h  60 k/h");
  EXPECT_EQ(h.lblStatus.Caption(), "Files read: 3  Rows: 5  Rows that could not be read: 1");
  EXPECT_EQ(h.lblDay[5].Caption(), "01/06");
  // 30 slots ending today: 29 days before 01/06 is 12/08.
  EXPECT_EQ(h.lblDay[0].Caption(), "12/08");

  // Bars on 12/31, 01/01, 01/04 and 01/06 (slots 23, 24, 27 and 29 of 30), the tallest on
  // 01/04; the axis from the largest day.
  const auto bars = r.Bars();
  ASSERT_EQ(bars.size(), 4u);
  const int width = h.picChart.Width();
  const int slots[4] = {23, 24, 27, 29};
  for (int i = 0; i < 4; ++i) {
    EXPECT_GE(bars[static_cast<size_t>(i)].first, width * slots[i] / 30);
    EXPECT_LT(bars[static_cast<size_t>(i)].first, width * (slots[i] + 1) / 30);
  }
  EXPECT_GT(bars[2].second, bars[0].second);
  EXPECT_EQ(h.lblGainTop.Caption(), "400,000");
  EXPECT_EQ(h.lblRateTop.Caption(), "2,000 k/h");

  // Money: only 01/04 had money.
  h.chkMoney.SetValue(true);
  EXPECT_EQ(r.Bars().size(), 1u);
  EXPECT_EQ(h.lblChart.Caption(), "Last 30 days: money gained (bars) and money/h (line)");

  // Larger: the chart follows.
  h.SetClientSize(900, 700);
  EXPECT_EQ(h.picChart.drawing().width, h.picChart.Width());
  EXPECT_GT(h.picChart.Width(), width);
  EXPECT_EQ(r.Bars().size(), 1u);
  EXPECT_GT(h.txtSessions.Height(), 300);

  // The close box hides it; opening again reads the files again.
  EXPECT_FALSE(h.Unload(UnloadReason::kFormControlMenu));
  // The refused unload keeps the form alive, so h can still be used after the menu opens the
  // window again.
  EXPECT_FALSE(h.Visible());
  r.Write("PayAdvice202701.txt", RecordFile({Row("01/04 20:06", 1000)}, false));
  f.menuHistory.Click();
  EXPECT_TRUE(h.Visible());
  // Two December rows, one rewritten January row and one CSV row; the damaged line went with the
  // old file.
  EXPECT_EQ(h.lblStatus.Caption(), "Files read: 3  Rows: 4  Rows that could not be read: 0");
}

TEST(HistoryWindowTest, SaveCsvWritesTheTidySessionsWhereThePlayerChooses) {
  HistoryWindowRig r;
  Forms(r.tp.prog).form_main.menuHistory.Click();
  FormHistory& h = r.h();
  // Answers are queued before the click that uses them, and an empty path stands for a cancelled
  // dialog.
  r.shell.ExpectSaveFile("");  // cancelled: nothing written
  h.cmdSaveCsv.Click();
  r.shell.ExpectSaveFile("C:\\Games\\sessions.csv");
  h.cmdSaveCsv.Click();
  ASSERT_EQ(r.shell.save_dialogs.size(), 2u);
  const OpenFileRequest& d = r.shell.save_dialogs[0];
  EXPECT_EQ(d.initial_file, "Ratewright-history.csv");
  EXPECT_EQ(d.initial_dir, r.tp.fs().ProgramFolder());
  EXPECT_EQ(d.default_ext, "csv");
  EXPECT_FALSE(r.tp.fs().FileExists("C:\\Games\\Ratewright-history.csv"));
  // Unlike the list in the window, the file runs oldest first, with full ISO times and plain
  // numbers without separators or plus signs.
  EXPECT_EQ(r.tp.ReadFile("C:\\Games\\sessions.csv"),
            "\xEF\xBB\xBF"
            "start,end,minutes,level_from,level_to,exp_gained,money_gained,exp_per_hour_k,"
            "money_per_hour_k\r\n"
            "2026-12-31T23:48:00,2027-01-01T00:00:00,12,50,50,120000,0,600,0\r\n"
            "2027-01-04T20:00:00,2027-01-04T20:12:00,12,50,51,240000,12000,1200,60\r\n"
            "2027-01-06T20:00:00,2027-01-06T20:06:00,6,50,50,30000,0,300,0\r\n");
  EXPECT_NE(h.lblStatus.Caption().find("Saved: C:\\Games\\sessions.csv"), std::string::npos);

  // With "Rows": every row.
  h.chkCsvRows.SetValue(true);
  r.shell.ExpectSaveFile("C:\\Games\\rows.csv");
  h.cmdSaveCsv.Click();
  const std::string rows = r.tp.ReadFile("C:\\Games\\rows.csv");
  // 3 bytes of byte order mark, then 96 of header including its line end.
  EXPECT_EQ(rows.substr(0, 3 + 96),
            "\xEF\xBB\xBF"
            "time,level,exp,money,exp_gained,money_gained,exp_minutes,exp_wage_k,money_minutes,"
            "money_wage_k\r\n");
  // 120,000 in 6.0 minutes is 1,200 k/h. The line ends on both sides make sure that a whole row
  // matches.
  EXPECT_NE(rows.find("\r\n2027-01-04T20:12:00,51,1000,0,120000,6000,6.0,1200,6.0,60\r\n"),
            std::string::npos)
      << rows;
  h.chkCsvRows.SetValue(false);

  // A file that cannot be written: a message, the program goes on.
  r.tp.fs().FailWrites("C:\\Games\\locked.csv", 70);
  r.shell.ExpectSaveFile("C:\\Games\\locked.csv");
  r.tp.ui().ExpectMsgBox("could not be written", MsgResult::kOk);
  h.cmdSaveCsv.Click();
  // Stops the test here if no box was shown, as back() on an empty list is undefined.
  ASSERT_FALSE(r.tp.ui().msg_boxes.empty());
  EXPECT_EQ(r.tp.ui().msg_boxes.back().caption, "History");
  EXPECT_TRUE(r.shell.AllAnswersUsed());
}

TEST(HistoryWindowTest, NoRecordFolderYet) {
  TestProgram tp;
  tp.prog.SettingData.SaveFolder = "C:\\Nothing";
  WireFormMain(tp.prog);
  Forms(tp.prog).form_main.menuHistory.Click();
  FormHistory& h = *ExistingHistoryWindow(tp.prog);
  EXPECT_EQ(h.txtSessions.Text(), "No session recorded yet.");
  EXPECT_EQ(h.lblStatus.Caption(), "Files read: 0  Rows: 0  Rows that could not be read: 0");
  // With no time recorded the rates read 0 k/h rather than the result of a division by zero.
  EXPECT_EQ(h.lblTotal[3].Caption(), "All         0 min  Exp +0  Money +0  0 k/h  0 k/h");
}

}  // namespace
}  // namespace rw
