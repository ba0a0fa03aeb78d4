#pragma once
// "How Many Hours ?": how much experience is missing to a target level and how many hours it
// takes at a given experience wage, from the measurement's latest reading.
#include <cstdint>
#include <string>

#include "platform/fixed.h"

namespace rw {

class Program;

// The result line for a player at level lv with total experience total_exp who aims at
// level target earning wage thousand experience per hour (wage > 0):
// "  Even Lv31 is  another 84 Kexp、4.22hour" + CR LF.
std::string TimeLeftLine(int32_t lv, Fixed total_exp, int32_t target, double wage);

// The menu command: the remarks at levels 199 and 200, the target level and the wage through
// the number input dialog, and the result line into the text log. Cancelling either dialog
// writes nothing more.
void MenuTimeLeftClick(Program& prog);

}  // namespace rw
