#pragma once
// The mouse through DirectInput 8: the system mouse in the eight-button format, non-exclusive
// and in the background (the game keeps every click), buffered, with an event whose signal the
// event loop waits for beside window messages.
#include <memory>

#include "platform/mouse_buttons.h"
#include "platform/win32/wait_handles.h"

namespace rw {

class Win32MouseButtons : public MouseButtons {
 public:
  // The event is waited for by the event loop of `waits` (the Win32 UI backend), which must
  // outlive this object.
  explicit Win32MouseButtons(WaitHandles& waits);
  ~Win32MouseButtons() override;
  Win32MouseButtons(const Win32MouseButtons&) = delete;
  Win32MouseButtons& operator=(const Win32MouseButtons&) = delete;

  bool CreateInput() override;
  bool CreateDevice() override;
  int StartDevice(WindowHandle window, int buffer_size) override;
  bool HasDevice() const override;
  bool ReadItems(int max_items, std::vector<MouseItem>& items) override;
  void Unacquire() override;
  void ReleaseDevice() override;
  void ReleaseInput() override;

  struct Impl;

 private:
  WaitHandles& waits_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rw
