#pragma once
// The wage window's life: the Tool menu's "Wage Window" and the hot key Ctrl+Alt+W show and
// hide it (the menu item checked while it is shown), its close box hides it, it fits its texts
// keeping its top-right corner, its context menu sets how it shows over the game (opacity,
// click-through, compact, text size, Wage.txt), and how the player left it is kept in
// RW2MView.ini.
#include "platform/window_handle.h"

namespace rw {

class Program;
struct WageLines;

// Sets the handlers of the wage window and its labels, and gives them their texts of a program
// that does not measure (LoadMainWindow does it). The Tool menu's item is the main window's
// (app/form_main_wiring.cpp).
void WireWageWindow(Program& prog);
// The main window's load, once it is shown: reads RW2MView.ini and opens the wage window when
// the player left it open.
void OpenWageWindowAtStart(Program& prog);

// Click of menuWageWindow: opens the wage window, or hides it when it is shown.
void MenuWageWindowClick(Program& prog);
// The hot key (and the menu without its log line): shows or hides the wage window.
void ToggleWageWindow(Program& prog);
// Takes Ctrl+Alt+W for the main window (once it is loaded); when another program holds it,
// one debug-log line says so and the key does nothing.
void RegisterWageHotKey(Program& prog);
// Click of the Tool menu's "Wage Window Click Through": turns the click-through on or off.
void MenuWageClickThroughClick(Program& prog);
// The measurement's new lines: on the labels (the compact one or the five), and in Wage.txt
// when the player asked for it. `to_front` raises the window over one that covered it.
void ShowWageLines(Program& prog, const WageLines& lines, bool to_front);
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
// Stacks the lines shown, and sizes the window to its widest text (at least its narrowest
// width) and its last line, keeping its top-right corner.
void FitWageWindow(Program& prog);

}  // namespace rw
