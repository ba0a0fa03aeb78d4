// The options dialog on real windows under Wine: shown modeless from the main window with its
// tab strip, pages switched by clicks on the tabs, a number confirmed through the real input
// dialog, boxes ticked and unticked, and "Return". Clicks are posted as a user's would be and
// a thread timer drives the modal dialogs.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "app/form_main_wiring.h"
#include "app/win32/win32_platform.h"
#include "config/settings.h"
#include "core/program.h"
#include "platform/file_system.h"
#include "platform/win32/wide_text.h"
#include "toolkit/event_loop.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/ui_context.h"
#include "toolkit/win32/window_handler.h"
#include "ui/forms/form_option.h"
#include "ui/forms/windows.h"
#include "ui/main_layout.h"
#include "ui/option_dialog.h"
#include "win32/step_script.h"
#include "win32/window_probe.h"

namespace rw {
namespace {

// The shared script; its give-up also cancels the number input dialog, so that the modal
// loop the step waited in comes back.
class Script : public StepScript {
 public:
  explicit Script(std::vector<Step> steps) : StepScript(std::move(steps), 5000, CancelInput) {}

 private:
  // Ignores a window whose title is not "Set value input", so other dialogs are left alone. The
  // click is posted rather than sent, so it waits in the queue until the dialog's own modal loop
  // takes it.
  static void CancelInput(HWND h) {
    if (TextOf(h) != "Set value input") return;
    if (HWND cancel = FindChild(h, "Button", "Cancel")) PostMessageW(cancel, BM_CLICK, 0, 0);
  }
};

// Each test gets its own program with the options dialog already open on it. The tests act on the
// real windows through messages, then compare three things: the settings record, the form object
// and what the windows themselves report.
class RealOptionDialog : public ::testing::Test {
 protected:
  // The order matters: the settings are filled before the layout is wired and shown, and the
  // option menu is wired before it is clicked. The menu opens the dialog modeless, so Click comes
  // back and the handle can be read after the events have run.
  void SetUp() override {
    ApplyGeneralDefaults(prog.SettingData, platform.fs.ProgramFolder());
    ApplyAreaDefaults(prog.SettingData, ScreenMode::kFullScreen);
    // The gestures would need DirectInput, which this program has no service for.
    prog.SettingData.Gesture = false;
    WireMainLayout(prog);
    WireOptionMenu(prog);
    Forms(prog).form_main.Show();
    DoEvents(platform.ui);
    Forms(prog).form_main.menuOption.Click();
    DoEvents(platform.ui);
    dialog = WindowOf(OptionWindow(prog));
    // A fatal failure here makes the test framework skip the test's body, which would otherwise
    // use a null handle. TearDown still runs.
    ASSERT_NE(dialog, nullptr);
  }
  void TearDown() override {
    // The dialog goes before the main window, and only if one exists; asking for the existing
    // window may give null.
    if (FormOption* f = ExistingOptionWindow(prog)) f->Unload();
    // With the handler cleared, nothing is asked when the main window unloads. The events are then
    // run once more while the program and the platform are both still alive.
    Forms(prog).form_main.on_query_unload = nullptr;
    Forms(prog).form_main.Unload();
    DoEvents(platform.ui);
  }

  FormOption& form() { return OptionWindow(prog); }
  // Relies on the form's peer being a FormWindow, the real-window kind, since the dpi is read from
  // that.
  UINT Dpi() { return dynamic_cast<FormWindow*>(form().form_peer())->dpi(); }

  // A left click in the middle of a window, as the mouse sends it.
  static void PostClick(HWND h, int x, int y) {
    // x and y are client coordinates of h. Both messages are queued, so nothing happens until the
    // event loop runs; a click that opens a modal dialog therefore does not block the test here.
    PostMessageW(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    PostMessageW(h, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
  }
  static void PostClickCentre(HWND h) {
    RECT r;
    // A client rectangle starts at 0,0, so half of right and bottom is the centre: a label of 100
    // by 20 is clicked at 50,10.
    GetClientRect(h, &r);
    PostClick(h, r.right / 2, r.bottom / 2);
  }

  // Gives a script step that stays false, and so is tried again, until the input dialog and its
  // edit field both exist. The handle is written through the pointer for the later steps, so the
  // variable must outlive the script.
  Script::Step FindInput(HWND* input) {
    return [input] {
      *input = FindOwnWindow("Set value input", "RatewrightForm");
      return *input != nullptr && FindChild(*input, "Edit", "") != nullptr;
    };
  }

  // Declared before the program, which takes its services on construction; members are destroyed
  // in reverse, so the platform also outlives it.
  Win32Platform platform;
  Program prog{platform.services()};
  HWND dialog = nullptr;
};

TEST_F(RealOptionDialog, ShowsModelessWithItsTabStripAndTheFirstPage) {
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(TextOf(dialog), "オプション");
  // Modeless: the main window still takes input.
  EXPECT_TRUE(IsWindowEnabled(WindowOf(Forms(prog).form_main)));
  // Without the system menu style the title bar has no close box.
  EXPECT_EQ(GetWindowLongPtrW(dialog, GWL_STYLE) & WS_SYSMENU, 0);

  HWND tab = WindowOf(form().tabOption);
  ASSERT_NE(tab, nullptr);
  ASSERT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 4);
  // The blanks around the captions are part of the text compared.
  const char* captions[] = {"  Basic Setting  ", "  Extend Setting  ", " Auto Start Setting ",
                            "   Area Setting   "};
  for (int i = 0; i < 4; ++i) {
    wchar_t text[64] = {};
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    item.cchTextMax = 64;
    SendMessageW(tab, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(win32::Narrow(text), captions[i]);
  }
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(IsWindowVisible(WindowOf(form().frmOption[i])) != 0, i == 0) << i;

  // The pages lie over the tab strip's body, below its tabs.
  RECT tab_rect, page_rect;
  // Both rectangles are in screen coordinates, so their differences do not depend on where the
  // dialog stands. The expected offsets are scaled with the dialog's own dpi.
  GetWindowRect(tab, &tab_rect);
  GetWindowRect(WindowOf(form().frmOption[0]), &page_rect);
  EXPECT_EQ(page_rect.top - tab_rect.top, ToDevice(21, Dpi()));
  EXPECT_EQ(page_rect.left - tab_rect.left, ToDevice(1, Dpi()));
  // The page's controls show the settings.
  EXPECT_EQ(TextOf(WindowOf(form().lblCaptureInterval)), "6");
  EXPECT_EQ(TextOf(WindowOf(form().txtSaveFile)), "PayAdvice");
  EXPECT_EQ(SendMessageW(WindowOf(form().chkAutoStart), BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(RealOptionDialog, ClickingATabShowsItsPage) {
  HWND tab = WindowOf(form().tabOption);
  // The dialog opens on page 0, so this order makes every pick a real change of page, with 0
  // reached last by a click too.
  for (int pick : {3, 1, 2, 0}) {
    SCOPED_TRACE(pick);
    RECT item;
    ASSERT_TRUE(SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(pick),
                             reinterpret_cast<LPARAM>(&item)));
    PostClick(tab, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    WaitMs(platform.ui, 50);
    // The tab control's selection, the form's idea of its page and the visible frames are checked
    // separately, since one could change without the others.
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), pick);
    EXPECT_EQ(form().VisiblePage(), pick);
    for (size_t i = 0; i < 4; ++i)
      EXPECT_EQ(IsWindowVisible(WindowOf(form().frmOption[i])) != 0, static_cast<int>(i) == pick)
          << i;
  }
}

TEST_F(RealOptionDialog, ANumberIsConfirmedThroughTheRealInputDialog) {
  HWND input = nullptr;
  std::string start_text;
  bool guide_shown = false, bounds_shown = false;
  // The steps run in turn while the input dialog's modal loop holds the thread: find it, note what
  // it shows, enter 30 and confirm, then wait until it is hidden. They capture the locals by
  // reference, and the checks follow once the script is through.
  Script script({
      FindInput(&input),
      [&] {
        start_text = TextOf(FindChild(input, "Edit", ""));
        guide_shown = FindChild(input, "Static", "Please input the capture cycle. ") != nullptr;
        bounds_shown = FindChild(input, "Static", "1") != nullptr &&
                       FindChild(input, "Static", "1440") != nullptr;
        return true;
      },
      [&] {
        SetWindowTextW(FindChild(input, "Edit", ""), L"30");
        PostMessageW(FindChild(input, "Button", "Fixed"), BM_CLICK, 0, 0);
        return true;
      },
      [&] { return !IsWindowVisible(input); },
  });
  // Only posted, so the input dialog opens when RunWaits runs the events, with the script already
  // in place to answer it.
  PostClickCentre(WindowOf(form().lblCaptureInterval));
  script.RunWaits(platform.ui, 400);
  EXPECT_FALSE(script.gave_up());
  EXPECT_EQ(start_text, "6");
  EXPECT_TRUE(guide_shown);
  EXPECT_TRUE(bounds_shown);
  EXPECT_EQ(prog.SettingData.CaptureInterval, 30);
  EXPECT_EQ(TextOf(WindowOf(form().lblCaptureInterval)), "30");
  EXPECT_EQ(prog.tools.InputCheckMsg, "Please input the capture cycle. ");
  // The dialog is the active window again.
  EXPECT_EQ(GetActiveWindow(), dialog);
}

// The default Lag 500 lies above the field's maximum 100: "Fixed" is refused with a message,
// and "Cancel" keeps 500.
TEST_F(RealOptionDialog, LagAboveItsMaximumIsRefusedAndCancelKeepsIt) {
  // The second page is brought up first, for the click on lblLag below.
  form().tabOption.SetSelectedIndex(1);
  DoEvents(platform.ui);
  HWND input = nullptr;
  std::string start_text, refusal;
  Script script({
      FindInput(&input),
      [&] {
        start_text = TextOf(FindChild(input, "Edit", ""));
        PostMessageW(FindChild(input, "Button", "Fixed"), BM_CLICK, 0, 0);
        return true;
      },
      [&] {
        // "#32770" is the system's class for dialogs, message boxes included. Until the box is up
        // the step returns false and is tried again.
        HWND box = FindOwnWindow("Input check", "#32770");
        if (box == nullptr) return false;
        HWND text = FindChild(box, "Static", "The input upper bound is exceeded.");
        refusal = text != nullptr ? TextOf(text) : "";
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
      },
      [&] {
        // Cancel must wait until the message box is gone and the input dialog is still showing.
        // Had the refusal closed the input dialog, this step would never finish and the script
        // would give up.
        if (FindOwnWindow("Input check", "#32770") != nullptr || !IsWindowVisible(input))
          return false;
        PostMessageW(FindChild(input, "Button", "Cancel"), BM_CLICK, 0, 0);
        return true;
      },
      [&] { return !IsWindowVisible(input); },
  });
  PostClickCentre(WindowOf(form().lblLag));
  script.RunWaits(platform.ui, 400);
  EXPECT_FALSE(script.gave_up());
  EXPECT_EQ(start_text, "500");
  EXPECT_EQ(refusal, "The input upper bound is exceeded.");
  // 500 is over the maximum of 100 and still stays, in the setting and on the label: the limit is
  // applied to "Fixed", not to a value already held.
  EXPECT_EQ(prog.SettingData.Lag, 500);
  EXPECT_EQ(TextOf(WindowOf(form().lblLag)), "500");
}

TEST_F(RealOptionDialog, BoxesAndOptionsChangeTheSettings) {
  HWND money = WindowOf(form().chkMoneyScan);
  ASSERT_FALSE(prog.SettingData.MoneyScan);
  // Sent, not posted: the click is handled before the call returns, so the setting can be checked
  // on the next line. This suits boxes that open no modal dialog.
  SendMessageW(money, BM_CLICK, 0, 0);
  EXPECT_TRUE(prog.SettingData.MoneyScan);
  EXPECT_EQ(SendMessageW(money, BM_GETCHECK, 0, 0), BST_CHECKED);
  SendMessageW(money, BM_CLICK, 0, 0);
  EXPECT_FALSE(prog.SettingData.MoneyScan);
  EXPECT_EQ(SendMessageW(money, BM_GETCHECK, 0, 0), BST_UNCHECKED);

  SendMessageW(WindowOf(form().chkSaveCsv), BM_CLICK, 0, 0);
  EXPECT_TRUE(prog.SettingData.SaveCsv);
  EXPECT_EQ(TextOf(WindowOf(form().lblSaveCsv)), ".CSV");

  SendMessageW(WindowOf(form().optBeepBeep[3]), BM_CLICK, 0, 0);
  EXPECT_EQ(prog.SettingData.BeepBeep, 3);
  // Picking option 3 must also clear the other five, so the whole group is read back.
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(SendMessageW(WindowOf(form().optBeepBeep[i]), BM_GETCHECK, 0, 0),
              i == 3 ? BST_CHECKED : BST_UNCHECKED)
        << i;
  }

  form().tabOption.SetSelectedIndex(1);
  SendMessageW(WindowOf(form().optSaveFormatJ7), BM_CLICK, 0, 0);
  EXPECT_EQ(prog.SettingData.SaveFormat, ".jpg70");
  EXPECT_EQ(SendMessageW(WindowOf(form().optSaveFormatP), BM_GETCHECK, 0, 0), BST_UNCHECKED);

  // The graph off narrows the main window to its left column.
  SendMessageW(WindowOf(form().chkGraph), BM_CLICK, 0, 0);
  DoEvents(platform.ui);
  EXPECT_FALSE(prog.SettingData.Graph);
  // Switching the graph off also releases its buffer, not just the space in the window.
  EXPECT_EQ(prog.graph.GraphBuffer, nullptr);
  EXPECT_EQ(Forms(prog).form_main.Width(), kNoGraphWidth);
}

TEST_F(RealOptionDialog, ReturnHidesTheDialogAndBringsTheMainWindowBack) {
  // "Return" hides the window without destroying it, which is why the same handle can be tested
  // again after the dialog is reopened.
  SendMessageW(WindowOf(form().cmdEnd), BM_CLICK, 0, 0);
  DoEvents(platform.ui);
  EXPECT_FALSE(IsWindowVisible(dialog));
  EXPECT_EQ(GetActiveWindow(), WindowOf(Forms(prog).form_main));
  // Opened again, it shows the current settings.
  prog.SettingData.CaptureInterval = 44;
  // The interval was changed in the record alone, behind the dialog's back, so "44" can appear
  // only if opening fills the fields afresh.
  Forms(prog).form_main.menuOption.Click();
  DoEvents(platform.ui);
  EXPECT_TRUE(IsWindowVisible(dialog));
  EXPECT_EQ(TextOf(WindowOf(form().lblCaptureInterval)), "44");
}

}  // namespace
}  // namespace rw
