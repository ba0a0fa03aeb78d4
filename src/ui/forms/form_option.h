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

#include "core/capture_areas.h"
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
  std::array<Label, kAreaCount> lblCapture_t = PerArea<Label>([](int a) {
    return Label{AreaControlName("lblCapture_t", a), Area(a).option_caption};
  });
  std::array<Label, kAreaCount> lblCaptureStart_t = PerArea<Label>([](int a) {
    return Label{AreaControlName("lblCaptureStart_t", a), "Start"};
  });
  std::array<Label, kAreaCount> lblCapture_sx_t = PerArea<Label>([](int a) {
    return Label{AreaControlName("lblCapture_sx_t", a), "X："};
  });
  std::array<Shape, kAreaCount> shpCapture_sx =
      PerArea<Shape>([](int a) { return Shape{AreaControlName("shpCapture_sx", a)}; });
  std::array<Label, kAreaCount> lblCapture_sx =
      PerArea<Label>([](int a) { return Label{AreaControlName("lblCapture_sx", a)}; });
  std::array<Label, kAreaCount> lblCapture_sy_t = PerArea<Label>([](int a) {
    return Label{AreaControlName("lblCapture_sy_t", a), "Y："};
  });
  std::array<Shape, kAreaCount> shpCapture_sy =
      PerArea<Shape>([](int a) { return Shape{AreaControlName("shpCapture_sy", a)}; });
  std::array<Label, kAreaCount> lblCapture_sy =
      PerArea<Label>([](int a) { return Label{AreaControlName("lblCapture_sy", a)}; });
  std::array<Label, kAreaCount> lblCaptureStart_u = PerArea<Label>([](int a) {
    return Label{AreaControlName("lblCaptureStart_u", a), "pix"};
  });
  std::array<Label, kAreaCount> lblCaptureSize_t = PerArea<Label>([](int a) {
    return Label{AreaControlName("lblCaptureSize_t", a), "Size"};
  });
  std::array<Label, kAreaCount> lblCapture_ex_t = PerArea<Label>([](int a) {
    return Label{AreaControlName("lblCapture_ex_t", a), "X："};
  });
  std::array<Shape, kAreaCount> shpCapture_ex =
      PerArea<Shape>([](int a) { return Shape{AreaControlName("shpCapture_ex", a)}; });
  std::array<Label, kAreaCount> lblCapture_ex =
      PerArea<Label>([](int a) { return Label{AreaControlName("lblCapture_ex", a)}; });
  std::array<Label, kAreaCount> lblCapture_ey_t = PerArea<Label>([](int a) {
    return Label{AreaControlName("lblCapture_ey_t", a), "Y："};
  });
  std::array<Shape, kAreaCount> shpCapture_ey =
      PerArea<Shape>([](int a) { return Shape{AreaControlName("shpCapture_ey", a)}; });
  std::array<Label, kAreaCount> lblCapture_ey =
      PerArea<Label>([](int a) { return Label{AreaControlName("lblCapture_ey", a)}; });
  std::array<Label, kAreaCount> lblCaptureSize_u = PerArea<Label>([](int a) {
    return Label{AreaControlName("lblCaptureSize_u", a), "pix"};
  });
  std::array<PictureBox, kAreaCount> picCapture =
      PerArea<PictureBox>([](int a) { return PictureBox{AreaControlName("picCapture", a)}; });
  Button cmdCapture{"cmdCapture", "Test"};
  // Looks for the three numbers on the game window and puts the areas over them.
  Button cmdFindArea{"cmdFindArea", "Find"};
  Button cmdLearnArea{"cmdLearnArea", "Learn"};
  std::array<Label, 1> lblCapture_h{Label{"lblCapture_h(0)", "Capture after 10 sec"}};

 private:
  int visible_page_ = 0;
};

}  // namespace rw
