#pragma once
// The process-wide state of the screenshots, the watch and the gestures, which the Program
// holds as one of its records.
#include <cstdint>
#include <string>

#include "platform/fixed.h"

namespace rw {

struct ShotsState {
  // The experience the watch read at its last check; -1 when nothing was recognised.
  Fixed WatchedExp = 0;
  // A watch check is running (also through its waits). One check runs at a time, and the
  // capture cycle holds a capture that falls due meanwhile until the check has finished.
  bool WatchBusy = false;
  // A capture of the cycle fell due while a watch check held the screen; it runs as soon as the
  // check ends.
  bool CapturePending = false;
  // Tokens of the recent mouse batches ("Ld", "Lu", "Rd", "Ru"); cleared by a recognised
  // gesture and replaced when GestureTime or more passes between two batches with tokens.
  std::string GestureString;
  // Tick of the last batch that held a token; 0 at start.
  uint32_t GestureLastTime = 0;
  // The identifier of the mouse device's notification; 0 while none is set up.
  int gesture_event_id = 0;
};

}  // namespace rw
