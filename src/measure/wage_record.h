#pragma once
// The wage record files: one row per measured interval, in a space-separated text file or a
// CSV file below SaveFolder\log\, one file per month of the start of logging (SaveDistance)
// or one per start.
#include <cstdint>
#include <string>

#include "platform/fixed.h"

namespace rw {

class Program;

inline constexpr char kWageRecordHeaderTxt[] =
    " Day  Time      Lv          Exp           MMO Money         Get Exp        Get MMO Money   "
    "ExpElapse(min)   ExpWage(k/h)   MmElapse(min)    MM Wage(k/h)";
inline constexpr char kWageRecordHeaderCsv[] =
    " Day  Time  ,   Lv  ,       Exp     ,     MMO Money  ,      Get Exp   ,    Get MMO Money , "
    "ExpElapse(min) , ExpWage(k/h) , MmElapse(min) ,  MM Wage(k/h)";

// Field separators of a row.
inline constexpr char kWageRecordSeparatorTxt[] = "  ";
inline constexpr char kWageRecordSeparatorCsv[] = " ,";

// The ten columns of one row.
struct WageRecordFields {
  std::string time;  // "mm/dd hh:mm", written unchanged
  int32_t level = 0;
  Fixed exp;    // experience read inside the level
  Fixed money;  // latest money read
  Fixed exp_gain;
  Fixed money_gain;
  Fixed exp_minutes;
  Fixed exp_wage;
  Fixed money_minutes;
  Fixed money_wage;
};
// The row text (without line break): numbers grouped by thousands in a text file, plain in a
// CSV file, so that no CSV field holds a comma.
std::string WageRecordRow(const WageRecordFields& fields, bool csv);

inline constexpr int kWageRecordBegin = 1;
inline constexpr int kWageRecordRow = 0;

// The record file of the running measurement: SaveFolder\log\ + SaveFile + "yyyymm" (or the
// whole start stamp without SaveDistance) + ".txt" or ".csv".
std::string WageRecordPath(Program& prog);

// mode 1: a measurement begins; the file gets its header unless it exists already.
// mode 0: appends the row (text, without line break). A file that does not exist yet is
// created with its header first, so no row is lost. Nothing is written while logging is
// stopped. A folder or file that cannot be written skips the row and leaves one debug-log
// entry "Error Trap : WriteWageRecord : CODEnn  description"; the measurement goes on.
void WriteWageRecord(Program& prog, const std::string& text, int mode);

}  // namespace rw
