/*
 * Checks the reading and writing of numbers as text and the modal dialog that asks for one number
 * between two bounds. The plain functions are called directly; most dialog tests go through
 * InputCall::Ask, which queues a driver for the next FormInputCheck, then calls InputCheckBox and
 * hands back its result. The driver types and clicks while the dialog is open and has to end it. A
 * cancelled dialog gives 19999, which can also be a confirmed value, so InputCheckCancelled in the
 * program's tools tells the two apart.
 */
#include "ui/forms/form_input_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "support/test_program.h"
#include "ui/forms/windows.h"
#include "ui/input_check.h"

namespace rw {
namespace {

// Blanks, tabs and newlines are dropped before reading, so "1 e 2" is 1e2 and gives 100. An
// exponent without digits is left off ("1e+" gives 1), text with no readable start gives 0, and a
// value out of range becomes an infinity or 0 rather than an error.
TEST(InputCheckTest, NumericReadingTakesTheLongestReadablePrefix) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12", 12},
      {" 1 2", 12},
      {"1.5.3", 1.5},
      {"3-4", 3},
      {"-", 0},
      {"2e3", 2000},
      {"", 0},
      {"1e3", 1000},
      {"-10", -10},
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.", 5},
      {"+7", 7},
      {"2.5E-1", 0.25},
      {"1e", 1},
      {"1e+", 1},
      {"1E-", 1},
      {"12a", 12},
      {"abc", 0},
      {".", 0},
      {"1 e 2", 100},
      {"\t4\n2", 42},
      {"1e2e3", 100},
      {"--1", 0},
      {"007", 7},
      {"1e400", inf},
      {"-1e400", -inf},
      {"1e-400", 0},
      {"0e999", 0},
      {"0.00e99999", 0},
      {"123456789012345678901234567890", 1.2345678901234568e29},
  };
  for (const auto& c : cases) EXPECT_EQ(NumericReading(c.text), c.value) << '"' << c.text << '"';
}

// Rounding to 15 significant digits turns 0.1 + 0.2, held as 0.30000000000000004, into "0.3", and
// a 16-digit integer into 1.23456789012346E+15. Exponent form starts at 1E+15 and at 1E-05, with
// at least two exponent digits, and negative zero loses its sign.
TEST(InputCheckTest, NumberTextIsTheShortestWithFifteenDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {6, "6"},
      {2.5, "2.5"},
      {1440, "1440"},
      {-5, "-5"},
      {0, "0"},
      {-0.0, "0"},
      {0.1 + 0.2, "0.3"},
      {20.1234, "20.1234"},
      {100000, "100000"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-0.000012345, "-1.2345E-05"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {1234567890123456, "1.23456789012346E+15"},
      {1.5e20, "1.5E+20"},
      {1e100, "1E+100"},
      {2.0 / 3.0, "0.666666666666667"},
  };
  for (const auto& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
  // The texts read back as their numbers.
  for (const double v : {2.5, 1e-5, 1.5e20, -1234.5678, 1e15})
    EXPECT_EQ(NumericReading(NumberText(v)), v) << v;
}

// Looks at the characters alone, not at their order, so "..--" and an empty text pass. It is
// stricter than NumericReading, which takes a tab and a leading plus.
TEST(InputCheckTest, CharacterCheck) {
  for (const char* ok : {"", "0123456789", " 1 2 ", "-1.5e3", "2E-4", "..--"})
    EXPECT_TRUE(InputCharactersValid(ok)) << ok;
  for (const char* bad : {"12a", "+5", "1,000", "1\t2", "１", "0x10", "\n"})
    EXPECT_FALSE(InputCharactersValid(bad)) << bad;
}

// Runs InputCheckBox with a driver acting on the dialog.
struct InputCall {
  TestProgram t;
  std::vector<std::string> shown;  // txtInput after each step of the driver

  // ini is the starting value and inc the step as text. The result comes only after the dialog has
  // ended, so what a test wants to know about the open form has to be read in drive.
  double Ask(const std::string& min, const std::string& max, double ini, const std::string& inc,
             const std::function<void(FormInputCheck&)>& drive, const std::string& title = "T") {
    t.ui().ExpectModal("FormInputCheck", [&](Form& f) { drive(static_cast<FormInputCheck&>(f)); });
    return InputCheckBox(t.prog, min, max, ini, inc, "Guide", title);
  }
};

TEST(InputCheckTest, StepButtonsClampAtTheirOwnBoundOnly) {
  InputCall call;
  std::vector<std::string> texts;
  // 6 and 11 step up by 5; 1436 + 5 = 1441 is cut to 1440, and 1 - 5 = -4 is raised to 1. A typed
  // -10 becomes -5 on ">" and 2000 becomes 1995 on "<", as each button looks only at the bound it
  // moves towards.
  const double v = call.Ask("1", "1440", 6, "5", [&](FormInputCheck& d) {
    texts.push_back(d.txtInput.Text());
    d.cmdInc.Click();
    texts.push_back(d.txtInput.Text());
    d.cmdInc.Click();
    texts.push_back(d.txtInput.Text());
    d.txtInput.UserEdit("1436");
    d.cmdInc.Click();
    texts.push_back(d.txtInput.Text());
    d.cmdInc.Click();
    texts.push_back(d.txtInput.Text());
    d.txtInput.UserEdit("6");
    d.cmdDec.Click();
    texts.push_back(d.txtInput.Text());
    d.cmdDec.Click();
    texts.push_back(d.txtInput.Text());
    // Below the lower bound by typing: ">" does not raise it to the bound.
    d.txtInput.UserEdit("-10");
    d.cmdInc.Click();
    texts.push_back(d.txtInput.Text());
    // Above the upper bound: "<" does not lower it to the bound.
    d.txtInput.UserEdit("2000");
    d.cmdDec.Click();
    texts.push_back(d.txtInput.Text());
    d.cmdCancel.Click();
  });
  EXPECT_EQ(texts,
            (std::vector<std::string>{"6", "11", "16", "1440", "1440", "1", "1", "-5", "1995"}));
  EXPECT_EQ(v, 19999);
  EXPECT_TRUE(call.t.prog.tools.InputCheckCancelled);
}

TEST(InputCheckTest, OpeningShowsBoundsGuideCaptionAndSelectedValue) {
  InputCall call;
  // The bounds come in reverse order and the step is negative: the dialog shows 2 as the lower
  // bound and 20 as the upper, and steps by 3.
  call.Ask(
      "20", "2", 7, "-3",
      [&](FormInputCheck& d) {
        EXPECT_EQ(d.lblminV.Caption(), "2");
        EXPECT_EQ(d.lblmaxv.Caption(), "20");
        EXPECT_EQ(d.lblmin.Caption(), "MIN：");
        EXPECT_EQ(d.lblmax.Caption(), "MAX：");
        EXPECT_EQ(d.lblmsg.Caption(), "Guide");
        EXPECT_EQ(d.Caption(), "Set value input");
        EXPECT_EQ(d.Step(), 3);
        EXPECT_EQ(d.txtInput.Text(), "7");
        EXPECT_EQ(d.ActiveControl(), &d.txtInput);
        EXPECT_EQ(d.txtInput.SelStart(), 0);
        EXPECT_EQ(d.txtInput.SelLength(), 1);
        d.cmdCancel.Click();
      },
      "Set value input");
  call.Ask(
      "0.1", "100000", 20.1234, "500",
      [&](FormInputCheck& d) {
        EXPECT_EQ(d.Caption(), "Input parameter");
        EXPECT_EQ(d.lblminV.Caption(), "0.1");
        EXPECT_EQ(d.txtInput.Text(), "20.1234");
        EXPECT_EQ(d.txtInput.SelLength(), 7);
        d.cmdCancel.Click();
      },
      "");
}

TEST(InputCheckTest, FixedAcceptsOnlyCheckedInRangeValues) {
  // The bounds themselves are accepted. An empty text reads as 0, so it passes from 0 to 10 but is
  // too low from 1. 1e400 has valid characters and reads as infinity, hence the upper bound
  // message, while 12a is refused for its letter although NumericReading would make 12 of it.
  const struct {
    const char* min;
    const char* max;
    const char* typed;
    const char* message;  // nullptr: accepted
    double value;
  } cases[] = {
      {"0", "10", "", nullptr, 0},
      {"1", "10", "", "The input lower bound is exceeded.", 0},
      {"1", "1440", "1e3", nullptr, 1000},
      {"1", "1440", "2.5", nullptr, 2.5},
      {"1", "1440", " 1 2", nullptr, 12},
      {"1", "1440", "1", nullptr, 1},
      {"1", "1440", "1440", nullptr, 1440},
      {"1", "1440", "1441", "The input upper bound is exceeded.", 0},
      {"1", "1440", "0.999", "The input lower bound is exceeded.", 0},
      {"1", "1440", "1e400", "The input upper bound is exceeded.", 0},
      {"1", "1440", "-1e400", "The input lower bound is exceeded.", 0},
      {"1", "1440", "12a", "An invalid character is included.", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    InputCall call;
    bool stayed_open = false;
    if (c.message != nullptr) call.t.ui().ExpectMsgBox(c.message, MsgResult::kOk);
    const double v = call.Ask(c.min, c.max, 5, "1", [&](FormInputCheck& d) {
      d.txtInput.UserEdit(c.typed);
      d.cmdEnter.Click();
      // An accepted value has closed the dialog; only a refused one leaves something to look at,
      // and it must then be cancelled to end the call.
      if (c.message == nullptr) return;
      stayed_open = d.Visible();
      // The refused text stays, and it is selected whole again for retyping.
      EXPECT_EQ(d.txtInput.Text(), c.typed);
      if (std::string(c.message).find("bound") != std::string::npos) {
        EXPECT_EQ(d.ActiveControl(), &d.txtInput);
        EXPECT_EQ(d.txtInput.SelLength(), static_cast<int>(std::string(c.typed).size()));
      }
      d.cmdCancel.Click();
    });
    if (c.message == nullptr) {
      EXPECT_EQ(v, c.value);
      EXPECT_FALSE(call.t.prog.tools.InputCheckCancelled);
    } else {
      EXPECT_TRUE(stayed_open);
      EXPECT_EQ(v, 19999);
      EXPECT_TRUE(call.t.prog.tools.InputCheckCancelled);
      ASSERT_EQ(call.t.ui().msg_boxes.size(), 1u);
      EXPECT_EQ(call.t.ui().msg_boxes[0].caption, "Input check");
      EXPECT_EQ(call.t.ui().msg_boxes[0].buttons, MsgButtons::kOk);
    }
  }
}

TEST(InputCheckTest, StepButtonsRefuseInvalidCharactersAndKeepTheText) {
  InputCall call;
  // One box for each click on 4x. None is queued for 1e400: its characters are valid, and the
  // infinity it reads as is left unstepped without a message.
  call.t.ui().ExpectMsgBox("An invalid character is included.", MsgResult::kOk);
  call.t.ui().ExpectMsgBox("An invalid character is included.", MsgResult::kOk);
  call.Ask("1", "100", 5, "1", [&](FormInputCheck& d) {
    d.txtInput.UserEdit("4x");
    d.cmdInc.Click();
    d.cmdDec.Click();
    EXPECT_EQ(d.txtInput.Text(), "4x");
    // A number too large to step is left as typed.
    d.txtInput.UserEdit("1e400");
    d.cmdDec.Click();
    EXPECT_EQ(d.txtInput.Text(), "1e400");
    d.cmdCancel.Click();
  });
}

TEST(InputCheckTest, ConfirmedCancelValueIsNotACancel) {
  InputCall call;
  // 19999 lies between 2 and 32000, so it is a real answer here and only the flag shows that it
  // was confirmed.
  double v = call.Ask("2", "32000", 10, "1", [](FormInputCheck& d) {
    d.txtInput.UserEdit("19999");
    d.cmdEnter.Click();
  });
  EXPECT_EQ(v, 19999);
  EXPECT_FALSE(call.t.prog.tools.InputCheckCancelled);

  // Every way out other than "Fixed" is a cancel, whatever the text or the stepped value.
  const std::vector<std::function<void(FormInputCheck&)>> closes = {
      [](FormInputCheck& d) { d.cmdCancel.Click(); },
      [](FormInputCheck& d) { d.UserClose(); },
      [](FormInputCheck& d) {
        d.cmdInc.Click();
        d.Hide();
      },
  };
  for (const auto& close : closes) {
    v = call.Ask("2", "32000", 10, "1", [&](FormInputCheck& d) {
      d.txtInput.UserEdit("123");
      close(d);
    });
    EXPECT_EQ(v, 19999);
    EXPECT_TRUE(call.t.prog.tools.InputCheckCancelled);
  }
}

TEST(InputCheckTest, KeyFilterAndFocus) {
  InputCall call;
  call.Ask("1", "10", 5, "1", [](FormInputCheck& d) {
    // KeyPress gives back the key when the box takes it and 0 when it is discarded. The filter
    // covers key presses only: UserEdit puts texts such as 12a into the box in other tests, so the
    // buttons' own check of the characters is still needed.
    for (const int key : std::vector<int>{'0', '5', '9', 8, '-', '.', 'E', 'e', 127})
      EXPECT_EQ(d.txtInput.KeyPress(key), key) << key;
    // Copy, cut and paste shortcuts, a blank, letters and other signs are discarded.
    for (const int key : std::vector<int>{3, 22, 24, ' ', 'a', 'x', '+', ',', 9, 27})
      EXPECT_EQ(d.txtInput.KeyPress(key), 0) << key;
    EXPECT_EQ(d.ActiveControl(), &d.txtInput);
    // Enter moves on to "Fixed" without confirming.
    EXPECT_EQ(d.txtInput.KeyPress(13), 0);
    EXPECT_EQ(d.ActiveControl(), &d.cmdEnter);
    EXPECT_TRUE(d.Visible());
    // Coming back to the box selects its whole text.
    d.txtInput.UserEdit("7.5");
    // Puts the caret after the last character with nothing selected, so the length of 3 below can
    // come only from the focus change.
    d.txtInput.UserSelection(3, 0);
    d.txtInput.SetFocus();
    EXPECT_EQ(d.txtInput.SelStart(), 0);
    EXPECT_EQ(d.txtInput.SelLength(), 3);
    d.cmdEnter.Click();
  });
  EXPECT_FALSE(call.t.prog.tools.InputCheckCancelled);
}

TEST(InputCheckTest, OpensCentredOnTheScreenWithoutATaskBarButton) {
  InputCall call;
  // Left 8, top 4, width 1281, height 1023. The offset and the odd sizes show that the origin is
  // added and that halving rounds down: a dialog 320 wide would stand at 8 + 480 = 488.
  call.t.ui().SetWorkArea({8, 4, 1281, 1023});
  // The main window elsewhere does not draw the dialog over it.
  FormMain& main = Forms(call.t.prog).form_main;
  main.Move(40, 30, main.Width(), main.Height());
  main.Show();
  int left = 0, top = 0, width = 0, height = 0;
  bool in_task_bar = true;
  call.Ask("1", "10", 5, "1", [&](FormInputCheck& d) {
    left = d.Left(), top = d.Top(), width = d.Width(), height = d.Height();
    in_task_bar = d.ShowInTaskbar();
    d.cmdCancel.Click();
  });
  EXPECT_EQ(left, 8 + (1281 - width) / 2);
  EXPECT_EQ(top, 4 + (1023 - height) / 2);
  EXPECT_FALSE(in_task_bar);
}

TEST(InputCheckTest, LayoutFollowsTheTwipsDesign) {
  TestProgram t;
  // Built but never shown, so these are the positions the form has from its construction. They are
  // pixels; at 96 dpi one is 15 twips, so a client width of 312 is 4680. The step buttons overlap
  // the text box by one pixel: cmdDec ends at 16 + 25 = 41 and txtInput starts at 40.
  FormInputCheck d(t.prog.ui());
  EXPECT_EQ(d.ClientWidth(), 312);
  EXPECT_EQ(d.ClientHeight(), 107);
  EXPECT_EQ(d.border_style(), FormBorderStyle::kFixedDialog);
  EXPECT_FALSE(d.ControlBox());
  const struct {
    const Control& c;
    int left, top, width, height;
  } places[] = {
      {d.cmdDec, 16, 16, 25, 25},    {d.txtInput, 40, 16, 153, 26},  {d.cmdInc, 192, 16, 25, 25},
      {d.cmdEnter, 224, 12, 73, 29}, {d.cmdCancel, 224, 40, 73, 29},
  };
  for (const auto& p : places) {
    EXPECT_EQ(p.c.Left(), p.left) << p.c.name();
    EXPECT_EQ(p.c.Top(), p.top) << p.c.name();
    EXPECT_EQ(p.c.Width(), p.width) << p.c.name();
    EXPECT_EQ(p.c.Height(), p.height) << p.c.name();
  }
  const struct {
    const Control& c;
    int left, top;
  } labels[] = {{d.lblmin, 16, 56},
                {d.lblminV, 56, 56},
                {d.lblmax, 120, 56},
                {d.lblmaxv, 160, 56},
                {d.lblmsg, 16, 76}};
  for (const auto& l : labels) {
    EXPECT_EQ(l.c.Left(), l.left) << l.c.name();
    EXPECT_EQ(l.c.Top(), l.top) << l.c.name();
  }
  EXPECT_EQ(d.cmdDec.Caption(), "<");
  EXPECT_EQ(d.cmdInc.Caption(), ">");
  EXPECT_EQ(d.cmdEnter.Caption(), "Fixed");
  EXPECT_EQ(d.cmdCancel.Caption(), "Cancel");
  EXPECT_EQ(d.txtInput.alignment(), Alignment::kCenter);
}

}  // namespace
}  // namespace rw
