// Opening the dialog and its refresh: every control shows the live settings, and filling a
// control acts like the user's change only where its state really changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options_rig.h"
#include "ui/forms/windows.h"
#include "ui/option_dialog.h"

namespace rw {
namespace {

TEST(OptionRefreshTest, OpeningLogsEmptiesThePreviewsAndShowsTheDialog) {
  OptionRig rig;
  FormOption& f = OptionWindow(rig.prog());
  for (PictureBox& pic : f.picCapture) {
    pic.SetPicture(Image(4, 4, 0xFF0000));
    pic.DrawLine(0, 0, 20, 20, Rgb(0, 255, 0));
  }
  rig.Open();
  EXPECT_EQ(rig.LogCount("Click : Option "), 1);
  EXPECT_TRUE(f.Visible());
  EXPECT_TRUE(f.IsActive());
  for (PictureBox& pic : f.picCapture) {
    EXPECT_TRUE(pic.picture().empty()) << pic.name();
    const Image blank = Image(pic.Width(), pic.Height(), PixelOf(ResolveColor(pic.BackColor())));
    EXPECT_EQ(pic.drawing().pixels, blank.pixels) << pic.name();
  }
  // The main window's menu item opens the same dialog every time.
  f.cmdEnd.Click();
  EXPECT_EQ(&rig.Open(), &f);
  EXPECT_EQ(rig.LogCount("Click : Option "), 2);
}

// A settings record unlike the defaults, so that every control has to be filled.
void UnusualSettings(OptionRig& rig) {
  SettingRecord& s = rig.settings();
  s.CaptureArea = {CaptureRect{11, 12, 13, 14}, CaptureRect{21, 22, 23, 24},
                   CaptureRect{31, 32, 33, 34}};
  s.CaptureInterval = 7;
  s.StartDelay = 16;
  s.Lag = 40;
  s.StartUpDelay = 25;
  s.DoHLInterval = 1100;
  s.GestureTime = 650;
  s.MoneyWait = 2100;
  s.GraphTimeScale = 30;
  s.GraphAveNum = 4;
  s.BeepBeep = 3;
  s.SaveCsv = true;
  s.SaveDistance = false;
  s.AutoStart = false;
  s.DoHLCheckExec = true;
  s.MoneyScan = true;
  s.SaveFolder = "C:\\Records";
  s.SaveFile = "Wages";
  s.SaveFormat = ".jpg70";
  rig.fs().PutFile("C:\\Apps\\one.exe", "MZ");
  s.StartUp = {true, false};
  s.StartUpPath = {"C:\\Apps\\one.exe", "C:\\Apps\\two.exe"};
}

TEST(OptionRefreshTest, EveryControlShowsItsSetting) {
  OptionRig rig;
  UnusualSettings(rig);
  FormOption& f = rig.Open();
  const struct {
    const Label* field;
    const char* text;
  } numbers[] = {
      {&f.lblCaptureInterval, "7"}, {&f.lblStartDelay, "16"},     {&f.lblLag, "40"},
      {&f.lblStartUpDelay, "25"},   {&f.lblDoHLInterval, "1100"}, {&f.lblGestureTime, "650"},
      {&f.lblMoneyWait, "2100"},    {&f.lblGraphTimeScale, "30"}, {&f.lblGraphAveNum, "4"},
      {&f.lblCapture_sx[0], "11"},  {&f.lblCapture_sy[0], "12"},  {&f.lblCapture_ex[0], "13"},
      {&f.lblCapture_ey[0], "14"},  {&f.lblCapture_sx[1], "21"},  {&f.lblCapture_sy[1], "22"},
      {&f.lblCapture_ex[1], "23"},  {&f.lblCapture_ey[1], "24"},  {&f.lblCapture_sx[2], "31"},
      {&f.lblCapture_sy[2], "32"},  {&f.lblCapture_ex[2], "33"},  {&f.lblCapture_ey[2], "34"},
  };
  for (const auto& n : numbers) EXPECT_EQ(n.field->Caption(), n.text) << n.field->name();

  const struct {
    const CheckBox* box;
    int value;
  } checks[] = {
      {&f.chkSaveCsv, 1},       {&f.chkSaveDistance, 0}, {&f.chkAutoStart, 0},
      {&f.chkStartUp[0], 1},    {&f.chkStartUp[1], 0},   {&f.chkDebug, 0},
      {&f.chkDoHLCheckExec, 1}, {&f.chkGesture, 0},      {&f.chkMoneyScan, 1},
      {&f.chkGraph, 1},
  };
  for (const auto& c : checks) EXPECT_EQ(c.box->Value(), c.value) << c.box->name();

  for (size_t i = 0; i < f.optBeepBeep.size(); ++i)
    EXPECT_EQ(f.optBeepBeep[i].Value(), i == 3) << i;
  EXPECT_FALSE(f.optSaveFormatB.Value());
  EXPECT_FALSE(f.optSaveFormatP.Value());
  EXPECT_FALSE(f.optSaveFormatJ9.Value());
  EXPECT_TRUE(f.optSaveFormatJ7.Value());

  EXPECT_EQ(f.txtSaveFolder.Text(), "C:\\Records");
  EXPECT_EQ(f.txtSaveFile.Text(), "Wages");
  EXPECT_EQ(f.txtStartUp[0].Text(), "C:\\Apps\\one.exe");
  EXPECT_EQ(f.txtStartUp[1].Text(), "C:\\Apps\\two.exe");
  EXPECT_EQ(f.lblSaveCsv.Caption(), ".CSV");
  EXPECT_EQ(f.lblSaveFile_u.Caption(), "+ [StartYYYYMMDDhhmm]");

  // Filling the boxes did not change the settings they came from.
  EXPECT_EQ(rig.settings().SaveFormat, ".jpg70");
  EXPECT_EQ(rig.settings().StartUpPath[1], "C:\\Apps\\two.exe");
  EXPECT_TRUE(rig.settings().StartUp[0]);
}

TEST(OptionRefreshTest, SuffixLabelsAndGestureToolTips) {
  OptionRig rig;
  rig.settings().SaveCsv = false;
  rig.settings().SaveDistance = true;
  FormOption& f = rig.Open();
  EXPECT_EQ(f.lblSaveCsv.Caption(), ".TXT");
  EXPECT_EQ(f.lblSaveFile_u.Caption(), "+ [StartYYYYMM]");
  const char* tips[] = {" L-R-L-L：ON        L-R-L-R：OFF ", " L-R-R-L：ON        L-R-R-R：OFF ",
                        " R-L-L-L：ON        R-L-L-R：OFF ",
                        " R-R-R-R：Reset at measurement cycle. ",
                        " LRW-LRW：Automatic ScreenShot."};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(f.lblGesture[i].ToolTipText(), tips[i]) << i;
}

TEST(OptionRefreshTest, FormatOptionsFollowSaveFormatAndAnUnknownOneSelectsNone) {
  const struct {
    const char* format;
    int selected;  // 0 B, 1 P, 2 J9, 3 J7, -1 none
  } cases[] = {{".bmp", 0}, {".png", 1}, {".jpg90", 2}, {".jpg70", 3}, {".gif", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    OptionRig rig;
    rig.settings().SaveFormat = c.format;
    FormOption& f = rig.Open();
    const OptionButton* opts[] = {&f.optSaveFormatB, &f.optSaveFormatP, &f.optSaveFormatJ9,
                                  &f.optSaveFormatJ7};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(opts[i]->Value(), i == c.selected) << i;
    EXPECT_EQ(rig.settings().SaveFormat, c.format);
  }
}

// Each activation fills the controls again; only a control whose state changes runs its
// handling: the sound option plays once, the debug items switch once, an unchanged path box
// is not checked again.
TEST(OptionRefreshTest, HandlersRunOnlyOnRealChanges) {
  OptionRig rig;
  rig.settings().BeepBeep = 4;
  rig.prog().DebugMode = true;
  FormOption& f = rig.Open();
  EXPECT_EQ(rig.sound.played, (std::vector<HeadlessSound::Played>{{500, 200}}));
  EXPECT_EQ(rig.LogCount("Change DebugMode ･･･ End "), 1);

  // Activated again (the main window was active in between): nothing changed, nothing runs.
  Forms(rig.prog()).form_main.Show();
  f.Show();
  EXPECT_EQ(rig.sound.played.size(), 1u);
  EXPECT_EQ(rig.LogCount("Change DebugMode ･･･ End "), 1);

  // A change behind the dialog's back is taken up, with its effect, at the next activation.
  Forms(rig.prog()).form_main.Show();
  rig.settings().BeepBeep = 2;
  rig.settings().CaptureInterval = 9;
  rig.prog().DebugMode = false;
  f.Show();
  EXPECT_EQ(rig.sound.played.back(), (HeadlessSound::Played{500, 75}));
  EXPECT_EQ(rig.sound.played.size(), 2u);
  EXPECT_EQ(rig.LogCount("Change DebugMode ･･･ End "), 2);
  EXPECT_FALSE(Forms(rig.prog()).form_main.frmDebug.Visible());
  EXPECT_EQ(f.lblCaptureInterval.Caption(), "9");
  EXPECT_TRUE(f.optBeepBeep[2].Value());
  EXPECT_FALSE(f.optBeepBeep[4].Value());
}

// The auto-start boxes are filled before the path boxes, each running its own rules: a ticked
// application without its file is refused with a message at the first showing.
TEST(OptionRefreshTest, AnApplicationWithoutItsFileIsSwitchedOffWhenShown) {
  OptionRig rig;
  rig.settings().StartUp = {false, true};
  rig.settings().StartUpPath = {"", "C:\\Gone\\app.exe"};
  rig.ui().ExpectMsgBox("The application is not found.", MsgResult::kOk);
  FormOption& f = rig.Open();
  EXPECT_FALSE(rig.settings().StartUp[1]);
  EXPECT_EQ(f.chkStartUp[1].Value(), 0);
  EXPECT_EQ(f.txtStartUp[1].Text(), "C:\\Gone\\app.exe");
  EXPECT_EQ(rig.settings().StartUpPath[1], "C:\\Gone\\app.exe");
  ASSERT_EQ(rig.ui().msg_boxes.size(), 1u);
  EXPECT_EQ(rig.ui().msg_boxes[0].caption, "File path error");
}

}  // namespace
}  // namespace rw
