#pragma once
// Every handler of the main window, FormMain, is set here and nowhere else. The handlers
// themselves live with what they do; each part below names where. A test of one subsystem
// wires only its part.
namespace rw {

class Program;

// All parts, in the order below. The start calls it once, before the window's load
// (LoadMainWindow).
void WireFormMain(Program& prog);

// Resize and Click of the form (ui/main_layout).
void WireMainLayout(Program& prog);
// Clicks on the graph's labels and picture: zoom, scroll, refresh (ui/graph_display).
void WireGraphHandlers(Program& prog);
// The capture timer (set to its 10 s, disabled), the Start and Stop menus, the Suspend button,
// and the debug frame's Capture and Recognize buttons (capture/capture_cycle).
void WireCaptureCycle(Program& prog);
// "Print Screen" and "Save Pattern" (capture/screenshot) and the watch timer (capture/watch).
void WireScreenshots(Program& prog);
// The Tool menu's small tools (tools/time_left, tools/random_tools, tools/operating_info) and
// the Help menu (tools/help_menu).
void WireToolMenus(Program& prog);
// "Setting", which opens the options dialog (ui/option_dialog).
void WireOptionMenu(Program& prog);
// "Wage Window" (ui/wage_window), "History" (ui/history_window) and the placement beside the game when the window is first
// shown (ui/window_placement).
void WireWageWindowMenu(Program& prog);
// Load, QueryUnload, Unload and Activate of the form, and the End menu (app/lifecycle).
void WireLifecycle(Program& prog);

}  // namespace rw
