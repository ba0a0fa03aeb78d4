// The mouse through DirectInput 8 under Wine: the system mouse is created, set up and
// acquired in the background; presses and releases sent to the system arrive as buffered
// items on the event the loop waits for; the gestures work end to end on the real backend;
// and clicks made on the X display (xdotool) reach it when they land on a window of Wine.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <memory>
#include <string>
#include <vector>

#include "app/win32/win32_platform.h"
#include "capture/gestures.h"
#include "capture/screenshot.h"
#include "config/settings.h"
#include "core/program.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_image_files.h"
#include "platform/win32/win32_mouse_buttons.h"
#include "toolkit/controls.h"
#include "toolkit/event_loop.h"
#include "ui/forms/form_direct_x.h"
#include "ui/forms/windows.h"
#include "ui/gesture_window.h"
#include "win32/capture_test_window.h"
#include "win32/shots_unix.h"
#include "win32/system_input.h"
#include "win32/test_folder.h"

namespace rw {
namespace {

// Sends real button input through the system and checks what Win32MouseButtons makes of it, first
// by itself and then as the mouse service of a Program. A mouse is used in a fixed order:
// CreateInput, CreateDevice, StartDevice on a loaded form's native window, then ReleaseDevice and
// ReleaseInput. Once started, it calls on_data while the event loop runs; the handler drains the
// items and GestureTokens turns them into two-letter codes that the tests compare. The input is
// system-wide, so a CornerTarget must lie under the pointer to take the clicks.
struct HiddenForm : Form {
  explicit HiddenForm(UiBackend& ui) : Form(ui, "frmMouseTest") { SetCaption("Form"); }
};

TEST(DirectInputMouse, SetsUpTheSystemMouseAndDeliversButtons) {
  Win32Platform platform;
  CornerTarget target(platform.ui);
  target.Show();
  target.PointAt();
  HiddenForm form(platform.ui);
  form.Load();
  Win32MouseButtons mouse(platform.ui);
  ASSERT_TRUE(mouse.CreateInput());
  ASSERT_TRUE(mouse.CreateDevice());
  ASSERT_TRUE(mouse.HasDevice());

  std::string tokens;
  std::vector<int> ids;
  // Set before StartDevice, so the first notification already has a handler. It appends, because
  // the items of one click may be spread over several calls.
  mouse.on_data = [&](int id) {
    ids.push_back(id);
    std::vector<MouseItem> items;
    if (mouse.ReadItems(16, items)) tokens += GestureTokens(items);
  };
  const int id = mouse.StartDevice(form.NativeWindow(), 10);
  EXPECT_NE(id, 0);

  SendButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
  SendButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
  // Four button events give two characters each, so eight characters mean that all have arrived,
  // however many callbacks that took.
  EXPECT_TRUE(PumpUntil(platform.ui, 5000, [&] { return tokens.size() >= 8; })) << tokens;
  EXPECT_EQ(tokens, "LdLuRdRu");
  ASSERT_FALSE(ids.empty());
  for (int got : ids) EXPECT_EQ(got, id);

  mouse.Unacquire();
  mouse.ReleaseDevice();
  EXPECT_FALSE(mouse.HasDevice());
  mouse.ReleaseInput();
  // With the device and the input released, a read must report failure instead of items.
  std::vector<MouseItem> items;
  EXPECT_FALSE(mouse.ReadItems(16, items));
}

// A Program wired to the real mouse, desktop and image writer. Members are built in declaration
// order: platform comes first because mouse and target take its ui, and fs comes before images.
struct GestureProgram {
  GestureProgram() : fs("shots-gestures") {
    // The program gets pointers to members of this struct, so they must outlive prog.
    Services s = platform.services();
    s.fs = &fs;
    s.desktop = &desktop;
    s.images = &images;
    s.mouse = &mouse;
    prog = std::make_unique<Program>(s);
    ApplyGeneralDefaults(prog->SettingData, fs.ProgramFolder());
    prog->SettingData.BeepBeep = 0;
    prog->SettingData.GestureTime = 1000;
    prog->SettingData.SaveFormat = ".png";
    target.Show();  // the window in front, for the screenshot
    target.PointAt();
    // Loaded last, when the settings and services are in place; the device the test asserts comes
    // from here, as this struct never calls CreateDevice itself.
    LoadFormDirectX(*prog);
  }
  // The form goes while its Program still exists, and the last events run while platform is still
  // alive.
  ~GestureProgram() {
    UnloadFormDirectX(*prog);
    prog.reset();
    DoEvents(platform.ui);
  }
  const std::string& Log() const { return Forms(*prog).form_main.txtLog.Text(); }
  // One click, then the events of 80 ms.
  void Click(DWORD down, DWORD up) {
    SendButtons({down, up});
    // Running the loop between clicks lets each one be handled before the next is sent.
    WaitMs(platform.ui, 80);
  }

  Win32Platform platform;
  TestFolderFileSystem fs;
  Win32Desktop desktop;
  Win32ImageFiles images{fs};
  Win32MouseButtons mouse{platform.ui};
  CornerTarget target{platform.ui};
  std::unique_ptr<Program> prog;
};

TEST(DirectInputMouse, GesturesWorkOnTheRealBackend) {
  GestureProgram g;
  ASSERT_TRUE(g.mouse.HasDevice());
  // L-R-R-L: the money watch on.
  g.Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  g.Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  g.Click(MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
  g.Click(MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
  // Stops at the first log text, so the exact comparison below also proves that nothing was logged
  // earlier.
  EXPECT_TRUE(PumpUntil(g.platform.ui, 5000, [&] { return !g.Log().empty(); }));
  EXPECT_EQ(g.Log(), "マウスジェスチャ：メル時給測定開始\r\n");
  EXPECT_TRUE(g.prog->SettingData.MoneyScan);

  // Both buttons twice: a screenshot of the window in front.
  g.Click(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_LEFTUP | MOUSEEVENTF_RIGHTUP);
  g.Click(MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_LEFTUP | MOUSEEVENTF_RIGHTUP);
  const std::string shot_line = "マウスジェスチャ：プリントスクリーン\r\n";
  // The log already holds the money watch line, so this searches for the new line instead of
  // testing for any text.
  EXPECT_TRUE(PumpUntil(g.platform.ui, 5000, [&] {
    return g.Log().find(shot_line) != std::string::npos;
  })) << g.Log();
  const std::string folder = g.fs.ProgramFolder() + "\\ss";
  WIN32_FIND_DATAW found;
  // The folder is emptied when the fixture starts, so a match can only come from this run.
  HANDLE h = FindFirstFileW(win32::Widen(folder + "\\PrtScr_*.png").c_str(), &found);
  ASSERT_NE(h, INVALID_HANDLE_VALUE) << "no screenshot in " << folder;
  FindClose(h);
  const std::string bytes = g.fs.ReadBytes(folder + "\\" + win32::Narrow(found.cFileName));
  EXPECT_EQ(bytes.substr(0, 8), std::string("\x89PNG\r\n\x1A\n", 8));
}

TEST(DirectInputMouse, ClicksOnTheXDisplayArriveOverAWindowOfWine) {
  Win32Platform platform;
  CornerTarget target(platform.ui);
  target.Show();
  HiddenForm form(platform.ui);
  form.Load();
  Win32MouseButtons mouse(platform.ui);
  ASSERT_TRUE(mouse.CreateInput());
  ASSERT_TRUE(mouse.CreateDevice());
  std::string tokens;
  mouse.on_data = [&](int) {
    std::vector<MouseItem> items;
    if (mouse.ReadItems(16, items)) tokens += GestureTokens(items);
  };
  mouse.StartDevice(form.NativeWindow(), 10);
  WaitMs(platform.ui, 300);

  // RunUnix sleeps without running the event loop, so the clicks are read only in PumpUntil below.
  // X button 1 is the left and 3 the right, which gives the same tokens as SendButtons.
  const auto ran =
      RunUnix("/usr/bin/xdotool", "mousemove " + std::to_string(target.CentreX()) + " " +
                                      std::to_string(target.CentreY()) + " click 1 click 3");
  if (!ran) GTEST_SKIP() << "xdotool not reachable from here";
  EXPECT_TRUE(PumpUntil(platform.ui, 5000, [&] { return tokens.size() >= 8; }))
      << "xdotool said: " << *ran << "; tokens: " << tokens;
  EXPECT_EQ(tokens, "LdLuRdRu");
  mouse.ReleaseDevice();
  mouse.ReleaseInput();
}

}  // namespace
}  // namespace rw
