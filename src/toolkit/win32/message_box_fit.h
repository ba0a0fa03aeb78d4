#pragma once
// The system's message box made to show its text whole and to stay on the screen: while a
// box runs, a hook on the calling thread catches its activation, widens (and heightens) the
// box and its text where the text needs more room than the system gave it (a long file name
// that cannot wrap is cut otherwise), and moves the box inside the work area of its monitor.
#include "platform/win32/windows_headers.h"

namespace rw::win32 {

// Runs MessageBoxW with the hook in place; a box asked MB_TOPMOST is made topmost once it
// shows.
int FittedMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags);

// What the hook does to a box as it is activated (once per box): its text control grown to
// the text's extent, at most to the work area's width, the box grown with it and its buttons
// moved along, and the box moved inside the work area.
void FitMessageBox(HWND box);

}  // namespace rw::win32
