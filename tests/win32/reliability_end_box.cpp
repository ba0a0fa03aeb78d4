// The message box of the end, on the real program under Wine: rows kept for a record file held
// by another program are saved in a file of their own at the end, and the box that names it
// opens while the game (the practice target, always on top and taking the front) is in front.
// The box belongs to the main window, shows over the game, lies inside the work area, and its
// text (long file names that cannot wrap) shows whole.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <filesystem>
#include <string>

#include "measure/wage_record.h"
#include "win32/exclusive_handle.h"
#include "win32/reliability_program_rig.h"

namespace rw::reliability {
namespace {

// A click in the middle of a window, as the player gives it.
void ClickOn(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof(INPUT));
}

// The extent of a text in the font message boxes use, its lines wrapped at `width`.
SIZE MessageTextExtent(const std::wstring& text, int width) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  DeleteObject(font);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

TEST(EndWithKeptRows, TheBoxBelongsToTheMainWindowShowsOverTheGameAndItsTextWhole) {
  // A folder name as long as players give them: the message names files in it.
  ProgramRun run("end-box-in-the-folder-where-the-player-unzipped-Ratewright-2.20-for-MapleStory");
  if (!run.ProgramBuilt()) GTEST_SKIP() << "ratewright.exe is not built next to this test";
  // Always on top, as a game in full screen is, and taking the front at its start only (a game
  // that takes it back every moment would cover any window).
  PracticeTarget target(
      L"--title MapleStory --level 77 --exp 5000 --money 123456 "
      L"--interval-ms 2000 --exp-gain 1000 --money-gain 10 --front-ms 0 --topmost",
      BuildFolder());
  if (!target.built()) GTEST_SKIP() << "ratewright-target.exe is not built next to this test";
  ASSERT_TRUE(target.started());
  run.WriteSettings([&run](SettingRecord& s) {
    s.SaveFolder = run.FolderText();
    s.StartDelay = 0;
    s.CaptureInterval = 1;
  });
  run.Start();
  ASSERT_TRUE(WaitUntil([&] { return run.Main() != nullptr; }, 60)) << "no main window";
  // The player clicks the game: it is in front again, over the main window.
  HWND game = FindWindowW(nullptr, L"MapleStory");
  ASSERT_NE(game, nullptr);
  Pause(1000);
  ClickOn(game);
  std::filesystem::path record;
  ASSERT_TRUE(WaitUntil([&] { return !(record = run.RecordFile()).empty(); }, 120))
      << "no record file came\n"
      << run.Debug();

  ExclusiveHandle other(record);
  ASSERT_TRUE(other.held());
  // The next capture, a minute after the first, keeps its row.
  ASSERT_TRUE(
      WaitUntil([&] { return run.TextLog().find(kRowsKeptLine) != std::string::npos; }, 100))
      << "no row was kept\n"
      << run.TextLog();
  HWND main = run.Main();
  ASSERT_NE(main, nullptr);
  PostMessageW(main, WM_CLOSE, 0, 0);
  HWND box = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (box = run.Box()) != nullptr; }, 30)) << "no box came";
  Pause(1500);
  EXPECT_EQ(GetForegroundWindow(), box);

  EXPECT_EQ(GetWindow(box, GW_OWNER), main);
  RECT frame{};
  GetWindowRect(box, &frame);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &info));
  const RECT work = info.rcWork;
  EXPECT_TRUE(frame.left >= work.left && frame.top >= work.top && frame.right <= work.right &&
              frame.bottom <= work.bottom)
      << "box (" << frame.left << "," << frame.top << ")-(" << frame.right << "," << frame.bottom
      << ") work area (" << work.left << "," << work.top << ")-(" << work.right << ","
      << work.bottom << ")";
  // What shows at its corners and its middle is the box, not the game.
  const LONG inset = 4;
  for (const POINT p :
       {POINT{frame.left + inset, frame.top + inset}, POINT{frame.right - inset, frame.top + inset},
        POINT{frame.left + inset, frame.bottom - inset},
        POINT{frame.right - inset, frame.bottom - inset},
        POINT{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2}}) {
    HWND shown = WindowFromPoint(p);
    EXPECT_TRUE(shown == box || IsChild(box, shown))
        << "at (" << p.x << "," << p.y << ") shows " << ClassNameOf(shown) << " \""
        << ControlText(shown) << "\" (box ex-style " << std::hex << GetWindowLongW(box, GWL_EXSTYLE)
        << ", its ex-style " << GetWindowLongW(shown, GWL_EXSTYLE) << std::dec << ")";
  }
  // The message whole: its extent, wrapped at the control's width, fits the control.
  HWND message = nullptr;
  std::string text;
  for (HWND h : Children(box)) {
    if (_wcsicmp(win32::Widen(ClassNameOf(h)).c_str(), L"Static") != 0) continue;
    const std::string t = ControlText(h);
    if (t.size() > text.size()) message = h, text = t;
  }
  ASSERT_NE(message, nullptr);
  EXPECT_NE(text.find("PayAdviceKept"), std::string::npos) << text;
  RECT client{};
  GetClientRect(message, &client);
  const SIZE need = MessageTextExtent(win32::Widen(text), client.right);
  EXPECT_LE(need.cx, client.right) << text;
  EXPECT_LE(need.cy, client.bottom) << text;

  const std::string answered = run.AnswerNextBox(5);
  EXPECT_EQ(answered, text);
  EXPECT_TRUE(run.program.WaitExit(20000)) << "still running after the box";
}

}  // namespace
}  // namespace rw::reliability
