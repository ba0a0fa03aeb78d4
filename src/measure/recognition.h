#pragma once
// Reading one number from one capture area: the area's column code is searched for the area's
// glyph patterns (digits 0..9, then the delimiter that follows a number on screen), and the
// digits read become the text the capture turns into a reading.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/settings.h"
#include "platform/fixed.h"

namespace rw {

class Program;

// What the scan of one column code came to.
struct CodeReading {
  // The digits read, left to right; "" when nothing valid was read.
  std::string text;
  // Some digit pattern occurs in the code. When none does the number was not found at all;
  // when one does but the text is empty, the scan met no delimiter before the area's end (or
  // the delimiter before any digit).
  bool digit_found = false;
};

// The recogniser itself, on plain data: finds the first digit pattern anywhere in the code and
// reads glyph after glyph from there until the delimiter, within an area of area_width columns
// whose glyphs are glyph_width columns wide. The trace, when given, receives the pieces of the
// debug-log trace after its first line (nothing when no digit was found); on_step, when set, is
// called with the digits read so far at every position the scan tries.
CodeReading RecognizeCode(std::string_view code,
                          const std::array<std::string, kGlyphCount>& patterns, int64_t glyph_width,
                          int64_t area_width, std::string* trace = nullptr,
                          const std::function<void(const std::string&)>& on_step = {});
// The same with one area's patterns, glyph width and capture width from the settings.
CodeReading RecognizeCode(std::string_view code, const SettingRecord& settings, int area);

// One area's recognition as the scan leaves it, before anything shows it: the reading and, in
// debug mode, the trace of its decisions for the debug log and the captions of its progress.
struct AreaRecognition {
  CodeReading reading;
  // Debug mode only: the whole debug-log entry, and the digits read so far at every position
  // the scan tried.
  std::string trace;
  std::vector<std::string> progress;
};

// Recognises AreaCode[area] (MakeAreaCode must have run for the area since its last capture)
// with the area's patterns and widths. Shows and writes nothing; never fails on the contents
// of the code.
AreaRecognition RecognizeAreaCode(const Program& prog, int area);

// Shows a recognition in the main window's lblCapture(area): "NotFind", "Recognition NG" or the
// digits; in debug mode first "Recognizing" and the progress, and the trace goes to the debug
// log.
void ShowRecognition(Program& prog, int area, const AreaRecognition& recognition);

// Both in turn: reads the digits of the area and shows the outcome. Returns "" when nothing
// valid was read.
std::string RecognizeArea(Program& prog, int area);

// The level of a recognised text: -1 (not read) for an empty text, for anything but decimal
// digits, and for a value above 2,147,483,647, which only a misreading can give.
int32_t ReadLevel(const std::string& text);
// Experience or money of a recognised text, a whole number: -1 (not read) for an empty text,
// for anything but decimal digits, and for a value the fixed-point type cannot hold (above
// 922,337,203,685,477).
Fixed ReadAmount(const std::string& text);

}  // namespace rw
