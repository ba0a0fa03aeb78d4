/*
 * Puts the toolkit's backend on top of Win32: window peers, modal and main loops, message boxes,
 * screen areas, timers and wait handles. Both loops alternate WaitForInput, which sleeps until a
 * message or a kernel object is ready, with ProcessEvents, which runs the callbacks of signalled
 * handles and then dispatches messages. The state they share, such as the quit flag, the wait
 * handles and the active form, lives in the UiContext. A quit request ends nested modal loops
 * first and is cleared only by RunMainLoop.
 */
#include "toolkit/win32/win32_ui.h"

#include "platform/win32/windows_headers.h"

// Needs <windows.h> before it.
#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "platform/win32/wide_text.h"
#include "toolkit/controls.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/message_box_fit.h"
#include "toolkit/win32/ui_context.h"

namespace rw {

namespace {

// Makes the process per-monitor DPI aware when its manifest did not already (test programs
// carry no manifest). Model pixels are then scaled by each window's own DPI.
void BecomeDpiAware() {
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 == nullptr) return;
  using SetContextFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  // Looked up at run time because older Windows versions lack this function, and a direct import
  // would keep the program from starting there.
  auto set_context = reinterpret_cast<SetContextFn>(
      reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
  // The result is ignored: the call fails when the awareness was already set, and then the
  // manifest's choice stands.
  if (set_context != nullptr) set_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
}

// Messages handled in one ProcessEvents call at most, so that a window that keeps posting to
// itself cannot hold the caller for ever; the rest wait for the next call.
constexpr int kMaxMessagesPerPass = 2000;

}  // namespace

Win32Ui::Win32Ui(Clock& clock) : clock_(clock) {
  // Must come before any window exists, since the awareness has to be settled before the first one
  // is created. The context, which needs the common controls, is therefore made last.
  BecomeDpiAware();
  INITCOMMONCONTROLSEX icc{};
  icc.dwSize = sizeof(icc);
  icc.dwICC = ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES | ICC_TAB_CLASSES;
  InitCommonControlsEx(&icc);
  context_ = std::make_unique<UiContext>(*this);
}

// Defined here and not in the header, because destroying the unique_ptr needs the complete
// UiContext type.
Win32Ui::~Win32Ui() = default;

std::unique_ptr<FormPeer> Win32Ui::CreateFormPeer(Form& form) {
  return std::make_unique<FormWindow>(*context_, form);
}

// Runs a nested message loop until the form is unloaded or hidden, or a quit is requested. The
// form object must outlive the call, since it is still used after the loop. The quit flag stays
// set on leaving, so that the loops further out end too.
void Win32Ui::RunModal(Form& form) {
  UiContext& ctx = *context_;
  ctx.BeginModal(form);
  while (form.Loaded() && form.Visible() && !ctx.quit_requested) {
    if (WaitForInput(INFINITE)) ProcessEvents();
  }
  ctx.EndModal(form);
}

MsgResult Win32Ui::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                          const std::string& caption) {
  UINT flags = MB_SETFOREGROUND;
  switch (buttons) {
    case MsgButtons::kOk:
      flags |= MB_OK;
      break;
    case MsgButtons::kOkCancel:
      flags |= MB_OKCANCEL;
      break;
    case MsgButtons::kAbortRetryIgnore:
      flags |= MB_ABORTRETRYIGNORE;
      break;
    case MsgButtons::kYesNoCancel:
      flags |= MB_YESNOCANCEL;
      break;
    case MsgButtons::kYesNo:
      flags |= MB_YESNO;
      break;
    case MsgButtons::kRetryCancel:
      flags |= MB_RETRYCANCEL;
      break;
  }
  switch (icon) {
    case MsgIcon::kNone:
      break;
    case MsgIcon::kCritical:
      flags |= MB_ICONHAND;
      break;
    case MsgIcon::kQuestion:
      flags |= MB_ICONQUESTION;
      break;
    case MsgIcon::kExclamation:
      flags |= MB_ICONEXCLAMATION;
      break;
    case MsgIcon::kInformation:
      flags |= MB_ICONASTERISK;
      break;
  }
  // The box belongs to the active form; with none (the game in front), to the first window
  // of the program that is shown and takes the activation (the main window); with none of
  // those, it blocks every window of the program.
  HWND owner = nullptr;
  // GetActiveWindow knows only windows of the calling thread and gives null when none of them is
  // active, hence the two fallbacks below.
  if (FormWindow* f = context_->FormOfWindow(GetActiveWindow())) owner = f->hwnd();
  if (owner == nullptr && context_->active_form != nullptr &&
      IsWindowVisible(context_->active_form->hwnd()))
    owner = context_->active_form->hwnd();
  // Forms that refuse activation are passed over here, as are those without a window or with a
  // hidden one.
  for (FormWindow* f : context_->forms()) {
    if (owner != nullptr) break;
    if (f->hwnd() != nullptr && IsWindowVisible(f->hwnd()) && !f->form().NoActivate())
      owner = f->hwnd();
  }
  flags |= owner != nullptr ? MB_APPLMODAL : MB_TASKMODAL;
  // A box at the end is the last word of the program: over any window, the game's too.
  if (Closing()) flags |= MB_TOPMOST;
  const int r = win32::FittedMessageBox(owner, win32::Widen(text).c_str(),
                                        win32::Widen(caption).c_str(), flags);
  switch (r) {
    case IDOK:
      return MsgResult::kOk;
    case IDCANCEL:
      return MsgResult::kCancel;
    case IDABORT:
      return MsgResult::kAbort;
    case IDRETRY:
      return MsgResult::kRetry;
    case IDIGNORE:
      return MsgResult::kIgnore;
    case IDYES:
      return MsgResult::kYes;
    case IDNO:
      return MsgResult::kNo;
    default:
      // Any other code counts as the mildest answer the box could give: OK where that is the only
      // button, otherwise Cancel, even for boxes that show no Cancel button.
      return buttons == MsgButtons::kOk ? MsgResult::kOk : MsgResult::kCancel;
  }
}

ScreenArea Win32Ui::WorkArea(const Form* form) {
  UiContext& ctx = *context_;
  HWND window = nullptr;
  // A form with no peer, or with a peer of another kind, leaves window null and is treated like no
  // form at all.
  if (form != nullptr)
    if (auto* fw = dynamic_cast<FormWindow*>(form->form_peer())) window = fw->hwnd();
  HMONITOR monitor = window != nullptr ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                                       : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  // Three sources in turn: the monitor's work area, the system-wide work area, then the full
  // primary screen. The left and top may be negative on a monitor placed left of or above the
  // primary one.
  RECT work{0, 0, 0, 0};
  if (monitor != nullptr && GetMonitorInfoW(monitor, &info)) {
    work = info.rcWork;
  } else if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) {
    work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  const UINT dpi = window != nullptr ? ctx.DpiOfWindow(window) : ctx.SystemDpi();
  return {ToModel(work.left, dpi), ToModel(work.top, dpi), ToModel(work.right - work.left, dpi),
          ToModel(work.bottom - work.top, dpi)};
}

ScreenArea Win32Ui::ModelFromScreen(const Form* form, const ScreenArea& screen) {
  UiContext& ctx = *context_;
  HWND window = nullptr;
  if (form != nullptr)
    if (auto* fw = dynamic_cast<FormWindow*>(form->form_peer())) window = fw->hwnd();
  const UINT dpi = window != nullptr ? ctx.DpiOfWindow(window) : ctx.SystemDpi();
  return {ToModel(screen.left, dpi), ToModel(screen.top, dpi), ToModel(screen.width, dpi),
          ToModel(screen.height, dpi)};
}

// Returns true when there is something for ProcessEvents to do, false on a timeout. It only marks
// a signalled handle and leaves running its callback to ProcessEvents.
bool Win32Ui::WaitForInput(uint32_t timeout_ms) {
  UiContext& ctx = *context_;
  std::vector<HANDLE> handles;
  // Handles already marked are left out until their callback has been dealt with. The wait
  // function takes at most MAXIMUM_WAIT_OBJECTS - 1 handles, as the message queue uses the last
  // place.
  for (const auto& w : ctx.wait_handles)
    if (!w.signalled && handles.size() < MAXIMUM_WAIT_OBJECTS - 1) handles.push_back(w.handle);
  const DWORD n = static_cast<DWORD>(handles.size());
  // MWMO_INPUTAVAILABLE makes the wait return for messages already in the queue, not just for new
  // ones. Without it, messages left over when ProcessEvents reaches its limit could sit there
  // until fresh input came.
  const DWORD r = MsgWaitForMultipleObjectsEx(n, handles.empty() ? nullptr : handles.data(),
                                              timeout_ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  // With two handles, result 0 or 1 names the signalled handle, 2 means window messages, and
  // WAIT_TIMEOUT falls through to false.
  if (r < WAIT_OBJECT_0 + n) {
    HANDLE signalled = handles[r - WAIT_OBJECT_0];
    // The mark has to be kept, because the wait itself resets an auto-reset event and the signal
    // could not be seen a second time.
    for (auto& w : ctx.wait_handles)
      if (w.handle == signalled) w.signalled = true;
    return true;
  }
  return r == WAIT_OBJECT_0 + n;
}

void Win32Ui::ProcessEvents() {
  UiContext& ctx = *context_;
  ctx.RunSignalled();
  MSG msg;
  // The count is tested before PeekMessageW, which takes the message off the queue; in the other
  // order the message over the limit would be lost.
  for (int i = 0; i < kMaxMessagesPerPass && PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
    if (msg.message == WM_QUIT) {
      ctx.quit_requested = true;
      break;
    }
    bool handled = false;
    // Keys go through the dialog manager of their form, so that Tab, Enter and mnemonics work.
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST && msg.hwnd != nullptr) {
      HWND root = GetAncestor(msg.hwnd, GA_ROOT);
      // IsDialogMessageW translates and dispatches what it handles, so such a message must not be
      // dispatched again below.
      if (ctx.FormOfWindow(root) != nullptr) handled = IsDialogMessageW(root, &msg) != FALSE;
    }
    if (!handled) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Windows released while a handler runs are destroyed later. At depth 0 no handler is left on
    // the stack that could still use them; inside a modal loop started by a handler they have to
    // wait.
    if (ctx.handler_depth() == 0) ctx.FlushDestroyed();
  }
  // Covers a pass that found no message or stopped at WM_QUIT.
  if (ctx.handler_depth() == 0) ctx.FlushDestroyed();
}

void Win32Ui::RunMainLoop() {
  UiContext& ctx = *context_;
  while (!ctx.quit_requested) {
    if (WaitForInput(INFINITE)) ProcessEvents();
  }
  // Cleared so that a later main or modal loop does not end at once.
  ctx.quit_requested = false;
}

void Win32Ui::QuitMainLoop() {
  context_->quit_requested = true;
  // The flag alone would not wake a loop blocked in WaitForInput; the posted message does.
  PostMessageW(context_->hidden_window(), kMsgWake, 0, 0);
}

void Win32Ui::TimerChanged(Timer& timer) {
  if (timer.Active()) {
    context_->StartTimer(timer);
  } else {
    context_->StopTimer(timer);
  }
}

void Win32Ui::TimerRemoved(Timer& timer) { context_->StopTimer(timer); }

FontFaces Win32Ui::ChosenFaces() { return {context_->ui_face(), context_->log_face()}; }

void Win32Ui::AddWaitHandle(void* handle, std::function<void()> on_signal) {
  // Keeps one entry per handle: adding it again replaces the callback and drops a pending signal
  // mark.
  RemoveWaitHandle(handle);
  context_->wait_handles.push_back({static_cast<HANDLE>(handle), std::move(on_signal), false});
}

void Win32Ui::RemoveWaitHandle(void* handle) {
  auto& list = context_->wait_handles;
  list.erase(
      std::remove_if(list.begin(), list.end(),
                     [handle](const UiContext::WaitHandle& w) { return w.handle == handle; }),
      list.end());
}

}  // namespace rw
