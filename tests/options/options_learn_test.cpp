// The area page's "Learn": the player types the numbers the game shows in the "Learn Digits"
// dialog, the game window is grabbed as "Find" grabs it, the digits are learned from it and go
// into the settings and the fields at once (saved only by "Save"), a message says what was
// learned, and the next capture reads numbers in the learned glyphs.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "capture/capture_cycle.h"
#include "config/settings.h"
#include "measure/digit_sets.h"
#include "options_rig.h"
#include "ui/forms/form_learn_digits.h"

namespace rw {
namespace {

constexpr char kConfigPath[] = "C:\\Ratewright\\RW2MConfig.ini";

struct LearnRig {
  LearnRig() : at(rig.settings().CaptureArea) { rig.t.SetNow(2024, 3, 5, 7, 8, 9); }

  // The game window at the screen's origin showing the numbers in a digit set at the default
  // areas ("" leaves one out).
  void ShowGame(const std::string& set_name, const std::array<std::string, kAreaCount>& digits) {
    Image& screen = rig.desktop.screen;
    screen = Image(800, 600, 0x203040);
    const DigitSet& set = *FindDigitSet(set_name);
    for (size_t a = 0; a < kAreaCount; ++a) {
      if (digits[a].empty()) continue;
      const CaptureRect& r = at[a];
      PaintDigitSetInArea(screen, set, r.sx, r.sy, r.ex, digits[a]);
    }
    if (game == 0) game = rig.desktop.AddWindow("MapleStory", {0, 0, 800, 600});
    rig.desktop.SetForeground(game);
  }

  // The next "Learn Digits" dialog: records what its boxes show, types `typed` and presses OK
  // (or Cancel).
  void Answer(const std::array<std::string, kAreaCount>& typed, bool ok = true) {
    rig.ui().ExpectModal("FormLearnDigits", [this, typed, ok](Form& form) {
      auto& d = static_cast<FormLearnDigits&>(form);
      caption = d.Caption();
      for (size_t i = 0; i < kAreaCount; ++i) {
        labels[i] = d.lblLearn[i].Caption();
        shown[i] = d.txtLearn[i].Text();
        d.txtLearn[i].UserEdit(typed[i]);
      }
      (ok ? d.cmdOK : d.cmdCancel).Click();
    });
  }

  std::array<std::string, 4> Fields(FormOption& f, size_t i) {
    return {f.lblCapture_sx[i].Caption(), f.lblCapture_sy[i].Caption(),
            f.lblCapture_ex[i].Caption(), f.lblCapture_ey[i].Caption()};
  }

  OptionRig rig;
  // Where the game draws its numbers: the default areas, whatever the settings become.
  const std::array<CaptureRect, kAreaCount> at;
  WindowHandle game = 0;
  std::string caption;
  std::array<std::string, kAreaCount> labels, shown;
};

std::array<std::string, 4> Texts(const CaptureRect& r) {
  return {std::to_string(r.sx), std::to_string(r.sy), std::to_string(r.ex), std::to_string(r.ey)};
}

// Nothing read in the other digits before; after "Learn" the settings and fields hold the
// learned areas, nothing is saved, and captures read the numbers (the later ones too).
TEST(OptionLearnTest, LearnsTheDigitsAndTheNextCapturesReadThem) {
  LearnRig r;
  OptionRig& rig = r.rig;
  r.ShowGame("tall", {"50", "1234567890", "9876543210"});
  CaptureImage(rig.prog());
  EXPECT_EQ(rig.prog().measure.RecognizedLv, -1);
  EXPECT_EQ(rig.prog().measure.RecognizedExp, Fixed(-1));

  FormOption& f = rig.Open();
  f.tabOption.UserSelect(3);
  r.Answer({"50", "1234567890", "9876543210"});
  rig.ui().ExpectMsgBox(
      "Learned digits:\r\nLv: 05\r\nExp: 0123456789\r\nMMO Money: 0123456789\r\nNot yet seen: "
      "Lv 12346789\r\nLearn again when other numbers are on screen.",
      MsgResult::kOk);
  f.cmdLearnArea.Click();
  rig.ui().VerifyExpectations();

  EXPECT_EQ(r.caption, "Learn Digits");
  EXPECT_EQ(r.labels, (std::array<std::string, 3>{"Lv", "Exp", "MMO Money"}));
  // Nothing read yet: the boxes start empty.
  EXPECT_EQ(r.shown, (std::array<std::string, 3>{"", "", ""}));
  ASSERT_EQ(rig.ui().msg_boxes.size(), 1u);
  EXPECT_EQ(rig.ui().msg_boxes[0].caption, "Learn Digits");
  for (size_t i = 0; i < kAreaCount; ++i) {
    EXPECT_EQ(rig.settings().PatternSize[i].Height, 14) << i;
    EXPECT_EQ(r.Fields(f, i), Texts(rig.settings().CaptureArea[i])) << i;
  }
  const std::vector<std::string> log = rig.LogEntries();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "Click : Learn Area ");
  EXPECT_EQ(log.back(), "Learn Area ･･･ End ");
  EXPECT_FALSE(rig.fs().FileExists(kConfigPath));

  CaptureImage(rig.prog());
  EXPECT_EQ(rig.prog().measure.RecognizedLv, 50);
  EXPECT_EQ(rig.prog().measure.RecognizedExp, Fixed(1234567890));
  EXPECT_EQ(rig.prog().measure.RecognizedMoney, Fixed::FromInt64(9876543210));
  r.ShowGame("tall", {"55", "1234577777", "9876543299"});
  CaptureImage(rig.prog());
  EXPECT_EQ(rig.prog().measure.RecognizedLv, 55);
  EXPECT_EQ(rig.prog().measure.RecognizedExp, Fixed(1234577777));
  EXPECT_EQ(rig.prog().measure.RecognizedMoney, Fixed::FromInt64(9876543299));

  // Once read, the boxes start from the readings.
  r.Answer({"55", "", ""}, false);
  f.cmdLearnArea.Click();
  EXPECT_EQ(r.shown, (std::array<std::string, 3>{"55", "1234577777", "9876543299"}));
}

// The boxes take digits only; Enter in a box is "OK", Escape "Cancel".
TEST(OptionLearnTest, TheBoxesTakeDigitsAndEnterOrEscapeCloseTheDialog) {
  LearnRig r;
  FormLearnDigits d(r.rig.ui());
  PrepareLearnDigits(d, {"50", "", "123"});
  EXPECT_EQ(d.txtLearn[0].Text(), "50");
  EXPECT_EQ(d.txtLearn[2].Text(), "123");
  struct Key {
    int key;
    bool passes;
  } const keys[] = {{'0', true}, {'9', true}, {8, true}, {127, true}, {'a', false},
                    {'-', false}, {' ', false}, {',', false}};
  for (const Key& k : keys) {
    int key = k.key;
    d.txtLearn[1].on_key_press(key);
    EXPECT_EQ(key, k.passes ? k.key : 0) << k.key;
  }
  for (const int key_code : {13, 27}) {
    d.Show();
    d.accepted = key_code != 13;
    int key = key_code;
    d.txtLearn[1].on_key_press(key);
    EXPECT_EQ(d.accepted, key_code == 13);
    EXPECT_FALSE(d.Visible());
  }
  // What a paste left besides digits does not count; an empty box leaves its area alone.
  d.txtLearn[0].SetText("1,234");
  d.txtLearn[1].SetText("");
  const auto numbers = LearnNumbers(d);
  EXPECT_EQ(numbers[0], "1234");
  EXPECT_FALSE(numbers[1].has_value());
  EXPECT_EQ(numbers[2], "123");
}

// Cancel, or OK with nothing typed: nothing happens. No game: the message of "Find", under
// this caption. A number that is not on the game, or glyphs too tall: said per area, and that
// area keeps its settings.
TEST(OptionLearnTest, SaysWhatItCouldNotLearnAndChangesNothingElse) {
  struct Case {
    const char* what;
    bool game;
    std::array<std::string, kAreaCount> typed;
    bool ok;
    const char* message;  // nullptr: none
  } const cases[] = {
      {"cancelled", true, {"50", "", ""}, false, nullptr},
      {"nothing typed", true, {"", "", ""}, true, nullptr},
      {"no game", false, {"50", "", ""}, true, "The game window is not found."},
      {"a number not shown", true, {"", "777", ""}, true,
       "Learned digits:\r\nExp: the number was not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LearnRig r;
    OptionRig& rig = r.rig;
    if (c.game) r.ShowGame("slim", {"50", "123", ""});
    FormOption& f = rig.Open();
    const SettingRecord before = rig.settings();
    r.Answer(c.typed, c.ok);
    if (c.message) rig.ui().ExpectMsgBox(c.message, MsgResult::kOk);
    f.cmdLearnArea.Click();
    rig.ui().VerifyExpectations();
    EXPECT_EQ(rig.settings(), before);
    if (c.message) {
      ASSERT_EQ(rig.ui().msg_boxes.size(), 1u);
      EXPECT_EQ(rig.ui().msg_boxes[0].text, c.message);
      EXPECT_EQ(rig.ui().msg_boxes[0].caption, "Learn Digits");
    } else {
      EXPECT_TRUE(rig.ui().msg_boxes.empty());
    }
    EXPECT_EQ(rig.LogCount("Click : Learn Area "), 1);
    EXPECT_EQ(rig.LogCount("Learn Area ･･･ End "), c.game ? 1 : 0);
  }
}

}  // namespace
}  // namespace rw
