// The program's entry point: the Win32 backends, one Program on them, and its run.
#include <exception>

#include "app/run_program.h"
#include "app/win32/win32_platform.h"
#include "core/program.h"
#include "toolkit/ui_backend.h"

// The Windows entry point, declared by hand so that this file needs no <windows.h>.
struct HINSTANCE__;
extern "C" int __stdcall wWinMain(HINSTANCE__* instance, HINSTANCE__* previous,
                                  wchar_t* command_line, int show) {
  (void)instance;
  (void)previous;
  (void)command_line;
  (void)show;
  rw::Win32Platform platform;
  try {
    rw::Program prog(platform.services());
    return rw::RunProgram(prog);
  } catch (const std::exception& e) {
    // Nothing should get this far; if something does, say so instead of vanishing.
    platform.ui.MsgBox(e.what(), rw::MsgButtons::kOk, rw::MsgIcon::kCritical, "Ratewright");
  } catch (...) {
    platform.ui.MsgBox("Unexpected failure", rw::MsgButtons::kOk, rw::MsgIcon::kCritical,
                       "Ratewright");
  }
  return 1;
}
