#pragma once
// The Win32 backend's shared state, for the window peers: window classes, DPI, fonts and
// brushes, control ids, the forms, timers, wait handles, and windows waiting to be destroyed.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/win32/windows_headers.h"
#include "toolkit/controls.h"

namespace rw {

class Win32Ui;
class FormWindow;

// Messages of the backend's hidden window.
inline constexpr UINT kMsgFlushDestroyed = WM_APP + 1;  // destroy the windows set aside
inline constexpr UINT kMsgWake = WM_APP + 2;            // wake the loop (quit, modal end)

inline constexpr wchar_t kFormClass[] = L"RatewrightForm";
inline constexpr wchar_t kFrameClass[] = L"RatewrightFrame";
inline constexpr wchar_t kPictureClass[] = L"RatewrightPicture";
inline constexpr wchar_t kHiddenClass[] = L"RatewrightHidden";

class UiContext {
 public:
  explicit UiContext(Win32Ui& ui);
  ~UiContext();
  UiContext(const UiContext&) = delete;
  UiContext& operator=(const UiContext&) = delete;

  Win32Ui& ui() { return ui_; }
  HINSTANCE instance() const { return instance_; }
  HWND hidden_window() const { return hidden_; }
  // The hidden top-level window that owns the forms kept out of the task bar when they have
  // no owner form of their own (owners are top-level windows, which the message-only window
  // above is not). Made when first asked for.
  HWND OwnerWindow();

  // DPI of a window (96 where the system cannot tell), of the system, and the frame of a
  // window style at a DPI.
  UINT DpiOfWindow(HWND hwnd) const;
  UINT SystemDpi() const;
  void AdjustRectForDpi(RECT& rc, DWORD style, bool menu, DWORD ex_style, UINT dpi) const;

  // A font of the model at a DPI; the context owns it and keeps it while it lives. The UI
  // and log roles (toolkit/font_faces.h) get the faces chosen for them when the context was
  // made.
  HFONT FontFor(const Font& font, UINT dpi);
  // The log face's pixel height for an asked one at a DPI (kLogCellWidth, by measurement).
  int LogHeight(int asked, UINT dpi, bool bold);
  const std::string& ui_face() const { return ui_face_; }
  const std::string& log_face() const { return log_face_; }
  // A solid brush of a model colour (system colours resolved); owned by the context.
  HBRUSH BrushFor(Color c);
  static COLORREF ToColorRef(Color c);

  int NextControlId();

  // Windows are never destroyed inside a window procedure: DestroyWindowSoon destroys at
  // once when no handler runs, or sets the window aside (hidden) until the loop is back.
  void DestroyWindowSoon(HWND hwnd);
  void FlushDestroyed();
  int handler_depth() const { return handler_depth_; }

  void AddForm(FormWindow* f) { forms_.push_back(f); }
  void RemoveForm(FormWindow* f);
  const std::vector<FormWindow*>& forms() const { return forms_; }
  // The form whose top-level window this is (nullptr for other windows).
  FormWindow* FormOfWindow(HWND hwnd) const;
  // The form that last became the program's active form (for the Activate event).
  FormWindow* active_form = nullptr;

  void StartTimer(Timer& timer);
  void StopTimer(Timer& timer);

  struct WaitHandle {
    HANDLE handle;
    std::function<void()> on_signal;
    bool signalled = false;
  };
  std::vector<WaitHandle> wait_handles;
  // Runs the handlers of signalled handles (each once).
  void RunSignalled();

  // Modal forms: the other forms are disabled while one runs, and enabled again as soon as
  // it is hidden (before the next form is activated), or when its loop ends.
  void BeginModal(Form& form);
  void EndModal(Form& form);

  bool quit_requested = false;

 private:
  friend class HandlerScope;
  static LRESULT CALLBACK HiddenProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void OnTimer(UINT_PTR id);
  // The first installed candidate face of each role that shows every character of the
  // program's texts.
  void ChooseFaces();

  Win32Ui& ui_;
  HINSTANCE instance_;
  HWND hidden_ = nullptr;
  HWND owner_window_ = nullptr;
  int handler_depth_ = 0;
  std::vector<HWND> to_destroy_;
  std::vector<FormWindow*> forms_;
  struct ModalRecord {
    Form* form;
    std::vector<HWND> disabled;
  };
  std::vector<ModalRecord> modal_stack_;
  std::string ui_face_;
  std::string log_face_;
  std::map<std::tuple<std::string, double, bool, bool, bool, UINT>, HFONT> fonts_;
  std::map<Color, HBRUSH> brushes_;
  int next_control_id_ = 1000;
  std::map<Timer*, UINT_PTR> timer_ids_;
  std::map<UINT_PTR, Timer*> timers_;
  UINT_PTR next_timer_id_ = 1;
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  using GetDpiForSystemFn = UINT(WINAPI*)();
  using AdjustWindowRectExForDpiFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  GetDpiForWindowFn get_dpi_for_window_ = nullptr;
  GetDpiForSystemFn get_dpi_for_system_ = nullptr;
  AdjustWindowRectExForDpiFn adjust_window_rect_ex_for_dpi_ = nullptr;
};

// Marks a window procedure of ours on the stack.
class HandlerScope {
 public:
  explicit HandlerScope(UiContext& ctx) : ctx_(ctx) { ++ctx_.handler_depth_; }
  ~HandlerScope() { --ctx_.handler_depth_; }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;

 private:
  UiContext& ctx_;
};

// Model pixels (96 per inch) to device pixels at a DPI and back.
inline int ToDevice(int model_px, UINT dpi) { return MulDiv(model_px, static_cast<int>(dpi), 96); }
inline int ToModel(int device_px, UINT dpi) { return MulDiv(device_px, 96, static_cast<int>(dpi)); }

}  // namespace rw
