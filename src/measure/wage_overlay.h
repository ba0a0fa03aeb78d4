#pragma once
// The wage window's overlay lines beyond the wages: the time to the next level at the
// measurement's average pace, the measurement so far, and the one-line compact form. Pure
// texts from values, so that the window and Wage.txt show the same.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/fixed.h"

namespace rw {

// A span of whole minutes as the overlay shows it: "35 min", "1 h 45 min" (minutes two
// digits once there are hours), "2 d 3 h" (a day or more: the minutes left out).
std::string OverlayDuration(int64_t minutes);

// What the overlay knows of the running measurement.
struct OverlayFacts {
  bool measuring = false;
  // The last reading: level (0 = none yet) and the experience inside it.
  int32_t level = 0;
  Fixed exp;
  // Seconds since the measurement began, and the experience gained in them (the status
  // frame's Grow Exp); no interval closed yet while `intervals` is 0.
  int32_t seconds = 0;
  int32_t intervals = 0;
  Fixed grow_exp;
  // The status frame's Grow money; none while money is not watched or not read yet.
  std::optional<Fixed> grow_money;
};

// Minutes to the next level from the experience still needed in this one, at the pace of
// the measurement's average (grow_exp over seconds), rounded up; none when there is no pace
// (no interval yet, no time, or an average of 0 or less) or no level.
std::optional<int64_t> MinutesToNextLevel(const OverlayFacts& facts);

// lblWageLevel: "Lv 52 in 1 h 45 min"; "Lv 52 in -" without a pace; "Max level" at the last
// level of the table; "Lv -" before any reading.
std::string WageLevelText(const OverlayFacts& facts);
// lblWageSession: "1 h 04 min: Exp +540,000, Money +252,000" ("Money -" when money is not
// watched or not read yet); "Not measuring" when no measurement runs.
std::string WageSessionText(const OverlayFacts& facts);
// The compact single line from the window's own lines:
// "Exp 540 k/h · Money 252 k/h · Lv 52 in 1 h 45 min".
std::string WageCompactText(const std::string& exp_text, const std::string& money_text,
                            const std::string& level_text);

// A value with thousands separators and its sign: "+540,000", "-1,200", "+0".
std::string SignedGrouped(Fixed v);

}  // namespace rw
