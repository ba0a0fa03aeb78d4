#pragma once
// Timing on top of the backend's event loop: the millisecond tick and the wait that keeps
// handling window events.
#include "toolkit/ui_backend.h"

namespace rw {

class Clock;

// The tick as a non-negative double, 0 .. 4294967295.
double GetTickMs(Clock& clock);
// Waits at least ms milliseconds (at least 1) by the tick, handling window events (timers,
// clicks, paint) throughout; re-entrant. Survives the wrap of the tick. Returns at once, also
// from the middle of the wait, once the program is closing (UiBackend::Closing).
void WaitMs(UiBackend& ui, int ms);
// The same wait, not cut short by the closing: for the closing's own last, fixed pause.
void WaitMsWhileClosing(UiBackend& ui, int ms);
// Handles every pending event once.
void DoEvents(UiBackend& ui);

}  // namespace rw
