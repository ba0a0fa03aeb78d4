#pragma once
// The options dialog "オプション": the live settings on four tab pages, changed at once when
// the user edits a control (there is no apply or cancel). Numbers are entered through the
// number input dialog by clicking them; the top row resets, loads and saves the configuration
// file and closes the dialog; the area page's "Find" looks for the capture areas on the game
// window and "Test" shows what they hold.
//
// The form only builds its controls and lays out its pages. OptionWindow (ui/option_dialog.h)
// makes it at the first opening; every handler is set then, by WireHandlers in
// ui/option_dialog.cpp.
#include <array>

#include "toolkit/controls.h"

namespace rw {

class FormOption : public Form {
 public:
  explicit FormOption(UiBackend& ui);

  // The page whose frame is visible (0 to 3).
  int VisiblePage() const { return visible_page_; }
  // Shows the frame of that page and hides the others.
  void ShowPage(int page);
  // Lays the page frames over the tab strip, borderless, with only the selected one visible.
  void LayPages();

  // Top row.
  Button cmdInit{"cmdInit", "Init"};
  std::array<Label, 2> lblSave{Label{"lblSave(0)", "When being start next time, the setting is"},
                               Label{"lblSave(1)", "not succeeded if it doesn't preserve it."}};
  Button cmdLoad{"cmdLoad", "Lord"};
  Button cmdSave{"cmdSave", "Save"};
  Button cmdEnd{"cmdEnd", "Return"};
  TabStrip tabOption{"tabOption"};
  std::array<Frame, 4> frmOption{Frame{"frmOption(0)"}, Frame{"frmOption(1)"},
                                 Frame{"frmOption(2)"}, Frame{"frmOption(3)"}};

  // Page 0, basic settings.
  Label lblCaptureInterval_t{"lblCaptureInterval_t", "Capture Interval"};
  Shape shpCaptureInterval{"shpCaptureInterval"};
  Label lblCaptureInterval{"lblCaptureInterval"};
  Label lblCaptureInterval_u{"lblCaptureInterval_u", "min"};
  Label lblStartDelay_t{"lblStartDelay_t", "Watch delay time"};
  Shape shpStartDelay{"shpStartDelay"};
  Label lblStartDelay{"lblStartDelay"};
  Label lblStartDelay_u{"lblStartDelay_u", "sec"};
  Label lblBeepBeep{"lblBeepBeep", "The sound is sounded at capture"};
  std::array<OptionButton, 6> optBeepBeep{
      OptionButton{"optBeepBeep(0)", "No"},        OptionButton{"optBeepBeep(1)", "Small"},
      OptionButton{"optBeepBeep(2)", "Low Short"}, OptionButton{"optBeepBeep(3)", "Hi  Short"},
      OptionButton{"optBeepBeep(4)", "Low Long"},  OptionButton{"optBeepBeep(5)", "Hi Long"}};
  CheckBox chkAutoStart{"chkAutoStart", "Logging is begun at the same time as starting."};
  CheckBox chkMoneyScan{"chkMoneyScan", "MMO Money Watch"};
  Label lblMoneyWait_t{"lblMoneyWait_t", "Money watch standby time"};
  Shape shpMoneyWait{"shpMoneyWait"};
  Label lblMoneyWait{"lblMoneyWait"};
  Label lblMoneyWait_u{"lblMoneyWait_u", "msec"};
  Label lblSaveFolder_t{"lblSaveFolder_t", "SaveFolder"};
  Button cmdSaveFolder{"cmdSaveFolder", "refer"};
  TextBox txtSaveFolder{"txtSaveFolder"};
  Label lblSaveFolder_u{"lblSaveFolder_u", " ＋\\LOG\\"};
  Label lblSaveFile_t{"lblSaveFile_t", "File Name"};
  TextBox txtSaveFile{"txtSaveFile"};
  Label lblSaveFile_u{"lblSaveFile_u", "+ [StartYYYYMMDDhhmm]"};
  Label lblSaveCsv{"lblSaveCsv", ".TXT"};
  CheckBox chkSaveCsv{"chkSaveCsv", "It preserves it with the CSV file."};
  CheckBox chkSaveDistance{"chkSaveDistance", "Every one month is filed."};

  // Page 1, extended settings.
  Label lblSaveFormatB_t{"lblSaveFormatB_t", "ScreenShot File Format"};
  OptionButton optSaveFormatB{"optSaveFormatB", "BMP Format"};
  OptionButton optSaveFormatP{"optSaveFormatP", "PNG Format"};
  OptionButton optSaveFormatJ9{"optSaveFormatJ9", "JPEG Format 90%"};
  OptionButton optSaveFormatJ7{"optSaveFormatJ7", "JPEG Format 70%"};
  CheckBox chkDebug{"chkDebug", "Debug Mode (slowly)"};
  Label lblLag_t{"lblLag_t", "Capture adjustment time"};
  Shape shpLag{"shpLag"};
  Label lblLag{"lblLag"};
  Label lblLag_u{"lblLag_u", "msec"};
  CheckBox chkGraph{"chkGraph", "Graph Display"};
  Shape shpGraphTimeScale{"shpGraphTimeScale"};
  Label lblGraphTimeScale{"lblGraphTimeScale"};
  Label lblGraphTimeScale_u{"lblGraphTimeScale_u", "average"};
  Shape shpGraphAveNum{"shpGraphAveNum"};
  Label lblGraphAveNum{"lblGraphAveNum"};
  CheckBox chkGesture{"chkGesture", "Mouse Button Gesture"};
  Label lblGestureTime_t{"lblGestureTime_t", "Gesture input waiting time"};
  Shape shpGestureTime{"shpGestureTime"};
  Label lblGestureTime{"lblGestureTime"};
  Label lblGestureTime_u{"lblGestureTime_u", "msec"};
  std::array<Label, 5> lblGesture{Label{"lblGesture(0)", "L-R-L-L(R)：Suspend ON(OFF)"},
                                  Label{"lblGesture(1)", "L-R-R-L(R)：Money watch ON(OFF)"},
                                  Label{"lblGesture(2)", "R-L-L-L(R) ：Auto ScreenShot ON(OFF)"},
                                  Label{"lblGesture(3)", "R-R-R-R    ：Interval reset"},
                                  Label{"lblGesture(4)", "LR-LR      ：ScreenShot taking"}};
  CheckBox chkDoHLCheckExec{"chkDoHLCheckExec", "Automatic ScreenShot"};
  Label lblDoHLInterval_t{"lblDoHLInterval_t", "Watch interval"};
  Shape shpDoHLInterval{"shpDoHLInterval"};
  Label lblDoHLInterval{"lblDoHLInterval"};
  Label lblDoHLInterval_u{"lblDoHLInterval_u", "msec"};

  // Page 2, the auto-start applications.
  std::array<CheckBox, 2> chkStartUp{CheckBox{"chkStartUp(0)", "Auto Start Application 1"},
                                     CheckBox{"chkStartUp(1)", "Auto Start Application 2"}};
  std::array<Button, 2> cmdStartUp{Button{"cmdStartUp(0)", "refer"},
                                   Button{"cmdStartUp(1)", "refer"}};
  std::array<TextBox, 2> txtStartUp{TextBox{"txtStartUp(0)"}, TextBox{"txtStartUp(1)"}};
  Label lblStartUpDelay_t{"lblStartUpDelay_t", "application 2 delay time"};
  Shape shpStartUpDelay{"shpStartUpDelay"};
  Label lblStartUpDelay{"lblStartUpDelay"};
  Label lblStartUpDelay_u{"lblStartUpDelay_u", "Sec"};

  // Page 3, the capture areas (Lv, Exp, MMO Money), every text grey.
  std::array<Label, 3> lblCapture_t{Label{"lblCapture_t(0)", "Capture Area 1"},
                                    Label{"lblCapture_t(1)", "Capture Area 2"},
                                    Label{"lblCapture_t(2)", "Capture Area 3"}};
  std::array<Label, 3> lblCaptureStart_t{Label{"lblCaptureStart_t(0)", "Start"},
                                         Label{"lblCaptureStart_t(1)", "Start"},
                                         Label{"lblCaptureStart_t(2)", "Start"}};
  std::array<Label, 3> lblCapture_sx_t{Label{"lblCapture_sx_t(0)", "X："},
                                       Label{"lblCapture_sx_t(1)", "X："},
                                       Label{"lblCapture_sx_t(2)", "X："}};
  std::array<Shape, 3> shpCapture_sx{Shape{"shpCapture_sx(0)"}, Shape{"shpCapture_sx(1)"},
                                     Shape{"shpCapture_sx(2)"}};
  std::array<Label, 3> lblCapture_sx{Label{"lblCapture_sx(0)"}, Label{"lblCapture_sx(1)"},
                                     Label{"lblCapture_sx(2)"}};
  std::array<Label, 3> lblCapture_sy_t{Label{"lblCapture_sy_t(0)", "Y："},
                                       Label{"lblCapture_sy_t(1)", "Y："},
                                       Label{"lblCapture_sy_t(2)", "Y："}};
  std::array<Shape, 3> shpCapture_sy{Shape{"shpCapture_sy(0)"}, Shape{"shpCapture_sy(1)"},
                                     Shape{"shpCapture_sy(2)"}};
  std::array<Label, 3> lblCapture_sy{Label{"lblCapture_sy(0)"}, Label{"lblCapture_sy(1)"},
                                     Label{"lblCapture_sy(2)"}};
  std::array<Label, 3> lblCaptureStart_u{Label{"lblCaptureStart_u(0)", "pix"},
                                         Label{"lblCaptureStart_u(1)", "pix"},
                                         Label{"lblCaptureStart_u(2)", "pix"}};
  std::array<Label, 3> lblCaptureSize_t{Label{"lblCaptureSize_t(0)", "Size"},
                                        Label{"lblCaptureSize_t(1)", "Size"},
                                        Label{"lblCaptureSize_t(2)", "Size"}};
  std::array<Label, 3> lblCapture_ex_t{Label{"lblCapture_ex_t(0)", "X："},
                                       Label{"lblCapture_ex_t(1)", "X："},
                                       Label{"lblCapture_ex_t(2)", "X："}};
  std::array<Shape, 3> shpCapture_ex{Shape{"shpCapture_ex(0)"}, Shape{"shpCapture_ex(1)"},
                                     Shape{"shpCapture_ex(2)"}};
  std::array<Label, 3> lblCapture_ex{Label{"lblCapture_ex(0)"}, Label{"lblCapture_ex(1)"},
                                     Label{"lblCapture_ex(2)"}};
  std::array<Label, 3> lblCapture_ey_t{Label{"lblCapture_ey_t(0)", "Y："},
                                       Label{"lblCapture_ey_t(1)", "Y："},
                                       Label{"lblCapture_ey_t(2)", "Y："}};
  std::array<Shape, 3> shpCapture_ey{Shape{"shpCapture_ey(0)"}, Shape{"shpCapture_ey(1)"},
                                     Shape{"shpCapture_ey(2)"}};
  std::array<Label, 3> lblCapture_ey{Label{"lblCapture_ey(0)"}, Label{"lblCapture_ey(1)"},
                                     Label{"lblCapture_ey(2)"}};
  std::array<Label, 3> lblCaptureSize_u{Label{"lblCaptureSize_u(0)", "pix"},
                                        Label{"lblCaptureSize_u(1)", "pix"},
                                        Label{"lblCaptureSize_u(2)", "pix"}};
  std::array<PictureBox, 3> picCapture{PictureBox{"picCapture(0)"}, PictureBox{"picCapture(1)"},
                                       PictureBox{"picCapture(2)"}};
  Button cmdCapture{"cmdCapture", "Test"};
  // Looks for the three numbers on the game window and puts the areas over them.
  Button cmdFindArea{"cmdFindArea", "Find"};
  std::array<Label, 1> lblCapture_h{Label{"lblCapture_h(0)", "Capture after 10 sec"}};

 private:
  int visible_page_ = 0;
};

}  // namespace rw
