// The tools' dialogs on real windows under Wine: the number input dialog shown modally by
// InputCheckBox and the version window, driven from a thread timer the way a user would, with
// typed characters, button clicks and the close command.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <string>
#include <utility>
#include <vector>

#include "app/win32/win32_platform.h"
#include "core/program.h"
#include "platform/win32/wide_text.h"
#include "tools/help_menu.h"
#include "ui/input_check.h"
#include "win32/capture_test_window.h"
#include "win32/step_script.h"
#include "win32/system_input.h"
#include "win32/window_probe.h"

namespace rw {
namespace {

// The shared script; its give-up also closes the program's own windows (the input dialog, the
// version window), so that the modal loop the step waited in comes back.
class Script : public StepScript {
 public:
  explicit Script(std::vector<Step> steps)
      : StepScript(std::move(steps), 5000, CloseProgramWindow) {}

 private:
  static void CloseProgramWindow(HWND h) {
    if (ClassNameOf(h) == "RatewrightForm") PostMessageW(h, WM_CLOSE, 0, 0);
  }
};

struct RealInputDialog : ::testing::Test {
  Win32Platform platform;
  Program prog{platform.services()};
  HWND dialog = nullptr;

  Script::Step FindDialog() {
    return [this] {
      dialog = FindOwnWindow("Real input", "RatewrightForm");
      return dialog != nullptr;
    };
  }
  Script::Step Type(const std::string& keys) {
    return [this, keys] {
      HWND edit = FindChild(dialog, "Edit", "");
      if (edit == nullptr) return false;
      for (char c : keys) SendMessageW(edit, WM_CHAR, static_cast<WPARAM>(c), 0);
      return true;
    };
  }
  Script::Step SetText(const std::string& text) {
    return [this, text] {
      HWND edit = FindChild(dialog, "Edit", "");
      if (edit == nullptr) return false;
      SetWindowTextW(edit, win32::Widen(text).c_str());
      return true;
    };
  }
  // Keys pressed on the keyboard (each down and up), as the system delivers them: to the
  // window with the focus, through the program's message loop and its dialog handling.
  Script::Step Press(const std::vector<WORD>& keys) {
    return [keys] {
      PressKeys(keys);
      return true;
    };
  }
  // Waits until the dialog is the window in front with the keyboard focus in its text box.
  Script::Step EditFocused() {
    return [this] {
      HWND edit = FindChild(dialog, "Edit", "");
      if (edit == nullptr) return false;
      if (GetForegroundWindow() != dialog) SetForegroundWindow(dialog);
      return GetForegroundWindow() == dialog && GetFocus() == edit;
    };
  }
  Script::Step Click(const std::string& caption) {
    return [this, caption] {
      HWND b = FindChild(dialog, "Button", caption);
      if (b == nullptr) return false;
      PostMessageW(b, BM_CLICK, 0, 0);
      return true;
    };
  }
  double Ask() { return InputCheckBox(prog, "1", "1440", 6, "5", "Guide text", "Real input"); }
};

TEST_F(RealInputDialog, TypedValueIsConfirmedThroughFixed) {
  std::string shown, after_typing;
  HWND focus_after_enter = nullptr, fixed = nullptr;
  Script script({
      FindDialog(),
      [&] {
        HWND edit = FindChild(dialog, "Edit", "");
        shown = TextOf(edit);
        // The whole text is selected and the box has the focus: typing replaces it. Letters and
        // blanks are discarded by the key filter.
        return GetFocus() == edit;
      },
      Type("1a2 3"),
      [&] {
        after_typing = TextOf(FindChild(dialog, "Edit", ""));
        return true;
      },
      Type("\r"),
      [&] {
        focus_after_enter = GetFocus();
        fixed = FindChild(dialog, "Button", "Fixed");
        return true;
      },
      Click("Fixed"),
  });
  const double v = Ask();
  EXPECT_FALSE(script.gave_up());
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(shown, "6");
  EXPECT_EQ(after_typing, "123");
  EXPECT_NE(fixed, nullptr);
  EXPECT_EQ(focus_after_enter, fixed);
  EXPECT_EQ(v, 123);
  EXPECT_FALSE(prog.tools.InputCheckCancelled);
}

TEST_F(RealInputDialog, StepButtonsAndABoundRefusal) {
  std::string stepped, box_text, after_box;
  Script script({
      FindDialog(),
      Click(">"),
      Click(">"),
      [&] {
        stepped = TextOf(FindChild(dialog, "Edit", ""));
        return true;
      },
      SetText("5000"),
      Click("Fixed"),
      [&] {
        HWND box = FindOwnWindow("Input check", "#32770");
        if (box == nullptr) return false;
        HWND label = GetDlgItem(box, 0xFFFF);
        box_text = label != nullptr ? TextOf(label) : std::string();
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
      },
      [&] {
        if (FindOwnWindow("Input check", "#32770") != nullptr) return false;
        after_box = TextOf(FindChild(dialog, "Edit", ""));
        return IsWindowVisible(dialog) != FALSE;
      },
      Click("Cancel"),
  });
  const double v = Ask();
  EXPECT_FALSE(script.gave_up());
  EXPECT_EQ(stepped, "16");
  EXPECT_EQ(box_text, "The input upper bound is exceeded.");
  EXPECT_EQ(after_box, "5000");
  EXPECT_EQ(v, 19999);
  EXPECT_TRUE(prog.tools.InputCheckCancelled);
}

// What the text box shows when the dialog opens: its whole value, selected, in view.
struct ShownValue {
  std::string text;
  DWORD sel_start = 0, sel_end = 0;
  int first_x = -1, last_right = -1, client_width = 0;
  int highlight_left = -1, highlight_right = -1;  // columns drawn in the selection colour
};

ShownValue ReadShownValue(HWND edit) {
  ShownValue v;
  v.text = TextOf(edit);
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&v.sel_start),
               reinterpret_cast<LPARAM>(&v.sel_end));
  RECT client;
  GetClientRect(edit, &client);
  v.client_width = client.right;
  const int len = GetWindowTextLengthW(edit);
  const LRESULT first = SendMessageW(edit, EM_POSFROMCHAR, 0, 0);
  v.first_x = static_cast<short>(LOWORD(first));
  // The right end of the text: where a character after the last would start.
  const LRESULT last = SendMessageW(edit, EM_POSFROMCHAR, static_cast<WPARAM>(len - 1), 0);
  HDC dc = GetDC(edit);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(edit, WM_GETFONT, 0, 0)));
  SIZE last_size{};
  const std::wstring wide = win32::Widen(v.text);
  GetTextExtentPoint32W(dc, wide.c_str() + len - 1, 1, &last_size);
  SelectObject(dc, old);
  ReleaseDC(edit, dc);
  v.last_right = static_cast<short>(LOWORD(last)) + last_size.cx;
  const Image shown = ShownClient(edit);
  const uint32_t highlight = GetSysColor(COLOR_HIGHLIGHT);
  const uint32_t want =
      ((highlight & 0xFF) << 16) | (highlight & 0xFF00) | ((highlight >> 16) & 0xFF);
  for (int x = 0; x < shown.width; ++x) {
    for (int y = 0; y < shown.height; ++y) {
      if (shown.At(x, y) != want) continue;
      if (v.highlight_left < 0) v.highlight_left = x;
      v.highlight_right = x;
      break;
    }
  }
  return v;
}

TEST_F(RealInputDialog, OpensShowingItsWholeValueSelected) {
  ForegroundLock lock;
  struct Case {
    double ini;
    const char* text;
  };
  const Case cases[] = {{6, "6"}, {1440, "1440"}, {123456.75, "123456.75"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ShownValue v;
    Script script({FindDialog(), EditFocused(),
                   [&] {
                     v = ReadShownValue(FindChild(dialog, "Edit", ""));
                     return true;
                   },
                   Click("Cancel")});
    InputCheckBox(prog, "0", "1000000", c.ini, "1", "Guide text", "Real input");
    EXPECT_FALSE(script.gave_up());
    EXPECT_EQ(v.text, c.text);
    const DWORD len = static_cast<DWORD>(v.text.size());
    EXPECT_EQ(v.sel_start, 0u);
    EXPECT_EQ(v.sel_end, len);
    // Every character inside the box, centred.
    EXPECT_GE(v.first_x, 0);
    EXPECT_LE(v.last_right, v.client_width);
    EXPECT_NEAR(v.first_x, v.client_width - v.last_right, 4);
    // What the screen shows: the selection's colour behind the whole text, no further.
    EXPECT_NEAR(v.highlight_left, v.first_x, 2);
    EXPECT_NEAR(v.highlight_right, v.last_right, 2);
  }
}

TEST_F(RealInputDialog, EnterMovesToFixedAndEnterOnFixedConfirms) {
  ForegroundLock lock;
  HWND focus_after_enter = nullptr, fixed = nullptr, focus_after_tab = nullptr, inc = nullptr;
  std::string after_typing, after_enter;
  bool open_after_enter = false;
  Script script({
      FindDialog(),
      EditFocused(),
      // Typed over the selected value; the letter is refused by the key filter.
      Press({'1', 'A', '2', '3'}),
      [&] {
        after_typing = TextOf(FindChild(dialog, "Edit", ""));
        return true;
      },
      Press({VK_RETURN}),
      [&] {
        focus_after_enter = GetFocus();
        fixed = FindChild(dialog, "Button", "Fixed");
        open_after_enter = IsWindowVisible(dialog) != FALSE;
        after_enter = TextOf(FindChild(dialog, "Edit", ""));
        return true;
      },
      // Tab still moves on from the text box: back to it, then on to ">".
      [&] {
        SetFocus(FindChild(dialog, "Edit", ""));
        return true;
      },
      Press({VK_TAB}),
      [&] {
        focus_after_tab = GetFocus();
        inc = FindChild(dialog, "Button", ">");
        return true;
      },
      [&] {
        SetFocus(fixed);
        return GetFocus() == fixed;
      },
      Press({VK_RETURN}),
      [&] { return IsWindowVisible(dialog) == FALSE; },
  });
  const double v = Ask();
  EXPECT_FALSE(script.gave_up());
  EXPECT_EQ(after_typing, "123");
  EXPECT_NE(fixed, nullptr);
  EXPECT_EQ(focus_after_enter, fixed);
  EXPECT_TRUE(open_after_enter);  // Enter in the box does not confirm by itself
  EXPECT_EQ(after_enter, "123");
  EXPECT_EQ(focus_after_tab, inc);
  EXPECT_EQ(v, 123);
  EXPECT_FALSE(prog.tools.InputCheckCancelled);
}

TEST_F(RealInputDialog, ConfirmedCancelValueIsKept) {
  {
    Script script({FindDialog(), Type("1440"), Click("Fixed")});
    EXPECT_EQ(Ask(), 1440);
    EXPECT_FALSE(prog.tools.InputCheckCancelled);
    EXPECT_FALSE(script.gave_up());
  }

  Script again({FindDialog(), Type("19999"), Click("Fixed")});
  const double v = InputCheckBox(prog, "2", "32000", 10, "1", "Guide", "Real input");
  EXPECT_FALSE(again.gave_up());
  EXPECT_EQ(v, 19999);
  EXPECT_FALSE(prog.tools.InputCheckCancelled);
}

TEST_F(RealInputDialog, VersionWindowOpensAndCloses) {
  prog.WindowName = "MapleStory";
  HWND version = nullptr;
  RECT client{};
  Script script({
      [&] {
        version = FindOwnWindow(
            "\xE3\x83\x90\xE3\x83\xBC\xE3\x82\xB8\xE3\x83\xA7\xE3\x83\xB3"
            "\xE6\x83\x85\xE5\xA0\xB1",
            "RatewrightForm");
        if (version == nullptr) return false;
        GetClientRect(version, &client);
        PostMessageW(version, WM_CLOSE, 0, 0);
        return true;
      },
  });
  MenuVersionClick(prog);
  EXPECT_FALSE(script.gave_up());
  ASSERT_NE(version, nullptr);
  EXPECT_GT(client.right, 0);
  EXPECT_GT(client.bottom, 0);
  // Closed means unloaded: the window is gone (or hidden until it is destroyed).
  EXPECT_TRUE(!IsWindow(version) || !IsWindowVisible(version));
}

}  // namespace
}  // namespace rw
