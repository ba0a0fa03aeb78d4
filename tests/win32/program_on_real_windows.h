#pragma once
// The program on the real backends (windows, input, timers, the screen grab, files in a test
// folder of its own) with a virtual clock for the program, so that the time stamps it shows are
// known; the window's timers keep the real one. Set up as for a measurement of a game at the
// screen's origin: full-screen areas, no start delay inside the load, no DirectInput window,
// the money read, the clock at 2024/12/21 03:15:00. The main window and wage window tests
// build their fixtures on it; each closes its windows in its own way.
#include <memory>
#include <string>

#include "app/win32/win32_platform.h"
#include "config/settings.h"
#include "core/program.h"
#include "core/services.h"
#include "platform/datetime.h"
#include "platform/headless/headless_clock.h"
#include "win32/capture_test_window.h"
#include "win32/test_folder.h"

namespace rw {

class ProgramOnRealWindows {
 protected:
  // `folder` names the test folder; the game window's title is a unique one made of `game`.
  ProgramOnRealWindows(const std::string& folder, const std::string& game) : fs(folder) {
    Services s = platform.services();
    s.fs = &fs;
    s.clock = &clock;
    prog = std::make_unique<Program>(s);
    SettingRecord& set = prog->SettingData;
    ApplyGeneralDefaults(set, fs.ProgramFolder());
    ApplyAreaDefaults(set, ScreenMode::kFullScreen);
    set.AutoStart = false;  // no start delay inside the load
    set.Gesture = false;    // no DirectInput window
    set.MoneyScan = true;
    set.Lag = 50;
    prog->WindowName = UniqueTitle(game);
    SecurePixels(*prog);
    clock.SetNow(MakeDateTime(2024, 12, 21, 3, 15, 0));
  }

  Win32Platform platform;
  TestFolderFileSystem fs;
  HeadlessClock clock;
  std::unique_ptr<Program> prog;
};

}  // namespace rw
