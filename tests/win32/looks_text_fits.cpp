// Every text of every window fits its control in the faces the program picked: the main window,
// the options dialog's four pages, the number input, the version window, the popup and the wage
// window, on real windows under Wine. For each visible control with a text: a single-line one
// (buttons, check boxes beside their box, tabs, one-line labels) is at least as wide as its
// text; a label whose text wraps is tall enough for its lines. ./test.sh runs this program
// twice: with the installed fonts (the Japanese IPA faces), and with a font set of DejaVu and
// Liberation only (no face with the Japanese glyphs), where some characters show as boxes but
// no text may be cut or run into another control.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <commctrl.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/form_main_wiring.h"
#include "app/lifecycle.h"
#include "app/win32/win32_platform.h"
#include "capture/popup.h"
#include "config/settings.h"
#include "ui/forms/form_input_check.h"
#include "ui/forms/form_option.h"
#include "ui/forms/form_version.h"
#include "core/program.h"
#include "platform/win32/wide_text.h"
#include "toolkit/event_loop.h"
#include "tools/version_window.h"
#include "ui/input_check.h"
#include "ui/option_dialog.h"
#include "ui/forms/windows.h"
#include "ui/wage_window.h"
#include "win32/test_folder.h"
#include "win32/window_probe.h"

namespace rw {
namespace {

std::wstring WideText(HWND h) {
  const int n = GetWindowTextLengthW(h);
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  GetWindowTextW(h, text.data(), n + 1);
  text.resize(static_cast<size_t>(n));
  return text;
}

// What the text needs in the control's font: one line, or `width` wide with word breaks.
SIZE Needs(HWND h, const std::wstring& text, int wrap_width) {
  HDC dc = GetDC(h);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(h, WM_GETFONT, 0, 0)));
  RECT r{0, 0, wrap_width > 0 ? wrap_width : 0, 0};
  UINT flags = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS;
  flags |= wrap_width > 0 ? DT_WORDBREAK : DT_SINGLELINE;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
  SelectObject(dc, old);
  ReleaseDC(h, dc);
  return {r.right - r.left, r.bottom - r.top};
}

// The rectangle (in its parent) that the text of a one-line label or button takes, as its
// alignment puts it.
RECT TextRect(HWND h, const std::wstring& text) {
  RECT r;
  GetWindowRect(h, &r);
  MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
  const SIZE needs = Needs(h, text, 0);
  const LONG style = static_cast<LONG>(GetWindowLongPtrW(h, GWL_STYLE));
  const std::string cls = ClassNameOf(h);
  long left = r.left;
  if (_stricmp(cls.c_str(), "Static") == 0) {
    if ((style & SS_TYPEMASK) == SS_CENTER) left = (r.left + r.right - needs.cx) / 2;
    if ((style & SS_TYPEMASK) == SS_RIGHT) left = r.right - needs.cx;
  } else {
    const LONG kind = style & BS_TYPEMASK;
    if (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX || kind == BS_RADIOBUTTON ||
        kind == BS_AUTORADIOBUTTON)
      left = r.left + GetSystemMetrics(SM_CXMENUCHECK) + 4;
    else
      left = (r.left + r.right - needs.cx) / 2;
  }
  return RECT{left, r.top, left + needs.cx, r.bottom};
}

// Texts of `top` that run into another control beside them: "text over class \"text\"".
std::vector<std::string> TextsOverOtherControls(HWND top) {
  struct Item {
    HWND h;
    HWND parent;
    RECT rect;  // in the parent
    bool container;
  };
  std::vector<Item> items;
  EnumChildWindows(
      top,
      [](HWND h, LPARAM lp) -> BOOL {
        if (!IsWindowVisible(h)) return TRUE;
        RECT r;
        GetWindowRect(h, &r);
        MapWindowPoints(nullptr, GetParent(h), reinterpret_cast<POINT*>(&r), 2);
        const std::string cls = ClassNameOf(h);
        const LONG style = static_cast<LONG>(GetWindowLongPtrW(h, GWL_STYLE));
        const bool container = cls == "RatewrightFrame" || cls == "SysTabControl32" ||
                               (_stricmp(cls.c_str(), "Button") == 0 &&
                                (style & BS_TYPEMASK) == BS_GROUPBOX);
        reinterpret_cast<std::vector<Item>*>(lp)->push_back({h, GetParent(h), r, container});
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&items));
  std::vector<std::string> problems;
  for (const Item& a : items) {
    const std::string cls = ClassNameOf(a.h);
    if (a.container) continue;
    if (_stricmp(cls.c_str(), "Static") != 0 && _stricmp(cls.c_str(), "Button") != 0) continue;
    const std::wstring text = WideText(a.h);
    if (text.empty()) continue;
    const RECT t = TextRect(a.h, text);
    for (const Item& b : items) {
      RECT cut;
      if (b.h == a.h || b.parent != a.parent || b.container) continue;
      if (IntersectRect(&cut, &t, &b.rect) && !IntersectRect(&cut, &a.rect, &b.rect))
        problems.push_back(TextOf(a.h) + " over " + ClassNameOf(b.h) + " \"" + TextOf(b.h) + "\"");
    }
  }
  return problems;
}

// "window / control text (needs, has)" for every visible control of `top` whose text does not
// fit it.
std::vector<std::string> TextsThatDoNotFit(HWND top) {
  struct Search {
    HWND top;
    std::vector<std::string> problems;
  } search{top, {}};
  EnumChildWindows(
      top,
      [](HWND h, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        if (!IsWindowVisible(h)) return TRUE;
        const std::string cls = ClassNameOf(h);
        RECT client;
        GetClientRect(h, &client);
        const auto report = [&](const std::string& text, long needs, long has) {
          s->problems.push_back(TextOf(s->top) + " / " + cls + " \"" + text + "\" (needs " +
                                std::to_string(needs) + ", has " + std::to_string(has) + ")");
        };
        if (_stricmp(cls.c_str(), "SysTabControl32") == 0) {
          const int n = static_cast<int>(SendMessageW(h, TCM_GETITEMCOUNT, 0, 0));
          for (int i = 0; i < n; ++i) {
            wchar_t text[128] = {};
            TCITEMW item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = 128;
            SendMessageW(h, TCM_GETITEMW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
            RECT r;
            SendMessageW(h, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
            const SIZE needs = Needs(h, text, 0);
            if (needs.cx > r.right - r.left) report(win32::Narrow(text), needs.cx, r.right - r.left);
          }
          return TRUE;
        }
        const std::wstring text = WideText(h);
        if (text.empty()) return TRUE;
        const LONG style = static_cast<LONG>(GetWindowLongPtrW(h, GWL_STYLE));
        if (_stricmp(cls.c_str(), "Button") == 0) {
          const LONG kind = style & BS_TYPEMASK;
          if (kind == BS_GROUPBOX) {
            const SIZE needs = Needs(h, text, 0);
            if (needs.cx + 16 > client.right) report(TextOf(h), needs.cx + 16, client.right);
            return TRUE;
          }
          const bool box = kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX ||
                           kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON ||
                           kind == BS_3STATE || kind == BS_AUTO3STATE;
          // A check box's text starts right of its box; a push button keeps a few pixels free.
          const int room = client.right - (box ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 4);
          if ((style & BS_MULTILINE) != 0) {
            const SIZE needs = Needs(h, text, room);
            if (needs.cy > client.bottom) report(TextOf(h), needs.cy, client.bottom);
          } else {
            const SIZE needs = Needs(h, text, 0);
            if (needs.cx > room) report(TextOf(h), needs.cx, room);
          }
          return TRUE;
        }
        if (_stricmp(cls.c_str(), "Static") == 0) {
          const LONG kind = style & SS_TYPEMASK;
          if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT && kind != SS_LEFTNOWORDWRAP)
            return TRUE;
          const SIZE line = Needs(h, text, 0);
          if (line.cx <= client.right && line.cy <= client.bottom) return TRUE;
          if (kind == SS_LEFTNOWORDWRAP || line.cy > client.bottom) {
            report(TextOf(h), line.cx, client.right);
            return TRUE;
          }
          // A wrapping label: its lines in its height.
          const SIZE lines = Needs(h, text, client.right);
          if (lines.cy > client.bottom || lines.cx > client.right)
            report(TextOf(h), lines.cy, client.bottom);
          return TRUE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.problems;
}

class TextsFit : public ::testing::Test {
 protected:
  TextsFit() : fs("text-fits") {
    Services s = platform.services();
    s.fs = &fs;
    prog = std::make_unique<Program>(s);
    ApplyGeneralDefaults(prog->SettingData, fs.ProgramFolder());
    ApplyAreaDefaults(prog->SettingData, ScreenMode::kFullScreen);
    prog->SettingData.AutoStart = false;
    prog->SettingData.Gesture = false;
    std::cout << "faces: UI " << platform.ui.ChosenFaces().ui << ", log "
              << platform.ui.ChosenFaces().log << "\n";
  }
  ~TextsFit() override {
    prog->ProgramClosing = true;
    if (FormOption* f = ExistingOptionWindow(*prog)) f->Unload();
    Forms(*prog).form_wage.Unload();
    Forms(*prog).form_popup.Unload();
    FormMain& f = Forms(*prog).form_main;
    f.on_query_unload = nullptr;
    f.on_unload = nullptr;
    f.Unload();
    prog.reset();
    DoEvents(platform.ui);
  }

  Win32Platform platform;
  TestFolderFileSystem fs;
  std::unique_ptr<Program> prog;
};

TEST_F(TextsFit, InTheMainWindowTheWageWindowAndThePopup) {
  LoadMainWindow(*prog);
  DoEvents(platform.ui);
  ShowWageWindow(*prog);
  ShowPopupMessage(*prog, prog->WindowName + " doesn't start.", "Error", 14);
  DoEvents(platform.ui);
  for (Form* form : std::vector<Form*>{&Forms(*prog).form_main, &Forms(*prog).form_wage, &Forms(*prog).form_popup}) {
    HWND h = WindowOf(*form);
    ASSERT_NE(h, nullptr) << form->name();
    EXPECT_EQ(TextsThatDoNotFit(h), std::vector<std::string>{}) << form->name();
    EXPECT_EQ(TextsOverOtherControls(h), std::vector<std::string>{}) << form->name();
  }
}

TEST_F(TextsFit, OnEveryPageOfTheOptionsDialog) {
  WireMainLayout(*prog);
  WireOptionMenu(*prog);
  Forms(*prog).form_main.Show();
  DoEvents(platform.ui);
  Forms(*prog).form_main.menuOption.Click();
  DoEvents(platform.ui);
  FormOption& options = OptionWindow(*prog);
  HWND dialog = WindowOf(options);
  ASSERT_NE(dialog, nullptr);
  HWND tab = WindowOf(options.tabOption);
  for (int page = 0; page < 4; ++page) {
    SCOPED_TRACE(page);
    RECT item;
    ASSERT_TRUE(SendMessageW(tab, TCM_GETITEMRECT, static_cast<WPARAM>(page),
                             reinterpret_cast<LPARAM>(&item)));
    const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
    PostMessageW(tab, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(tab, WM_LBUTTONUP, 0, at);
    WaitMs(platform.ui, 80);
    ASSERT_EQ(options.VisiblePage(), page);
    EXPECT_EQ(TextsThatDoNotFit(dialog), std::vector<std::string>{});
    EXPECT_EQ(TextsOverOtherControls(dialog), std::vector<std::string>{});
  }
}

TEST_F(TextsFit, InTheNumberInputAndTheVersionWindow) {
  Forms(*prog).form_main.Show();
  DoEvents(platform.ui);
  FormInputCheck input(platform.ui);
  WireFormInputCheck(input);
  PrepareInputCheck(input, "1", "1440", 6, "1", "Capture Interval", "Set value input");
  input.Show();
  FormVersion version(platform.ui);
  WireFormVersion(*prog, version);
  version.Show();
  DoEvents(platform.ui);
  for (Form* form : std::vector<Form*>{&input, &version}) {
    HWND h = WindowOf(*form);
    ASSERT_NE(h, nullptr) << form->name();
    EXPECT_EQ(TextsThatDoNotFit(h), std::vector<std::string>{}) << form->name();
    EXPECT_EQ(TextsOverOtherControls(h), std::vector<std::string>{}) << form->name();
  }
  input.Unload();
  version.Unload();
}

}  // namespace
}  // namespace rw
