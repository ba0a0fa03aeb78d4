// The message window: its label keeps itself centred and widens the window, and the user's
// closes are refused with the counted remarks and animations, frame by frame on the virtual
// clock, until the program itself closes.
#include "ui/popup_close.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/lifecycle.h"
#include "capture/popup.h"
#include "config/settings.h"
#include "lifecycle/lifecycle_fixture.h"
#include "toolkit/controls.h"
#include "ui/forms/form_popup.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

// The frames of the animations with the wait after each (0 after the last).
using Frames = std::vector<std::pair<std::string, int>>;
// Keyed by the number of the refused close that plays the animation. A count that isn't a key
// falls through to the plain remarks in ExpectedShow. The table is built on the first call and
// then shared by reference, so a caller that adjusts waits has to work on a copy.
const std::map<int, Frames>& Animations() {
  static const std::map<int, Frames> animations = {
      {25,
       {
           {" ┃\u3000\u3000                    ", 2000},
           {" ┃ーﾟ)                    ", 2000},
           {" ┃彡                      ", 0},
       }},
      {30,
       {
           {" (´・ω・`)                         ", 2000},
           {" (´・ω・`)                         ", 1000},
           {" (´・ω:;.:...                      ", 1000},
           {" (´:;....::;.:. :::;.. ...          ", 1000},
           {"         .. ...;.:.  .. ...          ", 1000},
           {"               ...\u3000....:::::;.・´) ", 1000},
           {"                      ....:::ω・´) ", 1000},
           {"                         (`・ω・´) ", 1000},
           {"                         (`・ω・´) ", 0},
       }},
      {35,
       {
           {"ヾ(^-^)ゞ ", 1000},
           {"ヾ(._.)〃 ", 1000},
           {"ヾ(^o^)ゞ ", 1000},
           {"ヾ(._.)〃 ", 0},
       }},
      {45,
       {
           {" (´∀｀  )\u3000                         ", 2000},
           {" (´∀｀| )\u3000                         ", 1000},
           {" (´∀｀||)\u3000                         ", 1000},
           {" (´∀｀|・|)\u3000                       ", 2000},
           {" (´∀｀|Д・)っ|)                    ", 1000},
           {" (´∀｀|Д・)っ|)＜中の人などいない！", 1000},
           {" (´∀｀||)三\u3000                       ", 1000},
           {" (´∀｀  )\u3000                         ", 0},
       }},
      {50,
       {
           {" (\u3000´_ゝ｀)KuKuKu･･･  ", 2000},
           {" (\u3000´ ∀｀)FuHaHaHa･･･\u3000  ", 2000},
           {" (\u3000゜ ∀゜)Ha-Ha-Ha-HaHaHa!! ", 0},
       }},
      {55,
       {
           {" m9(^Д^)  \u3000\u3000\u3000\u3000       "
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000 ",
            500},
           {" m9(^Д^)PuGaaa!  "
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
            "\u3000 ",
            1000},
           {" ⊂｀⌒m9^Д^)⊃PuGaaaｰ!!  "
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000 ",
            1000},
           {" ﾌﾟｷﾞｬ━⊂｀⌒m9^Д^)⊃━!!!   "
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000",
            1000},
           {" ﾌﾟｷﾞｬ━━≡≡≡⊂｀⌒m9^Д^)⊃━━ !!!!   "
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
            "\u3000\u3000\u3000",
            1000},
           {" ﾌﾟｷﾞｬ━━━━≡≡≡≡⊂｀⌒m9^Д^)⊃━━━━ !!!!!   "
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000 ",
            1000},
           {" ﾌﾟｷﾞｬ━━━━━━━≡≡≡≡≡⊂｀⌒m9^Д^)⊃━━ !!!!!!   "
            "\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000",
            1000},
           {" \u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000\u3000"
            "\u3000\u3000\u3000Σ(ﾟ∀´(┗┐ヽ(・∀・ )ﾉShut Up! ",
            0},
       }},
  };
  return animations;
}

// What one refused close shows, as (text, how long) pairs, the kept notice last.
Frames ExpectedShow(int n, const std::string& window_name) {
  Frames shown;
  // The table is asked first, then the pairs 2-3, 4-5 and 6-7. The remaining counts, such as 1, 8
  // or 26, get the plain request.
  if (auto it = Animations().find(n); it != Animations().end()) {
    // A copy, because the last wait is changed below and the shared table must keep its 0 for the
    // next call.
    shown = it->second;
  } else if (n == 2 || n == 3) {
    // The remark carries the program's WindowName, so the caller must pass the same name it set
    // there.
    shown = {{"If the " + window_name + " is started, it shuts without permission.", 0}};
  } else if (n == 4 || n == 5) {
    shown = {{"Or, though it shuts even if logging ends.", 0}};
  } else if (n == 6 || n == 7) {
    shown = {{"Ratewright is rather shut.", 0}};
  } else {
    shown = {{"Please do not close.", 0}};
  }
  // Close 2 thus shows its one remark for 0 + 1000, and close 25 runs 2000 + 2000 + 1000 = 5000 in
  // total.
  shown.back().second += 1000;  // the common second after the last frame
  // A frame shown again is no change of the label: it only lengthens the one before.
  Frames merged;
  // Close 30 needs this at both ends: its first two frames become one of 2000 + 1000 = 3000, its
  // last two one of 1000 + 1000 = 2000, so nine frames give seven entries.
  for (const auto& f : shown) {
    if (!merged.empty() && merged.back().first == f.first) {
      merged.back().second += f.second;
    } else {
      merged.push_back(f);
    }
  }
  return merged;
}

// A program with its main window loaded and a recorder on the popup's label. Settings are filled
// before the window loads, and AutoStart is switched off after the defaults, which would otherwise
// start logging.
struct PopupProgram : LifeProgram {
  PopupProgram() {
    ApplyGeneralDefaults(prog().SettingData, fs().ProgramFolder());
    ApplyAreaDefaults(prog().SettingData, ScreenMode::kFullScreen);
    prog().SettingData.AutoStart = false;
    LoadMainWindow(prog());
    // Every text the label shows, with the virtual time it appeared.
    Label& label = popup().lblPopUpMsg;
    // The window's own handler is kept and called from the new one, because it does the centring
    // and widening that the PopupLabel tests measure. It is called unconditionally, so it must
    // already be installed here.
    auto centre = label.on_change;
    label.on_change = [this, centre] {
      // Recorded before the layout handler runs, so an entry holds the text and the time of the
      // change itself.
      changes.push_back({label_text(), t.clock().Elapsed()});
      centre();
    };
  }
  FormPopup& popup() { return Forms(prog()).form_popup; }
  std::string label_text() { return popup().lblPopUpMsg.Caption(); }
  // Tests clear this after showing their notice, so that only what the close itself puts on the
  // label is compared.
  std::vector<std::pair<std::string, uint64_t>> changes;
};

// Sixty closes run through the remarks, the six animations and the return to the plain request
// after the last animation at 55.
TEST(PopupClose, CountedRemarksAndAnimationsOnTheVirtualClock) {
  PopupProgram p;
  p.prog().WindowName = "MapleStory Test";
  const std::string notice = "MapleStory Test doesn't start.";
  ShowPopupMessage(p.prog(), notice, "Error", 14);
  // The count lives in the program, not in the call, so n matches it only with a fresh program and
  // exactly one UserClose per pass.
  for (int n = 1; n <= 60; ++n) {
    p.changes.clear();
    const uint64_t start = p.t.clock().Elapsed();
    // Returns only when the whole show is over, which is why the checks below can look at the
    // finished record at once.
    p.popup().UserClose();
    ASSERT_TRUE(p.popup().Loaded()) << n;
    ASSERT_TRUE(p.popup().Visible()) << n;
    EXPECT_EQ(p.label_text(), notice) << n;

    const Frames expected = ExpectedShow(n, "MapleStory Test");
    // One entry more than the frames: the notice put back at the end. It must be an ASSERT, since
    // the loop reads changes[i + 1].
    ASSERT_EQ(p.changes.size(), expected.size() + 1) << "close " << n;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(p.changes[i].first, expected[i].first) << "close " << n << " frame " << i;
      // Each wait lasts at least its time, and not a tick more than the loop needs.
      const uint64_t shown = p.changes[i + 1].second - p.changes[i].second;
      // A frame's duration is the gap to the next change, and the last frame's gap ends at the
      // restored notice. For close 2 that gap must lie between 1000 and 1004.
      EXPECT_GE(shown, static_cast<uint64_t>(expected[i].second))
          << "close " << n << " frame " << i;
      EXPECT_LE(shown, static_cast<uint64_t>(expected[i].second) + 4)
          << "close " << n << " frame " << i;
    }
    // The first frame appears at the moment of the close, with no wait before it.
    EXPECT_EQ(p.changes.front().second, start) << n;
    EXPECT_EQ(p.changes.back().first, notice) << n;
    // The call returns as soon as the notice is back, without a further wait.
    EXPECT_EQ(p.changes.back().second, p.t.clock().Elapsed()) << n;
  }
}

TEST(PopupClose, ClosesWithoutARemarkOnceTheProgramCloses) {
  PopupProgram p;
  ShowPopupMessage(p.prog(), "MapleStory doesn't start.", "Error", 14);
  p.changes.clear();
  // Set by hand, with the main window left open, so the popup's decision is shown to depend on
  // this flag alone.
  p.prog().ProgramClosing = true;
  const uint64_t start = p.t.clock().Elapsed();
  p.popup().UserClose();
  EXPECT_FALSE(p.popup().Loaded());
  EXPECT_TRUE(p.changes.empty());
  // An unmoved clock proves that no wait was run, not just that no text changed.
  EXPECT_EQ(p.t.clock().Elapsed(), start);
}

TEST(PopupClose, TheProgramMayAlwaysCloseIt) {
  PopupProgram p;
  ShowPopupMessage(p.prog(), "MapleStory doesn't start.", "Error", 14);
  p.changes.clear();
  // ProgramClosing is not set here: the reason passed to Unload is enough to get past the refusal.
  EXPECT_TRUE(p.popup().Unload(UnloadReason::kFromCode));
  EXPECT_TRUE(p.changes.empty());
}

TEST(PopupClose, TheMainWindowClosingDuringARemarkClosesTheProgram) {
  PopupProgram p;
  ShowPopupMessage(p.prog(), "MapleStory doesn't start.", "Error", 14);
  // Due at 400, inside the 1000 that the first remark stays up, so it runs from within the popup's
  // own wait loop.
  p.ui().PostAfter(400, [&] { Forms(p.prog()).form_main.UserClose(); });
  // The refusal begins normally, but the program ends during its wait. The call must then come
  // back with the popup unloaded instead of restoring the notice and staying open.
  p.popup().UserClose();
  EXPECT_TRUE(p.prog().ProgramEnded);
  EXPECT_FALSE(p.popup().Loaded());
  EXPECT_FALSE(Forms(p.prog()).form_main.Loaded());
}

TEST(PopupLabel, CentresAndWidensButNeverShrinks) {
  PopupProgram p;
  FormPopup& w = p.popup();
  Label& label = w.lblPopUpMsg;
  ShowPopupMessage(p.prog(), "MapleStory doesn't start.", "Error", 14);
  ShowPopupMessage(p.prog(), "Another notice", "Error", 14);
  // The label fits: it is centred both ways.
  ASSERT_LE(label.Width(), w.ClientWidth());
  // The centring formula holds only for a label that fits, so both sizes are asserted first.
  ASSERT_LE(label.Height(), w.ClientHeight());
  EXPECT_EQ(label.Left(), (w.ClientWidth() - label.Width()) / 2);
  EXPECT_EQ(label.Top(), (w.ClientHeight() - label.Height()) / 2);

  // A wider text makes the window (frame x 2 + label) wide and sits at the left edge.
  const int frame = w.Width() - w.ClientWidth();
  // Taken before the wide text is shown, because the client area grows with it.
  const int client_before = w.ClientWidth();
  const int height_before = w.Height();
  // Scales with the window: a client width of 300 gives 300 / 9 + 10 = 43 letters, which at nine
  // wide make 387. The ASSERT below confirms that the text really is too wide.
  const std::string wide(static_cast<size_t>(client_before / 9 + 10), 'W');
  ShowPopupMessage(p.prog(), wide, "Error", 14);
  ASSERT_GT(label.Width(), client_before);
  // The frame counts twice, so the client area ends up one frame wider than the label. With a
  // frame of 8 and a label of 387, the window is 403 and the client 395, yet the label stays at 0
  // rather than being centred.
  EXPECT_EQ(w.Width(), frame * 2 + label.Width());
  EXPECT_EQ(label.Left(), 0);
  EXPECT_EQ(w.Height(), height_before);

  // A short text afterwards: the window keeps its size, the label is centred in it.
  const int wide_width = w.Width();
  ShowPopupMessage(p.prog(), "Short", "Error", 14);
  // Growth is one-way: only the label's position follows a shorter text.
  EXPECT_EQ(w.Width(), wide_width);
  EXPECT_EQ(w.Height(), height_before);
  EXPECT_EQ(label.Left(), (w.ClientWidth() - label.Width()) / 2);
}

TEST(PopupPlace, FirstShownCentredOnTheMainWindowAndLeftWhereItIs) {
  PopupProgram p;
  FormMain& main = Forms(p.prog()).form_main;
  ASSERT_TRUE(main.Loaded());
  // An uneven position, so that a popup centred on the screen or left at its default place would
  // not pass by chance.
  main.Move(101, 57, main.Width(), main.Height());
  FormPopup& w = p.popup();
  ShowPopupMessage(p.prog(), "MapleStory doesn't start.", "Error", 14);
  ASSERT_LE(w.Width(), main.Width());
  EXPECT_EQ(w.Left(), 101 + (main.Width() - w.Width()) / 2);
  EXPECT_EQ(w.Top(), 57 + (main.Height() - w.Height()) / 2);

  // Hidden and shown again after the main window moved: it stays where it was.
  const int left = w.Left(), top = w.Top();
  // The main window then moves by 199 and 143, so centring the popup again would show up clearly
  // in both coordinates.
  HidePopupMessage(p.prog());
  main.Move(300, 200, main.Width(), main.Height());
  ShowPopupMessage(p.prog(), "MapleStory doesn't start.", "Error", 14);
  EXPECT_EQ(w.Left(), left);
  EXPECT_EQ(w.Top(), top);
}

TEST(PopupPlace, WithoutTheMainWindowCentredOnTheScreen) {
  // The plain fixture is used because PopupProgram would load the main window, and the popup would
  // be centred on that instead.
  LifeProgram p;
  p.t.ui().SetWorkArea({0, 0, 1279, 1023});
  ShowPopupMessage(p.prog(), "MapleStory doesn't start.", "Error", 14);
  const FormPopup& w = Forms(p.prog()).form_popup;
  // Integer division rounds down: a popup 200 wide would sit at 1079 / 2 = 539.
  EXPECT_EQ(w.Left(), (1279 - w.Width()) / 2);
  EXPECT_EQ(w.Top(), (1023 - w.Height()) / 2);
}

TEST(PopupLabel, ATallTextMakesTheWindowTaller) {
  PopupProgram p;
  FormPopup& w = p.popup();
  ShowPopupMessage(p.prog(), "one", "Error", 14);
  // Measured vertically, since the height taken up by the frame can differ from the width it
  // takes.
  const int frame = w.Height() - w.ClientHeight();
  ShowPopupMessage(p.prog(), "one\r\ntwo\r\nthree\r\nfour\r\nfive", "Error", 14);
  const Label& label = w.lblPopUpMsg;
  ASSERT_GT(label.Height(), frame);
  // The same rule as for the width: twice the frame plus the label, with the label at the top
  // edge.
  EXPECT_EQ(w.Height(), frame * 2 + label.Height());
  EXPECT_EQ(label.Top(), 0);
}

}  // namespace
}  // namespace rw
