/*
 * Simulates a buffered mouse device in memory, logging the device calls by name in calls.
 * CreateInput must succeed before CreateDevice, and that before StartDevice, which issues the
 * event id that Inject passes to on_data. Injected items wait in buffer_ until ReadItems takes
 * them, oldest first.
 */
#include "toolkit/headless/headless_mouse_buttons.h"

#include <functional>

#include "platform/error.h"

namespace rw {

bool HeadlessMouseButtons::CreateInput() {
  calls.push_back("CreateInput");
  input_ = input_available;
  return input_;
}

bool HeadlessMouseButtons::CreateDevice() {
  calls.push_back("CreateDevice");
  device_ = input_ && device_available;
  return device_;
}

int HeadlessMouseButtons::StartDevice(WindowHandle w, int size) {
  calls.push_back("StartDevice");
  if (!device_ || start_fails) Raise(kErrInvalidCall, "Automation error");
  window = w;
  buffer_size = size;
  event_id_ = next_event_id_++;
  acquired_ = true;
  return event_id_;
}

bool HeadlessMouseButtons::ReadItems(int max_items, std::vector<MouseItem>& items) {
  calls.push_back("ReadItems");
  read_limits.push_back(max_items);
  items.clear();
  // A failed read hands back an empty list but leaves buffer_ untouched, so a later read can still
  // get the items.
  if (reads_fail || !acquired_) return false;
  // With 5 items buffered and max_items 2, successive reads give 2, 2, 1 and 0 items, all
  // returning true.
  while (!buffer_.empty() && static_cast<int>(items.size()) < max_items) {
    items.push_back(buffer_.front());
    buffer_.pop_front();
  }
  return true;
}

void HeadlessMouseButtons::Unacquire() {
  calls.push_back("Unacquire");
  // Items already buffered stay; only ReleaseDevice discards them.
  acquired_ = false;
}

void HeadlessMouseButtons::ReleaseDevice() {
  calls.push_back("ReleaseDevice");
  device_ = false;
  acquired_ = false;
  event_id_ = 0;
  buffer_.clear();
}

void HeadlessMouseButtons::ReleaseInput() {
  calls.push_back("ReleaseInput");
  input_ = false;
}

void HeadlessMouseButtons::Inject(const std::vector<MouseItem>& batch) {
  InjectWithEventId(batch, event_id_);
}

void HeadlessMouseButtons::InjectWithEventId(const std::vector<MouseItem>& batch, int id) {
  // Without acquisition the batch is dropped and the handler doesn't run.
  if (!acquired_) return;
  buffer_.insert(buffer_.end(), batch.begin(), batch.end());
  // As the event loop runs a handler: a failure inside it ends it quietly. A copy runs, as the
  // handler may replace on_data (the gesture window unloaded inside it).
  const std::function<void(int)> handler = on_data;
  if (handler) Quietly([&handler, id] { handler(id); });
}

}  // namespace rw
