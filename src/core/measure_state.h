#pragma once
// The measurement's process-wide state: the readings of the last capture, the running
// measurement, and the control flags of the capture cycle. Index [0] = now, [1] = start of
// the running interval, [2] = difference.
#include <array>
#include <cstdint>
#include <string>

#include "platform/datetime.h"
#include "platform/fixed.h"

namespace rw {

struct MeasureState {
  // Readings of the last capture; -1 = not read.
  int32_t RecognizedLv = 0;
  Fixed RecognizedExp = 0;
  Fixed RecognizedMoney = 0;

  std::array<int32_t, 3> LvData{};
  std::array<Fixed, 3> ExpData{};
  std::array<int32_t, 3> ExpSeconds{};
  std::array<Fixed, 3> MoneyData{};
  std::array<int32_t, 3> MoneySeconds{};
  Fixed LastExpWage = 0;

  // Control state of the capture cycle.
  DateTime NextCaptureTime = 0;
  std::string LogStartStamp;  // "yyyymmddhhmm"; empty while logging is stopped
  bool Suspended = false;
  bool CaptureBusy = false;
  bool PopupShown = false;
  // While the game window is missing, the message window that says so comes back (after the
  // user closed it) not before this time: once a capture interval, however often the game is
  // looked for. 0: at the next attempt.
  DateTime MissingPopupDue = 0;
  int32_t BackgroundCount = 0;

  // The automatic screenshot watch: current, previous, change, last gain.
  std::array<Fixed, 4> DoHLExp{};
};

}  // namespace rw
