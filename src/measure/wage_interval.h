#pragma once
// One measured interval as the wage computation hands it on: what was read, what was gained
// over how long, and the hourly wages. The measurement line of the text log, the record row,
// the graph sample and the wage window each take it; none of them looks at the measurement
// state for it.
#include <cstdint>
#include <string>

#include "platform/fixed.h"

namespace rw {

// What an interval has of money. It decides the money columns of the measurement line, the
// money rate of the graph sample and the wage window's money.
enum class IntervalMoney {
  // MoneyScan off: the money gain and wage are still computed, recorded and drawn, but the
  // measurement line leaves the money columns blank.
  kNotWatched,
  // Money watched, and the money interval has elapsed seconds: the money wage is a rate.
  kRate,
  // Money watched but no money rate: the money was not read, or it was read unchanged while the
  // experience changed (its interval starts again at this reading). The line says
  // " NoRecognition" (the status frame has consumed the money reading by then), the graph gets
  // -1, the wage window shows no money wage.
  kNoRate,
};

struct WageInterval {
  // When, and what was read.
  std::string time;     // "mm/dd hh:mm"
  int32_t seconds = 0;  // tick seconds of the reading
  int32_t level = 0;
  Fixed exp;    // experience read inside the level
  Fixed money;  // the latest money actually read, at this reading or before
  // What was gained, and the elapsed minutes (cut down to tenths).
  Fixed exp_gain;
  Fixed money_gain;
  Fixed exp_minutes;
  Fixed money_minutes;  // 0 without a money rate
  // The hourly wages in thousands per hour.
  Fixed exp_wage;
  Fixed money_wage;  // 0 without a money rate
  IntervalMoney money_kind = IntervalMoney::kNotWatched;
};

}  // namespace rw
