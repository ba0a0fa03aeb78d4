/*
 * Builds the program object: once the required services are checked, it composes the title, makes
 * the display and lends the UI backend a pointer to ProgramClosing.
 */
#include "core/program.h"

#include "platform/error.h"
#include "toolkit/ui_backend.h"

namespace rw {

namespace {
void CheckServices(const Services& s) {
  if (s.clock == nullptr || s.fs == nullptr || s.ui == nullptr) Raise(kErrObjectRequired);
}
}  // namespace

std::string BuildProgramTitle(const std::string& window_name, const std::string& version) {
  return "Ratewright  for " + window_name + "    " + version;
}

Program::Program(const Services& services) : sys(services) {
  CheckServices(services);
  ProgramTitle = BuildProgramTitle(WindowName, ProgramVersion);
  display_ = MakeDisplay(*this);
  // Every wait ends once the main window begins to close.
  sys.ui->WatchClosingFlag(&ProgramClosing);
}

Program::~Program() {
  // Withdraws the pointer before the flag dies, but leaves another Program's registered flag
  // alone.
  if (sys.ui->ClosingFlag() == &ProgramClosing) sys.ui->WatchClosingFlag(nullptr);
}

}  // namespace rw
