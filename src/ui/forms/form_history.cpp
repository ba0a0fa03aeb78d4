/*
 * Creates the History window's controls and lays them out. The constructor sets everything that
 * does not depend on size, then gives the form its first client size and calls Arrange, which
 * computes every position afresh from the current size and so can be repeated after a resize. The
 * chart keeps a fixed height at the top, the totals and the bottom row hang from the lower edge,
 * and the session list takes the height between.
 */
#include "ui/forms/form_history.h"

#include <algorithm>

namespace rw {

namespace {

constexpr int kMargin = 8;
constexpr int kAxisWidth = 78;
constexpr int kChartTop = 28, kChartHeight = 170;
constexpr int kLine = 18;

Font SessionsFont() {
  Font f;
  f.name = kLogFontName;
  f.size = 9;
  return f;
}

}  // namespace

FormHistory::FormHistory(UiBackend& ui) : Form(ui, "FormHistory") {
  SetCaption("History");
  SetBorderStyle(FormBorderStyle::kSizable);
  SetMinButton(true);
  SetMaxButton(true);
  Add(lblChart);
  Add(chkMoney);
  chkMoney.SetCaption("Money");
  for (Label* l : {&lblGainTop, &lblGainHalf, &lblRateTop, &lblRateHalf}) Add(*l);
  lblGainTop.SetAlignment(Alignment::kRight);
  lblGainHalf.SetAlignment(Alignment::kRight);
  Add(picChart);
  for (Label& l : lblDay) {
    Add(l);
    l.SetAlignment(Alignment::kCenter);
  }
  Add(txtSessions);
  txtSessions.SetMultiLine(true);
  txtSessions.SetReadOnly(true);
  txtSessions.SetScrollBars(ScrollBars::kBoth);
  txtSessions.SetFont(SessionsFont());
  txtSessions.SetBackColor(syscolor::kWindowBackground);
  txtSessions.SetForeColor(syscolor::kWindowText);
  for (Label& l : lblTotal) {
    Add(l);
    l.SetFont(SessionsFont());
  }
  Add(lblStatus);
  Add(chkCsvRows);
  chkCsvRows.SetCaption("Rows");
  Add(cmdSaveCsv);
  cmdSaveCsv.SetCaption("Save CSV");
  // The size must be set before Arrange, which reads it back.
  SetClientSize(kClientWidth, kClientHeight);
  Arrange();
}

void FormHistory::Arrange() {
  // Below the minimum the layout stops shrinking and runs past the window's edge, which keeps
  // widths and heights positive.
  const int w = std::max(ClientWidth(), kMinClientWidth);
  const int h = std::max(ClientHeight(), kMinClientHeight);
  // One axis column is reserved on each side: at width 660 the chart gets 660 - 16 - 156 = 488,
  // starting at 86.
  const int chart_width = w - 2 * kMargin - 2 * kAxisWidth;
  const int chart_left = kMargin + kAxisWidth;
  lblChart.Move(kMargin, 6, w - 2 * kMargin - 90, 16);
  chkMoney.Move(w - kMargin - 80, 4, 80, 20);
  lblGainTop.Move(kMargin, kChartTop - 6, kAxisWidth - 6, 14);
  lblGainHalf.Move(kMargin, kChartTop + kChartHeight / 2 - 8, kAxisWidth - 6, 14);
  lblRateTop.Move(chart_left + chart_width + 6, kChartTop - 6, kAxisWidth - 6, 14);
  lblRateHalf.Move(chart_left + chart_width + 6, kChartTop + kChartHeight / 2 - 8, kAxisWidth - 6,
                   14);
  picChart.Move(chart_left, kChartTop, chart_width, kChartHeight);
  // The day labels under the slots of days 0, 6, 12, 18, 24 and 29 of the 30.
  for (int i = 0; i < kDayLabels; ++i) {
    const int day = i == kDayLabels - 1 ? 29 : i * 6;
    // The middle of a day's slot when the width is cut into 30: at width 488, day 0 is centred at
    // 86 + 8 = 94 and day 29 at 86 + 479 = 565.
    const int centre = chart_left + chart_width * (2 * day + 1) / 60;
    lblDay[static_cast<size_t>(i)].Move(centre - 24, kChartTop + kChartHeight + 2, 48, 14);
  }
  const int sessions_top = kChartTop + kChartHeight + 22;
  // Four lines of totals, a gap, the bottom row and the margin: 72 + 8 + 26 + 8 = 114. At height
  // 540 the list gets 540 - 220 - 114 = 206, at the minimum of 400 still 66.
  const int bottom_block = 4 * kLine + 8 + 26 + kMargin;
  txtSessions.Move(kMargin, sessions_top, w - 2 * kMargin, h - sessions_top - bottom_block);
  int y = h - bottom_block + 4;
  for (Label& l : lblTotal) {
    l.Move(kMargin, y, w - 2 * kMargin, kLine - 2);
    y += kLine;
  }
  // The subtracted amounts leave room for the check box (60), the button (90) and the margins, so
  // a long status text does not run under them.
  lblStatus.Move(kMargin, h - kMargin - 20, w - 4 * kMargin - 90 - 60, 16);
  chkCsvRows.Move(w - 2 * kMargin - 90 - 60, h - kMargin - 22, 60, 20);
  cmdSaveCsv.Move(w - kMargin - 90, h - kMargin - 24, 90, 24);
}

}  // namespace rw
