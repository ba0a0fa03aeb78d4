#include "ui/forms/form_wage.h"

namespace rw {

namespace {

Font WageFont(double size, bool bold) {
  Font f;
  f.size = size;
  f.bold = bold;
  return f;
}

}  // namespace

FormWage::FormWage(UiBackend& ui) : Form(ui, "FormWage") {
  SetCaption("Wage");
  SetBorderStyle(FormBorderStyle::kFixedToolWindow);
  SetTopMost(true);
  SetShowInTaskbar(false);
  SetNoActivate(true);
  SetMoveByClient(true);
  // The two wages in a large bold face, read at a glance over the game; the averages below.
  Label* labels[3] = {&lblWageExp, &lblWageMoney, &lblWageAverage};
  const int tops[3] = {6, 30, 54};
  for (int i = 0; i < 3; ++i) {
    Add(*labels[i]);
    labels[i]->SetFont(i < 2 ? WageFont(12, true) : WageFont(9, false));
    labels[i]->SetAutoSize(true);
    labels[i]->Move(kMargin, tops[i], 100, 16);
  }
  SetClientSize(kMinClientWidth, kClientHeight);
}

}  // namespace rw
