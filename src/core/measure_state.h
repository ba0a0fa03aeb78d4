#pragma once
// The measurement's process-wide state: the readings of the last capture, the running
// measurement, and the control flags of the capture cycle.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/datetime.h"
#include "platform/fixed.h"

namespace rw {

// One quantity of the running measurement: at the current reading, at the start of the running
// interval (the previous accepted reading), and the difference between the two.
template <typename T>
struct IntervalSlots {
  T now{};
  T start{};
  T diff{};
  friend bool operator==(const IntervalSlots&, const IntervalSlots&) = default;
};

// The values of the automatic screenshot watch in DoHLExp.
inline constexpr size_t kWatchCurrent = 0;   // the watch's current reading
inline constexpr size_t kWatchPrevious = 1;  // its previous reading
inline constexpr size_t kWatchChange = 2;    // current - previous of the last accepted reading
inline constexpr size_t kWatchLastGain = 3;  // the most recent positive change; 0 until one

struct MeasureState {
  // Readings of the last capture; -1 = not read.
  int32_t RecognizedLv = 0;
  Fixed RecognizedExp = 0;
  Fixed RecognizedMoney = 0;

  // The level; start 0 = no measurement running.
  IntervalSlots<int32_t> LvData;
  // The total experience (LevelTotalExp of level and experience); diff is the interval's gain.
  IntervalSlots<Fixed> ExpData;
  // Tick seconds of the readings; start 0 = no measurement running, diff = elapsed seconds.
  IntervalSlots<int32_t> ExpSeconds;
  // The money: now is the latest money actually read, start the money at the start of the
  // money interval, diff its gain.
  IntervalSlots<Fixed> MoneyData;
  // Tick seconds of the money: start 0 = no money interval running, diff = its elapsed seconds.
  IntervalSlots<int32_t> MoneySeconds;
  Fixed LastExpWage = 0;

  // Control state of the capture cycle.
  DateTime NextCaptureTime = 0;
  std::string LogStartStamp;  // "yyyymmddhhmm"; empty while logging is stopped
  bool Suspended = false;
  // The capture timer runs (logging, not suspended); set with RunCaptureTimer.
  bool capture_timer_on = false;
  bool CaptureBusy = false;
  bool PopupShown = false;
  // While the game window is missing, the message window that says so comes back (after the
  // user closed it) not before this time: once a capture interval, however often the game is
  // looked for. 0: at the next attempt.
  DateTime MissingPopupDue = 0;
  int32_t BackgroundCount = 0;

  // The automatic screenshot watch: current, previous, change, last gain (kWatchCurrent ...).
  std::array<Fixed, 4> DoHLExp{};
};

}  // namespace rw
