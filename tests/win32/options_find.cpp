// The options dialog's "Find" on real windows under Wine: the practice target shows its numbers
// away from the default areas, "Find" is clicked with the system's mouse, the game is clicked
// to the front as a player would, and then the areas, the fields and the previews on the screen
// show what was found, and a capture reads the target's numbers. Without a game window, or with
// no numbers on it, the real message boxes say so.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <commctrl.h>

#include <array>
#include <string>
#include <vector>

#include "app/form_main_wiring.h"
#include "app/win32/win32_platform.h"
#include "capture/capture_cycle.h"
#include "config/settings.h"
#include "core/program.h"
#include "measure/area_finder.h"
#include "measure/column_codes.h"
#include "measure/glyph_painter.h"
#include "platform/file_system.h"
#include "platform/win32/wide_text.h"
#include "toolkit/event_loop.h"
#include "ui/forms/form_option.h"
#include "ui/forms/windows.h"
#include "ui/main_layout.h"
#include "ui/option_dialog.h"
#include "win32/capture_test_window.h"
#include "win32/practice_target.h"
#include "win32/step_script.h"
#include "win32/options_area_page.h"
#include "win32/system_input.h"
#include "win32/test_folder.h"
#include "win32/window_probe.h"

namespace rw {
namespace {

// The target's window: where it sits and what it shows.
constexpr int kTargetLeft = 560, kTargetTop = 300, kTargetWidth = 640, kTargetHeight = 480;
constexpr uint32_t kTargetBackground = 0x203040;

struct Numbers {
  int level = 87;
  int64_t exp = 4321;
  int64_t money = 7654321;
  // Where each number's area starts in the target's window.
  std::array<POINT, kAreaCount> at{POINT{100, 400}, POINT{300, 420}, POINT{40, 100}};
};

class RealFindArea : public OptionsAreaPageTest {
 protected:
  RealFindArea() : OptionsAreaPageTest("options-find") {}

  void SetUp() override {
    StartProgram("find target");
    FormOption& f = OpenAreaPage();
    dialog = WindowOf(f);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(f.VisiblePage(), 3);
    ASSERT_TRUE(IsWindowVisible(WindowOf(f.cmdFindArea)));
  }

  FormOption& form() { return OptionWindow(*prog); }

  // The target with the numbers where `n` puts them, in front once it is up; false when it
  // cannot run here.
  std::wstring TargetArguments(const Numbers& n) {
    std::wstring args = L"--title \"" + win32::Widen(prog->WindowName) + L"\" --position " +
                        std::to_wstring(kTargetLeft) + L"," + std::to_wstring(kTargetTop) +
                        L" --width " + std::to_wstring(kTargetWidth) + L" --height " +
                        std::to_wstring(kTargetHeight) + L" --level " + std::to_wstring(n.level) +
                        L" --exp " + std::to_wstring(n.exp) + L" --money " +
                        std::to_wstring(n.money) + L" --interval-ms 600000 --front-ms 0";
    const wchar_t* names[] = {L" --level-at ", L" --exp-at ", L" --money-at "};
    for (size_t i = 0; i < kAreaCount; ++i)
      args += names[i] + std::to_wstring(n.at[i].x) + L"," + std::to_wstring(n.at[i].y);
    return args;
  }

  // What the target shows, as it paints it.
  static Image TargetPicture(const Numbers& n) {
    SettingRecord s;
    ApplyAreaDefaults(s, ScreenMode::kFullScreen);
    for (size_t i = 0; i < kAreaCount; ++i) {
      s.CaptureArea[i].sx = n.at[i].x;
      s.CaptureArea[i].sy = n.at[i].y;
    }
    Image picture(kTargetWidth, kTargetHeight, kTargetBackground);
    PaintNumber(picture, s, 0, std::to_string(n.level));
    PaintNumber(picture, s, 1, std::to_string(n.exp));
    PaintNumber(picture, s, 2, std::to_string(n.money));
    return picture;
  }

  std::vector<std::string> DebugMessages() {
    std::vector<std::string> out;
    const std::string text = ReadTextFile(fs, ProgramFile("debug.txt"));
    size_t pos = 0;
    while (pos < text.size()) {
      size_t end = text.find("\r\n", pos);
      if (end == std::string::npos) end = text.size();
      const std::string line = text.substr(pos, end - pos);
      out.push_back(line.size() >= 20 ? line.substr(20) : line);
      pos = end + 2;
    }
    return out;
  }

  HWND dialog = nullptr;
};

// The areas the target's numbers are found at: the top row of the glyphs, one glyph's width
// left of the first digit; the size kept.
CaptureRect FoundAt(const SettingRecord& s, int area, POINT at) {
  const CaptureRect& r = s.CaptureArea[static_cast<size_t>(area)];
  return {at.x - FinderLeadColumns(s, area), at.y, r.ex, r.ey};
}

TEST_F(RealFindArea, FindsTheTargetsNumbersAndACaptureThenReadsThem) {
  const Numbers n;
  PracticeTarget target(TargetArguments(n));
  if (!target.built()) GTEST_SKIP() << "ratewright-target.exe is not built next to this test";
  ASSERT_TRUE(target.started());
  HWND game = WaitForTarget();
  ASSERT_NE(game, nullptr);
  const std::array<CaptureRect, kAreaCount> before = prog->SettingData.CaptureArea;
  FormOption& f = form();
  HWND find = WindowOf(f.cmdFindArea);

  // The player clicks "Find" in the dialog, then the game to bring it to the front.
  bool waited_for_the_game = false;
  StepScript script({
                        [&] { return !IsWindowEnabled(find); },
                        [&] {
                          waited_for_the_game = GetForegroundWindow() != game;
                          ClickAt({kTargetLeft + kTargetWidth / 2, kTargetTop + 40});
                          return true;
                        },
                        [&] { return IsWindowEnabled(find); },
                    },
                    15000);
  ClickAt(CentreOf(find));
  script.RunThrough(platform.ui, 20000);
  ASSERT_FALSE(script.gave_up()) << "step " << script.gave_up_at();
  EXPECT_TRUE(waited_for_the_game);
  DoEvents(platform.ui);

  // The areas lie over the numbers, and the fields on the screen show them.
  const SettingRecord& s = prog->SettingData;
  for (int a = 0; a < kAreaCount; ++a) {
    SCOPED_TRACE(a);
    const auto i = static_cast<size_t>(a);
    const CaptureRect want = FoundAt(s, a, n.at[i]);
    EXPECT_EQ(s.CaptureArea[i], want);
    EXPECT_NE(s.CaptureArea[i], before[i]);
    EXPECT_EQ(TextOf(WindowOf(f.lblCapture_sx[i])), std::to_string(want.sx));
    EXPECT_EQ(TextOf(WindowOf(f.lblCapture_sy[i])), std::to_string(want.sy));
    EXPECT_EQ(TextOf(WindowOf(f.lblCapture_ex[i])), std::to_string(want.ex));
    EXPECT_EQ(TextOf(WindowOf(f.lblCapture_ey[i])), std::to_string(want.ey));
  }
  // Each preview on the screen shows its area of the target's window.
  const Image picture = TargetPicture(n);
  for (size_t i = 0; i < kAreaCount; ++i) {
    SCOPED_TRACE(i);
    const CaptureRect& r = s.CaptureArea[i];
    const Image shown = ShownClient(WindowOf(f.picCapture[i]));
    ASSERT_GE(shown.width, r.ex);
    ASSERT_GE(shown.height, r.ey);
    int differ = 0;
    for (int y = 0; y < r.ey; ++y)
      for (int x = 0; x < r.ex; ++x) differ += shown.At(x, y) != picture.At(r.sx + x, r.sy + y);
    EXPECT_EQ(differ, 0);
  }
  // The dialog is in front again, no message came, and nothing was written but the debug log.
  EXPECT_EQ(GetForegroundWindow(), dialog);
  EXPECT_EQ(FindMessageBox("Find Area"), nullptr);
  EXPECT_FALSE(fs.FileExists(ProgramFile("RW2MConfig.ini")));
  const std::vector<std::string> log = DebugMessages();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "Click : Find Area ");
  // The log is in the narrow code page, which may not hold "･･･".
  EXPECT_EQ(log.back().rfind("Find Area ", 0), 0u) << log.back();

  // A capture of the real target with the found areas reads its numbers.
  SetForegroundWindow(game);
  CaptureTestWindow::Pump(300);
  bool read = false;
  for (int attempt = 0; attempt < 5 && !read; ++attempt) {
    prog->measure.RecognizedLv = -2;
    CaptureImage(*prog);
    read = prog->measure.RecognizedLv != -2;
    if (!read) {
      SetForegroundWindow(game);
      CaptureTestWindow::Pump(400);
    }
  }
  ASSERT_TRUE(read);
  EXPECT_EQ(prog->measure.RecognizedLv, n.level);
  EXPECT_EQ(prog->measure.RecognizedExp, Fixed(n.exp));
  EXPECT_EQ(prog->measure.RecognizedMoney, Fixed(n.money));
}

// Without a game window, and with a game that shows none of the numbers, the real message box
// says so (caption "Find Area", OK) and the areas stay.
TEST_F(RealFindArea, SaysWhenThereIsNoGameOrNothingToFind) {
  struct Case {
    const char* what;
    bool game;
    const char* message;
  } const cases[] = {
      {"no game window", false, "The game window is not found."},
      {"the numbers outside the game's window", true,
       "The capture areas could not be found.\r\nShow the game with its level, experience and "
       "money on screen, then try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Numbers n;
    // Beyond the target's window: nothing of them is drawn.
    n.at = {POINT{2000, 2000}, POINT{3000, 2000}, POINT{4000, 2000}};
    std::unique_ptr<PracticeTarget> target;
    HWND game = nullptr;
    if (c.game) {
      target = std::make_unique<PracticeTarget>(TargetArguments(n));
      if (!target->built()) GTEST_SKIP() << "ratewright-target.exe is not built next to this test";
      ASSERT_TRUE(target->started());
      game = WaitForTarget();
      ASSERT_NE(game, nullptr);
    }
    const std::array<CaptureRect, kAreaCount> before = prog->SettingData.CaptureArea;
    FormOption& f = form();
    std::string text;
    StepScript script({
                          [&] {
                            // A game in the background is clicked to the front, as a player would.
                            if (game != nullptr && IsWindowEnabled(WindowOf(f.cmdFindArea)))
                              return false;
                            if (game != nullptr && GetForegroundWindow() != game &&
                                FindMessageBox("Find Area") == nullptr)
                              ClickAt({kTargetLeft + kTargetWidth / 2, kTargetTop + 40});
                            return true;
                          },
                          [&] {
                            HWND box = FindMessageBox("Find Area");
                            if (box == nullptr) return false;
                            HWND label = FindChild(box, "Static", c.message);
                            text = label != nullptr ? TextOf(label) : "";
                            // Enter, as a player answers it (the practice target, topmost, may lie
                            // over it).
                            PressKeys({VK_RETURN});
                            return true;
                          },
                          [&] { return FindMessageBox("Find Area") == nullptr; },
                      },
                      15000);
    ClickAt(CentreOf(WindowOf(f.cmdFindArea)));
    script.RunThrough(platform.ui, 20000);
    ASSERT_FALSE(script.gave_up()) << "step " << script.gave_up_at();
    EXPECT_EQ(text, c.message);
    EXPECT_EQ(prog->SettingData.CaptureArea, before);
    for (size_t i = 0; i < kAreaCount; ++i)
      EXPECT_EQ(TextOf(WindowOf(f.lblCapture_sx[i])), std::to_string(before[i].sx));
    // Nothing is left open or waiting.
    for (int i = 0; i < 40 && !IsWindowEnabled(WindowOf(f.cmdFindArea)); ++i)
      WaitMs(platform.ui, 25);
    EXPECT_TRUE(IsWindowEnabled(WindowOf(f.cmdFindArea)));
  }
}

}  // namespace
}  // namespace rw
