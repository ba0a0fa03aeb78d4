/*
 * Feeds mouse input from DirectInput to the program through an event handle that the UI loop waits
 * on. The calls build on one another: CreateInput, CreateDevice, then StartDevice, which
 * configures the mouse, registers the event with waits_ and acquires the device. From then on a
 * signal runs on_data with the id StartDevice returned, and ReadItems takes the buffered items
 * out. ReleaseDevice and ReleaseInput undo the steps in reverse order, and the destructor runs
 * both.
 */
#include "platform/win32/win32_mouse_buttons.h"

#include "platform/win32/windows_headers.h"
#ifndef DIRECTINPUT_VERSION
#define DIRECTINPUT_VERSION 0x0800
#endif
#include <dinput.h>

#include <cstdio>
#include <functional>
#include <string>

#include "platform/error.h"

namespace rw {

struct Win32MouseButtons::Impl {
  IDirectInput8W* input = nullptr;
  IDirectInputDevice8W* device = nullptr;
  HANDLE event = nullptr;
  // 0 while no device is started.
  int event_id = 0;
  int next_event_id = 1;
};

namespace {

// A failed set-up step, with the step and its HRESULT for the debug log's error entry.
[[noreturn]] void RaiseStep(const char* step, HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof code, "%08lX", static_cast<unsigned long>(hr));
  Raise(kErrInvalidCall, std::string("DirectInput ") + step + " failed (0x" + code + ")");
}

}  // namespace

Win32MouseButtons::Win32MouseButtons(WaitHandles& waits)
    : waits_(waits), impl_(std::make_unique<Impl>()) {}

Win32MouseButtons::~Win32MouseButtons() {
  Unacquire();
  ReleaseDevice();
  ReleaseInput();
}

// A second call keeps the existing object and reports success; failure is a plain false, whereas
// StartDevice raises.
bool Win32MouseButtons::CreateInput() {
  if (impl_->input != nullptr) return true;
  void* created = nullptr;
  const HRESULT hr = DirectInput8Create(GetModuleHandleW(nullptr), DIRECTINPUT_VERSION,
                                        IID_IDirectInput8W, &created, nullptr);
  if (FAILED(hr) || created == nullptr) return false;
  impl_->input = static_cast<IDirectInput8W*>(created);
  return true;
}

bool Win32MouseButtons::CreateDevice() {
  if (impl_->input == nullptr) return false;
  if (impl_->device != nullptr) return true;
  IDirectInputDevice8W* device = nullptr;
  const HRESULT hr = impl_->input->CreateDevice(GUID_SysMouse, &device, nullptr);
  if (FAILED(hr) || device == nullptr) return false;
  impl_->device = device;
  return true;
}

int Win32MouseButtons::StartDevice(WindowHandle window, int buffer_size) {
  IDirectInputDevice8W* device = impl_->device;
  if (device == nullptr) Raise(kErrObjectRequired);
  const HWND hwnd = reinterpret_cast<HWND>(window);
  if (hwnd == nullptr) Raise(kErrInvalidCall, "The window is not loaded");

  // Format, cooperative level, buffer size and event all have to be set before Acquire, because
  // DirectInput refuses to change them on an acquired device.
  HRESULT hr = device->SetDataFormat(&c_dfDIMouse2);
  if (FAILED(hr)) RaiseStep("SetDataFormat", hr);
  hr = device->SetCooperativeLevel(hwnd, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
  if (FAILED(hr)) RaiseStep("SetCooperativeLevel", hr);

  DIPROPDWORD buffer{};
  buffer.diph.dwSize = sizeof(DIPROPDWORD);
  buffer.diph.dwHeaderSize = sizeof(DIPROPHEADER);
  // DIPH_DEVICE addresses the device as a whole, which requires 0 here.
  buffer.diph.dwObj = 0;
  buffer.diph.dwHow = DIPH_DEVICE;
  // Counted in items, not bytes.
  buffer.dwData = static_cast<DWORD>(buffer_size);
  hr = device->SetProperty(DIPROP_BUFFERSIZE, &buffer.diph);
  if (FAILED(hr)) RaiseStep("SetProperty", hr);

  if (impl_->event == nullptr) {
    // Auto-reset: the loop's wait consumes each signal.
    impl_->event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (impl_->event == nullptr) RaiseStep("CreateEvent", HRESULT_FROM_WIN32(GetLastError()));
  }
  hr = device->SetEventNotification(impl_->event);
  if (FAILED(hr)) RaiseStep("SetEventNotification", hr);
  // Ids start at 1 and go on counting after ReleaseDevice, so a restarted device gets a new one.
  // The callback keeps the id of its own start.
  impl_->event_id = impl_->next_event_id++;
  const int id = impl_->event_id;
  waits_.AddWaitHandle(impl_->event, [this, id] {
    // A copy runs: the handler may replace on_data (the gesture window unloaded inside it).
    const std::function<void(int)> handler = on_data;
    if (handler) handler(id);
  });
  hr = device->Acquire();
  if (FAILED(hr)) RaiseStep("Acquire", hr);
  return id;
}

bool Win32MouseButtons::HasDevice() const { return impl_->device != nullptr; }

bool Win32MouseButtons::ReadItems(int max_items, std::vector<MouseItem>& items) {
  items.clear();
  IDirectInputDevice8W* device = impl_->device;
  if (device == nullptr || max_items <= 0) return false;
  std::vector<DIDEVICEOBJECTDATA> data(static_cast<size_t>(max_items));
  // In: the room in data; out: the number of items delivered. The flags value 0 in the call
  // removes those items from the device's buffer.
  DWORD count = static_cast<DWORD>(max_items);
  const HRESULT hr = device->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), data.data(), &count, 0);
  if (FAILED(hr)) {
    // A device that lost its input (another program took it exclusively, a desktop switch)
    // is taken up again, so that the next notification reads again.
    if (hr == DIERR_INPUTLOST || hr == DIERR_NOTACQUIRED) device->Acquire();
    return false;
  }
  for (DWORD i = 0; i < count && i < data.size(); ++i)
    items.push_back({data[i].dwOfs, data[i].dwData, data[i].dwTimeStamp});
  return true;
}

void Win32MouseButtons::Unacquire() {
  if (impl_->device != nullptr) impl_->device->Unacquire();
}

// The order matters: the loop stops waiting on the event and the device lets go of it before the
// handle is closed. Unacquire comes first because the notification cannot be changed while the
// device is acquired.
void Win32MouseButtons::ReleaseDevice() {
  if (impl_->event != nullptr) waits_.RemoveWaitHandle(impl_->event);
  if (impl_->device != nullptr) {
    impl_->device->Unacquire();
    impl_->device->SetEventNotification(nullptr);
    impl_->device->Release();
    impl_->device = nullptr;
  }
  if (impl_->event != nullptr) {
    CloseHandle(impl_->event);
    impl_->event = nullptr;
  }
  impl_->event_id = 0;
}

void Win32MouseButtons::ReleaseInput() {
  if (impl_->input != nullptr) {
    impl_->input->Release();
    impl_->input = nullptr;
  }
}

}  // namespace rw
