#pragma once
// What the wage window needs to know of the running measurement beyond the status frame: when
// it began, and when its money began, for the averages.
#include <cstdint>
#include <string>

namespace rw {

struct WageViewState {
  // The begin of the measurement: the tick seconds (as the readings count them) and the time
  // of day "hh:mm".
  int32_t wage_begin_seconds = 0;
  std::string wage_since;
  // The money's own begin (the first reading that showed money), when there is one yet.
  bool wage_money_begun = false;
  int32_t wage_money_begin_seconds = 0;
  // The intervals closed since the begin: none yet means no pace for the time to a level.
  int32_t wage_intervals = 0;
};

}  // namespace rw
