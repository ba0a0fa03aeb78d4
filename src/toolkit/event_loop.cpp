#include "toolkit/event_loop.h"

#include <cmath>

#include "platform/clock.h"

namespace rw {

double GetTickMs(Clock& clock) {
  // The counter is unsigned 32-bit: a double holds every value without going negative.
  return static_cast<double>(clock.TickMs());
}

namespace {

void Wait(UiBackend& ui, int ms, bool end_when_closing) {
  const auto closing = [&] { return end_when_closing && ui.Closing(); };
  if (closing()) return;
  if (ms <= 0) ms = 1;
  double start = GetTickMs(ui.clock());
  double remaining = ms;
  double timeout = ms;
  do {
    if (ui.WaitForInput(static_cast<uint32_t>(timeout))) ui.ProcessEvents();
    // The close began inside the wait (its handler ran just now): nothing waits for a program
    // that is ending.
    if (closing()) return;
    const double now = GetTickMs(ui.clock());
    if (now < start) {
      // The tick wrapped during the wait: count the part before the wrap as waited.
      remaining -= 4294967295.0 - start;
      start = 0;
    }
    timeout = std::round(remaining + start - now);
  } while (timeout >= 0);
}

}  // namespace

void WaitMs(UiBackend& ui, int ms) { Wait(ui, ms, true); }

void WaitMsWhileClosing(UiBackend& ui, int ms) { Wait(ui, ms, false); }

void DoEvents(UiBackend& ui) { ui.ProcessEvents(); }

}  // namespace rw
