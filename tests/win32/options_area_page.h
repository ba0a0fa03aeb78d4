#pragma once
// The program on real windows with its options dialog's area page, for the tests of "Find" and
// "Learn" against the practice target: the program in a test folder of its own, its main
// window shown, the dialog opened from the menu, moved top left (clear of the target) and its
// area page chosen with the system's mouse.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "app/form_main_wiring.h"
#include "app/win32/win32_platform.h"
#include "capture/capture_cycle.h"
#include "config/settings.h"
#include "core/program.h"
#include "toolkit/event_loop.h"
#include "ui/forms/form_option.h"
#include "ui/forms/windows.h"
#include "ui/main_layout.h"
#include "ui/option_dialog.h"
#include "win32/capture_test_window.h"
#include "win32/practice_target.h"
#include "win32/system_input.h"
#include "win32/test_folder.h"
#include "win32/window_probe.h"

namespace rw {

class OptionsAreaPageTest : public ::testing::Test {
 protected:
  explicit OptionsAreaPageTest(const char* folder) : fs(folder) {}

  // The program, the game's window title `title` (made unique), with the default settings of
  // a full-screen game as `adjust` changes them; its main window shown.
  void StartProgram(const std::string& title,
                    const std::function<void(SettingRecord&)>& adjust = nullptr) {
    Services s = platform.services();
    s.fs = &fs;
    prog = std::make_unique<Program>(s);
    Program& p = *prog;
    p.WindowName = UniqueTitle(title);
    ApplyGeneralDefaults(p.SettingData, fs.ProgramFolder());
    ApplyAreaDefaults(p.SettingData, ScreenMode::kFullScreen);
    p.SettingData.Gesture = false;
    p.SettingData.Lag = 100;
    if (adjust) adjust(p.SettingData);
    SecurePixels(p);
    WireMainLayout(p);
    WireOptionMenu(p);
    Forms(p).form_main.Show();
    DoEvents(platform.ui);
  }

  void TearDown() override {
    if (!prog) return;
    if (FormOption* f = ExistingOptionWindow(*prog)) f->Unload();
    Forms(*prog).form_main.on_query_unload = nullptr;
    Forms(*prog).form_main.Unload();
    DoEvents(platform.ui);
    prog.reset();
  }

  // The options dialog on its area page.
  FormOption& OpenAreaPage() {
    Forms(*prog).form_main.menuOption.Click();
    DoEvents(platform.ui);
    FormOption& f = OptionWindow(*prog);
    f.Move(10, 10, f.Width(), f.Height());
    HWND tab = WindowOf(f.tabOption);
    RECT item;
    EXPECT_TRUE(SendMessageW(tab, TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&item)));
    POINT p3{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(tab, &p3);
    ClickAt(p3);
    for (int i = 0; i < 40 && f.VisiblePage() != 3; ++i) WaitMs(platform.ui, 25);
    EXPECT_EQ(f.VisiblePage(), 3);
    return f;
  }

  // The game's window once it shows (nothing after 20 s).
  HWND WaitForTarget() {
    HWND h = nullptr;
    if (!WaitForWindow(
            prog->WindowName, 20000, [](HWND w) { return IsWindowVisible(w) != FALSE; },
            [this] { WaitMs(platform.ui, 50); }, &h))
      return nullptr;
    CaptureTestWindow::Pump(300);
    return h;
  }

  std::string ProgramFile(const std::string& name) { return fs.ProgramFolder() + "\\" + name; }

  ForegroundLock lock;  // the mouse and the front window are the display's
  Win32Platform platform;
  TestFolderFileSystem fs;
  std::unique_ptr<Program> prog;
};

}  // namespace rw
