// The reader of the wage record files on any bytes: the first byte names the file (bit 0 CSV,
// bit 1 a start's file rather than a month's, the rest the stamp's month), the others are its
// contents. The reader must end and count every line it does not skip as a header or blank;
// every row it takes has a date of the stamp's year or the next; written again as the program
// writes a row, it reads back the same; the sessions and days cover every row once, and the
// tidy table has a line per row.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "measure/history.h"
#include "measure/history_table.h"
#include "measure/wage_record.h"
#include "platform/fixed.h"

namespace rw::fuzz {
namespace {

// The row as the program writes it.
std::string Rewritten(const HistoryRow& r, bool csv) {
  WageInterval w;
  const CivilDate d = DateOfDay(DayOfMinute(r.time));
  const int64_t in_day = r.time - DayOfMinute(r.time) * 1440;
  char time[32];
  std::snprintf(time, sizeof time, "%02d/%02d %02d:%02d", d.month, d.day,
                static_cast<int>(in_day / 60), static_cast<int>(in_day % 60));
  w.time = time;
  w.level = r.level;
  w.exp = Fixed::FromInt64(r.exp);
  w.money = Fixed::FromInt64(r.money);
  w.exp_gain = Fixed::FromInt64(r.exp_gained);
  w.money_gain = Fixed::FromInt64(r.money_gained);
  w.exp_minutes = Fixed::FromRaw(r.exp_tenths * 1000);
  w.exp_wage = Fixed::FromInt64(r.exp_wage_k);
  w.money_minutes = Fixed::FromRaw(r.money_tenths * 1000);
  w.money_wage = Fixed::FromInt64(r.money_wage_k);
  return WageRecordRow(w, csv);
}

bool SameRow(const HistoryRow& a, const HistoryRow& b) {
  return a.time == b.time && a.level == b.level && a.exp == b.exp && a.money == b.money &&
         a.exp_gained == b.exp_gained && a.money_gained == b.money_gained &&
         a.exp_tenths == b.exp_tenths && a.exp_wage_k == b.exp_wage_k &&
         a.money_tenths == b.money_tenths && a.money_wage_k == b.money_wage_k;
}

}  // namespace
}  // namespace rw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rw;
  using namespace rw::fuzz;
  if (size == 0) return 0;
  const bool csv = (data[0] & 1) != 0;
  const bool per_start = (data[0] & 2) != 0;
  const int month = (data[0] >> 2) % 12 + 1;
  char name[64];
  std::snprintf(name, sizeof name, "PayAdvice2026%02d%s.%s", month, per_start ? "01 0930" : "",
                csv ? "csv" : "txt");
  std::string file_name = name;
  if (per_start) file_name.erase(file_name.find(' '), 1);
  const auto parsed = ParseRecordFileName(file_name);
  RW_FUZZ_CHECK(parsed.has_value(), "a record file's name is not taken");
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

  std::vector<HistoryRow> rows;
  HistoryReadStats stats;
  ReadRecordFile(*parsed, bytes, rows, stats);
  size_t lines = bytes.empty() ? 0 : 1;
  for (const char c : bytes) lines += c == '\n' ? 1 : 0;
  RW_FUZZ_CHECK(static_cast<size_t>(stats.rows + stats.damaged) <= lines, "more rows than lines");
  RW_FUZZ_CHECK(static_cast<size_t>(stats.rows) == rows.size(), "rows miscounted");
  for (const HistoryRow& r : rows) {
    const int year = DateOfDay(DayOfMinute(r.time)).year;
    RW_FUZZ_CHECK(year == 2026 || year == 2027, "a row's year is not the stamp's or the next");
    std::vector<HistoryRow> again;
    HistoryReadStats again_stats;
    ReadRecordFile(*parsed, Rewritten(r, csv), again, again_stats);
    RW_FUZZ_CHECK(again.size() == 1 && SameRow(again[0], r),
                  "a row written as the program writes it does not read back the same");
  }

  History h;
  h.rows = rows;
  h.stats = stats;
  const auto sessions = GroupSessions(h.rows);
  const auto days = GroupDays(h.rows);
  size_t in_sessions = 0, in_days = 0;
  for (const HistorySession& s : sessions) in_sessions += s.row_count;
  for (const HistoryDay& d : days) in_days += static_cast<size_t>(d.sum.rows);
  RW_FUZZ_CHECK(in_sessions == rows.size() && in_days == rows.size(),
                "sessions or days do not cover the rows");
  const std::string table = HistoryTableText(h, sessions, days, HistoryTable::kRows, kTidyCsv);
  size_t table_lines = 0;
  for (const char c : table) table_lines += c == '\n' ? 1 : 0;
  RW_FUZZ_CHECK(table_lines == rows.size() + 1, "the tidy table's lines do not match the rows");
  return 0;
}
