#pragma once
// The History window: a chart of the last 30 days (Exp, or money with "Money"), its axis and
// day labels, the sessions newest first, the totals of today, the week, the month and all, a
// status line and "Save CSV" (the sessions, or with "Rows" every row). Resizable; its handlers and
// texts come from ui/history_window.
#include <array>

#include "toolkit/controls.h"

namespace rw {

class FormHistory : public Form {
 public:
  explicit FormHistory(UiBackend& ui);

  static constexpr int kClientWidth = 660, kClientHeight = 540;
  static constexpr int kMinClientWidth = 420, kMinClientHeight = 400;
  static constexpr int kDayLabels = 6;

  Label lblChart{"lblChart"};
  CheckBox chkMoney{"chkMoney"};
  Label lblGainTop{"lblGainTop"};
  Label lblGainHalf{"lblGainHalf"};
  Label lblRateTop{"lblRateTop"};
  Label lblRateHalf{"lblRateHalf"};
  PictureBox picChart{"picChart"};
  std::array<Label, kDayLabels> lblDay{Label{"lblDay"}, Label{"lblDay"}, Label{"lblDay"},
                                       Label{"lblDay"}, Label{"lblDay"}, Label{"lblDay"}};
  TextBox txtSessions{"txtSessions"};
  std::array<Label, 4> lblTotal{Label{"lblTotal"}, Label{"lblTotal"}, Label{"lblTotal"},
                                Label{"lblTotal"}};
  Label lblStatus{"lblStatus"};
  // "Rows": Save CSV writes every row instead of the sessions.
  CheckBox chkCsvRows{"chkCsvRows"};
  Button cmdSaveCsv{"cmdSaveCsv"};

  // Places the controls for the client size: the chart across the top, the sessions filling
  // what the totals and the status line leave.
  void Arrange();
};

}  // namespace rw
