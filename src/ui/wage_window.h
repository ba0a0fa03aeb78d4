#pragma once
// The wage window's life: the Tool menu's "Wage Window" shows and hides it (checked while it is
// shown), its close box hides it, it fits its texts keeping its top-right corner, and how the
// player left it (shown, and where they moved it) is kept in RW2MView.ini.
#include "platform/window_handle.h"

namespace rw {

class Program;

// Sets the handlers of the wage window and its labels, and gives them their texts of a program
// that does not measure (LoadMainWindow does it). The Tool menu's item is the main window's
// (app/form_main_wiring.cpp).
void WireWageWindow(Program& prog);
// The main window's load, once it is shown: reads RW2MView.ini and opens the wage window when
// the player left it open.
void OpenWageWindowAtStart(Program& prog);

// Click of menuWageWindow: opens the wage window, or hides it when it is shown.
void MenuWageWindowClick(Program& prog);
// Shows the wage window: where the player put it last, else at the game window's top-right
// corner, else beside the main window; kept inside the work area.
void ShowWageWindow(Program& prog);
void HideWageWindow(Program& prog);
// What the wage window's tick keeps between ticks: the game window it last found.
struct KeepAbove {
  static constexpr int kGameLookupTicks = 15;
  WindowHandle game = 0;
  int ticks_since_lookup = 0;
};
// The wage window's tick, once a second while it is shown: when the game window lies above it
// (a game that makes itself always-on-top, as full-screen and borderless games do), it goes
// back on top of the game without taking the activation.
void KeepWageWindowAbove(Program& prog, KeepAbove& state);
// Sizes the window to its widest text (at least its narrowest width), keeping its top-right
// corner.
void FitWageWindow(Program& prog);

}  // namespace rw
