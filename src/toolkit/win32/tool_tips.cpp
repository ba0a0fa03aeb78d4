#include "toolkit/win32/tool_tips.h"

#include <commctrl.h>

#include "platform/win32/wide_text.h"
#include "toolkit/win32/ui_context.h"

namespace rw {

namespace {

TTTOOLINFOW ToolOf(HWND tool) {
  TTTOOLINFOW info{};
  // The older structure size is understood by every version of the common controls.
  info.cbSize = TTTOOLINFOW_V2_SIZE;
  info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  info.hwnd = GetParent(tool);
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  return info;
}

}  // namespace

HWND CreateToolTipWindow(UiContext& ctx, HWND owner) {
  HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, ctx.instance(), nullptr);
  // Long tips wrap (and so may hold line breaks).
  if (tip != nullptr) SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 600);
  return tip;
}

void SetToolTip(HWND tip_window, HWND tool, const std::string& text) {
  if (tip_window == nullptr || tool == nullptr || !IsWindow(tip_window)) return;
  if (text.empty()) {
    RemoveToolTip(tip_window, tool);
    return;
  }
  // Replacing the tool keeps one tool per window whatever was registered before.
  RemoveToolTip(tip_window, tool);
  std::wstring wide = win32::Widen(text);
  TTTOOLINFOW info = ToolOf(tool);
  info.lpszText = wide.data();
  SendMessageW(tip_window, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

void RemoveToolTip(HWND tip_window, HWND tool) {
  if (tip_window == nullptr || tool == nullptr || !IsWindow(tip_window)) return;
  TTTOOLINFOW info = ToolOf(tool);
  SendMessageW(tip_window, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace rw
