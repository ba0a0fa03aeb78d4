/*
 * Answers the Help menu: the two guides are handed to ExecuteFile, the version window is built and
 * shown modally, and each click is logged first.
 */
#include "tools/help_menu.h"

#include "config/debug_log.h"
#include "config/launch.h"
#include "config/paths.h"
#include "core/program.h"
#include "platform/file_system.h"
#include "tools/version_window.h"
#include "ui/forms/form_version.h"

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
  // The form is a local object, which works because ShowModal returns only when the window is
  // done. Wiring must come before it.
  FormVersion version(prog.ui());
  WireFormVersion(prog, version);
  version.ShowModal();
}

}  // namespace rw
