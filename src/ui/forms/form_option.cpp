#include "ui/forms/form_option.h"

#include <string>
#include <vector>

#include "core/setting_record.h"

namespace rw {

namespace {

// The area page writes all its texts in grey.
constexpr Color kAreaTextColor = 0x00808080;
// The plate behind a number field.
constexpr Color kFieldFill = Rgb(255, 255, 255);
constexpr Color kFieldBorder = 0x00808080;

// Number fields show their value larger than the captions around them.
Font ValueFont() {
  Font f;
  f.size = 10.5;
  f.bold = true;
  return f;
}

void Put(Container& page, Control& c, int left, int top, int width, int height) {
  page.Add(c);
  c.Move(left, top, width, height);
}

// A one-line path box in the window colours.
void PutPathBox(Container& page, TextBox& box, int left, int top, int width) {
  Put(page, box, left, top, width, 20);
  box.SetBackColor(syscolor::kWindowBackground);
  box.SetForeColor(syscolor::kWindowText);
}

// A caption that takes the size of its text.
void PutText(Container& page, Label& l, int left, int top) {
  page.Add(l);
  l.Move(left, top, 0, 0);
  l.SetAutoSize(true);
}

// A number field: the value label over its filled plate, width x height at (left, top).
void PutField(Container& page, Shape& plate, Label& value, int left, int top, int width,
              int height = 20) {
  page.Add(plate);
  plate.Move(left, top, width, height);
  plate.SetShape(ShapeType::kRectangle);
  plate.SetFillStyle(FillStyle::kSolid);
  plate.SetFillColor(kFieldFill);
  plate.SetBorderColor(kFieldBorder);
  page.Add(value);
  value.Move(left + 1, top + 2, width - 2, height - 3);
  value.SetFont(ValueFont());
  value.SetAlignment(Alignment::kCenter);
  value.SetTransparent(true);
  value.SetForeColor(syscolor::kWindowText);
}

// Caption, field and unit of one number on one line; the captions sit 4 pixels lower than the
// field's top so that the texts share a base line.
void PutNumber(Container& page, Label* caption, int caption_left, Shape& plate, Label& value,
               int field_left, int field_width, Label* unit, int top, int height = 20) {
  if (caption != nullptr) PutText(page, *caption, caption_left, top + 4);
  PutField(page, plate, value, field_left, top, field_width, height);
  if (unit != nullptr) PutText(page, *unit, field_left + field_width + 4, top + 4);
}

}  // namespace

FormOption::FormOption(UiBackend& ui) : Form(ui, "FormOption") {
  SetCaption("オプション");
  SetBorderStyle(FormBorderStyle::kFixedSingle);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  // The design's outer 545 x 257 pixels on the classic fixed frame (3-pixel borders, 19-pixel
  // caption) leave this client area; the controls are laid out in it.
  SetClientSize(539, 232);

  // Top row.
  Put(*this, cmdInit, 4, 4, 60, 24);
  PutText(*this, lblSave[0], 70, 4);
  PutText(*this, lblSave[1], 70, 17);
  Put(*this, cmdLoad, 330, 4, 64, 24);
  Put(*this, cmdSave, 398, 4, 64, 24);
  Put(*this, cmdEnd, 466, 4, 68, 24);
  Put(*this, tabOption, 4, 32, 531, 196);
  tabOption.SetTabs(
      {"  Basic Setting  ", "  Extend Setting  ", " Auto Start Setting ", "   Area Setting   "});
  for (Frame& page : frmOption) Add(page);
  LayPages();

  // Page 0: basic settings.
  Frame& basic = frmOption[0];
  PutNumber(basic, &lblCaptureInterval_t, 8, shpCaptureInterval, lblCaptureInterval, 104, 52,
            &lblCaptureInterval_u, 4);
  PutNumber(basic, &lblStartDelay_t, 232, shpStartDelay, lblStartDelay, 336, 52, &lblStartDelay_u,
            4);
  PutText(basic, lblBeepBeep, 8, 28);
  const int beep_left[6] = {16, 64, 128, 216, 304, 392};
  const int beep_width[6] = {44, 60, 84, 84, 84, 76};
  for (size_t i = 0; i < optBeepBeep.size(); ++i)
    Put(basic, optBeepBeep[i], beep_left[i], 44, beep_width[i], 18);
  Put(basic, chkAutoStart, 8, 64, 300, 18);
  Put(basic, chkMoneyScan, 8, 85, 136, 18);
  PutNumber(basic, &lblMoneyWait_t, 152, shpMoneyWait, lblMoneyWait, 304, 52, &lblMoneyWait_u, 84);
  PutText(basic, lblSaveFolder_t, 8, 110);
  Put(basic, cmdSaveFolder, 72, 106, 40, 20);
  // The settings file takes texts of kTextFieldLimit characters, and SaveFile must leave room
  // for the rest of a file name.
  txtSaveFolder.SetMaxLength(static_cast<int>(kTextFieldLimit));
  txtSaveFile.SetMaxLength(static_cast<int>(kSaveFileLimit));
  for (TextBox& box : txtStartUp) box.SetMaxLength(static_cast<int>(kTextFieldLimit));
  PutPathBox(basic, txtSaveFolder, 116, 106, 320);
  PutText(basic, lblSaveFolder_u, 440, 110);
  PutText(basic, lblSaveFile_t, 8, 132);
  PutPathBox(basic, txtSaveFile, 72, 128, 140);
  PutText(basic, lblSaveFile_u, 216, 132);
  PutText(basic, lblSaveCsv, 360, 132);
  Put(basic, chkSaveCsv, 8, 149, 232, 18);
  Put(basic, chkSaveDistance, 250, 149, 180, 18);

  // Page 1: extended settings; screenshots, debug, lag and graph on the left, gestures and the
  // screenshot watch on the right.
  Frame& extend = frmOption[1];
  PutText(extend, lblSaveFormatB_t, 8, 6);
  Put(extend, optSaveFormatB, 16, 22, 120, 18);
  Put(extend, optSaveFormatP, 140, 22, 120, 18);
  Put(extend, optSaveFormatJ9, 16, 40, 120, 18);
  Put(extend, optSaveFormatJ7, 140, 40, 120, 18);
  Put(extend, chkDebug, 8, 64, 160, 18);
  PutNumber(extend, &lblLag_t, 8, shpLag, lblLag, 152, 52, &lblLag_u, 86);
  Put(extend, chkGraph, 8, 113, 100, 18);
  PutNumber(extend, nullptr, 0, shpGraphTimeScale, lblGraphTimeScale, 110, 44, &lblGraphTimeScale_u,
            112);
  PutNumber(extend, nullptr, 0, shpGraphAveNum, lblGraphAveNum, 204, 40, nullptr, 112);
  Put(extend, chkGesture, 264, 4, 160, 18);
  PutNumber(extend, &lblGestureTime_t, 280, shpGestureTime, lblGestureTime, 438, 48,
            &lblGestureTime_u, 24);
  for (size_t i = 0; i < lblGesture.size(); ++i)
    PutText(extend, lblGesture[i], 280, 50 + 14 * static_cast<int>(i));
  Put(extend, chkDoHLCheckExec, 264, 124, 150, 18);
  PutNumber(extend, &lblDoHLInterval_t, 280, shpDoHLInterval, lblDoHLInterval, 368, 52,
            &lblDoHLInterval_u, 144);

  // Page 2: the two auto-start applications.
  Frame& start = frmOption[2];
  for (size_t i = 0; i < 2; ++i) {
    const int top = 6 + 54 * static_cast<int>(i);
    Put(start, chkStartUp[i], 8, top, 200, 18);
    Put(start, cmdStartUp[i], 24, top + 22, 44, 22);
    PutPathBox(start, txtStartUp[i], 72, top + 23, 448);
  }
  PutNumber(start, &lblStartUpDelay_t, 8, shpStartUpDelay, lblStartUpDelay, 160, 52,
            &lblStartUpDelay_u, 118);

  // Page 3: per area a heading, the start point and the size, and the preview.
  Frame& area = frmOption[3];
  for (size_t i = 0; i < picCapture.size(); ++i) {
    const int top = 2 + 54 * static_cast<int>(i);
    PutText(area, lblCapture_t[i], 8, top);
    const int start_top = top + 14;
    const int size_top = top + 34;
    PutText(area, lblCaptureStart_t[i], 16, start_top + 4);
    PutNumber(area, &lblCapture_sx_t[i], 56, shpCapture_sx[i], lblCapture_sx[i], 76, 48, nullptr,
              start_top, 19);
    PutNumber(area, &lblCapture_sy_t[i], 132, shpCapture_sy[i], lblCapture_sy[i], 152, 48,
              &lblCaptureStart_u[i], start_top, 19);
    PutText(area, lblCaptureSize_t[i], 16, size_top + 4);
    PutNumber(area, &lblCapture_ex_t[i], 56, shpCapture_ex[i], lblCapture_ex[i], 76, 48, nullptr,
              size_top, 19);
    PutNumber(area, &lblCapture_ey_t[i], 132, shpCapture_ey[i], lblCapture_ey[i], 152, 48,
              &lblCaptureSize_u[i], size_top, 19);
    // 2775 x 675 twips, in pixels.
    Put(area, picCapture[i], 236, top + 4, 185, 45);
  }
  // "Find" and "Learn" above "Test": a player finds the areas (or learns the digits) first,
  // then checks them.
  Put(area, cmdFindArea, 436, 16, 38, 28);
  cmdFindArea.SetToolTipText(
      " Finds the capture areas on the game window: bring the game to the front within 10 sec. ");
  Put(area, cmdLearnArea, 478, 16, 38, 28);
  cmdLearnArea.SetToolTipText(
      " Learns the game's digits from the numbers on the game window: type them, then bring the "
      "game to the front within 10 sec. ");
  Put(area, cmdCapture, 436, 56, 80, 28);
  Put(area, lblCapture_h[0], 424, 90, 100, 28);
  lblCapture_h[0].SetAlignment(Alignment::kCenter);
  for (Control* c : area.children()) {
    if (c->kind() == ControlKind::kLabel) c->SetForeColor(kAreaTextColor);
  }

  tabOption.on_click = [this] { ShowPage(tabOption.SelectedIndex()); };
}

void FormOption::LayPages() {
  for (Frame& page : frmOption) {
    page.SetBorder(false);
    page.Move(tabOption.Left() + 1, tabOption.Top() + 21, tabOption.Width() - 3,
              tabOption.Height() - 29);
  }
  ShowPage(tabOption.SelectedIndex());
}

void FormOption::ShowPage(int page) {
  visible_page_ = page;
  for (size_t i = 0; i < frmOption.size(); ++i)
    frmOption[i].SetVisible(static_cast<int>(i) == page);
}

}  // namespace rw
