#pragma once
// The wage record files: one row per measured interval, in a space-separated text file or a
// CSV file below SaveFolder\log\, one file per month of the start of logging (SaveDistance)
// or one per start.
#include <string>

#include "measure/wage_interval.h"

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

// The row of an interval (without line break), ten columns: the time (unchanged), the level,
// the experience and the money read, the two gains, the experience's minutes and wage, the
// money's minutes and wage. Numbers are grouped by thousands in a text file, plain in a CSV
// file, so that no CSV field holds a comma.
std::string WageRecordRow(const WageInterval& interval, bool csv);

// The modes of WriteWageRecord, with their classic numbers.
enum class WageRecordMode { kRow = 0, kBegin = 1 };

// The record file of the running measurement: SaveFolder\log\ + SaveFile + "yyyymm" (or the
// whole start stamp without SaveDistance) + ".txt" or ".csv".
std::string WageRecordPath(Program& prog);

// mode 1: a measurement begins; the file gets its header unless it exists already.
// mode 0: appends the row (text, without line break). A file that does not exist yet (or is
// empty) is created with its header first, so no row is lost. Nothing is written while logging
// is stopped. Rows kept from before are written first, in their order; a file's rows keep
// their order, and a file that still cannot be written holds back no other file's rows.
//
// A row that cannot be written (the file locked or read-only, the disk full, the folder gone)
// is kept in memory and written, in order, as soon as the file can be written again; a failed
// append is cut back, so no torn row stays in the file. Each failing call leaves one debug-log
// entry "Error Trap : WriteWageRecord : CODEnn  description"; the text log says once per
// outage that rows are kept, and how many were written once they all are. The measurement
// goes on whatever happens.
void WriteWageRecord(Program& prog, const std::string& text, WageRecordMode mode);

// The kept rows tried again (the capture timer does it at every tick); a file still not
// writable is no news and leaves no entry.
void RetryKeptRecordRows(Program& prog);

// At program end: the kept rows tried once more, and those that still cannot be written saved
// in a file of their own, PayAdviceKept<yyyymmddhhmmss>.txt (.csv for CSV rows) with the record
// header, in the data folder, else %LOCALAPPDATA%\Ratewright, else Documents; a message box
// names it. A row kept after this is saved the
// same way at once.
void SaveKeptRecordRowsAtEnd(Program& prog);

// The messages of the kept rows, in the text log (and, but the first, the debug log).
inline constexpr char kRowsKeptLine[] =
    "Record file cannot be written; rows are kept until it can.";
inline constexpr char kKeptRowsWrittenLine[] = "Kept record rows written: ";

}  // namespace rw
