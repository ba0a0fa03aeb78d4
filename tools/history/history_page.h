#pragma once
// The history as one self-contained HTML page: no script, no network, the charts inline SVG.
#include <string>
#include <vector>

#include "measure/history.h"

namespace rw {

// Colours of the page's charts, also what a test looks for on a picture of the page.
inline constexpr char kPageDayBarColour[] = "#3b7dd8";
inline constexpr char kPageRateLineColour[] = "#e8720c";
inline constexpr char kPageSessionBarColour[] = "#2f9e5a";

// The status line, the totals (as of `today`), a chart of the 30 days up to `today` (bars of the
// Exp gained each day, a line of the day's Exp/h), a chart of the Exp/h of the last sessions
// (at most 100), and the table of the sessions, newest first.
std::string HistoryPage(const History& history, const std::vector<HistorySession>& sessions,
                        const std::vector<HistoryDay>& days, HistoryDayNumber today);

}  // namespace rw
