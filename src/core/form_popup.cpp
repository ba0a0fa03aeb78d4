/*
 * Sets up one message window and shows or hides it on request. Each show overwrites the same
 * window's owner, title, font size and text, then sets PopupShown; hiding clears it.
 */
#include "core/form_popup.h"

#include "capture/popup.h"
#include "core/program.h"

namespace rw {

FormPopup::FormPopup(UiBackend& ui) : Form(ui, "FormPopup") {
  SetCaption("Message");
  SetBorderStyle(FormBorderStyle::kFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  SetStartUpPosition(StartUpPosition::kCenterOwner);
  // 5910 x 720 twips.
  SetWidth(394);
  // At 15 twips a pixel, 5910 / 15 = 394 and 720 / 15 = 48.
  SetHeight(48);
  Add(lblPopUpMsg);
  Font f;
  f.size = 13.5;
  f.bold = true;
  lblPopUpMsg.SetFont(f);
  lblPopUpMsg.SetAlignment(Alignment::kCenter);
  lblPopUpMsg.SetAutoSize(true);
}

FormPopup& PopupWindow(Program& prog) { return prog.form_popup; }

void ShowPopupMessage(Program& prog, const std::string& text, const std::string& title,
                      double fontSize) {
  FormPopup& popup = PopupWindow(prog);
  popup.SetOwner(&prog.form_main);
  popup.SetCaption(title.empty() ? "message" : title);
  // Starting from the label's current font keeps the constructor's bold; only the size changes.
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
