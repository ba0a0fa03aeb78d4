#pragma once
// The texts the end-to-end tests expect from the real program, built here independently of
// the program's own formatting code: fixed-width fields, record rows (TXT and CSV), text-log
// lines and the closing summary, from values the practice target's schedule makes known.
#include <cstdint>
#include <string>

namespace rw::e2e {

// Total experience at the start of a level (the game's table; the levels the tests visit).
int64_t LevelStart(int level);
// Experience a level takes to complete.
int64_t LevelSize(int level);

// A right-aligned field of `width` display cells with one blank on each side; a text too long
// for it widens the field by twice its excess (the program's fixed-column rule).
std::string Field(const std::string& text, int width);
// A whole number in a field, grouped by thousands unless `plain`.
std::string Number(int64_t value, int width, bool plain = false);
// Minutes cut to tenths for elapsed seconds: (seconds div 6) / 10, one decimal, in a field.
std::string Minutes(int32_t seconds, int width);
// Thousands per hour over an interval: the floor of gain x 3600 / (seconds x 1000), exact in
// whole numbers; 0 without seconds.
int64_t Wage(int64_t gain, int32_t seconds);
// An in-level percentage "#0.00" with the full-width percent sign.
std::string Percent(double value);

// One interval as the record file and the text log show it.
struct Interval {
  std::string when;  // "mm/dd hh:mm"
  int level = 0;
  int64_t exp = 0;    // experience shown inside the level
  int64_t money = 0;  // the latest money read
  int64_t exp_gain = 0;
  int64_t money_gain = 0;
  int32_t exp_seconds = 0;
  int32_t money_seconds = 0;  // 0: no money interval (money not read this time)
};

std::string RecordRow(const Interval& v, bool csv);
// The text-log line of an interval with the money watched; `money_read` false gives the
// " NoRecognition" mark instead of the money wage.
std::string LogLine(const Interval& v, bool money_read);
// The text-log line of a measurement's first reading.
std::string StartLine(const std::string& when, int level, int64_t exp, int64_t money);

inline constexpr const char* kTxtHeader =
    " Day  Time      Lv          Exp           MMO Money         Get Exp        Get MMO Money "
    "  ExpElapse(min)   ExpWage(k/h)   MmElapse(min)    MM Wage(k/h)";
inline constexpr const char* kCsvHeader =
    " Day  Time  ,   Lv  ,       Exp     ,     MMO Money  ,      Get Exp   ,    Get MMO Money "
    ", ExpElapse(min) , ExpWage(k/h) , MmElapse(min) ,  MM Wage(k/h)";
inline constexpr const char* kLogHeader =
    " Day  Time    Lv     Get Exp     Get Money  Elapse  ExpWage  MmWage(k/h)";

// One row of the closing summary: "   Bigin", "    Last" or "    Grow".
std::string SummaryRow(const std::string& title, int64_t level, int64_t exp,
                       const std::string& percent, int64_t money);

}  // namespace rw::e2e
