#pragma once
// The program's run, from its start to its end, on whichever backend main() (or a test) chose.
namespace rw {

class Program;

// Starts the program on an already built Program (the backend's services in place) and runs
// the main window's event loop until the program ends. Returns the process exit code: 0 after
// a normal end, 1 when the start was refused (another copy runs, or a temporary folder).
// Services used besides clock, fs and ui: instance (single copy, library check; without it
// neither is tested), shell (launching, file and folder dialogs), desktop (busy pointer).
int RunProgram(Program& prog);

}  // namespace rw
