#pragma once
// The real window system: forms and controls as Win32 windows, the message loop, timers,
// message boxes. Portable code sees only UiBackend; the window internals live in UiContext.
#include <functional>
#include <memory>

#include "platform/win32/wait_handles.h"
#include "toolkit/ui_backend.h"

namespace rw {

class UiContext;

class Win32Ui : public UiBackend, public WaitHandles {
 public:
  // Registers the window classes, makes the process DPI aware when no manifest did, and
  // starts the common controls.
  explicit Win32Ui(Clock& clock);
  ~Win32Ui() override;
  Win32Ui(const Win32Ui&) = delete;
  Win32Ui& operator=(const Win32Ui&) = delete;

  Clock& clock() override { return clock_; }
  std::unique_ptr<FormPeer> CreateFormPeer(Form& form) override;
  void RunModal(Form& form) override;
  MsgResult MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                   const std::string& caption) override;
  // rcWork of the monitor of the form's window (the primary monitor without one), in the model
  // pixels of that window's DPI (the system DPI for the primary monitor).
  ScreenArea WorkArea(const Form* form) override;
  // Scaled by the DPI of the form's window (the system DPI without one).
  ScreenArea ModelFromScreen(const Form* form, const ScreenArea& screen) override;
  bool WaitForInput(uint32_t timeout_ms) override;
  void ProcessEvents() override;
  void RunMainLoop() override;
  void QuitMainLoop() override;
  void TimerChanged(Timer& timer) override;
  void TimerRemoved(Timer& timer) override;
  FontFaces ChosenFaces() override;

  // A kernel object (an event handle, as DirectInput signals) whose signal the event loop
  // waits for beside window messages; on_signal runs from ProcessEvents once per signal.
  void AddWaitHandle(void* handle, std::function<void()> on_signal) override;
  void RemoveWaitHandle(void* handle) override;

  UiContext& context() { return *context_; }

 private:
  Clock& clock_;
  std::unique_ptr<UiContext> context_;
};

}  // namespace rw
