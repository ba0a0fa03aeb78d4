/*
 * Builds the wage window and its context menu, leaving the keep-above timer stopped and the
 * compact line hidden. The labels start without positions of their own, so the form is not ready
 * to read until its lines have been arranged.
 */
#include "ui/forms/form_wage.h"

namespace rw {

FormWage::FormWage(UiBackend& ui) : Form(ui, "FormWage") {
  SetCaption("Wage");
  SetBorderStyle(FormBorderStyle::kFixedToolWindow);
  SetTopMost(true);
  SetShowInTaskbar(false);
  SetNoActivate(true);
  SetMoveByClient(true);
  Add(timKeepAbove);
  timKeepAbove.SetInterval(1000);
  timKeepAbove.SetEnabled(false);
  for (Label* l : Lines()) Add(*l);
  Add(lblWageCompact);
  // All six labels get the same spot; the 100 x 16 size is only a start, since auto-size follows
  // the caption.
  for (Label* l : {&lblWageExp, &lblWageMoney, &lblWageAverage, &lblWageLevel, &lblWageSession,
                   &lblWageCompact}) {
    l->SetAutoSize(true);
    l->Move(kMargin, 6, 100, 16);
  }
  lblWageCompact.SetVisible(false);
  menuWage.Add(menuWageOpacity);
  // Entries join in array order, which matches kOpacities: index 1 is "80 %" in both.
  for (Menu& m : menuWageOpacityLevel) menuWageOpacity.Add(m);
  menuWage.Add(menuWageClickThrough);
  menuWage.Add(menuWageCompact);
  menuWage.Add(menuWageTextSize);
  for (Menu& m : menuWageTextSizeLevel) menuWageTextSize.Add(m);
  menuWage.Add(menuWageTextFile);
  menuWage.Add(menuWageSep);
  menuWage.Add(menuWageHide);
  SetClientSize(kMinClientWidth, 76);
}

}  // namespace rw
