// The dialog's buttons and path boxes: the save folder and file name, "Init", "Lord", "Save",
// "Return", and the area page's "Test".
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/settings.h"
#include "options_rig.h"
#include "platform/headless/headless_file_system.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

constexpr char kProgramFolder[] = "C:\\Ratewright";

TEST(OptionButtonsTest, LeavingTheSaveFolderBox) {
  const struct {
    const char* typed;
    bool refused;
  } cases[] = {
      {"C:\\Records", false},        // exists
      {"C:\\Nope", true},            // missing, 3 characters or more
      {"C:\\Records\\a.txt", true},  // a file, not a folder
      {"Q:\\", true},
      {"Q:", false},    // 2 characters are taken unchecked
      {"ＡＢ", false},  // 2 characters, however many bytes
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    OptionRig rig;
    rig.fs().MakeFolders("C:\\Records");
    rig.fs().PutFile("C:\\Records\\a.txt", "not a folder");
    FormOption& f = rig.Open();
    f.txtSaveFolder.GotFocus();
    f.txtSaveFolder.UserEdit(c.typed);
    if (c.refused) rig.ui().ExpectMsgBox("The folder name is illegal.", MsgResult::kOk);
    f.txtSaveFolder.LostFocus();
    EXPECT_EQ(rig.settings().SaveFolder, c.refused ? kProgramFolder : c.typed);
    // The box keeps what was typed until the next refresh.
    EXPECT_EQ(f.txtSaveFolder.Text(), c.typed);
    EXPECT_EQ(rig.ui().msg_boxes.size(), c.refused ? 1u : 0u);
    if (c.refused) {
      EXPECT_EQ(rig.ui().msg_boxes[0].caption, "Access error");
      EXPECT_EQ(rig.ui().msg_boxes[0].buttons, MsgButtons::kOk);
    }
  }
}

TEST(OptionButtonsTest, ReferChoosesAnExistingFolderOnly) {
  OptionRig rig;
  rig.fs().MakeFolders("C:\\Records");
  FormOption& f = rig.Open();
  rig.shell.ExpectBrowseFolder("");  // cancelled
  f.cmdSaveFolder.Click();
  rig.shell.ExpectBrowseFolder("C:\\Vanished");
  f.cmdSaveFolder.Click();
  EXPECT_EQ(rig.settings().SaveFolder, kProgramFolder);
  EXPECT_EQ(f.txtSaveFolder.Text(), kProgramFolder);

  rig.shell.ExpectBrowseFolder("C:\\Records");
  f.cmdSaveFolder.Click();
  EXPECT_EQ(rig.settings().SaveFolder, "C:\\Records");
  EXPECT_EQ(f.txtSaveFolder.Text(), "C:\\Records");
  ASSERT_EQ(rig.shell.folder_dialogs.size(), 3u);
  EXPECT_EQ(rig.shell.folder_dialogs[0].owner, f.NativeWindow());
  EXPECT_TRUE(rig.shell.AllAnswersUsed());
}

// The file name is the start of the record files' names: one that would put them in another
// folder, or that Windows cannot take, is refused with the reason and the name in use stays.
TEST(OptionButtonsTest, LeavingTheFileNameBoxTakesANameTheRecordsCanHave) {
  const std::string kBadCharacters =
      "The file name is illegal.\r\nA file name cannot hold \\ / : .. < > \" | ? * or control "
      "characters.";
  const struct {
    std::string typed;
    std::string refusal;  // empty: taken
  } cases[] = {
      {"Wages", ""},
      {"My Wages 2024-", ""},
      {"", ""},
      {"給料", ""},
      {"My\\Wages", kBadCharacters},
      {"..\\..\\Wages", kBadCharacters},
      {"Wages/", kBadCharacters},
      {"C:Wages", kBadCharacters},
      {"Wages?", kBadCharacters},
      {"Wa\"ges", kBadCharacters},
      {"Wa\tges", kBadCharacters},
      {"Wages..", kBadCharacters},
      {std::string(239, 'w'), ""},
      {std::string(240, 'w'),
       "The file name is illegal.\r\nA file name can be at most 239 characters long."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    OptionRig rig;
    FormOption& f = rig.Open();
    EXPECT_EQ(f.txtSaveFile.Text(), "PayAdvice");
    f.txtSaveFile.UserEdit(c.typed);
    EXPECT_EQ(rig.settings().SaveFile, "PayAdvice");  // only when the box is left
    if (!c.refusal.empty()) rig.ui().ExpectMsgBox(c.refusal, MsgResult::kOk);
    f.txtSaveFile.LostFocus();
    rig.ui().VerifyExpectations();
    EXPECT_EQ(rig.settings().SaveFile, c.refusal.empty() ? c.typed : "PayAdvice");
    EXPECT_EQ(f.txtSaveFile.Text(), rig.settings().SaveFile);
    ASSERT_EQ(rig.ui().msg_boxes.size(), c.refusal.empty() ? 0u : 1u);
    if (!c.refusal.empty()) {
      EXPECT_EQ(rig.ui().msg_boxes[0].text, c.refusal);
      EXPECT_EQ(rig.ui().msg_boxes[0].caption, "Access error");
    }
  }
}

// The text boxes take no more than the settings file reads back.
TEST(OptionButtonsTest, PathBoxesTakeNoMoreThanTheSettingsFileReads) {
  OptionRig rig;
  FormOption& f = rig.Open();
  EXPECT_EQ(f.txtSaveFolder.MaxLength(), 1024);
  EXPECT_EQ(f.txtStartUp[0].MaxLength(), 1024);
  EXPECT_EQ(f.txtStartUp[1].MaxLength(), 1024);
  EXPECT_EQ(f.txtSaveFile.MaxLength(), 239);
}

SettingRecord Defaults(OptionRig& rig) {
  SettingRecord s;
  ApplyGeneralDefaults(s, rig.fs().ProgramFolder());
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  return s;
}

// Changes that the defaults undo, made through the dialog: the graph off, gestures on, and a
// number.
void MoveAwayFromDefaults(OptionRig& rig, FormOption& f) {
  f.chkGraph.UserToggle();
  f.chkGesture.UserToggle();
  rig.Answer("30", true);
  f.lblCaptureInterval.Click();
  ASSERT_FALSE(rig.settings().Graph);
  ASSERT_TRUE(rig.settings().Gesture);
}

TEST(OptionButtonsTest, InitAnsweredNoChangesNothing) {
  OptionRig rig;
  FormOption& f = rig.Open();
  MoveAwayFromDefaults(rig, f);
  const SettingRecord before = rig.settings();
  rig.ui().ExpectMsgBox("May I initialize the setting?", MsgResult::kNo);
  f.cmdInit.Click();
  EXPECT_TRUE(rig.settings() == before);
  EXPECT_FALSE(rig.fs().FileExists("C:\\Ratewright\\RW2MConfig.ini"));
  EXPECT_EQ(rig.LogCount("Click : Setting Initialize "), 1);
  EXPECT_EQ(rig.LogCount("Initializing ConfigFile ･･･ End "), 0);
  const auto& box = rig.ui().msg_boxes.back();
  EXPECT_EQ(box.caption, "SettingChange");
  EXPECT_EQ(box.buttons, MsgButtons::kYesNo);
}

// Yes: the defaults (with the screen-mode question), written to the file, and shown, which
// switches the graph on again and the gestures off.
TEST(OptionButtonsTest, InitAnsweredYesResetsWritesAndShowsTheDefaults) {
  OptionRig rig;
  FormOption& f = rig.Open();
  MoveAwayFromDefaults(rig, f);
  rig.ui().ExpectMsgBox("May I initialize the setting?", MsgResult::kYes);
  rig.ui().ExpectMsgBox("full-screen Mode", MsgResult::kYes);
  rig.ui().ExpectMsgBox("Full-Screen mode ?", MsgResult::kOk);
  f.cmdInit.Click();
  EXPECT_TRUE(rig.settings() == Defaults(rig));
  EXPECT_TRUE(rig.fs().FileExists("C:\\Ratewright\\RW2MConfig.ini"));
  EXPECT_EQ(f.lblCaptureInterval.Caption(), "6");
  EXPECT_EQ(f.chkGraph.Value(), 1);
  EXPECT_NE(rig.prog().graph.GraphBuffer, nullptr);
  EXPECT_GE(Forms(rig.prog()).form_main.ClientWidth(), 710);
  EXPECT_EQ(f.chkGesture.Value(), 0);
  EXPECT_FALSE(rig.mouse.HasDevice());
  const std::vector<std::string> log = rig.LogEntries();
  const auto click = std::find(log.begin(), log.end(), "Click : Setting Initialize ");
  const auto end = std::find(log.begin(), log.end(), "Initializing ConfigFile ･･･ End ");
  EXPECT_NE(end, log.end());
  EXPECT_LT(click, end);
}

TEST(OptionButtonsTest, SaveThenLordBringsTheSavedSettingsBack) {
  OptionRig rig;
  FormOption& f = rig.Open();
  rig.Answer("30", true);
  f.lblCaptureInterval.Click();
  f.chkMoneyScan.UserToggle();
  f.optSaveFormatJ9.UserSelect();
  f.cmdSave.Click();
  ASSERT_TRUE(rig.fs().FileExists("C:\\Ratewright\\RW2MConfig.ini"));
  const SettingRecord saved = rig.settings();

  rig.Answer("45", true);
  f.lblCaptureInterval.Click();
  f.chkMoneyScan.UserToggle();
  f.optSaveFormatB.UserSelect();
  f.cmdLoad.Click();
  EXPECT_TRUE(rig.settings() == saved);
  EXPECT_EQ(rig.settings().CaptureInterval, 30);
  EXPECT_EQ(f.lblCaptureInterval.Caption(), "30");
  EXPECT_EQ(f.chkMoneyScan.Value(), 1);
  EXPECT_TRUE(f.optSaveFormatJ9.Value());
  EXPECT_FALSE(f.optSaveFormatB.Value());
  EXPECT_TRUE(rig.ui().msg_boxes.empty());

  const std::vector<std::string> want = {"Click : Setting Save ", "Saving ConfigFile ･･･ End ",
                                         "Click : Setting Load ", "Loading ConfigFile ･･･ End "};
  std::vector<std::string> got;
  for (const std::string& e : rig.LogEntries())
    if (e.find("Setting") != std::string::npos || e.find("ConfigFile") != std::string::npos)
      got.push_back(e);
  EXPECT_EQ(got, want);
}

// "Return": the dialog hides, the main window is in front, the pixel buffer fits the areas,
// and the screenshot watch's timer follows its settings.
TEST(OptionButtonsTest, ReturnPutsTheSettingsIntoEffect) {
  OptionRig rig;
  FormOption& f = rig.Open();
  rig.Answer("150", true);
  f.lblCapture_ex[2].Click();
  rig.Answer("60", true);
  f.lblCapture_ey[0].Click();
  rig.Answer("300", true);
  f.lblDoHLInterval.Click();
  f.chkDoHLCheckExec.UserToggle();
  Timer& watch = Forms(rig.prog()).form_main.timDoHLInterval;
  ASSERT_TRUE(rig.settings().DoHLCheckExec);
  const int interval_before = watch.Interval();
  EXPECT_NE(interval_before, 300);  // the timer waits for "Return"

  f.cmdEnd.Click();
  EXPECT_FALSE(f.Visible());
  EXPECT_TRUE(Forms(rig.prog()).form_main.IsActive());
  EXPECT_EQ(watch.Interval(), 300);
  EXPECT_TRUE(watch.Enabled());
  int largest_ex = 0, largest_ey = 0;
  for (const CaptureRect& r : rig.settings().CaptureArea) {
    largest_ex = std::max(largest_ex, r.ex);
    largest_ey = std::max(largest_ey, r.ey);
  }
  EXPECT_EQ(largest_ex, 150);
  EXPECT_EQ(largest_ey, 60);
  EXPECT_EQ(rig.prog().capture.CapturePixels.Areas(), 3);
  EXPECT_EQ(rig.prog().capture.CapturePixels.SizeX(), 151);
  EXPECT_EQ(rig.prog().capture.CapturePixels.SizeY(), 61);

  rig.Open();
  f.chkDoHLCheckExec.UserToggle();
  f.cmdEnd.Click();
  EXPECT_FALSE(watch.Enabled());
}

struct TestCapture : ::testing::Test {
  // A screen whose every pixel differs from its neighbours, so a copied rectangle shows where
  // it came from.
  void SetUp() override {
    Image& screen = rig.desktop.screen;
    screen = Image(800, 600, 0);
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x)
        screen.pixels[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)] =
            static_cast<uint32_t>((x << 10) | y);
    rig.t.SetNow(2024, 3, 5, 7, 8, 9);
    rig.desktop.before_screen_grab = [this](int) { grab_at = rig.t.clock().Elapsed(); };
  }

  OptionRig rig;
  uint64_t grab_at = 0;
};

TEST_F(TestCapture, ShowsEachAreaInItsPreviewAndSavesIt) {
  FormOption& f = rig.Open();
  bool ran_during_wait = false;
  rig.ui().PostAfter(5000, [&] { ran_during_wait = true; });
  const uint64_t start = rig.t.clock().Elapsed();
  f.cmdCapture.Click();
  EXPECT_TRUE(ran_during_wait);
  EXPECT_GE(grab_at - start, 10500u);
  EXPECT_LE(grab_at - start, 10510u);
  EXPECT_EQ(rig.desktop.screen_grabs, 1);

  ASSERT_EQ(rig.images.saved.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const CaptureRect& r = rig.settings().CaptureArea[i];
    const PictureBox& pic = f.picCapture[i];
    const Image& shown = pic.drawing();
    ASSERT_EQ(shown.width, 185);
    ASSERT_EQ(shown.height, 45);
    const uint32_t back = PixelOf(ResolveColor(pic.BackColor()));
    for (int y = 0; y < shown.height; ++y) {
      for (int x = 0; x < shown.width; ++x) {
        const uint32_t want =
            x < r.ex && y < r.ey ? static_cast<uint32_t>(((r.sx + x) << 10) | (r.sy + y)) : back;
        ASSERT_EQ(shown.pixels[static_cast<size_t>(y * shown.width + x)], want) << x << "," << y;
      }
    }
    EXPECT_EQ(rig.images.saved[i].kind, HeadlessImageFiles::Kind::kBmp);
    EXPECT_EQ(rig.images.saved[i].path,
              "C:\\Ratewright\\Capture" + std::to_string(i + 1) + "_0305070819.bmp");
    EXPECT_EQ(rig.images.saved[i].image.pixels, shown.pixels);
  }
  EXPECT_EQ(rig.LogCount("Pattern Capture and Save ･･･ End "), 1);
  EXPECT_TRUE(rig.ui().msg_boxes.empty());
}

// The previews are measured from the game window's corner, as the captures are; without a game
// window to read, from the virtual screen's corner.
TEST_F(TestCapture, MeasuresFromTheGameWindowsCorner) {
  struct Case {
    const char* name;
    int32_t screen_left, screen_top;
    std::optional<ScreenRect> game;
    bool minimized;
    int32_t origin_x, origin_y;  // screen coordinates of the previews' (0, 0)
  } const cases[] = {
      {"no game window", -100, -50, std::nullopt, false, -100, -50},
      {"the game moved", 0, 0, ScreenRect{200, 120, 1000, 720}, false, 200, 120},
      {"the game on a monitor left of the primary", -300, 0, ScreenRect{-250, 10, 550, 610}, false,
       -250, 10},
      {"the game minimised", -100, -50, ScreenRect{200, 120, 1000, 720}, true, -100, -50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OptionRig local;
    local.desktop.screen = rig.desktop.screen;
    local.desktop.screen_left = c.screen_left;
    local.desktop.screen_top = c.screen_top;
    if (c.game) {
      const WindowHandle game = local.desktop.AddWindow("MapleStory", *c.game);
      local.desktop.SetForeground(game);
      local.desktop.SetMinimized(game, c.minimized);
    }
    FormOption& f = local.Open();
    f.cmdCapture.Click();
    ASSERT_EQ(local.images.saved.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      const CaptureRect& r = local.settings().CaptureArea[i];
      const Image& shown = f.picCapture[i].drawing();
      // The preview's (x, y) is the screen pixel (origin + s + (x, y)), or black off the screen.
      for (const auto& [x, y] : {std::pair{0, 0}, std::pair{r.ex - 1, r.ey - 1}}) {
        const int ix = c.origin_x + r.sx + x - c.screen_left;
        const int iy = c.origin_y + r.sy + y - c.screen_top;
        const uint32_t want =
            local.desktop.screen.Contains(ix, iy) ? local.desktop.screen.At(ix, iy) : 0u;
        EXPECT_EQ(shown.At(x, y), want) << i << ": " << x << "," << y;
      }
    }
  }
}

TEST_F(TestCapture, WithoutAScreenEndsSilently) {
  FormOption& f = rig.Open();
  rig.desktop.screen_unavailable = true;
  f.cmdCapture.Click();
  EXPECT_TRUE(rig.images.saved.empty());
  EXPECT_EQ(rig.LogCount("Pattern Capture and Save ･･･ End "), 0);
  EXPECT_TRUE(rig.ui().msg_boxes.empty());
}

// A file that cannot be written is skipped; the last failure is logged once, in the entry's
// own form, before the closing entry.
TEST_F(TestCapture, FailedSavesAreTrappedAndTheRestGoesOn) {
  FormOption& f = rig.Open();
  rig.fs().FailWrites("C:\\Ratewright\\Capture2_0305070819.bmp", 61);
  f.cmdCapture.Click();
  EXPECT_TRUE(rig.fs().FileExists("C:\\Ratewright\\Capture1_0305070819.bmp"));
  EXPECT_FALSE(rig.fs().FileExists("C:\\Ratewright\\Capture2_0305070819.bmp"));
  EXPECT_TRUE(rig.fs().FileExists("C:\\Ratewright\\Capture3_0305070819.bmp"));
  const std::vector<std::string> log = rig.LogEntries();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2].rfind("Error Trap : cmdCapture_Click: :CODE61  ", 0), 0u)
      << log[log.size() - 2];
  EXPECT_EQ(log.back(), "Pattern Capture and Save ･･･ End ");
  int traps = 0;
  for (const std::string& e : log) traps += e.rfind("Error Trap", 0) == 0 ? 1 : 0;
  EXPECT_EQ(traps, 1);
  // The previews were filled all the same.
  for (const PictureBox& pic : f.picCapture)
    EXPECT_NE(pic.drawing().pixels[0], PixelOf(ResolveColor(pic.BackColor()))) << pic.name();
}

}  // namespace
}  // namespace rw
