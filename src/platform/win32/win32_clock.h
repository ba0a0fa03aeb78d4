#pragma once
// The real clock: local time from the system, the millisecond tick from the multimedia timer.
#include "platform/clock.h"

namespace rw {

class Win32Clock : public Clock {
 public:
  // Whole seconds: the milliseconds of the local time are dropped, as the classic Now did.
  DateTime Now() override;
  uint32_t TickMs() override;
};

}  // namespace rw
