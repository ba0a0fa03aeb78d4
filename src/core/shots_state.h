#pragma once
// The process-wide state of the screenshots, the watch and the gestures, which the Program
// holds as one of its records.
#include <memory>

#include "platform/fixed.h"

namespace rw {

class FormDirectX;

struct ShotsState {
  ShotsState();
  ~ShotsState();
  ShotsState(const ShotsState&) = delete;
  ShotsState& operator=(const ShotsState&) = delete;

  // The experience the watch read at its last check; -1 when nothing was recognised.
  Fixed WatchedExp = 0;
  // A watch check is running (also through its waits). One check runs at a time, and the
  // capture cycle holds a capture that falls due meanwhile until the check has finished.
  bool WatchBusy = false;
  // A capture of the cycle fell due while a watch check held the screen; it runs as soon as the
  // check ends.
  bool CapturePending = false;
  // The hidden gesture window, while it exists (made at its first load).
  std::unique_ptr<FormDirectX> form_direct_x;
};

}  // namespace rw
