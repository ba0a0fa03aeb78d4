#pragma once
// The history as text: the tidy tables (sessions, rows, days) that spreadsheets and data tools
// read as they are, and the lines the History window shows.
#include <cstdint>
#include <string>
#include <vector>

#include "measure/history.h"

namespace rw {

enum class HistoryTable { kSessions, kRows, kDays };

// How a table is written: the tidy CSV (UTF-8 with a byte-order mark, commas, CR LF), or
// tab-separated lines for a terminal.
struct HistoryTableStyle {
  char separator = ',';
  const char* line_end = "\r\n";
  bool byte_order_mark = true;
};
inline constexpr HistoryTableStyle kTidyCsv{};

// The header row of plain names and one line per session, row or day, times in ISO 8601 with
// the year ("2027-01-04T12:46:00"), numbers plain, minutes of the rows and days with their
// tenth ("10.0").
std::string HistoryTableText(const History& history, const std::vector<HistorySession>& sessions,
                             const std::vector<HistoryDay>& days, HistoryTable table,
                             const HistoryTableStyle& style);

std::string IsoTime(HistoryMinute m);     // 2027-01-04T12:46:00
std::string IsoDate(HistoryDayNumber d);  // 2027-01-04
std::string TenthsText(int64_t tenths);   // 10.0
std::string GroupedText(int64_t value);   // 540,000 (-1,234)
// "+540,000" and "-20,000": a gain with its sign.
std::string SignedGroupedText(int64_t value);
// "1 h 04 min", "45 min", "26 h 00 min".
std::string DurationText(int64_t minutes);

// "2027/01/04 12:46-13:50  1 h 04 min  Lv 50→51  Exp +540,000  Money +252,000  507 k/h  236 k/h"
// (a session past midnight names its end's date: "2027/01/04 23:30-01/05 00:40").
std::string SessionLine(const HistorySession& s);
// "Today  3 h 10 min  Exp +1,540,000  Money +700,000  486 k/h  221 k/h" (the time measured).
std::string TotalsLine(const std::string& label, const HistorySum& sum);
// "Files read: 3  Rows: 1,204  Rows that could not be read: 2"
std::string HistoryStatusLine(const HistoryReadStats& stats);

}  // namespace rw
