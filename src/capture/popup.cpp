/*
 * Passes a notice to the display and then records its state in PopupShown, so a display call that
 * raises leaves the flag unchanged.
 */
#include "capture/popup.h"

#include "core/program.h"

namespace rw {

void ShowPopupMessage(Program& prog, const std::string& text, const std::string& title,
                      double fontSize) {
  prog.display().ShowPopup(text, title.empty() ? "message" : title, fontSize);
  prog.measure.PopupShown = true;
}

void HidePopupMessage(Program& prog) {
  prog.display().HidePopup();
  prog.measure.PopupShown = false;
}

}  // namespace rw
