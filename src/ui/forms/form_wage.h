#pragma once
// The small always-on-top window that shows the hourly wages at a glance: the last interval's
// Exp and money wages, the averages since the measurement began, the time to the next level
// and the measurement so far (or all of it in one compact line). It has no task-bar button,
// never takes the activation from the game, and is moved by a press anywhere on it; a
// right-click opens its menu of choices (opacity, click-through, compact, text size, Wage.txt,
// hide). The captions are the program's (the measurement sets them); the form only lays them
// out. Its handlers are set by WireWageWindow (ui/wage_window.cpp).
#include <array>

#include "toolkit/controls.h"

namespace rw {

class FormWage : public Form {
 public:
  explicit FormWage(UiBackend& ui);

  // The labels' left edge, the margin right of the widest one and below the last, and the
  // narrowest client width.
  static constexpr int kMargin = 8;
  static constexpr int kMinClientWidth = 160;
  // The opacities the menu offers, in percent.
  static constexpr std::array<int, 4> kOpacities = {100, 80, 60, 40};

  // Once a second while shown: back above the game when the game rose over it.
  Timer timKeepAbove{"timKeepAbove"};
  Label lblWageExp{"lblWageExp"};
  Label lblWageMoney{"lblWageMoney"};
  Label lblWageAverage{"lblWageAverage"};
  Label lblWageLevel{"lblWageLevel"};
  Label lblWageSession{"lblWageSession"};
  // The one line of the compact form (hidden otherwise, and the five above while it shows).
  Label lblWageCompact{"lblWageCompact"};

  // The context menu (right-click).
  Menu menuWage{"menuWage"};
  Menu menuWageOpacity{"menuWageOpacity", "Opacity"};
  std::array<Menu, 4> menuWageOpacityLevel{
      Menu{"menuWageOpacityLevel", "100 %"}, Menu{"menuWageOpacityLevel", "80 %"},
      Menu{"menuWageOpacityLevel", "60 %"}, Menu{"menuWageOpacityLevel", "40 %"}};
  Menu menuWageClickThrough{"menuWageClickThrough", "Click Through"};
  Menu menuWageCompact{"menuWageCompact", "Compact"};
  Menu menuWageTextSize{"menuWageTextSize", "Text Size"};
  std::array<Menu, 3> menuWageTextSizeLevel{Menu{"menuWageTextSizeLevel", "Small"},
                                            Menu{"menuWageTextSizeLevel", "Medium"},
                                            Menu{"menuWageTextSizeLevel", "Large"}};
  Menu menuWageTextFile{"menuWageTextFile", "Write Wage.txt"};
  Menu menuWageSep{"menuWageSep", "-"};
  Menu menuWageHide{"menuWageHide", "Hide"};

  // The five lines, top to bottom.
  std::array<Label*, 5> Lines() {
    return {&lblWageExp, &lblWageMoney, &lblWageAverage, &lblWageLevel, &lblWageSession};
  }
};

}  // namespace rw
