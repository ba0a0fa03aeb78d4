// The options dialog's "Learn" on real windows under Wine: the practice target draws its
// numbers in a digit set the program has never seen, so nothing is read; "Learn" is clicked
// with the system's mouse, the numbers are typed into the real "Learn Digits" dialog, the game
// is clicked to the front, the real message says what was learned, "Save" writes the settings,
// and then the captures read the target's numbers and the measurement follows its gains.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/form_main_wiring.h"
#include "app/win32/win32_platform.h"
#include "capture/capture_cycle.h"
#include "config/config_file.h"
#include "config/settings.h"
#include "ui/forms/form_option.h"
#include "ui/forms/windows.h"
#include "core/program.h"
#include "platform/file_system.h"
#include "platform/win32/wide_text.h"
#include "toolkit/event_loop.h"
#include "ui/main_layout.h"
#include "ui/option_dialog.h"
#include "win32/capture_test_window.h"
#include "win32/game_capture.h"
#include "win32/practice_target.h"
#include "win32/step_script.h"
#include "win32/system_input.h"
#include "win32/test_folder.h"
#include "win32/window_probe.h"
#include "win32/options_area_page.h"

namespace rw {
namespace {

constexpr int kTargetLeft = 560, kTargetTop = 300, kTargetWidth = 640, kTargetHeight = 480;
constexpr char kCaption[] = "Learn Digits";
constexpr char kLearned[] =
    "Learned digits:\r\nLv: 05\r\nExp: 0123456789\r\nMMO Money: 0123456789\r\nNot yet seen: Lv "
    "12346789\r\nLearn again when other numbers are on screen.";

// The edit boxes of a dialog, top to bottom.
std::vector<HWND> EditBoxes(HWND dialog) {
  std::vector<HWND> boxes;
  EnumChildWindows(
      dialog,
      [](HWND h, LPARAM lp) -> BOOL {
        if (HasClassAndText(h, "Edit", "")) reinterpret_cast<std::vector<HWND>*>(lp)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&boxes));
  std::sort(boxes.begin(), boxes.end(),
            [](HWND a, HWND b) { return RectInParent(a).top < RectInParent(b).top; });
  return boxes;
}

// Digits typed on the keyboard.
void TypeDigits(const std::string& digits) {
  std::vector<WORD> keys;
  for (const char c : digits) keys.push_back(static_cast<WORD>(c));
  PressKeys(keys);
}

class RealLearnDigits : public OptionsAreaPageTest {
 protected:
  RealLearnDigits() : OptionsAreaPageTest("options-learn") {}

  void SetUp() override {
    StartProgram("learn target", [](SettingRecord& s) { s.Graph = false; });
  }

  bool Capture(HWND game) {
    return CaptureInFront(*prog, [this, game] {
      SetForegroundWindow(game);
      CaptureTestWindow::Pump(400);
      DoEvents(platform.ui);
    });
  }

};

TEST_F(RealLearnDigits, LearnsTheTargetsOwnDigitsAndTheCapturesThenReadThem) {
  // Level 50, the experience and the money holding all ten digits, rising every 15 seconds.
  PracticeTarget target(L"--title \"" + win32::Widen(prog->WindowName) + L"\" --position " +
                        std::to_wstring(kTargetLeft) + L"," + std::to_wstring(kTargetTop) +
                        L" --width " + std::to_wstring(kTargetWidth) + L" --height " +
                        std::to_wstring(kTargetHeight) +
                        L" --digits tall --level 50 --exp 1234567890 --money 9876543210"
                        L" --level-at 60,400 --exp-at 200,420 --money-at 40,100"
                        L" --interval-ms 15000 --exp-gain 100000 --money-gain 5000 --front-ms 0");
  if (!target.built()) GTEST_SKIP() << "ratewright-target.exe is not built next to this test";
  ASSERT_TRUE(target.started());
  HWND game = WaitForTarget();
  ASSERT_NE(game, nullptr);

  // Nothing is read in glyphs the program has never seen.
  ASSERT_TRUE(Capture(game));
  EXPECT_EQ(prog->measure.RecognizedLv, -1);
  EXPECT_EQ(prog->measure.RecognizedExp, Fixed(-1));

  FormOption& f = OpenAreaPage();
  HWND learn = WindowOf(f.cmdLearnArea);
  ASSERT_TRUE(IsWindowVisible(learn));
  EXPECT_EQ(TextOf(learn), "Learn");

  // The player clicks "Learn", types what the game shows (the target steps only after 15
  // seconds), presses OK, clicks the game to the front and answers the message.
  std::array<std::string, 3> labels;
  std::string message;
  bool over_options = false;
  HWND input = nullptr;
  StepScript script(
      {
          [&] {
            input = FindOwnWindow(kCaption, "RatewrightForm");
            return input != nullptr && EditBoxes(input).size() == 3;
          },
          [&] {
            // Over the options dialog, clear of the game.
            RECT d, o;
            GetWindowRect(input, &d);
            GetWindowRect(WindowOf(f), &o);
            over_options = d.left >= o.left && d.right <= o.right && d.top >= o.top &&
                           d.bottom <= o.bottom;
            const std::vector<HWND> boxes = EditBoxes(input);
            const char* names[] = {"Lv", "Exp", "MMO Money"};
            for (size_t i = 0; i < 3; ++i)
              labels[i] = FindChild(input, "Static", names[i]) != nullptr ? names[i] : "";
            const char* typed[] = {"50", "1234567890", "9876543210"};
            for (size_t i = 0; i < 3; ++i) {
              ClickAt(CentreOf(boxes[i]));
              CaptureTestWindow::Pump(50);
              TypeDigits(typed[i]);
              CaptureTestWindow::Pump(50);
            }
            ClickAt(CentreOf(FindChild(input, "Button", "OK")));
            return true;
          },
          [&] {
            if (IsWindowEnabled(learn) || FindOwnWindow(kCaption, "RatewrightForm") != nullptr)
              return false;
            ClickAt({kTargetLeft + kTargetWidth / 2, kTargetTop + 40});
            return true;
          },
          [&] {
            HWND box = FindMessageBox(kCaption);
            if (box == nullptr) return false;
            HWND label = FindChild(box, "Static", kLearned);
            message = label != nullptr ? TextOf(label) : "";
            PressKeys({VK_RETURN});
            return true;
          },
          [&] { return FindMessageBox(kCaption) == nullptr && IsWindowEnabled(learn); },
      },
      20000, [](HWND h) {
        // A test that gives up closes the dialog as a player would.
        if (HasClassAndText(h, "RatewrightForm", kCaption)) PostMessageW(h, WM_CLOSE, 0, 0);
      });
  ClickAt(CentreOf(learn));
  script.RunThrough(platform.ui, 30000);
  ASSERT_FALSE(script.gave_up()) << "step " << script.gave_up_at();
  EXPECT_TRUE(over_options);
  EXPECT_EQ(labels, (std::array<std::string, 3>{"Lv", "Exp", "MMO Money"}));
  EXPECT_EQ(message, kLearned);
  const SettingRecord learned = prog->SettingData;
  for (size_t i = 0; i < kAreaCount; ++i) {
    EXPECT_EQ(learned.PatternSize[i].Height, 14) << i;
    EXPECT_EQ(TextOf(WindowOf(f.lblCapture_sx[i])), std::to_string(learned.CaptureArea[i].sx));
  }
  EXPECT_FALSE(fs.FileExists(ProgramFile("RW2MConfig.ini")));

  // "Save" writes them; the file read back holds them.
  ClickAt(CentreOf(WindowOf(f.cmdSave)));
  for (int i = 0; i < 40 && !fs.FileExists(ProgramFile("RW2MConfig.ini")); ++i)
    WaitMs(platform.ui, 50);
  ASSERT_TRUE(fs.FileExists(ProgramFile("RW2MConfig.ini")));
  SettingRecord from_file = learned;
  ReadConfigText(ReadTextFile(fs, ProgramFile("RW2MConfig.ini")), from_file);
  EXPECT_EQ(from_file.PatternCode, learned.PatternCode);
  EXPECT_EQ(from_file.CaptureArea, learned.CaptureArea);

  // Measuring: the captures read the numbers, and the gains between two of them are the
  // target's (whole steps of 100,000 experience and 5,000 money).
  ChangeLogging(*prog, LoggingMode::kStart);
  ASSERT_TRUE(Capture(game));
  EXPECT_EQ(prog->measure.RecognizedLv, 50);
  const int64_t exp0 = prog->measure.RecognizedExp.raw() / Fixed::kScale;
  const int64_t money0 = prog->measure.RecognizedMoney.raw() / Fixed::kScale;
  EXPECT_EQ((exp0 - 1234567890) % 100000, 0) << exp0;
  EXPECT_EQ((money0 - 9876543210) % 5000, 0) << money0;
  // Until the target's next step shows.
  for (int i = 0; i < 20; ++i) {
    WaitMs(platform.ui, 1000);
    ASSERT_TRUE(Capture(game));
    if (prog->measure.RecognizedExp.raw() / Fixed::kScale != exp0) break;
  }
  EXPECT_EQ(prog->measure.RecognizedLv, 50);
  const int64_t gained = prog->measure.RecognizedExp.raw() / Fixed::kScale - exp0;
  EXPECT_GT(gained, 0);
  EXPECT_EQ(gained % 100000, 0) << gained;
  EXPECT_EQ(prog->measure.ExpData.diff, Fixed::FromInt64(gained));
  EXPECT_EQ((prog->measure.RecognizedMoney.raw() / Fixed::kScale - money0) % 5000, 0);
}

}  // namespace
}  // namespace rw
