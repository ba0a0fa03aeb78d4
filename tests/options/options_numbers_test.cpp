// The number fields: a click opens the number input dialog with the field's guide text,
// bounds and step, starting from the setting; a confirmed number is the new setting at once,
// a cancel leaves it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "options_rig.h"

namespace rw {
namespace {

// Drives the options dialog's number labels through the modal input dialog and checks both the
// setting record and the label afterwards. A table row pairs a label with the setting behind it,
// so two tests can run the same steps over the whole table, once confirming and once cancelling.
// The other tests take single fields for refusal, rounding, refresh and array indexing. The
// scripted answer has to be queued before the click, because the click returns only after the
// input dialog has closed.
struct FieldCase {
  const char* name;
  // Returns a reference, so the click and the caption check reach the label of the form just
  // opened, not a copy.
  std::function<Label&(FormOption&)> field;
  std::function<int32_t&(SettingRecord&)> setting;
  // Compared exactly, so the trailing spaces and the \r\n breaks count.
  const char* guide;
  const char* min;
  const char* max;
  double step;
  // Must be written as a plain integer, because the test compares it with std::to_string of the
  // stored value and with the caption; "1e1" would store 10 and fail.
  const char* typed;  // a value inside the bounds
};

// Many typed values sit exactly on a bound, such as 1440 for a maximum of 1440 or 0 for a minimum
// of 0, which shows that both bounds are inclusive. The area rows use different indexes, so a
// handler tied to one fixed element would fail.
const FieldCase kFields[] = {
    {"CaptureInterval", [](FormOption& f) -> Label& { return f.lblCaptureInterval; },
     [](SettingRecord& s) -> int32_t& { return s.CaptureInterval; },
     "Please input the capture cycle. ", "1", "1440", 5, "1440"},
    {"StartDelay", [](FormOption& f) -> Label& { return f.lblStartDelay; },
     [](SettingRecord& s) -> int32_t& { return s.StartDelay; },
     "Please input delay time until the start of \r\n the MMO client is confirmed when starting. ",
     "0", "300", 5, "0"},
    {"MoneyWait", [](FormOption& f) -> Label& { return f.lblMoneyWait; },
     [](SettingRecord& s) -> int32_t& { return s.MoneyWait; },
     "Please input the standby time when \r\n money is done in the watch. ", "0", "10000", 100,
     "10000"},
    {"Lag", [](FormOption& f) -> Label& { return f.lblLag; },
     [](SettingRecord& s) -> int32_t& { return s.Lag; },
     "Please input the Capture adjustment time. ", "0", "100", 10, "70"},
    {"GraphTimeScale", [](FormOption& f) -> Label& { return f.lblGraphTimeScale; },
     [](SettingRecord& s) -> int32_t& { return s.GraphTimeScale; },
     "Please input the data number of axes of \r\n the time of the graph. ", "10", "250", 10,
     "250"},
    {"GraphAveNum", [](FormOption& f) -> Label& { return f.lblGraphAveNum; },
     [](SettingRecord& s) -> int32_t& { return s.GraphAveNum; },
     "Please input the number of data that \r\n the graph levels. ", "2", "20", 1, "2"},
    {"DoHLInterval", [](FormOption& f) -> Label& { return f.lblDoHLInterval; },
     [](SettingRecord& s) -> int32_t& { return s.DoHLInterval; },
     "Please input the cycle when \r\n the automatic screen shot is executed. ", "100", "2000", 100,
     "100"},
    {"GestureTime", [](FormOption& f) -> Label& { return f.lblGestureTime; },
     [](SettingRecord& s) -> int32_t& { return s.GestureTime; },
     "Please input the input receipt time of \r\n the mouse gesture. ", "100", "1000", 50, "950"},
    {"StartUpDelay", [](FormOption& f) -> Label& { return f.lblStartUpDelay; },
     [](SettingRecord& s) -> int32_t& { return s.StartUpDelay; },
     "Please input time to delay the start of \r\n the application of automatic start setting 2. ",
     "0", "300", 5, "300"},
    {"Capture_sx(0)", [](FormOption& f) -> Label& { return f.lblCapture_sx[0]; },
     [](SettingRecord& s) -> int32_t& { return s.CaptureArea[0].sx; },
     "Please input starting point X value of \r\n the capture area. ", "5", "1200", 1, "1200"},
    {"Capture_sy(1)", [](FormOption& f) -> Label& { return f.lblCapture_sy[1]; },
     [](SettingRecord& s) -> int32_t& { return s.CaptureArea[1].sy; },
     "Please input starting point Y value of \r\n the capture area. ", "5", "1000", 1, "5"},
    {"Capture_ex(2)", [](FormOption& f) -> Label& { return f.lblCapture_ex[2]; },
     [](SettingRecord& s) -> int32_t& { return s.CaptureArea[2].ex; },
     "Please input capture size X value.", "4", "200", 1, "200"},
    {"Capture_ey(0)", [](FormOption& f) -> Label& { return f.lblCapture_ey[0]; },
     [](SettingRecord& s) -> int32_t& { return s.CaptureArea[0].ey; },
     "Please input size Y value of the capture area. ", "4", "100", 1, "4"},
};

TEST(OptionNumbersTest, EachFieldAsksWithItsGuideBoundsAndStepAndTakesTheNumber) {
  for (const FieldCase& c : kFields) {
    SCOPED_TRACE(c.name);
    OptionRig rig;
    FormOption& f = rig.Open();
    // Copied before the click, since the accessor refers to the live setting, which the confirmed
    // number overwrites.
    const int32_t before = c.setting(rig.settings());
    OptionRig::Shown shown;
    rig.Answer(c.typed, true, &shown);
    c.field(f).Click();
    EXPECT_EQ(shown.caption, "Set value input");
    EXPECT_EQ(shown.guide, c.guide);
    EXPECT_EQ(shown.min, c.min);
    EXPECT_EQ(shown.max, c.max);
    EXPECT_EQ(shown.step, c.step);
    EXPECT_EQ(shown.text, std::to_string(before));
    // The guide text is still in the shared tools state after the dialog has closed.
    EXPECT_EQ(rig.prog().tools.InputCheckMsg, c.guide);
    EXPECT_EQ(std::to_string(c.setting(rig.settings())), c.typed);
    EXPECT_EQ(c.field(f).Caption(), c.typed);
  }
}

TEST(OptionNumbersTest, CancelLeavesEverySettingAsItWas) {
  for (const FieldCase& c : kFields) {
    SCOPED_TRACE(c.name);
    OptionRig rig;
    FormOption& f = rig.Open();
    // A copy of the whole record, so a cancel that touched some other setting would be caught too.
    const SettingRecord before = rig.settings();
    const std::string shown_before = c.field(f).Caption();
    rig.Answer(c.typed, false);
    c.field(f).Click();
    EXPECT_TRUE(rig.settings() == before);
    EXPECT_EQ(c.field(f).Caption(), shown_before);
    EXPECT_TRUE(rig.prog().tools.InputCheckCancelled);
  }
}

// The default Lag of 500 lies above the field's maximum: the dialog starts from 500, refuses
// it, and only a value inside 0..100 or a cancel ends it.
TEST(OptionNumbersTest, DefaultLagAboveItsMaximum) {
  OptionRig rig;
  ASSERT_EQ(rig.settings().Lag, 500);
  FormOption& f = rig.Open();
  EXPECT_EQ(f.lblLag.Caption(), "500");
  std::string first_text;
  bool open_after_refusal = false;
  // The lambda captures locals by reference, which is fine here because it runs inside the click
  // below, while they are still alive.
  rig.AnswerWith([&](FormInputCheck& d) {
    first_text = d.txtInput.Text();
    // Queued before Enter is pressed, because the message box comes up during that click.
    rig.ui().ExpectMsgBox("The input upper bound is exceeded.", MsgResult::kOk);
    d.cmdEnter.Click();
    open_after_refusal = d.Visible();
    d.cmdCancel.Click();
  });
  f.lblLag.Click();
  EXPECT_EQ(first_text, "500");
  EXPECT_TRUE(open_after_refusal);
  EXPECT_EQ(rig.settings().Lag, 500);
  EXPECT_EQ(f.lblLag.Caption(), "500");

  // Second round: 500 is refused again, then 100 is accepted in the same dialog, so a refusal
  // leaves it usable and the maximum itself is valid.
  rig.AnswerWith([&](FormInputCheck& d) {
    d.txtInput.UserEdit("500");
    rig.ui().ExpectMsgBox("The input upper bound is exceeded.", MsgResult::kOk);
    d.cmdEnter.Click();
    d.txtInput.UserEdit("100");
    d.cmdEnter.Click();
  });
  f.lblLag.Click();
  EXPECT_EQ(rig.settings().Lag, 100);
  EXPECT_EQ(f.lblLag.Caption(), "100");
}

TEST(OptionNumbersTest, FractionsRoundHalfToEven) {
  const struct {
    const char* typed;
    // The two ties tell the rounding apart: 2.5 gives 2 where rounding half up would give 3, and
    // 3.5 gives 4 where truncation would give 3. "1e1" shows that exponent notation is accepted.
    // All the values lie within this field's bounds of 2 to 20.
    int32_t stored;
  } cases[] = {{"2.5", 2}, {"3.5", 4}, {"4.4", 4}, {"4.6", 5}, {"1e1", 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    OptionRig rig;
    FormOption& f = rig.Open();
    rig.Answer(c.typed, true);
    f.lblGraphAveNum.Click();
    EXPECT_EQ(rig.settings().GraphAveNum, c.stored);
    // The label shows the rounded number, not the text that was typed.
    EXPECT_EQ(f.lblGraphAveNum.Caption(), std::to_string(c.stored));
  }
}

// The dialog is active again when the input dialog closes, so every field is refreshed: a
// setting changed meanwhile shows too.
TEST(OptionNumbersTest, ReturningFromTheInputDialogRefreshes) {
  OptionRig rig;
  FormOption& f = rig.Open();
  rig.AnswerWith([&](FormInputCheck& d) {
    // Written straight to the record, bypassing its label, so the caption can become 99 only
    // through a refresh of fields other than the clicked one.
    rig.settings().StartDelay = 99;
    d.txtInput.UserEdit("12");
    d.cmdEnter.Click();
  });
  f.lblCaptureInterval.Click();
  EXPECT_TRUE(f.IsActive());
  EXPECT_EQ(f.lblCaptureInterval.Caption(), "12");
  EXPECT_EQ(f.lblStartDelay.Caption(), "99");
}

// The area fields act on the area whose field was clicked, and only on that value.
TEST(OptionNumbersTest, AreaFieldsChangeTheirOwnElement) {
  OptionRig rig;
  FormOption& f = rig.Open();
  // Plain auto makes a copy, so it keeps the starting areas while the clicks change the live ones.
  const auto areas = rig.settings().CaptureArea;
  rig.Answer("321", true);
  f.lblCapture_sx[1].Click();
  rig.Answer("77", true);
  f.lblCapture_ey[2].Click();
  // The expected array differs from the start in just two values, so comparing it whole also
  // proves that the remaining coordinates and sizes were left alone.
  auto want = areas;
  want[1].sx = 321;
  want[2].ey = 77;
  EXPECT_EQ(rig.settings().CaptureArea, want);
  EXPECT_EQ(f.lblCapture_sx[1].Caption(), "321");
  EXPECT_EQ(f.lblCapture_sx[0].Caption(), std::to_string(areas[0].sx));
  EXPECT_EQ(f.lblCapture_ey[2].Caption(), "77");
}

}  // namespace
}  // namespace rw
