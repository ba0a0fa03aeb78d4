#pragma once
// The game's experience table for levels 1 to 200: the readings show the experience inside the
// current level only, so gains across level-ups are measured on the total since level 1.
#include <cstdint>

#include "platform/fixed.h"

namespace rw {

inline constexpr int32_t kMaxLevel = 200;

// The total experience of a reading: the experience needed to reach the level from the start of
// level 1, plus the experience inside the level. A level outside 1..200 gives 0 (the experience
// is lost too). Never fails: a sum beyond the fixed-point range stays at its largest value.
Fixed LevelTotalExp(int32_t level, Fixed exp);

}  // namespace rw
