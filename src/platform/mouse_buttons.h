#pragma once
// The mouse as buffered input that arrives whichever window is in front: batches of items,
// each saying which part of the mouse changed and its new state, with a notification when
// items are waiting. DirectInput 8 on Windows (the system mouse, non-exclusive, background);
// injected batches in tests.
//
// Its life follows the gesture window: create the input object, create the mouse device,
// start it (format, cooperation, buffer, notification, acquire), read batches; then
// unacquire, release the device, release the input object.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/window_handle.h"

namespace rw {

// Where an item's part lies in the eight-button mouse state: the axes, then one byte per
// button (left at 12, right at 13).
inline constexpr uint32_t kMouseOffsetX = 0;
inline constexpr uint32_t kMouseOffsetY = 4;
inline constexpr uint32_t kMouseOffsetWheel = 8;
inline constexpr uint32_t kMouseOffsetLeft = 12;
inline constexpr uint32_t kMouseOffsetRight = 13;

// One buffered item: for a button, data is non-zero while it is down; for an axis, the
// movement. time_ms is the system tick when it happened.
struct MouseItem {
  uint32_t offset = 0;
  uint32_t data = 0;
  uint32_t time_ms = 0;
  friend bool operator==(const MouseItem&, const MouseItem&) = default;
};

class MouseButtons {
 public:
  virtual ~MouseButtons() = default;

  // Creates the input object; false when the system has none.
  virtual bool CreateInput() = 0;
  // Creates the system mouse device (the input object must exist); false when there is none.
  virtual bool CreateDevice() = 0;
  // Sets the device up and starts it: the eight-button data format, non-exclusive background
  // cooperation with `window` (a loaded form's window), a buffer of buffer_size items, an event whose
  // notification calls on_data with its identifier, acquire. Returns that identifier (never
  // 0). Raises RwError when a step fails; the device then stays created but not acquired.
  virtual int StartDevice(WindowHandle window, int buffer_size) = 0;
  virtual bool HasDevice() const = 0;
  // Reads up to max_items buffered items, oldest first, into `items` (replacing its
  // contents). False when the read fails (the device lost or not acquired).
  virtual bool ReadItems(int max_items, std::vector<MouseItem>& items) = 0;
  // Stops the input (nothing without a device).
  virtual void Unacquire() = 0;
  // Releases the device (and its event), then the input object.
  virtual void ReleaseDevice() = 0;
  virtual void ReleaseInput() = 0;

  // Called from the event loop with the event identifier whenever buffered items wait.
  std::function<void(int event_id)> on_data;
};

}  // namespace rw
