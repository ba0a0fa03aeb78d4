#pragma once
// Local date-time and the 32-bit millisecond tick.
#include <cstdint>

#include "platform/datetime.h"

namespace rw {

class Clock {
 public:
  virtual ~Clock() = default;
  // Local date and time, whole seconds (a day serial, see datetime.h).
  virtual DateTime Now() = 0;
  // The system's millisecond counter; wraps to 0 after 2^32 ms.
  virtual uint32_t TickMs() = 0;
};

}  // namespace rw
