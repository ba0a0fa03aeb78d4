#include "toolkit/win32/message_box_fit.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rw::win32 {

namespace {

constexpr wchar_t kFittedProp[] = L"RatewrightBoxFitted";

std::wstring ClassOf(HWND h) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  return name;
}

std::wstring TextOf(HWND h) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(h)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(h, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::vector<HWND> ChildrenOf(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(
      parent,
      [](HWND h, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(p)->push_back(h);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// A child's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child, HWND parent) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

// The extent of the text in the control's font when lines may wrap at `width` (a word longer
// than that makes it wider).
SIZE TextExtent(HWND control, const std::wstring& text, int width) {
  HDC dc = GetDC(control);
  HGDIOBJ old =
      SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT r{0, 0, width, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
            DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

HHOOK g_hook = nullptr;
// The box being shown was asked to stay over every window (MB_TOPMOST).
bool g_topmost = false;

// Whether a window being created is a dialog box (the class the message box uses).
bool IsDialogClass(LPCWSTR cls) {
  if (IS_INTRESOURCE(cls)) return reinterpret_cast<ULONG_PTR>(cls) == 32770;
  return cls != nullptr && lstrcmpW(cls, L"#32770") == 0;
}

LRESULT CALLBACK CbtProc(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND && g_topmost) {
    // Topmost from its creation on, before anything else can place it.
    CREATESTRUCTW* cs = reinterpret_cast<CBT_CREATEWNDW*>(lp)->lpcs;
    if (cs != nullptr && IsDialogClass(cs->lpszClass)) cs->dwExStyle |= WS_EX_TOPMOST;
  }
  if (code == HCBT_ACTIVATE) {
    HWND h = reinterpret_cast<HWND>(wp);
    if (ClassOf(h) == L"#32770") {
      FitMessageBox(h);
      // Not every system makes the box topmost for MB_TOPMOST (Wine does not).
      if (g_topmost)
        SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
  }
  return CallNextHookEx(g_hook, code, wp, lp);
}

}  // namespace

void FitMessageBox(HWND box) {
  if (GetPropW(box, kFittedProp) != nullptr) return;
  SetPropW(box, kFittedProp, reinterpret_cast<HANDLE>(1));
  HMONITOR monitor = MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) return;
  const RECT work = info.rcWork;

  // The message is the static control with the longest text (the icon's has none).
  HWND message = nullptr;
  std::wstring text;
  std::vector<HWND> buttons;
  for (HWND h : ChildrenOf(box)) {
    const std::wstring cls = ClassOf(h);
    if (_wcsicmp(cls.c_str(), L"Button") == 0) buttons.push_back(h);
    if (_wcsicmp(cls.c_str(), L"Static") != 0) continue;
    std::wstring t = TextOf(h);
    if (t.size() > text.size()) message = h, text = std::move(t);
  }

  RECT frame{};
  GetWindowRect(box, &frame);
  if (message != nullptr) {
    const RECT have = RectInParent(message, box);
    const int have_w = have.right - have.left;
    const int have_h = have.bottom - have.top;
    // As wide as the work area allows, less the box's frame and margins around the text.
    const int room = (work.right - work.left) - ((frame.right - frame.left) - have_w);
    SIZE need = TextExtent(message, text, have_w);
    if (need.cx > have_w) need = TextExtent(message, text, std::min<int>(need.cx, room));
    const int dw = std::clamp<int>(need.cx - have_w, 0, std::max(0, room - have_w));
    const int dh = std::max<int>(0, need.cy - have_h);
    if (dw > 0 || dh > 0) {
      SetWindowPos(message, nullptr, 0, 0, have_w + dw, have_h + dh,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      for (HWND b : buttons) {
        const RECT r = RectInParent(b, box);
        SetWindowPos(b, nullptr, r.left + dw / 2, r.top + dh, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      SetWindowPos(box, nullptr, frame.left - dw / 2, frame.top - dh / 2,
                   (frame.right - frame.left) + dw, (frame.bottom - frame.top) + dh,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      GetWindowRect(box, &frame);
    }
  }

  // Inside the work area, its top-left corner first where it is larger.
  const int w = frame.right - frame.left;
  const int h = frame.bottom - frame.top;
  const int x = std::max<int>(work.left, std::min<int>(frame.left, work.right - w));
  const int y = std::max<int>(work.top, std::min<int>(frame.top, work.bottom - h));
  if (x != frame.left || y != frame.top)
    SetWindowPos(box, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int FittedMessageBox(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags) {
  // One hook for the thread, also for a box that a handler inside this one's loop opens.
  const bool own = g_hook == nullptr;
  if (own) g_hook = SetWindowsHookExW(WH_CBT, &CbtProc, nullptr, GetCurrentThreadId());
  const bool was_topmost = g_topmost;
  g_topmost = (flags & MB_TOPMOST) != 0;
  const int r = MessageBoxW(owner, text, caption, flags);
  g_topmost = was_topmost;
  if (own && g_hook != nullptr) {
    UnhookWindowsHookEx(g_hook);
    g_hook = nullptr;
  }
  return r;
}

}  // namespace rw::win32
