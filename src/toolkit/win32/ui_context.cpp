/*
 * Holds what the window peers of the Win32 backend share. The constructor picks the font faces,
 * registers the window classes and makes a message-only window whose procedure receives timer
 * ticks and the posted flush and wake messages. Fonts and brushes are built on first request and
 * kept in maps until the destructor deletes them. Windows dropped while a handler runs are queued
 * and destroyed once the handler depth is back to zero. Modal forms stack up records of the
 * windows they disabled, so that nested ones unwind correctly.
 */
#include "toolkit/win32/ui_context.h"

#include <algorithm>
#include <cmath>

#include "platform/win32/wide_text.h"
#include "toolkit/font_faces.h"
#include "toolkit/win32/font_probe.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/window_handler.h"

namespace rw {

namespace {

// With a null background brush the system erases nothing, so the window's own painting must cover
// its whole area.
void RegisterOwnClass(HINSTANCE instance, const wchar_t* name, UINT style, HBRUSH background) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = style;
  wc.lpfnWndProc = &WindowHandler::OwnWindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = background;
  wc.lpszClassName = name;
  // The program's icon (resource 1) in both sizes: the large one for Alt-Tab and the task bar,
  // the small one drawn from its own 16 px image for the title bar.
  wc.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
  // LR_SHARED leaves the icon to the system, so nobody has to destroy it.
  wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON),
                                             GetSystemMetrics(SM_CYSMICON), LR_SHARED));
  if (wc.hIcon == nullptr) wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
  RegisterClassExW(&wc);
}

}  // namespace

UiContext::UiContext(Win32Ui& ui) : ui_(ui), instance_(GetModuleHandleW(nullptr)) {
  // These functions exist only in newer versions of Windows. Linking to them directly would keep
  // the program from starting on older ones, so they are looked up by name, and a null pointer
  // selects the fallback in the DPI methods below.
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  if (user32 != nullptr) {
    get_dpi_for_window_ = reinterpret_cast<GetDpiForWindowFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
    get_dpi_for_system_ = reinterpret_cast<GetDpiForSystemFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForSystem")));
    adjust_window_rect_ex_for_dpi_ = reinterpret_cast<AdjustWindowRectExForDpiFn>(
        reinterpret_cast<void*>(GetProcAddress(user32, "AdjustWindowRectExForDpi")));
  }
  ChooseFaces();
  RegisterOwnClass(instance_, kFormClass, CS_DBLCLKS, nullptr);
  RegisterOwnClass(instance_, kFrameClass, CS_DBLCLKS, nullptr);
  RegisterOwnClass(instance_, kPictureClass, CS_DBLCLKS, nullptr);

  WNDCLASSEXW hidden{};
  hidden.cbSize = sizeof(hidden);
  hidden.lpfnWndProc = &UiContext::HiddenProc;
  hidden.hInstance = instance_;
  hidden.lpszClassName = kHiddenClass;
  RegisterClassExW(&hidden);
  hidden_ = CreateWindowExW(0, kHiddenClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, instance_,
                            nullptr);
  // Set only after creation: messages sent while the window is being made find a null pointer in
  // HiddenProc and get default handling.
  SetWindowLongPtrW(hidden_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// The order matters: queued windows go first, while the context is still whole, timers before the
// window they belong to, and fonts and brushes last, when these windows can no longer use them.
UiContext::~UiContext() {
  FlushDestroyed();
  for (auto& [id, timer] : timers_) KillTimer(hidden_, id);
  if (hidden_ != nullptr) DestroyWindow(hidden_);
  if (owner_window_ != nullptr) DestroyWindow(owner_window_);
  for (auto& [key, font] : fonts_) DeleteObject(font);
  for (auto& [color, brush] : brushes_) DeleteObject(brush);
}

HWND UiContext::OwnerWindow() {
  if (owner_window_ == nullptr || !IsWindow(owner_window_)) {
    // Never shown; a tool window all the same, so that no shell ever gives it a button.
    owner_window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kHiddenClass, L"", WS_POPUP, 0, 0, 0, 0,
                                    nullptr, nullptr, instance_, nullptr);
  }
  return owner_window_;
}

UINT UiContext::DpiOfWindow(HWND hwnd) const {
  if (get_dpi_for_window_ != nullptr && hwnd != nullptr) {
    const UINT dpi = get_dpi_for_window_(hwnd);
    if (dpi != 0) return dpi;
  }
  return SystemDpi();
}

UINT UiContext::SystemDpi() const {
  if (get_dpi_for_system_ != nullptr) {
    const UINT dpi = get_dpi_for_system_();
    if (dpi != 0) return dpi;
  }
  // The screen's LOGPIXELSY is the last source; 96 stands in if even that fails, so callers can
  // divide by the result.
  HDC screen = GetDC(nullptr);
  const int dpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen != nullptr) ReleaseDC(nullptr, screen);
  return dpi > 0 ? static_cast<UINT>(dpi) : 96;
}

// Grows a client rectangle in place to the window rectangle around it. The fallback knows no DPI
// argument and uses the system's frame sizes.
void UiContext::AdjustRectForDpi(RECT& rc, DWORD style, bool menu, DWORD ex_style, UINT dpi) const {
  if (adjust_window_rect_ex_for_dpi_ != nullptr &&
      adjust_window_rect_ex_for_dpi_(&rc, style, menu ? TRUE : FALSE, ex_style, dpi)) {
    return;
  }
  AdjustWindowRectEx(&rc, style, menu ? TRUE : FALSE, ex_style);
}

// Must run before the first FontFor: cached fonts are keyed by the role name, not the face, so a
// face changed later would not reach them.
void UiContext::ChooseFaces() {
  Win32FaceProbe probe;
  const std::string system_face = SystemMessageFace();
  ui_face_ = ChooseFace(FontRole::kUi, FacePreferences(FontRole::kUi, system_face), probe).face;
  log_face_ = ChooseFace(FontRole::kLog, FacePreferences(FontRole::kLog, system_face), probe).face;
}

// Hands LogPixelHeight a callback that builds the log font at a trial height and measures its cell
// width, along with the widest cell allowed at this DPI. The lambda captures nothing, so face and
// weight travel through the context pointer.
int UiContext::LogHeight(int asked, UINT dpi, bool bold) {
  struct Probe {
    std::wstring face;
    bool bold;
  } probe{win32::Widen(log_face_), bold};
  const int max_cell = static_cast<int>(kLogCellWidth * dpi / 96);
  return LogPixelHeight(
      asked, max_cell,
      [](void* context, int height) {
        const auto* p = static_cast<const Probe*>(context);
        LOGFONTW lf{};
        // A negative height asks for the character height; a positive one would include the
        // internal leading.
        lf.lfHeight = -height;
        lf.lfWeight = p->bold ? FW_BOLD : FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
        p->face.copy(lf.lfFaceName, LF_FACESIZE - 1);
        HFONT f = CreateFontIndirectW(&lf);
        if (f == nullptr) return 0;
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, f);
        // A cell: the mean advance of the log's ASCII columns (all one width in the face).
        SIZE size{};
        GetTextExtentPoint32W(dc, L"0000000000", 10, &size);
        // A font still selected into a device context must not be deleted, so the old one goes
        // back first.
        SelectObject(dc, old);
        DeleteDC(dc);
        DeleteObject(f);
        // Rounded up, so that a fraction over the limit counts as too wide: ten digits of 71
        // pixels give a cell of 8.
        return static_cast<int>((size.cx + 9) / 10);
      },
      &probe);
}

// The DPI is part of the key, so a window moved to another monitor gets a font of its own. Callers
// must not delete the handle, since later calls return the same one.
HFONT UiContext::FontFor(const Font& font, UINT dpi) {
  auto key = std::make_tuple(font.name, font.size, font.bold, font.italic, font.underline, dpi);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  LOGFONTW lf{};
  // Points to pixels: size 9 gives 12 at 96 DPI and 18 at 144. At least 1, because a height of 0
  // means a default size to GDI.
  lf.lfHeight = -std::max(1, static_cast<int>(std::lround(font.size * dpi / 72.0)));
  if (font.name == kLogFontName && !log_face_.empty())
    lf.lfHeight = -LogHeight(-lf.lfHeight, dpi, font.bold);
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfItalic = font.italic ? TRUE : FALSE;
  lf.lfUnderline = font.underline ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  // The two roles are drawn with the faces chosen for them; any other name as it is.
  std::string name = font.name;
  // Remembered before the name is replaced by the chosen face, as the pitch below still depends on
  // the role.
  const bool log_role = name == kLogFontName;
  if (log_role && !log_face_.empty()) name = log_face_;
  if (name == kUiFontName && !ui_face_.empty()) name = ui_face_;
  lf.lfPitchAndFamily = log_role ? (FIXED_PITCH | FF_MODERN) : DEFAULT_PITCH;
  const std::wstring face = win32::Widen(name);
  // At most 31 characters are copied; the zeroed structure supplies the terminator.
  face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  HFONT h = CreateFontIndirectW(&lf);
  if (h == nullptr) h = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  fonts_.emplace(key, h);
  return h;
}

COLORREF UiContext::ToColorRef(Color c) {
  if (IsSystemColor(c)) return GetSysColor(static_cast<int>(c & 0xFF));
  return static_cast<COLORREF>(c & 0x00FFFFFFu);
}

// System brushes belong to the system and stay out of the map, so the destructor never deletes
// them. Other colours share one brush per RGB value.
HBRUSH UiContext::BrushFor(Color c) {
  if (IsSystemColor(c)) {
    HBRUSH sys = GetSysColorBrush(static_cast<int>(c & 0xFF));
    if (sys != nullptr) return sys;
  }
  const Color key = IsSystemColor(c) ? ToColorRef(c) : (c & 0x00FFFFFFu);
  auto it = brushes_.find(key);
  if (it != brushes_.end()) return it->second;
  HBRUSH b = CreateSolidBrush(static_cast<COLORREF>(key));
  brushes_.emplace(key, b);
  return b;
}

// Ids run from 1000 to 32511 (0x7EFF) and then start again at 1000.
int UiContext::NextControlId() {
  // Ids 1 and 2 are the dialog manager's OK and Cancel; menu commands use 0x8000 and up.
  const int id = next_control_id_++;
  if (next_control_id_ >= 0x7F00) next_control_id_ = 1000;
  return id;
}

void UiContext::DestroyWindowSoon(HWND hwnd) {
  if (hwnd == nullptr || !IsWindow(hwnd)) return;
  if (handler_depth_ == 0) {
    DestroyWindow(hwnd);
    return;
  }
  // A handler further up the stack may still be using this window, so it only disappears from view
  // now; the posted message brings the real destruction.
  ShowWindow(hwnd, SW_HIDE);
  to_destroy_.push_back(hwnd);
  PostMessageW(hidden_, kMsgFlushDestroyed, 0, 0);
}

void UiContext::FlushDestroyed() {
  while (!to_destroy_.empty()) {
    std::vector<HWND> batch;
    // Destroying a window sends messages whose handlers may queue more windows. The swap keeps the
    // loop off a vector that is growing, and the outer loop picks up the newcomers.
    batch.swap(to_destroy_);
    // A queued window may already be gone, destroyed along with its parent.
    for (HWND h : batch)
      if (IsWindow(h)) DestroyWindow(h);
  }
}

void UiContext::RemoveForm(FormWindow* f) {
  forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
  if (active_form == f) active_form = nullptr;
}

FormWindow* UiContext::FormOfWindow(HWND hwnd) const {
  if (hwnd == nullptr) return nullptr;
  for (FormWindow* f : forms_)
    if (f->hwnd() == hwnd) return f;
  return nullptr;
}

// Records only the windows it disables itself. If form A is open and modal B starts, B's record
// holds A; a modal C on top then records only B, so ending C enables B and leaves A disabled.
void UiContext::BeginModal(Form& form) {
  ModalRecord record{&form, {}};
  HWND own = nullptr;
  if (auto* fw = dynamic_cast<FormWindow*>(form.form_peer())) own = fw->hwnd();
  for (FormWindow* f : forms_) {
    HWND h = f->hwnd();
    if (h == nullptr || h == own || !IsWindowEnabled(h)) continue;
    EnableWindow(h, FALSE);
    record.disabled.push_back(h);
  }
  modal_stack_.push_back(std::move(record));
}

// Searches from the innermost record outwards. A form without a record is ignored, so a second
// call for the same form does nothing.
void UiContext::EndModal(Form& form) {
  for (auto it = modal_stack_.rbegin(); it != modal_stack_.rend(); ++it) {
    if (it->form != &form) continue;
    std::vector<HWND> disabled = std::move(it->disabled);
    // Erased before any window is enabled, because EnableWindow sends messages that may come back
    // into this context. The base of the next reverse iterator is the forward iterator to this
    // same record.
    modal_stack_.erase(std::next(it).base());
    for (HWND h : disabled) {
      if (!IsWindow(h)) continue;
      // A form that its own code disabled meanwhile stays disabled.
      FormWindow* fw = FormOfWindow(h);
      if (fw == nullptr || fw->form().Enabled()) EnableWindow(h, TRUE);
    }
    return;
  }
}

// A timer already running keeps its id, and SetTimer with a known id replaces the old timer, so
// starting again restarts the period with the current interval.
void UiContext::StartTimer(Timer& timer) {
  UINT_PTR id = 0;
  auto it = timer_ids_.find(&timer);
  if (it != timer_ids_.end()) {
    id = it->second;
  } else {
    id = next_timer_id_++;
    timer_ids_.emplace(&timer, id);
    timers_.emplace(id, &timer);
  }
  SetTimer(hidden_, id, static_cast<UINT>(std::max(timer.Interval(), 1)), nullptr);
}

void UiContext::StopTimer(Timer& timer) {
  auto it = timer_ids_.find(&timer);
  if (it == timer_ids_.end()) return;
  KillTimer(hidden_, it->second);
  // The id is read through the iterator, so this erase has to come before the iterator's own entry
  // goes.
  timers_.erase(it->second);
  timer_ids_.erase(it);
}

void UiContext::OnTimer(UINT_PTR id) {
  auto it = timers_.find(id);
  // KillTimer does not take back a WM_TIMER already in the queue, so a tick may arrive for a timer
  // that has been stopped.
  if (it == timers_.end()) {
    KillTimer(hidden_, id);
    return;
  }
  // Nothing may use the iterator after Tick, which can stop the timer and erase its entry.
  it->second->Tick();
}

void UiContext::RunSignalled() {
  // Handlers may add or remove handles: work on a copy and look each one up again.
  std::vector<HANDLE> due;
  for (WaitHandle& w : wait_handles) {
    // A flag already set skips the wait: waiting on an auto-reset event consumes its signal, so a
    // second wait would miss it.
    if (w.signalled || WaitForSingleObject(w.handle, 0) == WAIT_OBJECT_0) {
      w.signalled = false;
      due.push_back(w.handle);
    }
  }
  for (HANDLE h : due) {
    auto it = std::find_if(wait_handles.begin(), wait_handles.end(),
                           [h](const WaitHandle& w) { return w.handle == h; });
    if (it == wait_handles.end()) continue;
    // Copied because the handler may remove its own entry, which would destroy the function while
    // it runs.
    std::function<void()> handler = it->on_signal;
    InvokeHandler(handler);
  }
}

LRESULT CALLBACK UiContext::HiddenProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* ctx = reinterpret_cast<UiContext*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // The owner window shares this class but never gets the pointer, so it ends here too.
  if (ctx == nullptr) return DefWindowProcW(hwnd, msg, wp, lp);
  try {
    switch (msg) {
      case WM_TIMER:
        ctx->OnTimer(static_cast<UINT_PTR>(wp));
        return 0;
      case kMsgFlushDestroyed:
        // A message loop run inside a handler can deliver this early. The windows then stay queued
        // for a later flush.
        if (ctx->handler_depth_ == 0) ctx->FlushDestroyed();
        return 0;
      // Needs no action: its arrival alone makes a waiting message loop return and look at its
      // state.
      case kMsgWake:
        return 0;
      default:
        break;
    }
  } catch (...) {
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace rw
