#include "ui/forms/form_main.h"

namespace rw {

namespace {

Font BoldFont() {
  Font f;
  f.bold = true;
  return f;
}

// The text log's fixed-pitch font: columns of the log lines only line up in it. The classic
// choice, "Terminal" with the Japanese character set, is a raster font that Japanese Windows
// draws as MS Gothic anyway; elsewhere it has no full-width glyphs ("検出", "：") and cannot be
// scaled for the window's DPI. So the log role is named, which the backend draws with the
// first installed fixed-pitch face that has every glyph of the program's texts.
Font LogFont() {
  Font f;
  f.name = kLogFontName;
  f.size = 9.75;
  return f;
}

void Place(Control& c, int left, int top, int width, int height) {
  c.Move(left, top, width, height);
}

}  // namespace

FormMain::FormMain(UiBackend& ui) : Form(ui, "FormMain") {
  SetBorderStyle(FormBorderStyle::kSizable);
  SetClientSize(897, 392);
  // Made where the system puts a new window; its load then moves it beside the game.
  SetStartUpPosition(StartUpPosition::kWindowsDefault);

  // Menu bar: File, Start, Stop, Tool, Help.
  menuFile.Add(menuOption);
  menuFile.Add(menuPatternSave);
  menuFile.Add(menuFileSep);
  menuFile.Add(menuEnd);
  menuTool.Add(menuWageWindow);
  menuTool.Add(menuHistory);
  menuTool.Add(menuWageClickThrough);
  menuTool.Add(menuToolSep);
  menuTool.Add(menuPrtScr);
  menuTool.Add(menuTimeLeft);
  menuTool.Add(menuRandomOne);
  menuTool.Add(menuRandomSome);
  menuHelp.Add(menuHowToUse);
  menuHelp.Add(menuReadMe);
  menuHelp.Add(menuVersion);
  menuHelp.Add(menuOperatingInfo);
  AddMenu(menuFile);
  AddMenu(menuRun);
  AddMenu(menuStop);
  AddMenu(menuTool);
  AddMenu(menuHelp);

  // Status frame: a header row and the Begin / Last / Grow rows.
  Add(Frame1);
  Place(Frame1, 8, 4, 465, 85);
  const int kRowTop[4] = {16, 32, 48, 64};
  // Time wide enough for "yyyy/mm/dd hh:mm:ss" in the UI font, then Lv, Exp, Exp %, money.
  const int kColLeft[5] = {50, 192, 224, 306, 370};
  const int kColWidth[5] = {140, 30, 80, 62, 88};
  Label* header[4] = {&lblTime_t, &lblLv_t, &lblExp_t, &lblMoney_t};
  const int kHeaderCol[4] = {0, 1, 2, 4};
  for (int i = 0; i < 4; ++i) {
    Frame1.Add(*header[i]);
    header[i]->SetFont(BoldFont());
    header[i]->SetAlignment(Alignment::kCenter);
    const int c = kHeaderCol[i];
    const int w = c == 2 ? kColWidth[2] + kColWidth[3] : kColWidth[c];
    Place(*header[i], kColLeft[c], kRowTop[0], w, 14);
  }
  Label* titles[3] = {&lblStart_t, &lblEnd_t, &lblElapse_t};
  Label* values[3][5] = {
      {&lblStartTime, &lblStartLv, &lblStartExp, &lblStartExpPS, &lblStartMoney},
      {&lblEndTime, &lblEndLv, &lblEndExp, &lblEndExpPS, &lblEndMoney},
      {&lblElapseTime, &lblElapseLv, &lblElapseExp, &lblElapseExpPS, &lblElapseMoney}};
  for (int r = 0; r < 3; ++r) {
    Frame1.Add(*titles[r]);
    titles[r]->SetFont(BoldFont());
    titles[r]->SetAlignment(Alignment::kRight);
    Place(*titles[r], 2, kRowTop[r + 1], 46, 14);
    for (int c = 0; c < 5; ++c) {
      Label& l = *values[r][c];
      Frame1.Add(l);
      l.SetAlignment(c == 1 ? Alignment::kCenter : Alignment::kRight);
      Place(l, kColLeft[c], kRowTop[r + 1], kColWidth[c], 14);
    }
  }
  Line* lines[4] = {&Line1, &Line2, &Line3, &Line4};
  for (int i = 0; i < 4; ++i) Frame1.Add(*lines[i]);
  Line1.SetPoints(6, 30, 459, 30);
  Line2.SetPoints(6, 31, 459, 31);
  Line3.SetPoints(6, 62, 459, 62);
  Line4.SetPoints(6, 63, 459, 63);
  Line1.SetBorderColor(syscolor::kButtonShadow);
  Line3.SetBorderColor(syscolor::kButtonShadow);
  Line2.SetBorderColor(syscolor::k3DHighlight);
  Line4.SetBorderColor(syscolor::k3DHighlight);

  Add(linEtched[0]);
  Add(linEtched[1]);
  linEtched[0].SetBorderColor(syscolor::kButtonShadow);
  linEtched[1].SetBorderColor(syscolor::k3DHighlight);

  Add(cmdTempStop);
  Place(cmdTempStop, 8, 96, 65, 33);
  cmdTempStop.SetGraphical(true);

  constexpr std::array kCaptureTitleLeft{80, 192, 320};
  // The read values sit right of their titles; a title wider in the UI face than the design
  // allowed pushes its value right (PlaceCaptureReadouts).
  constexpr std::array kCaptureValueLeft{112, 232, 368};
  constexpr std::array kCaptureBoxWidth{109, 125, 153};
  // One place per capture area on the status line.
  static_assert(kCaptureTitleLeft.size() == kAreaCount && kCaptureValueLeft.size() == kAreaCount &&
                kCaptureBoxWidth.size() == kAreaCount);
  for (size_t i = 0; i < lblCapture.size(); ++i) {
    Add(lblCapture_t[i]);
    lblCapture_t[i].SetAutoSize(true);
    Place(lblCapture_t[i], kCaptureTitleLeft[i], 96, 32, 13);
    Add(lblCapture[i]);
    lblCapture[i].SetAutoSize(true);
    Place(lblCapture[i], kCaptureValueLeft[i], 96, 60, 13);
    Add(picCapture[i]);
    picCapture[i].SetAutoSize(true);
    picCapture[i].SetBorder(false);
    Place(picCapture[i], kCaptureTitleLeft[i], 112, kCaptureBoxWidth[i], 20);
    picCapture[i].SetVisible(false);
  }

  Add(txtLog);
  txtLog.SetMultiLine(true);
  txtLog.SetReadOnly(true);
  txtLog.SetScrollBars(ScrollBars::kBoth);
  txtLog.SetFont(LogFont());
  txtLog.SetBackColor(syscolor::kWindowBackground);
  txtLog.SetForeColor(syscolor::kWindowText);
  Place(txtLog, 8, 152, 465, 232);

  Add(frmDebug);
  frmDebug.SetBorder(false);
  Place(frmDebug, 8, 352, 465, 37);
  frmDebug.Add(cmdCapture);
  Place(cmdCapture, 0, 4, 81, 29);
  frmDebug.Add(cmdRecognize);
  Place(cmdRecognize, 88, 4, 81, 29);
  frmDebug.Add(lblElapse);
  lblElapse.SetAutoSize(true);
  Place(lblElapse, 180, 12, 80, 13);
  frmDebug.SetVisible(false);

  Add(frmGraph);
  frmGraph.SetBorder(false);
  Place(frmGraph, 480, 2, 407, 386);
  picGraph.SetBorder(false);
  picGraph.SetBackColor(Rgb(0xC0, 0xC0, 0xC0));
  for (auto& l : linGraphX) picGraph.Add(l);
  for (auto& l : linGraphY) picGraph.Add(l);
  for (int i : {0, 4}) linGraphX[i].SetBorderColor(Rgb(0, 0, 0));
  for (int i : {1, 2, 3}) {
    linGraphX[i].SetBorderColor(Rgb(0x40, 0x40, 0x40));
    linGraphX[i].SetBorderStyle(LineStyle::kDot);
  }
  for (int i : {0, 8}) linGraphY[i].SetBorderColor(Rgb(0, 0, 0));
  for (int i : {2, 4, 6}) {
    linGraphY[i].SetBorderColor(Rgb(0, 0, 0));
    linGraphY[i].SetBorderStyle(LineStyle::kDot);
  }
  for (int i : {1, 3, 5, 7}) {
    linGraphY[i].SetBorderColor(Rgb(0x80, 0x80, 0x80));
    linGraphY[i].SetBorderStyle(LineStyle::kDot);
  }
  for (auto& l : lblGraph_El) {
    frmGraph.Add(l);
    l.SetAutoSize(true);
    l.SetForeColor(Rgb(0, 0, 0xFF));
  }
  for (auto& l : lblGraph_Ml) {
    frmGraph.Add(l);
    l.SetAutoSize(true);
    l.SetForeColor(Rgb(0xFF, 0, 0));
  }
  for (Label* l : {&lblGraph_Et, &lblGraph_Mt, &lblGraph_Tl[0], &lblGraph_Tl[1], &lblGraph_Tt}) {
    frmGraph.Add(*l);
    l->SetAutoSize(true);
  }
  lblGraph_Et.SetForeColor(Rgb(0, 0, 0xFF));
  lblGraph_Mt.SetForeColor(Rgb(0xFF, 0, 0));
  frmGraph.Add(picGraph);
  lblGraph_El[0].SetToolTipText(" The spindle is temporarily expanded. ");
  lblGraph_Ml[0].SetToolTipText(" The spindle is temporarily expanded. ");
  lblGraph_Et.SetToolTipText(" The spindle is temporarily reduced. ");
  lblGraph_Mt.SetToolTipText(" The spindle is temporarily reduced. ");
  lblGraph_Tl[1].SetToolTipText(
      " The person memory moves temporarily in the time axis in the past. ");
  lblGraph_Tl[0].SetToolTipText(" The person memory moves temporarily in the time axis now. ");

  // The log's column header is wider than the log box: added after the graph's frame, so that
  // it lies beneath it and never covers the graph's axis values.
  Add(lblLog_t);
  lblLog_t.SetAutoSize(true);
  lblLog_t.SetFont(LogFont());
  Place(lblLog_t, 11, 136, 460, 13);

  Add(timCaptureInterval);
  Add(timDoHLInterval);
}

}  // namespace rw
