// The tools' dialogs on real windows under Wine: the number input dialog shown modally by
// InputCheckBox and the version window, driven from a thread timer the way a user would, with
// typed characters, button clicks and the close command.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <functional>
#include <string>
#include <vector>

#include "core/program.h"
#include "platform/win32/wide_text.h"
#include "toolkit/win32/win32_platform.h"
#include "tools/help_menu.h"
#include "ui/form_input_check.h"
#include "win32/window_probe.h"

namespace rw {
namespace {

// A top-level window of this thread with the caption (the dialog, a message box).
HWND FindOwnWindow(const std::string& caption, const wchar_t* cls) {
  struct Search {
    std::wstring caption;
    const wchar_t* cls;
    HWND found = nullptr;
  } search{win32::Widen(caption), cls};
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND h, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        wchar_t name[64] = {};
        GetClassNameW(h, name, 64);
        if (!IsWindowVisible(h) || _wcsicmp(name, s->cls) != 0) return TRUE;
        if (win32::Widen(TextOf(h)) != s->caption) return TRUE;
        s->found = h;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Runs steps from a thread timer while the modal dialog's loop runs; each step returns true
// when done and the next one runs at the next tick. A step that never gets done gives up after
// a few seconds and cancels the dialog, so a failing test cannot hang.
class Script {
 public:
  using Step = std::function<bool()>;
  explicit Script(std::vector<Step> steps) : steps_(std::move(steps)) {
    current_ = this;
    timer_ = SetTimer(nullptr, 0, 50, &Script::Tick);
  }
  ~Script() {
    KillTimer(nullptr, timer_);
    current_ = nullptr;
  }
  Script(const Script&) = delete;
  Script& operator=(const Script&) = delete;
  bool finished() const { return next_ == steps_.size(); }
  bool gave_up() const { return gave_up_; }

 private:
  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    Script* s = current_;
    if (s == nullptr || s->running_ || s->finished()) return;
    s->running_ = true;
    if (s->steps_[s->next_]()) {
      ++s->next_;
      s->ticks_ = 0;
    } else if (++s->ticks_ > 100) {
      s->gave_up_ = true;
      s->next_ = s->steps_.size();
      // Whatever is still open goes: message boxes answered, the program's windows closed.
      EnumThreadWindows(
          GetCurrentThreadId(),
          [](HWND h, LPARAM) -> BOOL {
            if (!IsWindowVisible(h)) return TRUE;
            if (ClassNameOf(h) == "#32770") {
              PostMessageW(h, WM_COMMAND, IDOK, 0);
            } else if (ClassNameOf(h) == "RatewrightForm") {
              PostMessageW(h, WM_CLOSE, 0, 0);
            }
            return TRUE;
          },
          0);
    }
    s->running_ = false;
  }
  static inline Script* current_ = nullptr;
  std::vector<Step> steps_;
  size_t next_ = 0;
  int ticks_ = 0;
  bool running_ = false;
  bool gave_up_ = false;
  UINT_PTR timer_ = 0;
};

struct RealInputDialog : ::testing::Test {
  Win32Platform platform;
  Program prog{platform.services()};
  HWND dialog = nullptr;

  Script::Step FindDialog() {
    return [this] {
      dialog = FindOwnWindow("Real input", L"RatewrightForm");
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
  EXPECT_FALSE(prog.InputCheckCancelled);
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
        HWND box = FindOwnWindow("Input check", L"#32770");
        if (box == nullptr) return false;
        HWND label = GetDlgItem(box, 0xFFFF);
        box_text = label != nullptr ? TextOf(label) : std::string();
        PostMessageW(box, WM_COMMAND, IDOK, 0);
        return true;
      },
      [&] {
        if (FindOwnWindow("Input check", L"#32770") != nullptr) return false;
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
  EXPECT_TRUE(prog.InputCheckCancelled);
}

TEST_F(RealInputDialog, ConfirmedCancelValueIsKept) {
  {
    Script script({FindDialog(), Type("1440"), Click("Fixed")});
    EXPECT_EQ(Ask(), 1440);
    EXPECT_FALSE(prog.InputCheckCancelled);
    EXPECT_FALSE(script.gave_up());
  }

  Script again({FindDialog(), Type("19999"), Click("Fixed")});
  const double v = InputCheckBox(prog, "2", "32000", 10, "1", "Guide", "Real input");
  EXPECT_FALSE(again.gave_up());
  EXPECT_EQ(v, 19999);
  EXPECT_FALSE(prog.InputCheckCancelled);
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
            L"RatewrightForm");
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
