/*
 * Builds the message window as a fixed frame around one bold label that sizes itself to its text.
 */
#include "ui/forms/form_popup.h"

namespace rw {

FormPopup::FormPopup(UiBackend& ui) : Form(ui, "FormPopup") {
  SetCaption("Message");
  SetBorderStyle(FormBorderStyle::kFixedSingle);
  SetMinButton(false);
  SetMaxButton(false);
  // Centring needs an owner, so Windows::ShowPopup sets the main window as owner before showing
  // the form.
  SetStartUpPosition(StartUpPosition::kCenterOwner);
  // 5910 x 720 twips.
  SetWidth(394);
  SetHeight(48);
  Add(lblPopUpMsg);
  Font f;
  f.size = 13.5;
  f.bold = true;
  lblPopUpMsg.SetFont(f);
  lblPopUpMsg.SetAlignment(Alignment::kCenter);
  lblPopUpMsg.SetAutoSize(true);
}

}  // namespace rw
