// The capture on real windows: a window showing the game's glyphs at the full-screen capture
// areas (measured from its corner) is grabbed, written to Capture.bmp through the real file
// system, read back and read as level, experience and money, at the screen's origin and away
// from it; the screenshot watch looks at the experience area without writing the file; and the
// practice target ratewright-target.exe is measured the same way, also placed away from the
// origin.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/form_main_wiring.h"
#include "app/win32/win32_platform.h"
#include "capture/capture_cycle.h"
#include "capture/popup.h"
#include "capture/screen_capture.h"
#include "capture/screenshot.h"
#include "capture/watch.h"
#include "config/settings.h"
#include "core/program.h"
#include "measure/column_codes.h"
#include "measure/pixels_from_image.h"
#include "platform/bitmap_file.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_sound.h"
#include "toolkit/event_loop.h"
#include "ui/forms/form_popup.h"
#include "ui/forms/windows.h"
#include "win32/capture_test_window.h"
#include "win32/game_capture.h"
#include "win32/practice_target.h"
#include "win32/test_folder.h"

namespace rw {
namespace {

struct Rig {
  explicit Rig(const char* name) : fs(name) {
    Services s = platform.services();
    s.fs = &fs;
    s.desktop = &desktop;
    s.sound = &sound;
    prog = std::make_unique<Program>(s);
    ApplyGeneralDefaults(prog->SettingData, fs.ProgramFolder());
    ApplyAreaDefaults(prog->SettingData, ScreenMode::kFullScreen);
    prog->SettingData.Lag = 50;
    SecurePixels(*prog);
  }
  ~Rig() {
    prog.reset();
    DoEvents(platform.ui);
  }
  std::string FileBytes(const std::string& name) {
    std::ifstream in(std::filesystem::path(win32::Widen(fs.ProgramFolder() + "\\" + name)),
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  Win32Platform platform;
  TestFolderFileSystem fs;
  Win32Desktop desktop;
  Win32Sound sound;
  std::unique_ptr<Program> prog;
};

TEST(Win32Capture, GrabWrittenToTheCaptureFileAndReadBack) {
  Rig rig("capture-file");
  Program& prog = *rig.prog;
  prog.WindowName = UniqueTitle("game");
  const Image screen = GameScreen(prog.SettingData, "125", "1234567", "5000000");
  CaptureTestWindow game(prog.WindowName, 0, 0, screen);

  EXPECT_EQ(GetPictForClip(prog, -1), 0);
  // A 24-bit bottom-up bitmap of the game window, in the program folder.
  const std::string file = rig.FileBytes("Capture.bmp");
  ASSERT_GE(file.size(), 54u);
  const BitmapInfoHeader ih = ParseBitmapInfoHeader(std::string_view(file).substr(14));
  EXPECT_EQ(ParseBitmapFileHeader(file).type, 19778);
  EXPECT_EQ(ih.bit_count, 24);
  EXPECT_EQ(ih.width, 800);
  EXPECT_EQ(ih.height, 600);
  EXPECT_EQ(file.size(), 54u + static_cast<size_t>(BitmapRowLength(ih.width, 24) * ih.height));
  // The pixel buffer holds the window's pixels.
  const CaptureRect& r = prog.SettingData.CaptureArea[1];
  for (int y = 0; y < r.ey; ++y)
    for (int x = 0; x < r.ex; ++x)
      ASSERT_EQ(prog.capture.CapturePixels.At(1, x, y),
                PixelBrightness(screen.At(r.sx + x, r.sy + y)))
          << x << "," << y;
}

TEST(Win32Capture, CaptureImageReadsTheGameWindowAndMeasures) {
  ForegroundLock lock;
  Rig rig("capture-image");
  Program& prog = *rig.prog;
  prog.WindowName = UniqueTitle("game");
  WireCaptureCycle(prog);
  Forms(prog).form_main.Show();
  CaptureTestWindow game(prog.WindowName, 0, 0,
                         GameScreen(prog.SettingData, "125", "1234567", "5000000"));
  ASSERT_TRUE(CaptureInFront(prog, [&] { game.EnsureInFront(); }));
  EXPECT_EQ(prog.measure.RecognizedLv, 125);
  EXPECT_EQ(prog.measure.RecognizedExp, Fixed(1234567));
  EXPECT_EQ(prog.results.MoneyShown.last, Fixed(5000000));
  EXPECT_NE(Forms(prog).form_main.txtLog.Text().find("  125    1,234,567     5,000,000 "),
            std::string::npos)
      << Forms(prog).form_main.txtLog.Text();
  EXPECT_FALSE(prog.measure.PopupShown);
}

// Away from the origin, and partly beyond the screen's left edge: the areas are measured from
// the window's corner, the file is the window's size and black where the window is off the
// screen.
TEST(Win32Capture, ReadsTheGameWindowAwayFromTheOrigin) {
  ForegroundLock lock;
  struct Case {
    const char* name;
    int left, top;
    int32_t lv;
    Fixed exp, money;
  } const cases[] = {
      {"at (200, 120)", 200, 120, 125, Fixed(1234567), Fixed(5000000)},
      // The level (from x 35) and the money (from x 0) lie off the screen, the experience not.
      {"100 pixels beyond the left edge", -100, 150, -1, Fixed(1234567), Fixed(-1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig("capture-moved");
    Program& prog = *rig.prog;
    prog.WindowName = UniqueTitle("moved game");
    WireCaptureCycle(prog);
    Forms(prog).form_main.Show();
    CaptureTestWindow game(prog.WindowName, c.left, c.top,
                           GameScreen(prog.SettingData, "125", "1234567", "5000000"));
    EXPECT_EQ(rig.desktop.VisibleFrame(reinterpret_cast<WindowHandle>(game.hwnd())),
              (ScreenRect{c.left, c.top, c.left + 800, c.top + 600}));
    ASSERT_TRUE(CaptureInFront(prog, [&] { game.EnsureInFront(); }));
    EXPECT_EQ(prog.measure.RecognizedLv, c.lv);
    EXPECT_EQ(prog.measure.RecognizedExp, c.exp);
    EXPECT_EQ(prog.measure.RecognizedMoney, c.money);
    const std::string file = rig.FileBytes("Capture.bmp");
    ASSERT_GE(file.size(), 54u);
    const BitmapInfoHeader ih = ParseBitmapInfoHeader(std::string_view(file).substr(14));
    EXPECT_EQ(ih.width, 800);
    EXPECT_EQ(ih.height, 600);
    // The stored rows are bottom-up; column 0 of the top row lies at the end of the file.
    const size_t row = static_cast<size_t>(BitmapRowLength(800, 24));
    const size_t top_left = 54 + row * 599;
    const uint32_t pixel = static_cast<uint8_t>(file[top_left]) |
                           (static_cast<uint8_t>(file[top_left + 1]) << 8) |
                           (static_cast<uint8_t>(file[top_left + 2]) << 16);
    EXPECT_EQ(pixel, c.left < 0 ? 0u : 0x203040u);
  }
}

// A minimised game shows nothing to read: the capture waits as for a game in the background,
// grabs nothing and writes no file, whether or not the system still calls the game the window
// in front.
TEST(Win32Capture, AMinimisedGameIsNotRead) {
  ForegroundLock lock;
  Rig rig("capture-minimised");
  Program& prog = *rig.prog;
  prog.WindowName = UniqueTitle("minimised game");
  WireCaptureCycle(prog);
  Forms(prog).form_main.Show();
  CaptureTestWindow game(prog.WindowName, 200, 120,
                         GameScreen(prog.SettingData, "125", "1234567", "5000000"),
                         WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  game.EnsureInFront();
  ShowWindow(game.hwnd(), SW_MINIMIZE);
  CaptureTestWindow::Pump(200);
  ASSERT_TRUE(IsIconic(game.hwnd()));
  prog.measure.RecognizedLv = -2;
  CaptureImage(prog);
  EXPECT_EQ(prog.measure.RecognizedLv, -2);
  EXPECT_EQ(prog.measure.BackgroundCount, 1);
  EXPECT_FALSE(rig.fs.FileExists(rig.fs.ProgramFolder() + "\\Capture.bmp"));
  EXPECT_EQ(GetPictForClip(prog, -1), kCaptureNoPicture);
  EXPECT_FALSE(rig.fs.FileExists(rig.fs.ProgramFolder() + "\\Capture.bmp"));
}

// The watch looks at the experience display many times and never writes the capture file; a
// capture of the cycle then writes it.
TEST(Win32Capture, TheWatchLooksWithoutWritingTheCaptureFile) {
  ForegroundLock lock;
  Rig rig("capture-watch");
  Program& prog = *rig.prog;
  prog.WindowName = UniqueTitle("watched game");
  WireCaptureCycle(prog);
  WireScreenshots(prog);
  Forms(prog).form_main.Show();
  CaptureTestWindow game(prog.WindowName, 200, 120,
                         GameScreen(prog.SettingData, "125", "1234567", "5000000"));
  prog.measure.LogStartStamp = "202401010000";
  prog.SettingData.DoHLInterval = 100;
  prog.SettingData.DoHLCheckExec = true;
  const std::string path = rig.fs.ProgramFolder() + "\\Capture.bmp";
  int looks = 0;
  for (int round = 0; round < 20; ++round) {
    game.EnsureInFront();
    prog.shots.WatchedExp = Fixed(-2);
    SetUpWatchTimer(prog);
    WaitMs(rig.platform.ui, 300);
    Forms(prog).form_main.timDoHLInterval.SetEnabled(false);
    if (prog.shots.WatchedExp == Fixed(1234567)) ++looks;
    EXPECT_FALSE(rig.fs.FileExists(path)) << "after round " << round;
  }
  EXPECT_GE(looks, 5) << "the watch found the game in front too seldom";
  ASSERT_TRUE(CaptureInFront(prog, [&] { game.EnsureInFront(); }));
  EXPECT_TRUE(rig.fs.FileExists(path));
}

TEST(Win32Capture, MissingGameShowsTheMessageWindow) {
  Rig rig("capture-missing");
  Program& prog = *rig.prog;
  prog.WindowName = UniqueTitle("no such game");
  Forms(prog).form_main.Show();
  CaptureImage(prog);
  EXPECT_TRUE(prog.measure.PopupShown);
  FormPopup& popup = Forms(prog).form_popup;
  EXPECT_TRUE(popup.Visible());
  EXPECT_EQ(popup.lblPopUpMsg.Caption(), prog.WindowName + " doesn't start.");
  HidePopupMessage(prog);
}

// The target's window, once it is there and has taken the front; the window last found (or 0)
// when that did not come within 20 s.
WindowHandle WaitForTargetInFront(const std::string& title) {
  HWND found = nullptr;
  WaitForWindow(
      title, 20000, [](HWND h) { return GetForegroundWindow() == h; },
      [] { CaptureTestWindow::Pump(100); }, &found);
  return reinterpret_cast<WindowHandle>(found);
}

TEST(Win32Capture, MeasuresThePracticeTarget) {
  ForegroundLock lock;
  Rig rig("capture-target");
  Program& prog = *rig.prog;
  prog.WindowName = UniqueTitle("target");
  PracticeTarget target(
      L"--title \"" + win32::Widen(prog.WindowName) +
      L"\" --level 77 --exp 5000 --money 123456 --interval-ms 600000 --front-ms 200");
  if (!target.built()) GTEST_SKIP() << "ratewright-target.exe is not built next to this test";
  ASSERT_TRUE(target.started());
  // Its window appears and takes the front.
  const WindowHandle game = WaitForTargetInFront(prog.WindowName);
  ASSERT_NE(game, 0u);
  EXPECT_EQ(rig.desktop.ClientRect(game), (ScreenRect{0, 0, 800, 600}));
  CaptureTestWindow::Pump(500);
  // The target takes the front again by itself every 200 ms.
  ASSERT_TRUE(CaptureInFront(prog, [] { CaptureTestWindow::Pump(400); }));
  EXPECT_EQ(prog.measure.RecognizedLv, 77);
  EXPECT_EQ(prog.measure.RecognizedExp, Fixed(5000));
  EXPECT_EQ(prog.results.MoneyShown.last, Fixed(123456));
}

TEST(Win32Capture, MeasuresThePracticeTargetAwayFromTheOrigin) {
  ForegroundLock lock;
  Rig rig("capture-target-moved");
  Program& prog = *rig.prog;
  prog.WindowName = UniqueTitle("moved target");
  PracticeTarget target(L"--title \"" + win32::Widen(prog.WindowName) +
                        L"\" --position 200,120 --level 88 --exp 4321 --money 765432 "
                        L"--interval-ms 600000 --front-ms 200");
  if (!target.built()) GTEST_SKIP() << "ratewright-target.exe is not built next to this test";
  ASSERT_TRUE(target.started());
  const WindowHandle game = WaitForTargetInFront(prog.WindowName);
  ASSERT_NE(game, 0u);
  EXPECT_EQ(rig.desktop.VisibleFrame(game), (ScreenRect{200, 120, 1000, 720}));
  CaptureTestWindow::Pump(500);
  ASSERT_TRUE(CaptureInFront(prog, [] { CaptureTestWindow::Pump(400); }));
  EXPECT_EQ(prog.measure.RecognizedLv, 88);
  EXPECT_EQ(prog.measure.RecognizedExp, Fixed(4321));
  EXPECT_EQ(prog.results.MoneyShown.last, Fixed(765432));
  const std::string file = rig.FileBytes("Capture.bmp");
  ASSERT_GE(file.size(), 54u);
  const BitmapInfoHeader ih = ParseBitmapInfoHeader(std::string_view(file).substr(14));
  EXPECT_EQ(ih.width, 800);
  EXPECT_EQ(ih.height, 600);
}

}  // namespace
}  // namespace rw
