#include "tools/help_menu.h"

#include "config/debug_log.h"
#include "config/launch.h"
#include "config/paths.h"
#include "core/form_version.h"
#include "core/program.h"
#include "platform/file_system.h"
#include "tools/operating_info.h"
#include "tools/random_tools.h"
#include "tools/time_left.h"
#include "tools/version_window.h"

namespace rw {

void MenuHowToUseClick(Program& prog) {
  DebugLog(prog, "Click : Show How To Use ", 0);
  ExecuteFile(prog, JoinPath(prog.fs().ProgramFolder(), "\\HowToUse_MI.mht"), 500);
}

void MenuReadMeClick(Program& prog) {
  DebugLog(prog, "Click : Show Read Me ", 0);
  ExecuteFile(prog, JoinPath(prog.fs().ProgramFolder(), "\\ReadMe_MI.txt"), 500);
}

void MenuVersionClick(Program& prog) {
  DebugLog(prog, "Click : VersionInformation ", 0);
  FormVersion version(prog.ui());
  WireFormVersion(prog, version);
  version.ShowModal();
}

void WireToolMenus(Program& prog) {
  FormMain& f = prog.form_main;
  f.menuTimeLeft.on_click = [&prog] { MenuTimeLeftClick(prog); };
  f.menuRandomOne.on_click = [&prog] { MenuRandomOneClick(prog); };
  f.menuRandomSome.on_click = [&prog] { MenuRandomSomeClick(prog); };
  f.menuOperatingInfo.on_click = [&prog] { MenuOperatingInfoClick(prog); };
  f.menuHowToUse.on_click = [&prog] { MenuHowToUseClick(prog); };
  f.menuReadMe.on_click = [&prog] { MenuReadMeClick(prog); };
  f.menuVersion.on_click = [&prog] { MenuVersionClick(prog); };
}

}  // namespace rw
