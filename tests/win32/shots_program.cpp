// Screenshots and gestures in the loaded program on the real backend: the main window's load
// brings up the gesture window and the watch timer, a gesture made with the system's mouse
// acts, the Print Screen command writes its file, and the close releases the mouse.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <memory>
#include <string>

#include "app/lifecycle.h"
#include "app/win32/win32_platform.h"
#include "capture/gestures.h"
#include "config/settings.h"
#include "core/program.h"
#include "measure/column_codes.h"
#include "platform/file_system.h"
#include "platform/win32/win32_desktop.h"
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

struct LoadedProgram {
  LoadedProgram() : fs("shots-program") {
    Services s = platform.services();
    s.fs = &fs;
    s.desktop = &desktop;
    prog = std::make_unique<Program>(s);
    SettingRecord& set = prog->SettingData;
    ApplyGeneralDefaults(set, fs.ProgramFolder());
    ApplyAreaDefaults(set, ScreenMode::kFullScreen);
    set.BeepBeep = 0;
    set.Gesture = true;
    set.GestureTime = 1000;
    set.DoHLCheckExec = true;
    set.DoHLInterval = 1500;
    set.SaveFormat = ".png";
    SecurePixels(*prog);
    LoadMainWindow(*prog);
    // Away from the screen's origin, where the other tests' windows are; the clicks go to a
    // window of this test.
    Forms(*prog).form_main.Move(0, GetSystemMetrics(SM_CYSCREEN) - 150,
                                Forms(*prog).form_main.Width(), Forms(*prog).form_main.Height());
    target.Show();
    target.PointAt();
  }
  ~LoadedProgram() {
    prog.reset();
    DoEvents(platform.ui);
  }
  // The debug log is in the narrow code page, as every text file of the program (where that
  // cannot hold the entries' "･･･", as here, it holds the code page's replacement instead).
  std::string Debug() { return ReadTextFile(fs, fs.ProgramFolder() + "\\debug.txt"); }
  const std::string& Log() const { return Forms(*prog).form_main.txtLog.Text(); }

  Win32Platform platform;
  TestFolderFileSystem fs;
  Win32Desktop desktop;
  CornerTarget target{platform.ui};
  std::unique_ptr<Program> prog;
};

TEST(ShotsInTheProgram, LoadGesturePrintScreenAndClose) {
  LoadedProgram p;
  Program& prog = *p.prog;
  ASSERT_TRUE(Forms(prog).form_main.Loaded());
  EXPECT_TRUE(FormDirectXLoaded(prog));
  EXPECT_NE(p.Debug().find("Mouse Events Acquire "), std::string::npos);
  EXPECT_EQ(Forms(prog).form_main.timDoHLInterval.Interval(), 1500);
  EXPECT_TRUE(Forms(prog).form_main.timDoHLInterval.Active());

  // R-L-L-R: the screenshot watch off again.
  SendButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
  WaitMs(p.platform.ui, 80);
  for (int i = 0; i < 2; ++i) {
    SendButtons({MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP});
    WaitMs(p.platform.ui, 80);
  }
  SendButtons({MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP});
  const std::string line = "マウスジェスチャ：自動撮影 監視終了\r\n";
  EXPECT_TRUE(PumpUntil(p.platform.ui, 5000, [&] {
    return p.Log().find(line) != std::string::npos;
  })) << p.Log();
  EXPECT_FALSE(prog.SettingData.DoHLCheckExec);
  EXPECT_FALSE(Forms(prog).form_main.timDoHLInterval.Active());

  // Print Screen: ten seconds, then the file of the window in front.
  Forms(prog).form_main.menuPrtScr.Click();
  EXPECT_NE(p.Log().find("\r\nPrint screen execution.\r\n\r\n"), std::string::npos);
  WIN32_FIND_DATAW found;
  HANDLE h =
      FindFirstFileW(win32::Widen(p.fs.ProgramFolder() + "\\ss\\PrtScr_*.png").c_str(), &found);
  EXPECT_NE(h, INVALID_HANDLE_VALUE);
  if (h != INVALID_HANDLE_VALUE) FindClose(h);

  Forms(prog).form_main.Unload();
  EXPECT_FALSE(FormDirectXLoaded(prog));
  const std::string debug = p.Debug();
  const size_t unacquire = debug.find("Mouse Events UnAcquire ");
  const size_t unloaded = debug.find("DirectX UnLoding ");
  EXPECT_NE(unacquire, std::string::npos);
  EXPECT_NE(unloaded, std::string::npos);
  EXPECT_LT(unacquire, unloaded);
}

}  // namespace
}  // namespace rw
