#pragma once
// Reading one number from one capture area: the area's column code is searched for the area's
// glyph patterns (digits 0..9, then the delimiter that follows a number on screen), and the
// digits read become the text the capture turns into a reading.
#include <cstdint>
#include <string>

#include "platform/fixed.h"

namespace rw {

class Program;

// Reads the digits of AreaCode[area] (MakeAreaCode must have run for the area since its last
// capture). Shows the outcome in FormMain's lblCapture(area); in debug mode also the progress,
// and writes the trace of its decisions as one debug-log entry. Returns "" when nothing valid
// was read; never fails on the contents of the code.
std::string RecognizeArea(Program& prog, int area);

// The level of a recognised text: -1 (not read) for an empty text, for anything but decimal
// digits, and for a value above 2,147,483,647, which only a misreading can give.
int32_t ReadLevel(const std::string& text);
// Experience or money of a recognised text, a whole number: -1 (not read) for an empty text,
// for anything but decimal digits, and for a value the fixed-point type cannot hold (above
// 922,337,203,685,477).
Fixed ReadAmount(const std::string& text);

}  // namespace rw
