/*
 * Builds a complete HTML document in one string, from rows, sessions and days that the caller has
 * already grouped. HistoryPage appends the parts in page order: style, status line, totals, two
 * SVG charts and the sessions table. Both charts use the same plot geometry. Each first picks the
 * top of an axis from its largest value, labels the grid with it through Axes, and passes the same
 * top to Y for its marks, so marks and labels stay on one scale.
 */
#include "history_page.h"

#include <algorithm>

#include "measure/history_chart.h"
#include "measure/history_table.h"

namespace rw {

namespace {

constexpr int kWidth = 960, kHeight = 320;
constexpr int kLeft = 90, kRight = 80, kTop = 34, kBottom = 44;
// What is left inside the margins: 960 - 90 - 80 = 790 wide and 320 - 34 - 44 = 242 high. The
// margins hold the numbers at the sides, the axis names above and the dates below.
constexpr int kPlotWidth = kWidth - kLeft - kRight;
constexpr int kPlotHeight = kHeight - kTop - kBottom;
// Limits the sessions chart only; the table under it lists every session.
constexpr size_t kMostSessions = 100;

// The input is read once and the output is not scanned again, so an ampersand is replaced one time
// only. The double quote is covered because the result also goes into attributes; single quotes
// are not, so such attributes must stand in double quotes. UTF-8 text passes through, as its
// multi-byte characters contain none of these four bytes.
std::string Escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out.push_back(c);
    }
  }
  return out;
}

// One decimal is enough for pixel positions. SVG needs a point as the decimal sign, which printf
// gives in the C locale a program starts in.
std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", v);
  return buf;
}

// SVG y grows downwards, so larger values get smaller results. With top 1000, the value 250 gives
// 34 + 242 - 0.25 * 242 = 215.5. Values below 0 land on the base line at 276 and values above top
// on 34. The top must be greater than 0, as it is the divisor.
double Y(int64_t value, int64_t top) {
  const double v = std::clamp(static_cast<double>(value), 0.0, static_cast<double>(top));
  return kTop + kPlotHeight - v / static_cast<double>(top) * kPlotHeight;
}

// The frame, the grid and the labels of a left axis (and a right one when right_top > 0).
void Axes(std::string& svg, int64_t left_top, const std::string& left_name, int64_t right_top,
          const std::string& right_name) {
  // Five grid lines at quarters of the plot, from the bottom up: 276, 215.5, 155, 94.5 and 34.
  for (int i = 0; i <= 4; ++i) {
    const double y = kTop + kPlotHeight - kPlotHeight * i / 4.0;
    svg += "<line x1=\"" + std::to_string(kLeft) + "\" x2=\"" + std::to_string(kLeft + kPlotWidth) +
           "\" y1=\"" + Num(y) + "\" y2=\"" + Num(y) + "\" stroke=\"#d8d8d8\"/>";
    // The division comes before the multiplication, in whole numbers: a top of 1000 gives 0, 250,
    // 500, 750 and 1000. The labels match their lines exactly only when the top is a multiple of
    // 4. Adding 4 to y lowers the text's base line so that the digits sit level with the grid
    // line.
    svg += "<text x=\"" + std::to_string(kLeft - 6) + "\" y=\"" + Num(y + 4) +
           "\" text-anchor=\"end\">" + GroupedText(left_top / 4 * i) + "</text>";
    if (right_top > 0)
      svg += "<text x=\"" + std::to_string(kLeft + kPlotWidth + 6) + "\" y=\"" + Num(y + 4) +
             "\">" + GroupedText(right_top / 4 * i) + "</text>";
  }
  svg += "<text x=\"" + std::to_string(kLeft - 6) + "\" y=\"" + std::to_string(kTop - 18) +
         "\" text-anchor=\"end\">" + Escaped(left_name) + "</text>";
  if (right_top > 0)
    svg += "<text x=\"" + std::to_string(kLeft + kPlotWidth + 6) + "\" y=\"" +
           std::to_string(kTop - 18) + "\">" + Escaped(right_name) + "</text>";
  // SVG paints in document order, so the axis comes after the grid lines to lie over their ends.
  svg += "<line x1=\"" + std::to_string(kLeft) + "\" x2=\"" + std::to_string(kLeft) + "\" y1=\"" +
         std::to_string(kTop) + "\" y2=\"" + std::to_string(kTop + kPlotHeight) +
         "\" stroke=\"#444\"/>";
}

// The caller has to append the closing svg tag. The id goes in as it stands and must need no
// escaping. The viewBox equals the size, so one chart unit is one pixel.
std::string SvgOpen(const std::string& id, const std::string& label) {
  return "<svg id=\"" + id + "\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
         std::to_string(kWidth) + "\" height=\"" + std::to_string(kHeight) + "\" viewBox=\"0 0 " +
         std::to_string(kWidth) + " " + std::to_string(kHeight) + "\" role=\"img\" aria-label=\"" +
         Escaped(label) + "\">";
}

std::string DaysChart(const std::vector<HistoryDay>& days, HistoryDayNumber today) {
  const std::vector<HistoryDay> last = LastDays(days, today);
  // Starting from 0 means that a period with nothing but losses asks AxisTop for 0 and not for a
  // negative number.
  int64_t most = 0, fastest = 0;
  for (const HistoryDay& d : last) {
    most = std::max(most, d.sum.exp_gained);
    fastest = std::max(fastest, d.sum.exp_per_hour_k);
  }
  const int64_t top = AxisTop(most), rate_top = AxisTop(fastest);
  std::string svg = SvgOpen("days", "Exp gained and Exp/h of the last 30 days");
  Axes(svg, top, "Exp", rate_top, "k/h");
  // With 30 days a slot is 790 / 30, about 26.3 wide.
  const double slot = static_cast<double>(kPlotWidth) / static_cast<double>(last.size());
  std::string points;
  for (size_t i = 0; i < last.size(); ++i) {
    const HistoryDay& d = last[i];
    const double x = kLeft + slot * static_cast<double>(i);
    // A day with a loss or no gain gets no bar, but if it has rows it still gets a point on the
    // rate line below.
    if (d.sum.exp_gained > 0) {
      const double y = Y(d.sum.exp_gained, top);
      // The bar fills the middle 70 percent of its slot and reaches from y down to the base line.
      // Browsers show the title element as a tooltip.
      svg += "<rect class=\"day\" data-day=\"" + IsoDate(d.day) + "\" x=\"" + Num(x + slot * 0.15) +
             "\" y=\"" + Num(y) + "\" width=\"" + Num(slot * 0.7) + "\" height=\"" +
             Num(kTop + kPlotHeight - y) + "\" fill=\"" + kPageDayBarColour + "\"><title>" +
             IsoDate(d.day) + ": Exp " + SignedGroupedText(d.sum.exp_gained) + ", " +
             GroupedText(d.sum.exp_per_hour_k) + " k/h</title></rect>";
    }
    // Days without rows add no point, so the line runs straight from the day before the gap to the
    // day after it and does not drop to zero.
    if (d.sum.rows > 0) {
      if (!points.empty()) points += ' ';
      points += Num(x + slot / 2) + "," + Num(Y(d.sum.exp_per_hour_k, rate_top));
    }
    // Every third day is labelled, and the last one whatever the count. With 30 days these are the
    // indexes 2, 5 and so on up to 29.
    if (i % 3 == 2 || i + 1 == last.size()) {
      const CivilDate c = DateOfDay(d.day);
      char label[8];
      std::snprintf(label, sizeof label, "%02d/%02d", c.month, c.day);
      svg += "<text x=\"" + Num(x + slot / 2) + "\" y=\"" +
             std::to_string(kTop + kPlotHeight + 18) + "\" text-anchor=\"middle\">" + label +
             "</text>";
    }
  }
  // Added after the bars so that the line is painted over them.
  if (!points.empty())
    svg += "<polyline class=\"rate\" points=\"" + points + "\" fill=\"none\" stroke=\"" +
           kPageRateLineColour + "\" stroke-width=\"3\"/>";
  svg += "</svg>";
  return svg;
}

std::string SessionsChart(const std::vector<HistorySession>& sessions) {
  // Takes the end of the list, where the newest sessions are: of 130 sessions, those at index 30
  // to 129 are drawn.
  const size_t first = sessions.size() > kMostSessions ? sessions.size() - kMostSessions : 0;
  int64_t fastest = 0;
  for (size_t i = first; i < sessions.size(); ++i)
    fastest = std::max(fastest, sessions[i].exp_per_hour_k);
  const int64_t top = AxisTop(fastest);
  std::string svg = SvgOpen("sessions", "Exp/h of each session");
  Axes(svg, top, "k/h", 0, "");
  const size_t n = sessions.size() - first;
  // Room for at least 10 sessions is kept, so that a few do not become huge bars: 3 sessions get
  // slots of 79, and 100 get 7.9. With none, the loop does not run and the slot is not used.
  const double slot =
      n > 0 ? static_cast<double>(kPlotWidth) / static_cast<double>(std::max<size_t>(n, 10)) : 0;
  // Thins out the dates so they do not overlap: 100 sessions give 12, with labels at 0, 12 and so
  // on up to 96. Below 8 the division gives 0, and the lower bound of 1 keeps the modulo from
  // dividing by zero.
  size_t label_every = std::max<size_t>(1, n / 8);
  for (size_t i = 0; i < n; ++i) {
    const HistorySession& s = sessions[first + i];
    const double x = kLeft + slot * static_cast<double>(i);
    if (s.exp_per_hour_k > 0) {
      const double y = Y(s.exp_per_hour_k, top);
      svg += "<rect class=\"session\" x=\"" + Num(x + slot * 0.15) + "\" y=\"" + Num(y) +
             "\" width=\"" + Num(slot * 0.7) + "\" height=\"" + Num(kTop + kPlotHeight - y) +
             "\" fill=\"" + kPageSessionBarColour + "\"><title>" + Escaped(SessionLine(s)) +
             "</title></rect>";
    }
    if (i % label_every == 0) {
      const CivilDate c = DateOfDay(DayOfMinute(s.start));
      char label[8];
      std::snprintf(label, sizeof label, "%02d/%02d", c.month, c.day);
      svg += "<text x=\"" + Num(x + slot / 2) + "\" y=\"" +
             std::to_string(kTop + kPlotHeight + 18) + "\" text-anchor=\"middle\">" + label +
             "</text>";
    }
  }
  svg += "</svg>";
  return svg;
}

std::string Cell(const std::string& text, bool number = false) {
  return number ? "<td class=\"n\">" + Escaped(text) + "</td>" : "<td>" + Escaped(text) + "</td>";
}

// Whole-number division drops the tenths: 125 is passed on as 12.
std::string TotalsRow(const char* label, const HistorySum& sum) {
  return "<tr>" + Cell(label) + Cell(DurationText(sum.exp_tenths / 10), true) +
         Cell(SignedGroupedText(sum.exp_gained), true) +
         Cell(SignedGroupedText(sum.money_gained), true) +
         Cell(GroupedText(sum.exp_per_hour_k), true) +
         Cell(GroupedText(sum.money_per_hour_k), true) + "</tr>";
}

// Serves both the start and the end column. The date takes ten characters, so index 10 is the
// separator before the time, and 16 characters end after the minutes. The text from IsoTime must
// be long enough for the write at index 10.
std::string StartText(HistoryMinute m) {
  std::string t = IsoTime(m);
  t[10] = ' ';
  return t.substr(0, 16);
}

}  // namespace

// The sessions and days must come from the same rows as the history, because the status line and
// the totals are taken from the history and the rest from the two lists; nothing here compares
// them. Without sessions the page still has the chart's axes and a table with only its header.
std::string HistoryPage(const History& history, const std::vector<HistorySession>& sessions,
                        const std::vector<HistoryDay>& days, HistoryDayNumber today) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>Ratewright history</title>\n<style>\n"
      "body{font-family:sans-serif;margin:24px;color:#222;background:#fff}\n"
      "h1{font-size:22px}h2{font-size:17px;margin-top:28px}#status{white-space:pre}\n"
      "svg text{font-size:12px;fill:#333}\n"
      "table{border-collapse:collapse;font-size:13px}\n"
      "td,th{padding:3px 10px;border-bottom:1px solid #e4e4e4;text-align:left}\n"
      "td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}\n"
      "</style>\n</head>\n<body>\n<h1>Ratewright history</h1>\n";
  page += "<p id=\"status\">" + Escaped(HistoryStatusLine(history.stats)) + "</p>\n";
  const HistoryTotals totals = TotalsAt(history.rows, today);
  page +=
      "<table id=\"totals\"><tr><th></th><th class=\"n\">Time</th><th class=\"n\">Exp</th>"
      "<th class=\"n\">Money</th><th class=\"n\">Exp k/h</th><th class=\"n\">Money k/h</th></tr>";
  page += TotalsRow("Today", totals.today) + TotalsRow("This week", totals.week) +
          TotalsRow("This month", totals.month) + TotalsRow("All", totals.all) + "</table>\n";
  page += "<h2>Last 30 days: Exp gained (bars) and Exp/h (line)</h2>\n" + DaysChart(days, today) +
          "\n<h2>Exp/h per session</h2>\n" + SessionsChart(sessions) + "\n<h2>Sessions</h2>\n";
  page +=
      "<table id=\"sessions-table\"><tr><th>Start</th><th>End</th><th class=\"n\">Time</th>"
      "<th class=\"n\">Level</th><th class=\"n\">Exp</th><th class=\"n\">Money</th>"
      "<th class=\"n\">Exp k/h</th><th class=\"n\">Money k/h</th><th class=\"n\">Best "
      "k/h</th></tr>\n";
  // The list runs from oldest to newest, so walking it backwards puts the newest session on top.
  for (auto it = sessions.rbegin(); it != sessions.rend(); ++it) {
    const HistorySession& s = *it;
    page += "<tr>" + Cell(StartText(s.start)) + Cell(StartText(s.end)) +
            Cell(DurationText(s.Minutes()), true) +
            Cell(std::to_string(s.level_from) + "\xE2\x86\x92" + std::to_string(s.level_to), true) +
            Cell(SignedGroupedText(s.exp_gained), true) +
            Cell(SignedGroupedText(s.money_gained), true) +
            Cell(GroupedText(s.exp_per_hour_k), true) +
            Cell(GroupedText(s.money_per_hour_k), true) +
            Cell(GroupedText(s.best_exp_wage_k), true) + "</tr>\n";
  }
  page += "</table>\n</body>\n</html>\n";
  return page;
}

}  // namespace rw
