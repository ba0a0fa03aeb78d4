#pragma once
// The main window's life: what its load sets up (and whether it starts logging at once), the
// closing sequence that runs once whatever asks for the close, the unload that ends the
// program, the End menu item, and what every activation does.
namespace rw {

class Program;
enum class UnloadReason;

// Wires the handlers of the main window (app/form_main_wiring.h), the popup and the wage
// window, and loads the main window; its load shows it. Called once by the start.
void LoadMainWindow(Program& prog);

// The handlers themselves, callable directly.
void FormMainLoad(Program& prog);
// The closing sequence; a request that arrives while it runs, or after, does nothing.
void FormMainQueryUnload(Program& prog, bool& cancel, UnloadReason reason);
void FormMainUnload(Program& prog);
void MenuEndClick(Program& prog);
void FormMainActivate(Program& prog);

}  // namespace rw
