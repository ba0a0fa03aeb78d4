/*
 * Builds the fixed layout of the number dialog, converting its measures from twips with Px. Only
 * appearance is set here; bounds, texts and handlers come from the code that shows the dialog.
 */
#include "ui/forms/form_input_check.h"

namespace rw {

namespace {

// The dialog was laid out in twips; the model works in pixels (15 twips each).
constexpr int Px(int twips) { return twips / 15; }

}  // namespace

FormInputCheck::FormInputCheck(UiBackend& ui) : Form(ui, "FormInputCheck") {
  SetCaption("Parameter Input");
  SetBorderStyle(FormBorderStyle::kFixedDialog);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(StartUpPosition::kCenterScreen);
  SetClientSize(Px(4680), Px(1605));

  Font large;
  large.size = 12;
  Add(cmdDec);
  cmdDec.Move(Px(240), Px(240), Px(375), Px(375));
  Add(txtInput);
  // Overlaps each step button by one pixel: "<" ends at 41 and the box runs from 40 to 193, where
  // ">" starts at 192.
  txtInput.Move(Px(600), Px(240), Px(2295), Px(390));
  txtInput.SetAlignment(Alignment::kCenter);
  txtInput.SetFont(large);
  Add(cmdInc);
  cmdInc.Move(Px(2880), Px(240), Px(375), Px(375));
  Add(cmdEnter);
  cmdEnter.Move(Px(3360), Px(180), Px(1095), Px(435));
  Add(cmdCancel);
  cmdCancel.Move(Px(3360), Px(600), Px(1095), Px(435));
  Add(lblmin);
  lblmin.Move(Px(240), Px(840), Px(600), Px(240));
  Add(lblminV);
  lblminV.Move(Px(840), Px(840), Px(960), Px(240));
  Add(lblmax);
  lblmax.Move(Px(1800), Px(840), Px(600), Px(240));
  Add(lblmaxv);
  lblmaxv.Move(Px(2400), Px(840), Px(960), Px(240));
  Add(lblmsg);
  // Subtracted in twips before converting, which gives 288 by 29 pixels.
  lblmsg.Move(Px(240), Px(1140), Px(4680 - 240 - 120), Px(1605 - 1140 - 30));
}

}  // namespace rw
