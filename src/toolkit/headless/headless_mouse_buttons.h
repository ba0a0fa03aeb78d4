#pragma once
// The mouse for tests: the test injects batches of items; each batch is buffered and announced
// through on_data at once, as the event loop would on the device's signal. Failures of the
// set-up and of reads can be switched on; every call is recorded by name.
#include <deque>
#include <string>
#include <vector>

#include "platform/mouse_buttons.h"

namespace rw {

class HeadlessMouseButtons : public MouseButtons {
 public:
  bool CreateInput() override;
  bool CreateDevice() override;
  int StartDevice(WindowHandle window, int buffer_size) override;
  bool HasDevice() const override { return device_; }
  bool ReadItems(int max_items, std::vector<MouseItem>& items) override;
  void Unacquire() override;
  void ReleaseDevice() override;
  void ReleaseInput() override;

  // --- For tests ---
  // Buffers the batch (only while the device is acquired, as a real device would) and
  // calls on_data with the event identifier (or with `event_id` when given, to test a
  // foreign notification).
  void Inject(const std::vector<MouseItem>& batch);
  void InjectWithEventId(const std::vector<MouseItem>& batch, int event_id);
  // Items for a batch.
  static MouseItem Left(bool down) { return {kMouseOffsetLeft, down ? 0x80u : 0u, 0}; }
  static MouseItem Right(bool down) { return {kMouseOffsetRight, down ? 0x80u : 0u, 0}; }
  static MouseItem MoveX(int dx) { return {kMouseOffsetX, static_cast<uint32_t>(dx), 0}; }

  bool input_available = true;   // CreateInput succeeds
  bool device_available = true;  // CreateDevice succeeds
  bool start_fails = false;      // StartDevice raises
  bool reads_fail = false;       // ReadItems fails
  // Every call by name ("CreateInput", "StartDevice", "ReadItems", ...), in order.
  std::vector<std::string> calls;
  // What StartDevice was given.
  WindowHandle window = 0;
  int buffer_size = 0;
  // How many items each ReadItems asked for at most, in order.
  std::vector<int> read_limits;

  bool acquired() const { return acquired_; }
  int event_id() const { return event_id_; }

 private:
  bool input_ = false;
  bool device_ = false;
  bool acquired_ = false;
  int event_id_ = 0;
  int next_event_id_ = 1;
  std::deque<MouseItem> buffer_;
};

}  // namespace rw
