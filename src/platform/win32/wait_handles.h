#pragma once
// Kernel objects (event handles, as DirectInput signals) that the event loop waits for beside
// window messages. The Win32 UI backend's loop offers this to the services that need it.
#include <functional>

namespace rw {

class WaitHandles {
 public:
  virtual ~WaitHandles() = default;
  // on_signal runs from the event loop once per signal of `handle`.
  virtual void AddWaitHandle(void* handle, std::function<void()> on_signal) = 0;
  virtual void RemoveWaitHandle(void* handle) = 0;
};

}  // namespace rw
