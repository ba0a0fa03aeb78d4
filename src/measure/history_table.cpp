/*
 * Turns history values into two kinds of text: whole tables with one separated line per record,
 * and the single lines that the History window shows. Everything is appended to a string through
 * small helpers for integers, two-digit numbers, dates and clock times, so tables and window lines
 * are made of the same pieces. A table row goes through a Line object, which places the
 * separators, while the window lines are joined from the grouped, signed and duration texts.
 * Nothing here keeps state between calls or changes the history passed in.
 */
#include "measure/history_table.h"

#include <charconv>
#include <cstdio>

namespace rw {

namespace {

void AppendInt(std::string& out, int64_t v) {
  // The longest 64-bit value takes 20 characters with its sign, so to_chars has room enough and
  // its error code needs no check. It writes no terminator, which is why the append is bounded by
  // the returned pointer.
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

// Holds for 0 to 99 only: 4 gives "04", but from 100 on the tens would no longer be a digit
// character.
void AppendTwo(std::string& out, int v) {
  out.push_back(static_cast<char>('0' + v / 10));
  out.push_back(static_cast<char>('0' + v % 10));
}

// The separator tells the two uses apart: '-' for the ISO dates of the tables, '/' for the
// window's lines. The year is written as it is, without padding.
void AppendDate(std::string& out, HistoryDayNumber d, char sep) {
  const CivilDate c = DateOfDay(d);
  AppendInt(out, c.year);
  out.push_back(sep);
  AppendTwo(out, c.month);
  out.push_back(sep);
  AppendTwo(out, c.day);
}

void AppendClock(std::string& out, HistoryMinute m) {
  // Taking away the whole days leaves the minutes since midnight; 766 of them become 12:46.
  const int64_t in_day = m - DayOfMinute(m) * 1440;
  AppendTwo(out, static_cast<int>(in_day / 60));
  out.push_back(':');
  AppendTwo(out, static_cast<int>(in_day % 60));
}

// History times are whole minutes, so the seconds are a fixed ":00" that completes the ISO form.
void AppendIsoTime(std::string& out, HistoryMinute m) {
  AppendDate(out, DayOfMinute(m), '-');
  out.push_back('T');
  AppendClock(out, m);
  out += ":00";
}

void AppendTenths(std::string& out, int64_t tenths) {
  // The sign is written by itself because the division drops it for small values: -5 / 10 is 0,
  // and only this step makes the result "-0.5".
  if (tenths < 0) {
    out.push_back('-');
    tenths = -tenths;
  }
  AppendInt(out, tenths / 10);
  out.push_back('.');
  out.push_back(static_cast<char>('0' + tenths % 10));
}

// Fields of one line, each after the separator but the first.
class Line {
 public:
  // Keeps references to the text and the style, so both must outlive the object. One object serves
  // one line, since nothing sets first_ back after End.
  Line(std::string& out, const HistoryTableStyle& style) : out_(out), style_(style) {}
  void Int(int64_t v) {
    Sep();
    AppendInt(out_, v);
  }
  void Tenths(int64_t v) {
    Sep();
    AppendTenths(out_, v);
  }
  void Time(HistoryMinute m) {
    Sep();
    AppendIsoTime(out_, m);
  }
  void Date(HistoryDayNumber d) {
    Sep();
    AppendDate(out_, d, '-');
  }
  // The text goes in without quoting or escaping, so it must not hold the separator or a line
  // break; the column names passed by Header hold neither.
  void Text(const char* t) {
    Sep();
    out_ += t;
  }
  void End() { out_ += style_.line_end; }

 private:
  // Writes the separator before a field instead of after it, so that no line ends in a stray one.
  void Sep() {
    if (!first_) out_.push_back(style_.separator);
    first_ = false;
  }
  std::string& out_;
  const HistoryTableStyle& style_;
  bool first_ = true;
};

// The names go through the same Line as the data. Their order must match the order of the calls in
// the table's loop, as nothing else ties a column to its name.
void Header(std::string& out, const HistoryTableStyle& style,
            std::initializer_list<const char*> names) {
  Line line(out, style);
  for (const char* n : names) line.Text(n);
  line.End();
}

}  // namespace

// Reads only the source that belongs to the chosen table; the other two arguments may be empty. An
// empty source still gives the header line.
std::string HistoryTableText(const History& history, const std::vector<HistorySession>& sessions,
                             const std::vector<HistoryDay>& days, HistoryTable table,
                             const HistoryTableStyle& style) {
  std::string out;
  if (style.byte_order_mark) out += kUtf8ByteOrderMark;
  switch (table) {
    case HistoryTable::kSessions:
      // A rough size per line, only there to spare the string repeated growth; longer lines still
      // fit.
      out.reserve(out.size() + sessions.size() * 110 + 128);
      Header(out, style,
             {"start", "end", "minutes", "level_from", "level_to", "exp_gained", "money_gained",
              "exp_per_hour_k", "money_per_hour_k"});
      for (const HistorySession& s : sessions) {
        Line line(out, style);
        line.Time(s.start);
        line.Time(s.end);
        line.Int(s.Minutes());
        line.Int(s.level_from);
        line.Int(s.level_to);
        line.Int(s.exp_gained);
        line.Int(s.money_gained);
        line.Int(s.exp_per_hour_k);
        line.Int(s.money_per_hour_k);
        line.End();
      }
      break;
    case HistoryTable::kRows:
      out.reserve(out.size() + history.rows.size() * 90 + 128);
      Header(out, style,
             {"time", "level", "exp", "money", "exp_gained", "money_gained", "exp_minutes",
              "exp_wage_k", "money_minutes", "money_wage_k"});
      for (const HistoryRow& r : history.rows) {
        Line line(out, style);
        line.Time(r.time);
        line.Int(r.level);
        line.Int(r.exp);
        line.Int(r.money);
        line.Int(r.exp_gained);
        line.Int(r.money_gained);
        line.Tenths(r.exp_tenths);
        line.Int(r.exp_wage_k);
        line.Tenths(r.money_tenths);
        line.Int(r.money_wage_k);
        line.End();
      }
      break;
    case HistoryTable::kDays:
      Header(out, style,
             {"date", "rows", "exp_minutes", "exp_gained", "money_gained", "exp_per_hour_k",
              "money_minutes", "money_per_hour_k"});
      for (const HistoryDay& d : days) {
        Line line(out, style);
        line.Date(d.day);
        line.Int(d.sum.rows);
        line.Tenths(d.sum.exp_tenths);
        line.Int(d.sum.exp_gained);
        line.Int(d.sum.money_gained);
        line.Int(d.sum.exp_per_hour_k);
        line.Tenths(d.sum.money_tenths);
        line.Int(d.sum.money_per_hour_k);
        line.End();
      }
      break;
  }
  return out;
}

std::string IsoTime(HistoryMinute m) {
  std::string s;
  AppendIsoTime(s, m);
  return s;
}

std::string IsoDate(HistoryDayNumber d) {
  std::string s;
  AppendDate(s, d, '-');
  return s;
}

std::string TenthsText(int64_t tenths) {
  std::string s;
  AppendTenths(s, tenths);
  return s;
}

std::string GroupedText(int64_t value) {
  std::string digits;
  AppendInt(digits, value);
  const bool negative = value < 0;
  // The sign is set aside so that it does not count as a digit, or -540000 would become
  // "-,540,000".
  const std::string_view d = std::string_view(digits).substr(negative ? 1 : 0);
  std::string out = negative ? "-" : "";
  for (size_t i = 0; i < d.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: of the 6 digits in 540000,
    // before index 3.
    if (i > 0 && (d.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(d[i]);
  }
  return out;
}

// GroupedText brings the minus itself, so only the plus is added here; zero reads "+0".
std::string SignedGroupedText(int64_t value) {
  return value < 0 ? GroupedText(value) : "+" + GroupedText(value);
}

// Hours are not rolled over into days, so 1560 minutes read "26 h 00 min". Negative values take
// the first branch and stay plain minutes.
std::string DurationText(int64_t minutes) {
  std::string out;
  if (minutes < 60) {
    AppendInt(out, minutes);
    return out + " min";
  }
  AppendInt(out, minutes / 60);
  out += " h ";
  AppendTwo(out, static_cast<int>(minutes % 60));
  return out + " min";
}

std::string SessionLine(const HistorySession& s) {
  std::string out;
  AppendDate(out, DayOfMinute(s.start), '/');
  out.push_back(' ');
  AppendClock(out, s.start);
  out.push_back('-');
  // The end's date appears only when the day changes, and without its year, to keep the usual line
  // short.
  if (DayOfMinute(s.end) != DayOfMinute(s.start)) {
    const CivilDate c = DateOfDay(DayOfMinute(s.end));
    AppendTwo(out, c.month);
    out.push_back('/');
    AppendTwo(out, c.day);
    out.push_back(' ');
  }
  AppendClock(out, s.end);
  out += "  " + DurationText(s.Minutes());
  out += "  Lv " + std::to_string(s.level_from) + "\xE2\x86\x92" + std::to_string(s.level_to);
  out += "  Exp " + SignedGroupedText(s.exp_gained);
  out += "  Money " + SignedGroupedText(s.money_gained);
  out += "  " + GroupedText(s.exp_per_hour_k) + " k/h";
  out += "  " + GroupedText(s.money_per_hour_k) + " k/h";
  return out;
}

std::string TotalsLine(const std::string& label, const HistorySum& sum) {
  // The tenths of a minute are cut off, not rounded: 1909 tenths read as 190 minutes, "3 h 10
  // min".
  return label + "  " + DurationText(sum.exp_tenths / 10) + "  Exp " +
         SignedGroupedText(sum.exp_gained) + "  Money " + SignedGroupedText(sum.money_gained) +
         "  " + GroupedText(sum.exp_per_hour_k) + " k/h  " + GroupedText(sum.money_per_hour_k) +
         " k/h";
}

std::string HistoryStatusLine(const HistoryReadStats& stats) {
  return "Files read: " + GroupedText(stats.files) + "  Rows: " + GroupedText(stats.rows) +
         "  Rows that could not be read: " + GroupedText(stats.damaged);
}

}  // namespace rw
