#pragma once
// Tool tips of a form's controls: one tool-tip window per form, one tool per control window.
#include <string>

#include "platform/win32/windows_headers.h"

namespace rw {

class UiContext;

HWND CreateToolTipWindow(UiContext& ctx, HWND owner);
// Adds, updates or (for an empty text) removes the tool of a control window.
void SetToolTip(HWND tip_window, HWND tool, const std::string& text);
void RemoveToolTip(HWND tip_window, HWND tool);

}  // namespace rw
