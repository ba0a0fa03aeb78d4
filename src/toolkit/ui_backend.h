#pragma once
// What the forms layer needs from a window system: peers that show the model, the event loop
// with its timers and modal loops, and message boxes. Two implementations: win32 (real
// windows) and headless (virtual time, scripted dialogs).
#include <cstdint>
#include <memory>
#include <string>

#include "platform/window_handle.h"

namespace rw {

class Clock;
class Control;
class Form;
class Menu;
class Timer;

enum class MsgButtons { kOk, kOkCancel, kAbortRetryIgnore, kYesNoCancel, kYesNo, kRetryCancel };
enum class MsgIcon { kNone, kCritical, kQuestion, kExclamation, kInformation };
enum class MsgResult {
  kOk = 1,
  kCancel = 2,
  kAbort = 3,
  kRetry = 4,
  kIgnore = 5,
  kYes = 6,
  kNo = 7
};

// A rectangle of the screen in model pixels.
struct ScreenArea {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const ScreenArea&, const ScreenArea&) = default;
};

// The installed faces a backend draws the two font roles with (toolkit/font_faces.h).
struct FontFaces {
  std::string ui;
  std::string log;
};

// A backend object that shows one control (or a whole form). The model calls Sync() after any
// change of the control's properties; the peer then brings what it shows up to date.
class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void Sync() = 0;
  // Repaint at once (the model asks for it where text must show during a long operation).
  virtual void Repaint() {}
  // Give the keyboard focus to the control.
  virtual void Focus() {}
};

// The peer of a form. It creates the peers of the form's controls when it is made, and must
// attach a peer to every control (Control::AttachPeer) including the menu items.
class FormPeer : public ControlPeer {
 public:
  // Show or hide the window (the model's Visible has already changed).
  virtual void ShowWindow(bool visible) = 0;
  // Size of the window frame around the client area (outer minus client), in model pixels.
  virtual void NonClientSize(int& dx, int& dy) = 0;
  // Rebuild the menu bar after menu items changed.
  virtual void SyncMenus() {}
  // Bring the window in front of the others of its kind without activating it.
  virtual void BringToTop() {}
  // Show the menu's items as a context menu at the mouse; the item chosen is clicked once
  // the menu has closed.
  virtual void ShowContextMenu(Menu& menu) { (void)menu; }
  // Take the system-wide key Ctrl+Alt+key for the window; false when it cannot be had.
  virtual bool RegisterHotKey(char key) {
    (void)key;
    return false;
  }
  // The window as the platform services know it (the HWND on Windows); 0 when it has none.
  virtual WindowHandle native_window() const { return 0; }
};

class UiBackend {
 public:
  virtual ~UiBackend() = default;

  virtual Clock& clock() = 0;

  // Creates the window of a form being loaded.
  virtual std::unique_ptr<FormPeer> CreateFormPeer(Form& form) = 0;
  // Runs a modal loop for a form that is already shown; returns when it is hidden or unloaded.
  virtual void RunModal(Form& form) = 0;
  virtual MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                           const std::string& caption) = 0;
  // The work area (the screen less the task bar and other docked bars) of the monitor that
  // shows `form`, or of the primary monitor when form is nullptr, in model pixels. Forms that
  // centre themselves are placed in it.
  virtual ScreenArea WorkArea(const Form* form) = 0;
  // A rectangle of physical screen pixels (what the desktop reports of other windows) in the
  // model pixels `form` is placed in (the DPI of its window; the system's without one).
  virtual ScreenArea ModelFromScreen(const Form* form, const ScreenArea& screen) {
    (void)form;
    return screen;
  }

  // The event loop's two primitives, from which WaitMs and DoEvents are built: wait up to
  // timeout_ms for input (true when events are waiting), and handle every pending event.
  virtual bool WaitForInput(uint32_t timeout_ms) = 0;
  virtual void ProcessEvents() = 0;
  // The main loop; returns after QuitMainLoop.
  virtual void RunMainLoop() = 0;
  virtual void QuitMainLoop() = 0;

  // A timer's Enabled or Interval changed: (re)start it from now, or stop it.
  virtual void TimerChanged(Timer& timer) = 0;
  // The timer is being destroyed.
  virtual void TimerRemoved(Timer& timer) = 0;

  // The faces chosen at start for the UI and log fonts; empty for a backend that draws no
  // text.
  virtual FontFaces ChosenFaces() { return {}; }

  // The program's closing flag, watched by the waits: once it is set, every wait returns at
  // once, so a closing program ends whatever its waits were asked to last. Null (the default)
  // leaves the waits alone.
  void WatchClosingFlag(const bool* closing) { closing_ = closing; }
  const bool* ClosingFlag() const { return closing_; }
  bool Closing() const { return closing_ != nullptr && *closing_; }

 private:
  const bool* closing_ = nullptr;
};

}  // namespace rw
