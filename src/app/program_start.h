#pragma once
// The program's start: one copy only, never from a temporary folder, the program texts, a fresh
// debug log, the system-library check, the settings, and the main window.
#include <string>
#include <vector>

namespace rw {

class Program;

// Runs the start. Returns false when the start was refused (another copy runs, or the program
// sits in a temporary folder): the message was shown and nothing was written. Returns true
// once the main window has been loaded (its load may already have started logging).
bool Main(Program& prog);

// True when the program folder lies in the temporary folder (long or short form), is it, or
// lies above it; letter case does not count. A temporary folder the system cannot name is
// left out of the test.
bool IsTempFolder(Program& prog);

struct SystemLibrary {
  const char* name;
  const char* reason;  // the reason line of the missing-library message
};
// The system libraries the program loads, in the order they are checked.
const std::vector<SystemLibrary>& SystemLibraries();
// Tries to load every library of the table; reports each missing one with a message box and
// a debug-log entry, then the result. Never stops the program.
void CheckSystemFiles(Program& prog);

// The text of the missing-library message for one library.
std::string MissingLibraryMessage(const SystemLibrary& library);

}  // namespace rw
