#pragma once
// The history of every measured interval, read back from the wage record files: their rows
// with the year they lack, the sessions of consecutive rows, the days, and totals over a span.
// Pure functions on the files' bytes; which files there are comes from the caller.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"

namespace rw {

// Minutes since 1970-01-01 00:00 local time; days since 1970-01-01.
using HistoryMinute = int64_t;
using HistoryDayNumber = int64_t;

HistoryDayNumber DayNumber(int year, int month, int day);
struct CivilDate {
  int year = 1970, month = 1, day = 1;
};
CivilDate DateOfDay(HistoryDayNumber day);
inline HistoryMinute MinuteOf(int year, int month, int day, int hour, int minute) {
  return DayNumber(year, month, day) * 1440 + hour * 60 + minute;
}
inline HistoryDayNumber DayOfMinute(HistoryMinute m) { return (m >= 0 ? m : m - 1439) / 1440; }
// 0 = Monday ... 6 = Sunday.
int Weekday(HistoryDayNumber day);

// The name of a record file: SaveFile + "yyyymm" (a month's file) or + "yyyymmddhhmm" (one
// start of logging's file) + ".txt" or ".csv" (either case).
struct RecordFileName {
  std::string base;  // the SaveFile it was written under
  int year = 0, month = 0;
  bool per_start = false;  // the twelve-digit stamp
  int day = 0, hour = 0, minute = 0;
  bool csv = false;
};
std::optional<RecordFileName> ParseRecordFileName(std::string_view file_name);

// One row of a record file: numbers whole (experience, money, gains, wages in k/h) and the
// two elapsed times in tenths of a minute, as the file writes them.
struct HistoryRow {
  HistoryMinute time = 0;
  int32_t level = 0;
  int64_t exp = 0, money = 0;
  int64_t exp_gained = 0, money_gained = 0;
  int64_t exp_tenths = 0;
  int64_t exp_wage_k = 0;
  int64_t money_tenths = 0;
  int64_t money_wage_k = 0;
};

struct HistoryReadStats {
  int files = 0;        // record files read
  int64_t rows = 0;     // rows taken
  int64_t damaged = 0;  // lines that were neither a header, blank, nor a readable row
};

// The rows of one record file's bytes, appended to `rows` in the file's order. The year of a
// row is the stamp's, or the next one for a row whose month lies before the stamp's month (a
// measurement that ran past New Year writes January into the December file). Headers are
// skipped wherever they stand, as are blank lines; any other line that does not read as a row
// (cut short, edited, a date that does not exist) is counted in `damaged` and skipped.
void ReadRecordFile(const RecordFileName& name, std::string_view bytes,
                    std::vector<HistoryRow>& rows, HistoryReadStats& stats);

struct RecordFileBytes {
  std::string file_name;  // the name alone, without a folder
  std::string bytes;
};

struct History {
  std::vector<HistoryRow> rows;  // in time order (rows of one minute in the order read)
  HistoryReadStats stats;
};

// Every record file among `files` (other names are left alone), its rows in time order.
History ReadHistory(const std::vector<RecordFileBytes>& files);
// The same a file at a time, for a reader that keeps one file in memory at once: the record
// files' names in the order to read them (oldest stamp first, so that the rows mostly come in
// time order already), each file's rows added, then the rows put in time order.
std::vector<std::string> RecordFilesInOrder(const std::vector<std::string>& file_names);
void AddRecordFile(History& history, const std::string& file_name, std::string_view bytes);
void FinishHistory(History& history);

// A run of consecutive rows: each follows the one before by no more than its own elapsed
// minutes + 2 and at no lower level.
struct HistorySession {
  HistoryMinute start = 0;  // the first row's time less its elapsed minutes (rounded)
  HistoryMinute end = 0;    // the last row's time
  int32_t level_from = 0, level_to = 0;
  int64_t exp_gained = 0, money_gained = 0;
  int64_t exp_tenths = 0, money_tenths = 0;  // measured time, summed
  int64_t exp_per_hour_k = 0, money_per_hour_k = 0;
  int64_t best_exp_wage_k = 0;  // the best interval's Exp wage
  size_t first_row = 0, row_count = 0;
  int64_t Minutes() const { return end - start; }
};
std::vector<HistorySession> GroupSessions(const std::vector<HistoryRow>& rows);

// What a span of rows adds up to.
struct HistorySum {
  int64_t rows = 0;
  int64_t exp_gained = 0, money_gained = 0;
  int64_t exp_tenths = 0, money_tenths = 0;
  int64_t exp_per_hour_k = 0, money_per_hour_k = 0;
};

struct HistoryDay {
  HistoryDayNumber day = 0;
  HistorySum sum;
};
// One entry per calendar day that has rows, in order.
std::vector<HistoryDay> GroupDays(const std::vector<HistoryRow>& rows);

// The rows from `from` up to but not including `to`.
HistorySum SumRows(const std::vector<HistoryRow>& rows, HistoryMinute from, HistoryMinute to);

struct HistoryTotals {
  HistorySum today, week, month, all;  // the week begins on Monday
};
HistoryTotals TotalsAt(const std::vector<HistoryRow>& rows, HistoryDayNumber today);

// The last 30 days up to `today`, oldest first, one entry each (days without rows are zero):
// what the charts of the days show.
std::vector<HistoryDay> LastDays(const std::vector<HistoryDay>& days, HistoryDayNumber today,
                                 int count = 30);

// Thousands per hour from a gain and the tenths of a minute it took, rounded toward minus
// infinity as every wage of the program is; 0 without time.
int64_t PerHourK(int64_t gain, int64_t tenths);

}  // namespace rw
