/*
 * Turns the text of wage record files into rows in time order and adds those rows up by session,
 * day and calendar span. A file's name supplies the year its rows lack, so the name is parsed
 * first and goes to the row parsers with each line. ReadHistory does the whole read in one call; a
 * caller going file by file uses RecordFilesInOrder, then AddRecordFile per name, then
 * FinishHistory. Grouping and summing rely on the time order FinishHistory leaves, because they
 * compare neighbours or search by halves. They share Sum, which derives rates from total gain and
 * total time.
 */
#include "measure/history.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>

#include "measure/wage.h"
#include "platform/fixed.h"

namespace rw {

namespace {

constexpr int64_t kMaxInt64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMinInt64 = std::numeric_limits<int64_t>::min();
// The largest whole number the program's number type holds: a field beyond it is none the
// program wrote (sums of many large ones saturate rather than overflow).
constexpr int64_t kMaxWhole = kMaxInt64 / Fixed::kScale;
// Fifteen digits keep the value, and ten times the value for tenths, inside int64_t, so
// ParseNumber can accumulate without overflow checks. Leading zeros count toward the limit.
constexpr int kMaxDigits = 15;

// The limits are tested before adding because signed overflow is undefined; a sum that would pass
// either end stays at that end.
int64_t AddSat(int64_t a, int64_t b) {
  if (b > 0 && a > kMaxInt64 - b) return kMaxInt64;
  if (b < 0 && a < kMinInt64 - b) return kMinInt64;
  return a + b;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// A whole number, or with `tenths` a decimal number in tenths (further decimals cut off, as
// the program cuts minutes). Thousands separators are taken where `grouped` allows them, and
// only in groups of three.
bool ParseNumber(std::string_view s, bool grouped, bool tenths, int64_t& out) {
  bool negative = false;
  if (!s.empty() && s.front() == '-') {
    negative = true;
    s.remove_prefix(1);
  }
  int64_t value = 0;
  int digits = 0, group = 0;
  bool had_separator = false;
  size_t i = 0;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (IsDigit(c)) {
      if (++digits > kMaxDigits) return false;
      value = value * 10 + (c - '0');
      ++group;
    } else if (c == ',' && grouped) {
      // A separator needs one to three digits before it the first time and exactly three after
      // that: "12,345" passes, while ",123" and "1234,567" fail here.
      if (group == 0 || (had_separator ? group != 3 : group > 3)) return false;
      had_separator = true;
      group = 0;
    } else {
      break;
    }
  }
  // The last group is checked here because no separator follows it: "12,34" ends with a group of
  // two and fails. Digits without separators pass even where grouping is allowed.
  if (digits == 0 || (had_separator && group != 3) || value > kMaxWhole) return false;
  if (tenths) {
    value *= 10;
    if (i < s.size() && s[i] == '.') {
      ++i;
      // Only the first decimal counts: "12.57" gives 120 + 5 = 125 tenths, and the 7 is read over.
      // A bare "12." gives 120.
      if (i < s.size() && IsDigit(s[i])) value += s[i] - '0';
      while (i < s.size() && IsDigit(s[i])) ++i;
    }
  }
  // Anything left over, such as a letter or a decimal point in a whole number, rejects the field;
  // out is written only on success.
  if (i != s.size()) return false;
  out = negative ? -value : value;
  return true;
}

// Reads two characters without a bounds check, so the caller must have checked the length first,
// as ParseTime does.
bool TwoDigits(std::string_view s, size_t at, int& out) {
  if (!IsDigit(s[at]) || !IsDigit(s[at + 1])) return false;
  out = (s[at] - '0') * 10 + (s[at + 1] - '0');
  return true;
}

// "mm/dd" and "hh:mm" of a row with the year from the file's stamp.
bool ParseTime(std::string_view date, std::string_view time, const RecordFileName& name,
               HistoryMinute& out) {
  int month = 0, day = 0, hour = 0, minute = 0;
  if (date.size() != 5 || date[2] != '/' || !TwoDigits(date, 0, month) || !TwoDigits(date, 3, day))
    return false;
  if (time.size() != 5 || time[2] != ':' || !TwoDigits(time, 0, hour) ||
      !TwoDigits(time, 3, minute))
    return false;
  if (month < 1 || month > 12 || hour > 23 || minute > 59) return false;
  // A row dated 01/01 in a file stamped 202312 belongs to 2024. The year is settled before the day
  // check because 02/29 is valid only in a leap year.
  const int year = month < name.month ? name.year + 1 : name.year;
  if (day < 1 || day > DaysInMonth(year, month)) return false;
  out = MinuteOf(year, month, day, hour, minute);
  return true;
}

// The nine numbers after the time, in their column order.
bool ParseNumbers(const std::string_view (&fields)[9], bool grouped, HistoryRow& row) {
  // Level, totals and elapsed times must not be negative, but gains and wages may be. On failure
  // the row is left partly filled, so callers must discard it.
  int64_t level = 0;
  if (!ParseNumber(fields[0], grouped, false, level) || level < 0 || level > 99999) return false;
  row.level = static_cast<int32_t>(level);
  if (!ParseNumber(fields[1], grouped, false, row.exp) || row.exp < 0) return false;
  if (!ParseNumber(fields[2], grouped, false, row.money) || row.money < 0) return false;
  if (!ParseNumber(fields[3], grouped, false, row.exp_gained)) return false;
  if (!ParseNumber(fields[4], grouped, false, row.money_gained)) return false;
  if (!ParseNumber(fields[5], grouped, true, row.exp_tenths) || row.exp_tenths < 0) return false;
  if (!ParseNumber(fields[6], grouped, false, row.exp_wage_k)) return false;
  if (!ParseNumber(fields[7], grouped, true, row.money_tenths) || row.money_tenths < 0)
    return false;
  return ParseNumber(fields[8], grouped, false, row.money_wage_k);
}

// A text file's row: the fields stand between runs of blanks, numbers grouped by thousands.
bool ParseTxtRow(std::string_view line, const RecordFileName& name, HistoryRow& row) {
  std::string_view tokens[11];
  size_t count = 0, i = 0;
  while (i < line.size()) {
    // The columns are padded with long runs of blanks: eight at a time first.
    while (i + 8 <= line.size() && std::memcmp(line.data() + i, "        ", 8) == 0) i += 8;
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Trailing blanks end here, before they could count as an empty twelfth token.
    if (i == line.size()) break;
    const size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Checked before storing, so a line with too many tokens cannot write past the array.
    if (count == 11) return false;
    tokens[count++] = line.substr(start, i - start);
  }
  if (count != 11) return false;
  if (!ParseTime(tokens[0], tokens[1], name, row.time)) return false;
  const std::string_view numbers[9] = {tokens[2], tokens[3], tokens[4], tokens[5], tokens[6],
                                       tokens[7], tokens[8], tokens[9], tokens[10]};
  return ParseNumbers(numbers, true, row);
}

// A CSV file's row: ten fields between commas, blanks around them, numbers plain.
bool ParseCsvRow(std::string_view line, const RecordFileName& name, HistoryRow& row) {
  std::string_view fields[10];
  size_t count = 0, start = 0;
  // The loop runs one step past the last character so that the final field is closed without a
  // comma after it. A trailing comma therefore makes an extra empty field, and the row is refused.
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i < line.size() && line[i] != ',') continue;
    if (count == 10) return false;
    fields[count++] = TrimBlanks(line.substr(start, i - start));
    start = i + 1;
  }
  if (count != 10) return false;
  const std::string_view stamp = fields[0];
  // Date and time share the first CSV field, so they are split at its first blank; extra blanks
  // before the time are trimmed.
  const size_t gap = stamp.find_first_of(" \t");
  if (gap == std::string_view::npos) return false;
  if (!ParseTime(stamp.substr(0, gap), TrimBlanks(stamp.substr(gap)), name, row.time)) return false;
  const std::string_view numbers[9] = {fields[1], fields[2], fields[3], fields[4], fields[5],
                                       fields[6], fields[7], fields[8], fields[9]};
  // Thousands separators are refused here because the comma already divides the fields.
  return ParseNumbers(numbers, false, row);
}

bool IsHeader(std::string_view line) { return TrimBlanks(line).substr(0, 3) == "Day"; }

// Does no checking of its own: the caller passes digits only, at most four of them, so the result
// fits an int.
int Number(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Only s is lowered, so the suffix must be given in lower case.
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i)
    if (Lower(s[s.size() - suffix.size() + i]) != suffix[i]) return false;
  return true;
}

HistorySum Sum(const HistoryRow* begin, const HistoryRow* end) {
  HistorySum s;
  for (const HistoryRow* r = begin; r != end; ++r) {
    s.exp_gained = AddSat(s.exp_gained, r->exp_gained);
    s.money_gained = AddSat(s.money_gained, r->money_gained);
    s.exp_tenths = AddSat(s.exp_tenths, r->exp_tenths);
    s.money_tenths = AddSat(s.money_tenths, r->money_tenths);
  }
  // An empty range gives zero rows and zero time, for which PerHourK returns 0.
  s.rows = end - begin;
  // The rate comes from the totals rather than from an average of the rows' wages, so longer
  // intervals weigh more.
  s.exp_per_hour_k = PerHourK(s.exp_gained, s.exp_tenths);
  s.money_per_hour_k = PerHourK(s.money_gained, s.money_tenths);
  return s;
}

}  // namespace

// Years are counted from March, which puts the leap day last and makes January and February part
// of the year before. For 2024-03-01, era is 5, yoe 24 and doy 0, so doe is 8760 + 6 = 8766 and
// the result is 730485 + 8766 - 719468 = 19783.
HistoryDayNumber DayNumber(int year, int month, int day) {
  // Days from the civil calendar (proleptic Gregorian), counted from 1970-01-01.
  const int64_t y = static_cast<int64_t>(year) - (month <= 2 ? 1 : 0);
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of DayNumber, going from the 400-year era to the year, then the month counted from
// March. For 19783, doe is 8766, yoe is (8766 - 6) / 365 = 24 and doy is 0, which gives
// 2024-03-01.
CivilDate DateOfDay(HistoryDayNumber z) {
  z += 719468;
  // Division truncates toward zero, so days before the first era are shifted by 146096 to round
  // down instead.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  CivilDate d;
  d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2 ? 1 : 0));
  return d;
}

int Weekday(HistoryDayNumber day) {
  // 1970-01-01 was a Thursday.
  const int64_t w = (day + 3) % 7;
  // The remainder of a negative day can be negative: day -4 gives -1, which becomes 6, a Sunday.
  return static_cast<int>(w < 0 ? w + 7 : w);
}

std::optional<RecordFileName> ParseRecordFileName(std::string_view file_name) {
  bool csv = false;
  if (EndsWithNoCase(file_name, ".csv")) {
    csv = true;
  } else if (!EndsWithNoCase(file_name, ".txt")) {
    return std::nullopt;
  }
  const std::string_view stem = file_name.substr(0, file_name.size() - 4);
  size_t digits = 0;
  while (digits < stem.size() && IsDigit(stem[stem.size() - 1 - digits])) ++digits;
  // A base name may end in digits of its own: the stamp is the last twelve digits when they
  // make a start's date and time, else the last six when they make a month.
  for (const size_t stamp_size : {size_t{12}, size_t{6}}) {
    // In "log123456202403.txt" the last twelve digits give the year 1234 and are refused, so the
    // last six are tried: the stamp is 202403 and the base "log123456".
    if (digits < stamp_size) continue;
    const std::string_view stamp = stem.substr(stem.size() - stamp_size);
    // Made anew for each stamp size, so a refused twelve-digit reading leaves nothing behind in
    // the six-digit one.
    RecordFileName name;
    name.csv = csv;
    name.year = Number(stamp.substr(0, 4));
    name.month = Number(stamp.substr(4, 2));
    if (name.year < 1900 || name.month < 1 || name.month > 12) continue;
    if (stamp_size == 12) {
      name.per_start = true;
      name.day = Number(stamp.substr(6, 2));
      name.hour = Number(stamp.substr(8, 2));
      name.minute = Number(stamp.substr(10, 2));
      if (name.day < 1 || name.day > DaysInMonth(name.year, name.month) || name.hour > 23 ||
          name.minute > 59)
        continue;
    }
    name.base = std::string(stem.substr(0, stem.size() - stamp_size));
    return name;
  }
  return std::nullopt;
}

void ReadRecordFile(const RecordFileName& name, std::string_view bytes,
                    std::vector<HistoryRow>& rows, HistoryReadStats& stats) {
  ++stats.files;
  if (bytes.substr(0, 3) == kUtf8ByteOrderMark) bytes.remove_prefix(3);
  size_t pos = 0;
  while (pos < bytes.size()) {
    size_t end = bytes.find('\n', pos);
    // A last line without a newline still counts as a line.
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines and headers are passed over before parsing so that they do not count as damaged.
    if (TrimBlanks(line).empty() || IsHeader(line)) continue;
    HistoryRow row;
    if (name.csv ? ParseCsvRow(line, name, row) : ParseTxtRow(line, name, row)) {
      rows.push_back(row);
      ++stats.rows;
    } else {
      ++stats.damaged;
    }
  }
}

namespace {

// The indices of the record files among the names, oldest stamp first.
std::vector<size_t> RecordFileOrder(const std::vector<std::string>& file_names) {
  struct Named {
    RecordFileName name;
    size_t index;
  };
  std::vector<Named> named;
  for (size_t i = 0; i < file_names.size(); ++i)
    if (auto name = ParseRecordFileName(file_names[i])) named.push_back({*name, i});
  // The base name plays no part in the order, so files of different bases interleave by stamp. A
  // month's file has day, hour and minute 0 and comes before the single starts of that month;
  // equal stamps keep the order given.
  std::stable_sort(named.begin(), named.end(), [](const Named& a, const Named& b) {
    return std::tie(a.name.year, a.name.month, a.name.day, a.name.hour, a.name.minute) <
           std::tie(b.name.year, b.name.month, b.name.day, b.name.hour, b.name.minute);
  });
  std::vector<size_t> order;
  order.reserve(named.size());
  for (const Named& n : named) order.push_back(n.index);
  return order;
}

}  // namespace

std::vector<std::string> RecordFilesInOrder(const std::vector<std::string>& file_names) {
  std::vector<std::string> ordered;
  for (const size_t i : RecordFileOrder(file_names)) ordered.push_back(file_names[i]);
  return ordered;
}

// Appends one file's rows without sorting them, so FinishHistory must follow the last call. A name
// that is not a record file's changes nothing, not even the file count.
void AddRecordFile(History& history, const std::string& file_name, std::string_view bytes) {
  const auto name = ParseRecordFileName(file_name);
  if (!name) return;
  // Room for the file's rows (about 150 bytes a row in either kind of file), growing at least
  // twofold so that many files do not copy the rows again and again.
  const size_t needed = history.rows.size() + bytes.size() / 120 + 16;
  if (history.rows.capacity() < needed)
    history.rows.reserve(std::max(needed, 2 * history.rows.capacity()));
  ReadRecordFile(*name, bytes, history.rows, history.stats);
}

void FinishHistory(History& history) {
  const auto by_time = [](const HistoryRow& a, const HistoryRow& b) { return a.time < b.time; };
  // The check spares a sort when the files already gave the rows in order; the stable sort keeps
  // rows of one minute in the order read.
  if (!std::is_sorted(history.rows.begin(), history.rows.end(), by_time))
    std::stable_sort(history.rows.begin(), history.rows.end(), by_time);
}

History ReadHistory(const std::vector<RecordFileBytes>& files) {
  std::vector<std::string> names;
  // Names are collected one for one with the files, so an index from RecordFileOrder fits both
  // lists.
  for (const RecordFileBytes& f : files) names.push_back(f.file_name);
  History h;
  size_t bytes = 0;
  for (const RecordFileBytes& f : files) bytes += f.bytes.size();
  h.rows.reserve(bytes / 120 + 16);
  for (const size_t i : RecordFileOrder(names))
    AddRecordFile(h, files[i].file_name, files[i].bytes);
  FinishHistory(h);
  return h;
}

// Tenths of a minute times 6 are seconds, and gain times 3.6 over seconds is thousands per hour:
// 50000 in 100 tenths is 50000 x 3.6 / 600 = 300.
int64_t PerHourK(int64_t gain, int64_t tenths) {
  if (tenths <= 0) return 0;
  // Keeps tenths * 6 within the int32_t that HourlyWage is given.
  const int64_t kMaxTenths = std::numeric_limits<int32_t>::max() / 6;
  const int64_t kMaxGain = kMaxInt64 / Fixed::kScale / 36;
  if (tenths <= kMaxTenths && gain <= kMaxGain && gain >= -kMaxGain)
    return HourlyWage(Fixed::FromInt64(gain), static_cast<int32_t>(tenths * 6)).raw() /
           Fixed::kScale;
  // Beyond what any measurement writes: the same rate in floating point.
  const long double rate =
      std::floor(static_cast<long double>(gain) * 3.6L / (static_cast<long double>(tenths) * 6.0L));
  // The range is tested before the cast, since converting a value out of range is undefined. Where
  // long double is no wider than double, kMaxInt64 rounds up to 2^63, hence >= rather than >.
  if (rate >= static_cast<long double>(kMaxInt64)) return kMaxInt64;
  if (rate <= static_cast<long double>(kMinInt64)) return kMinInt64;
  return static_cast<int64_t>(rate);
}

std::vector<HistorySession> GroupSessions(const std::vector<HistoryRow>& rows) {
  std::vector<HistorySession> sessions;
  size_t first = 0;
  // Closes the session of rows from first up to but not including end, then starts the next one at
  // end. It reads rows[first] and rows[end - 1], so the range must not be empty.
  const auto close = [&](size_t end) {
    const HistoryRow& a = rows[first];
    const HistoryRow& b = rows[end - 1];
    HistorySession s;
    // Adding 5 rounds to the nearest minute: 57 tenths put the start 6 minutes before the first
    // row's time.
    s.start = a.time - (a.exp_tenths + 5) / 10;
    s.end = b.time;
    s.level_from = a.level;
    s.level_to = b.level;
    const HistorySum sum = Sum(rows.data() + first, rows.data() + end);
    s.exp_gained = sum.exp_gained;
    s.money_gained = sum.money_gained;
    s.exp_tenths = sum.exp_tenths;
    s.money_tenths = sum.money_tenths;
    s.exp_per_hour_k = sum.exp_per_hour_k;
    s.money_per_hour_k = sum.money_per_hour_k;
    // Starts from the first row's wage rather than 0, so a session of losses reports its true
    // best, a negative number.
    s.best_exp_wage_k = a.exp_wage_k;
    for (size_t i = first; i < end; ++i)
      s.best_exp_wage_k = std::max(s.best_exp_wage_k, rows[i].exp_wage_k);
    s.first_row = first;
    s.row_count = end - first;
    sessions.push_back(s);
    first = end;
  };
  for (size_t i = 1; i < rows.size(); ++i) {
    const HistoryRow& prev = rows[i - 1];
    const HistoryRow& row = rows[i];
    // Whole minutes between the stamps against the row's own tenths + 2 minutes.
    const int64_t gap_tenths = (row.time - prev.time) * 10;
    // A row of 50 tenths joins the one before at a gap of 7 minutes (70 against 70) and starts a
    // new session at 8. A drop in level also splits.
    if (gap_tenths > AddSat(row.exp_tenths, 20) || row.level < prev.level) close(i);
  }
  if (!rows.empty()) close(rows.size());
  return sessions;
}

std::vector<HistoryDay> GroupDays(const std::vector<HistoryRow>& rows) {
  std::vector<HistoryDay> days;
  size_t first = 0;
  // Running i up to rows.size() closes the last day inside the loop; with no rows the loop never
  // starts.
  for (size_t i = 1; i <= rows.size(); ++i) {
    if (i < rows.size() && DayOfMinute(rows[i].time) == DayOfMinute(rows[first].time)) continue;
    days.push_back({DayOfMinute(rows[first].time), Sum(rows.data() + first, rows.data() + i)});
    first = i;
  }
  return days;
}

// Needs rows in time order. The upper bound is searched from lo onward, so a span whose end lies
// before its start sums nothing.
HistorySum SumRows(const std::vector<HistoryRow>& rows, HistoryMinute from, HistoryMinute to) {
  const auto lo = std::lower_bound(rows.begin(), rows.end(), from,
                                   [](const HistoryRow& r, HistoryMinute m) { return r.time < m; });
  const auto hi = std::lower_bound(lo, rows.end(), to,
                                   [](const HistoryRow& r, HistoryMinute m) { return r.time < m; });
  return Sum(rows.data() + (lo - rows.begin()), rows.data() + (hi - rows.begin()));
}

HistoryTotals TotalsAt(const std::vector<HistoryRow>& rows, HistoryDayNumber today) {
  // Spans end at tomorrow's midnight, so rows dated after today count only in the total of all.
  const HistoryMinute tomorrow = (today + 1) * 1440;
  const CivilDate date = DateOfDay(today);
  HistoryTotals t;
  t.today = SumRows(rows, today * 1440, tomorrow);
  // Goes back to Monday, which may lie in the month before: for Friday 2024-03-01 the week starts
  // on 02-26 and so can exceed the month's total.
  t.week = SumRows(rows, (today - Weekday(today)) * 1440, tomorrow);
  t.month = SumRows(rows, DayNumber(date.year, date.month, 1) * 1440, tomorrow);
  t.all = SumRows(rows, std::numeric_limits<HistoryMinute>::min(),
                  std::numeric_limits<HistoryMinute>::max());
  return t;
}

std::vector<HistoryDay> LastDays(const std::vector<HistoryDay>& days, HistoryDayNumber today,
                                 int count) {
  std::vector<HistoryDay> out(static_cast<size_t>(std::max(count, 0)));
  // With today = 100 and count = 30 the entries run from day 71 to day 100. For a count of 0 or
  // less, first lies after today, so the copy loop below never touches the empty list.
  const HistoryDayNumber first = today - count + 1;
  for (size_t i = 0; i < out.size(); ++i) out[i].day = first + static_cast<int64_t>(i);
  const auto lo =
      std::lower_bound(days.begin(), days.end(), first,
                       [](const HistoryDay& d, HistoryDayNumber n) { return d.day < n; });
  for (auto it = lo; it != days.end() && it->day <= today; ++it)
    out[static_cast<size_t>(it->day - first)].sum = it->sum;
  return out;
}

}  // namespace rw
