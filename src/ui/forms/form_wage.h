#pragma once
// The small always-on-top window that shows the hourly wages at a glance: the last interval's
// Exp and money wages and the averages since the measurement began. It has no task-bar button,
// never takes the activation from the game, and is moved by a press anywhere on it. The
// captions are the program's (the measurement sets them); the form only lays them out. Its
// handlers (the close box hides it, a move is kept, the texts fit it) are set by
// WireWageWindow (ui/wage_window.cpp).
#include "toolkit/controls.h"

namespace rw {

class FormWage : public Form {
 public:
  explicit FormWage(UiBackend& ui);

  // The labels' left edge and the margin right of the widest one; the client area's height
  // and the narrowest client width.
  static constexpr int kMargin = 8;
  static constexpr int kClientHeight = 76;
  static constexpr int kMinClientWidth = 160;

  Label lblWageExp{"lblWageExp"};
  Label lblWageMoney{"lblWageMoney"};
  Label lblWageAverage{"lblWageAverage"};
};

}  // namespace rw
