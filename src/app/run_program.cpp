#include "app/run_program.h"

#include "app/program_start.h"
#include "core/program.h"
#include "toolkit/ui_backend.h"
#include "ui/forms/windows.h"

namespace rw {

int RunProgram(Program& prog) {
  // A refused start ends at once, with nothing written.
  if (!Main(prog)) return 1;
  // The main window may already have closed inside its own load (during the start delay).
  if (!prog.ProgramEnded && Forms(prog).form_main.Loaded()) prog.ui().RunMainLoop();
  return 0;
}

}  // namespace rw
