// The check boxes and options of the dialog and what they set in motion: settings, suffix
// labels, the capture sound, the debug items, the gesture window and the graph.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "capture/gestures.h"
#include "options_rig.h"
#include "ui/forms/form_direct_x.h"
#include "ui/forms/windows.h"
#include "ui/gesture_window.h"
#include "ui/graph_display.h"
#include "ui/main_layout.h"

namespace rw {
namespace {

// Drives the options dialog as a user would and checks what each control changes outside itself.
// Each test builds its own OptionRig, sets any starting settings before Open(), since the dialog
// fills its controls from them, and then works the controls with UserToggle or UserSelect. The
// results are read from the settings record, the main window, the played sounds, the log or the
// loaded gesture window. Most controls are worked both ways, so that undoing an effect is checked
// along with causing it.
TEST(OptionEffectsTest, CheckBoxesSetTheirSettings) {
  const struct {
    const char* name;
    // Functions rather than pointers, because each case opens a new rig with its own form and
    // settings. The lambdas spell out their reference return types; without them they would return
    // copies, not the live box and setting.
    std::function<CheckBox&(FormOption&)> box;
    std::function<bool&(SettingRecord&)> setting;
  } cases[] = {
      {"AutoStart", [](FormOption& f) -> CheckBox& { return f.chkAutoStart; },
       [](SettingRecord& s) -> bool& { return s.AutoStart; }},
      {"MoneyScan", [](FormOption& f) -> CheckBox& { return f.chkMoneyScan; },
       [](SettingRecord& s) -> bool& { return s.MoneyScan; }},
      {"DoHLCheckExec", [](FormOption& f) -> CheckBox& { return f.chkDoHLCheckExec; },
       [](SettingRecord& s) -> bool& { return s.DoHLCheckExec; }},
      {"SaveCsv", [](FormOption& f) -> CheckBox& { return f.chkSaveCsv; },
       [](SettingRecord& s) -> bool& { return s.SaveCsv; }},
      {"SaveDistance", [](FormOption& f) -> CheckBox& { return f.chkSaveDistance; },
       [](SettingRecord& s) -> bool& { return s.SaveDistance; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OptionRig rig;
    FormOption& f = rig.Open();
    // Read after opening rather than assumed, so the case holds whichever way the setting's
    // default goes.
    const bool start = c.setting(rig.settings());
    c.box(f).UserToggle();
    EXPECT_EQ(c.setting(rig.settings()), !start);
    c.box(f).UserToggle();
    EXPECT_EQ(c.setting(rig.settings()), start);
    // A grey box is not a ticked one.
    c.box(f).SetValue(2);
    // Holds for either starting value: a setting that was on has to go off, and one that was off
    // must not be switched on by a nonzero value.
    EXPECT_FALSE(c.setting(rig.settings()));
  }
}

TEST(OptionEffectsTest, SuffixLabelsFollowTheirBoxes) {
  OptionRig rig;
  // Both start off, so the first toggle of each box is the one that ticks it.
  rig.settings().SaveCsv = false;
  rig.settings().SaveDistance = false;
  FormOption& f = rig.Open();
  f.chkSaveCsv.UserToggle();
  EXPECT_EQ(f.lblSaveCsv.Caption(), ".CSV");
  f.chkSaveCsv.UserToggle();
  EXPECT_EQ(f.lblSaveCsv.Caption(), ".TXT");
  // The box writes the monthly suffix with a full-width plus; the refresh with a plain one.
  f.chkSaveDistance.UserToggle();
  EXPECT_EQ(f.lblSaveFile_u.Caption(), "＋ [StartYYYYMM]");
  f.chkSaveDistance.UserToggle();
  EXPECT_EQ(f.lblSaveFile_u.Caption(), "+ [StartYYYYMMDDhhmm]");
  // The third toggle leaves the box ticked, so the refresh below has the monthly suffix to write.
  f.chkSaveDistance.UserToggle();
  // Going to the main window and back makes the dialog refresh; only the plus sign in the caption
  // changes, as the setting stays the same.
  Forms(rig.prog()).form_main.Show();
  f.Show();
  EXPECT_EQ(f.lblSaveFile_u.Caption(), "+ [StartYYYYMM]");
}

TEST(OptionEffectsTest, SoundOptionsSetBeepBeepAndPlayTheirSound) {
  // Indexed by option number. Entry 0 is a filler that is never compared, since option 0 is
  // expected to play nothing.
  const HeadlessSound::Played kSounds[] = {
      {-1, -1}, HeadlessSound::kDefaultBeep, {500, 75}, {2000, 75}, {500, 200}, {2000, 200}};
  OptionRig rig;
  rig.settings().BeepBeep = 0;
  FormOption& f = rig.Open();
  ASSERT_TRUE(rig.sound.played.empty());
  // The order jumps about and reaches the silent option after a sounding one. The repeated 4
  // checks that choosing the option already selected plays its sound again.
  for (int i : {3, 1, 5, 0, 2, 4, 4}) {
    SCOPED_TRACE(i);
    // Emptied each round, so the comparison below demands exactly one sound from this choice.
    rig.sound.played.clear();
    f.optBeepBeep[static_cast<size_t>(i)].UserSelect();
    EXPECT_EQ(rig.settings().BeepBeep, i);
    for (int k = 0; k < 6; ++k) EXPECT_EQ(f.optBeepBeep[static_cast<size_t>(k)].Value(), k == i);
    if (i == 0) {
      EXPECT_TRUE(rig.sound.played.empty());
    } else {
      EXPECT_EQ(rig.sound.played, (std::vector<HeadlessSound::Played>{kSounds[i]}));
    }
  }
}

TEST(OptionEffectsTest, FormatOptionsSetSaveFormat) {
  OptionRig rig;
  FormOption& f = rig.Open();
  const struct {
    // Plain pointers will do here, as one rig and its form serve all the cases.
    OptionButton* option;
    const char* format;
  } cases[] = {{&f.optSaveFormatJ9, ".jpg90"},
               {&f.optSaveFormatB, ".bmp"},
               {&f.optSaveFormatJ7, ".jpg70"},
               {&f.optSaveFormatP, ".png"}};
  for (const auto& c : cases) {
    c.option->UserSelect();
    EXPECT_EQ(rig.settings().SaveFormat, c.format);
    for (const auto& other : cases) EXPECT_EQ(other.option->Value(), other.option == c.option);
  }
  // The sound options are a group of their own.
  EXPECT_TRUE(f.optBeepBeep[0].Value());
}

TEST(OptionEffectsTest, DebugModeShowsTheDebugItemsAndLogs) {
  OptionRig rig;
  FormOption& f = rig.Open();
  FormMain& m = Forms(rig.prog()).form_main;
  const int log_height = m.txtLog.Height();
  ASSERT_FALSE(m.frmDebug.Visible());

  f.chkDebug.UserToggle();
  EXPECT_TRUE(rig.prog().DebugMode);
  EXPECT_TRUE(m.frmDebug.Visible());
  for (const PictureBox& p : m.picCapture) EXPECT_TRUE(p.Visible()) << p.name();
  // The log box gives up the debug frame's height and 8 more: a height of 300 with a frame of 100
  // would become 192.
  EXPECT_EQ(m.txtLog.Height(), log_height - m.frmDebug.Height() - 8);
  EXPECT_EQ(rig.LogCount("Change DebugMode ･･･ End "), 1);

  f.chkDebug.UserToggle();
  EXPECT_FALSE(rig.prog().DebugMode);
  EXPECT_FALSE(m.frmDebug.Visible());
  for (const PictureBox& p : m.picCapture) EXPECT_FALSE(p.Visible()) << p.name();
  EXPECT_EQ(m.txtLog.Height(), log_height);
  // The count runs over the whole log: one entry for switching on and one for switching off.
  EXPECT_EQ(rig.LogCount("Change DebugMode ･･･ End "), 2);
}

TEST(OptionEffectsTest, GestureBoxLoadsAndUnloadsTheGestureWindow) {
  OptionRig rig;
  ASSERT_FALSE(rig.settings().Gesture);
  FormOption& f = rig.Open();
  EXPECT_FALSE(FormDirectXLoaded(rig.prog()));
  f.chkGesture.UserToggle();
  EXPECT_TRUE(rig.settings().Gesture);
  EXPECT_TRUE(FormDirectXLoaded(rig.prog()));
  EXPECT_TRUE(rig.mouse.HasDevice());
  f.chkGesture.UserToggle();
  EXPECT_FALSE(rig.settings().Gesture);
  EXPECT_FALSE(FormDirectXLoaded(rig.prog()));
  EXPECT_FALSE(rig.mouse.HasDevice());
}

// Off: the samples go and the window narrows to the left column. On again: a buffer of zero
// samples, and a window wide enough for the graph.
TEST(OptionEffectsTest, GraphOffAndOnAgain) {
  OptionRig rig;
  FormMain& m = Forms(rig.prog()).form_main;
  FormOption& f = rig.Open();
  ASSERT_TRUE(rig.prog().graph.GraphBuffer);
  rig.prog().graph.GraphBuffer->AddGraphData(Fixed(120), Fixed(45), 10, 20, 0);
  // Makes sure a nonzero sample is there to lose; otherwise the zeros checked at the end would
  // prove nothing.
  ASSERT_NE(rig.prog().graph.GraphBuffer->Value(0).RateE, Fixed(0));

  f.chkGraph.UserToggle();
  EXPECT_FALSE(rig.settings().Graph);
  EXPECT_EQ(rig.prog().graph.GraphBuffer, nullptr);
  EXPECT_EQ(m.Width(), kNoGraphWidth);
  EXPECT_FALSE(m.frmGraph.Visible());

  f.chkGraph.UserToggle();
  EXPECT_TRUE(rig.settings().Graph);
  ASSERT_NE(rig.prog().graph.GraphBuffer, nullptr);
  // Taken only now, because switching the graph off destroyed the earlier buffer.
  const clsGraphBuffer& buf = *rig.prog().graph.GraphBuffer;
  for (int32_t i = 0; i < buf.BufferSize(); ++i) {
    ASSERT_EQ(buf.Value(i).RateE, Fixed(0)) << i;
    ASSERT_EQ(buf.Value(i).RateM, Fixed(0)) << i;
  }
  // 12000 / 15 is 800, the full width of the window. The client area is checked separately, as it
  // is what the graph has to fit in.
  EXPECT_EQ(m.Width(), 12000 / 15);
  EXPECT_GE(m.ClientWidth(), kMinGraphWidth);
  EXPECT_TRUE(m.frmGraph.Visible());
}

// The first showing ticks the graph box (Graph is on): the buffer and its samples stay, and
// a main window wide enough for the graph keeps its size.
TEST(OptionEffectsTest, GraphOnKeepsAWideWindowAndAnExistingBuffer) {
  OptionRig rig;
  ASSERT_TRUE(rig.settings().Graph);
  FormMain& m = Forms(rig.prog()).form_main;
  // Wider than the 800 that switching the graph on gives a narrow window, so an unwanted resize
  // would show.
  m.SetWidth(1000);
  rig.prog().graph.GraphBuffer = CreateGraphBuffer(rig.prog());
  rig.prog().graph.GraphBuffer->AddGraphData(Fixed(7), Fixed(8), 10, 20, 0);
  // Kept to compare identity: an equal address and the sample of 7 together show that opening did
  // not put a new buffer in place.
  const clsGraphBuffer* kept = rig.prog().graph.GraphBuffer.get();
  FormOption& f = rig.Open();
  EXPECT_EQ(f.chkGraph.Value(), 1);
  EXPECT_EQ(rig.prog().graph.GraphBuffer.get(), kept);
  EXPECT_EQ(kept->Value(0).RateE, Fixed(7));
  EXPECT_EQ(m.Width(), 1000);
}

}  // namespace
}  // namespace rw
