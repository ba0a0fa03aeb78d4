// The real History window under Wine, on record files as the program writes them, driven as a
// player does: the Tool menu's "History" opens it beside the main window, resizable, with the
// sessions, the totals and the status line in its controls and the chart drawn on the screen
// where the days say; a click on "Money" draws the money instead; a larger window draws a
// larger chart. The program's clock is a virtual one; windows, input and files are real.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <memory>
#include <string>
#include <vector>

#include "app/lifecycle.h"
#include "config/paths.h"
#include "core/program.h"
#include "history/record_files.h"
#include "measure/history_chart.h"
#include "platform/win32/win32_image_files.h"
#include "toolkit/event_loop.h"
#include "ui/forms/form_history.h"
#include "ui/forms/windows.h"
#include "ui/history_window.h"
#include "win32/capture_test_window.h"
#include "win32/program_on_real_windows.h"
#include "win32/system_input.h"
#include "win32/window_probe.h"

namespace rw {
namespace {

using test::RecordFile;
using test::TestRow;

TestRow Row(const char* time, int64_t exp, int64_t money = 0) {
  TestRow r;
  r.time = time;
  r.exp_gain = exp;
  r.money_gain = money;
  r.money_tenths = money != 0 ? 60 : 0;
  return r;
}

// Runs of columns of the picture that hold the colour: one per bar.
size_t BarsIn(const Image& img, uint32_t colour) {
  size_t bars = 0;
  bool in_bar = false;
  for (int x = 0; x < img.width; ++x) {
    bool found = false;
    for (int y = 0; y < img.height && !found; ++y) found = img.At(x, y) == colour;
    if (found && !in_bar) ++bars;
    in_bar = found;
  }
  return bars;
}

class RealHistoryWindow : public ::testing::Test, protected ProgramOnRealWindows {
 protected:
  RealHistoryWindow() : ProgramOnRealWindows("history-window", "history-window game") {}
  ~RealHistoryWindow() override {
    FormMain& f = Forms(*prog).form_main;
    f.on_query_unload = nullptr;
    f.on_unload = nullptr;
    prog->ProgramClosing = true;
    if (Forms(*prog).form_history) Forms(*prog).form_history->Unload();
    f.Unload();
    prog.reset();
    DoEvents(platform.ui);
  }

  void WriteRecords() {
    const std::string log = JoinPath(prog->SettingData.SaveFolder, "log");
    if (!fs.FolderExists(log)) fs.CreateFolder(log);
    fs.WriteBytes(JoinPath(log, "PayAdvice202412.txt"),
                  RecordFile({Row("12/19 22:06", 60000), Row("12/19 22:12", 60000),
                              Row("12/21 02:06", 90000, 3000), Row("12/21 02:12", 90000, 3000)},
                             false),
                  false);
    fs.WriteBytes(JoinPath(log, "Hero202412201000.csv"),
                  RecordFile({Row("12/20 10:06", 30000)}, true), false);
  }

  // Chooses Tool > History as its click does.
  void ChooseHistory() {
    HWND main = WindowOf(Forms(*prog).form_main);
    HMENU bar = GetMenu(main);
    for (int i = 0; i < GetMenuItemCount(bar); ++i) {
      wchar_t text[64] = {};
      GetMenuStringW(bar, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
      if (win32::Narrow(text) != "Tool") continue;
      HMENU tool = GetSubMenu(bar, i);
      GetMenuStringW(tool, 1, text, 64, MF_BYPOSITION);
      ASSERT_EQ(win32::Narrow(text), "History");
      PostMessageW(main, WM_COMMAND, MAKEWPARAM(GetMenuItemID(tool, 1), 0), 0);
      WaitMs(platform.ui, 300);
      return;
    }
    FAIL() << "no Tool menu";
  }
};

TEST_F(RealHistoryWindow, ToolHistoryShowsTheRecordsAndTheChart) {
  ForegroundLock lock;
  WriteRecords();
  LoadMainWindow(*prog);
  DoEvents(platform.ui);
  ASSERT_NO_FATAL_FAILURE(ChooseHistory());
  FormHistory* h = ExistingHistoryWindow(*prog);
  ASSERT_NE(h, nullptr);
  HWND window = WindowOf(*h);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(TextOf(window), "History");
  EXPECT_NE(GetWindowLongW(window, GWL_STYLE) & WS_THICKFRAME, 0) << "not resizable";
  // Beside the main window when the screen has room on a side, and wholly on the screen.
  RECT main_rect, rect, work;
  GetWindowRect(WindowOf(Forms(*prog).form_main), &main_rect);
  GetWindowRect(window, &rect);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const LONG width = rect.right - rect.left;
  if (work.right - main_rect.right >= width || main_rect.left - work.left >= width) {
    EXPECT_TRUE(rect.left >= main_rect.right || rect.right <= main_rect.left)
        << "over the main window";
  }
  EXPECT_GE(rect.left, work.left);
  EXPECT_LE(rect.right, work.right);
  EXPECT_GE(rect.top, work.top);

  EXPECT_EQ(TextOf(WindowOf(h->txtSessions)),
            "2024/12/21 02:00-02:12  12 min  Lv 50\xE2\x86\x92"
            "50  Exp +180,000  Money +6,000  900 k/h  30 k/h\r\n"
            "2024/12/20 10:00-10:06  6 min  Lv 50\xE2\x86\x92"
            "50  Exp +30,000  Money +0  300 k/h  0 k/h\r\n"
            "2024/12/19 22:00-22:12  12 min  Lv 50\xE2\x86\x92"
            "50  Exp +120,000  Money +0  600 k/h  0 k/h\r\n");
  EXPECT_EQ(TextOf(WindowOf(h->lblTotal[0])),
            "Today       12 min  Exp +180,000  Money +6,000  900 k/h  30 k/h");
  EXPECT_EQ(TextOf(WindowOf(h->lblStatus)),
            "Files read: 2  Rows: 5  Rows that could not be read: 0");
  EXPECT_EQ(TextOf(WindowOf(h->lblDay[5])), "12/21");

  // On the screen: a bar for each of the three days, the rate's line, one bar of money after
  // a click on "Money".
  HWND chart = WindowOf(h->picChart);
  Image shown = ShownClient(chart);
  EXPECT_EQ(BarsIn(shown, kChartBar), 3u);
  EXPECT_GT(BarsIn(shown, kChartRate), 0u);
  ClickAt(CentreOf(WindowOf(h->chkMoney)));
  WaitMs(platform.ui, 300);
  EXPECT_TRUE(h->chkMoney.Value());
  EXPECT_EQ(BarsIn(ShownClient(chart), kChartBar), 1u);

  // Larger, by the system: the chart takes the width.
  RECT before;
  GetClientRect(chart, &before);
  SetWindowPos(window, nullptr, 0, 0, rect.right - rect.left + 200, rect.bottom - rect.top + 100,
               SWP_NOZORDER);
  WaitMs(platform.ui, 300);
  RECT after;
  GetClientRect(chart, &after);
  EXPECT_GT(after.right, before.right + 150);
  EXPECT_EQ(BarsIn(ShownClient(chart), kChartBar), 1u);
}

// The window as the screen shows it, frame and all.
Image ShownWindow(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  Image out(r.right - r.left, r.bottom - r.top);
  HDC screen = GetDC(nullptr);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = out.width;
  bi.bmiHeader.biHeight = -out.height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC dc = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(dc, dib);
  BitBlt(dc, 0, 0, out.width, out.height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const auto* px = static_cast<const uint32_t*>(bits);
  for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = px[i] & 0x00FFFFFFu;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(dib);
  ReleaseDC(nullptr, screen);
  return out;
}

TEST_F(RealHistoryWindow, AMonthOfEveningsFillsEveryDayOfTheChart) {
  // Every evening of the 30 days up to the clock's 2024/12/21 one or two sessions of captures
  // six minutes apart, a little better on weekends, a level-up now and then; the money read.
  ForegroundLock lock;
  const std::string log = JoinPath(prog->SettingData.SaveFolder, "log");
  if (!fs.FolderExists(log)) fs.CreateFolder(log);
  std::vector<TestRow> november, december;
  int level = 118;
  const HistoryDayNumber today = DayNumber(2024, 12, 21);
  for (HistoryDayNumber day = today - 29; day <= today; ++day) {
    const CivilDate c = DateOfDay(day);
    const int weekday = Weekday(day);
    const int sessions = weekday >= 5 ? 2 : 1;
    for (int s = 0; s < sessions; ++s) {
      const int start = (s == 0 ? 19 * 60 : 22 * 60) + static_cast<int>(day % 5) * 7;
      const int rows = 8 + static_cast<int>((day * 7 + s * 3) % 9);
      for (int i = 1; i <= rows && start + 6 * i < 24 * 60; ++i) {
        TestRow r;
        char time[40];
        std::snprintf(time, sizeof time, "%02d/%02d %02d:%02d", c.month, c.day,
                      (start + 6 * i) / 60, (start + 6 * i) % 60);
        r.time = time;
        r.exp_gain = 48000 + 2500 * ((day + i) % 7) + (weekday >= 5 ? 9000 : 0);
        r.money_gain = 21000 + 1300 * ((day * 3 + i) % 5);
        r.money_tenths = 60;
        if (i == rows / 2 && day % 4 == 0) ++level;
        r.level = level;
        (c.month == 11 ? november : december).push_back(r);
      }
    }
  }
  fs.WriteBytes(JoinPath(log, "PayAdvice202411.txt"), RecordFile(november, false), false);
  fs.WriteBytes(JoinPath(log, "PayAdvice202412.txt"), RecordFile(december, false), false);
  LoadMainWindow(*prog);
  DoEvents(platform.ui);
  ASSERT_NO_FATAL_FAILURE(ChooseHistory());
  FormHistory* h = ExistingHistoryWindow(*prog);
  ASSERT_NE(h, nullptr);
  HWND window = WindowOf(*h);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE);
  WaitMs(platform.ui, 300);
  EXPECT_EQ(BarsIn(ShownClient(WindowOf(h->picChart)), kChartBar), 30u);
  EXPECT_EQ(TextOf(WindowOf(h->lblStatus)).rfind("Files read: 2  Rows: ", 0), 0u);
  // The README's picture, when scripts/screenshot-history.sh asks for it.
  wchar_t picture[MAX_PATH] = {};
  if (GetEnvironmentVariableW(L"RW_HISTORY_PICTURE", picture, MAX_PATH) > 0) {
    Win32ImageFiles files(fs);
    EXPECT_EQ(files.SavePng(ShownWindow(window), win32::Narrow(picture)), kImageSaveOk);
  }
}

}  // namespace
}  // namespace rw
