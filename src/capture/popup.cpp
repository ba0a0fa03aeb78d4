/*
 * Fills in and shows or hides the program's one message window, setting PopupShown to match after
 * each call.
 */
#include "capture/popup.h"

#include "core/program.h"

namespace rw {

FormPopup& PopupWindow(Program& prog) { return prog.form_popup; }

void ShowPopupMessage(Program& prog, const std::string& text, const std::string& title,
                      double fontSize) {
  FormPopup& popup = PopupWindow(prog);
  popup.SetOwner(&prog.form_main);
  popup.SetCaption(title.empty() ? "message" : title);
  // Only the size is changed on a copy, so the label keeps its other font attributes.
  Font f = popup.lblPopUpMsg.font();
  f.size = fontSize;
  popup.lblPopUpMsg.SetFont(f);
  popup.lblPopUpMsg.SetCaption(text);
  popup.Show();
  prog.PopupShown = true;
}

void HidePopupMessage(Program& prog) {
  PopupWindow(prog).Hide();
  prog.PopupShown = false;
}

}  // namespace rw
