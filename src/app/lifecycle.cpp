#include "app/lifecycle.h"

#include <vector>

#include "app/form_main_wiring.h"
#include "capture/capture_cycle.h"
#include "capture/gestures.h"
#include "capture/popup.h"
#include "capture/watch.h"
#include "config/debug_log.h"
#include "core/program.h"
#include "measure/result_display.h"
#include "measure/wage.h"
#include "measure/wage_record.h"
#include "platform/error.h"
#include "platform/instance.h"
#include "toolkit/event_loop.h"
#include "toolkit/font_faces.h"
#include "tools/operating_info.h"
#include "ui/forms/form_direct_x.h"
#include "ui/forms/form_history.h"
#include "ui/forms/form_option.h"
#include "ui/forms/form_popup.h"
#include "ui/forms/windows.h"
#include "ui/gesture_window.h"
#include "ui/graph_display.h"
#include "ui/history_window.h"
#include "ui/main_layout.h"
#include "ui/option_dialog.h"
#include "ui/popup_close.h"
#include "ui/text_log.h"
#include "ui/wage_window.h"

namespace rw {

namespace {

// Ends the program: another copy may start at once, and the main loop returns, main() with
// it. Code still running in a wait further up (the start delay of the load) finishes on
// windows that are gone.
void EndProgram(Program& prog) {
  prog.ProgramEnded = true;
  Quietly([&] {
    if (prog.sys.instance != nullptr) prog.sys.instance->ReleaseInstance();
  });
  prog.ui().QuitMainLoop();
}

// The program's windows other than the main window (unloading one that is not loaded does
// nothing).
std::vector<Form*> OtherForms(Program& prog) {
  std::vector<Form*> forms = {&Forms(prog).form_popup, &Forms(prog).form_wage};
  if (Forms(prog).form_direct_x) forms.push_back(Forms(prog).form_direct_x.get());
  if (FormOption* o = ExistingOptionWindow(prog)) forms.push_back(o);
  if (FormHistory* h = ExistingHistoryWindow(prog)) forms.push_back(h);
  return forms;
}

}  // namespace

void LoadMainWindow(Program& prog) {
  WireFormMain(prog);
  WirePopupClose(prog);
  WireWageWindow(prog);
  Forms(prog).form_main.Load();
}

void FormMainLoad(Program& prog) {
  FormMain& f = Forms(prog).form_main;
  ErrorTrap trap(prog, "FormMain_Load");
  trap.Run([&] {
    if (auto t = FontChoiceText(prog.ui().ChosenFaces()); !t.empty()) DebugLog(prog, t, 0);
  });
  trap.Run([&] { f.SetCaption(prog.ProgramTitle); });
  trap.Run([&] { f.menuRun.SetEnabled(false); });
  trap.Run([&] { f.menuStop.SetEnabled(false); });
  trap.Run([&] { f.txtLog.SetText(""); });
  trap.Run([&] { DisplayResult(prog, DisplayMode::kClear); });
  if (!prog.DebugMode) {
    for (PictureBox& p : f.picCapture) trap.Run([&] { p.SetVisible(false); });
  }
  trap.Run([&] { f.Show(); });
  trap.Run([&] { PlaceCaptureReadouts(prog); });
  trap.Run([&] { OpenWageWindowAtStart(prog); });
  if (prog.SettingData.Gesture) trap.Run([&] { LoadFormDirectX(prog); });
  trap.Run([&] { RunCaptureTimer(prog, false); });
  trap.Run([&] { f.timCaptureInterval.SetInterval(kCaptureTimerMs); });
  trap.Run([&] { SetUpWatchTimer(prog); });
  if (prog.SettingData.Graph) trap.Run([&] { prog.graph.GraphBuffer = CreateGraphBuffer(prog); });
  trap.Run([&] {
    prog.graph.GraphViewIndex = 0;
    prog.graph.GraphViewScale = 1;
  });
  trap.Run([&] { f.menuRun.SetEnabled(true); });
  trap.Run([&] { f.menuStop.SetEnabled(false); });
  trap.Run([&] { f.menuRun.SetCaption("Bigin"); });
  trap.Run([&] { f.lblLog_t.SetCaption(kLogColumnHeader); });
  if (prog.SettingData.AutoStart) {
    trap.Run([&] { ChangeLogging(prog, LoggingMode::kStart); });
    // Closed during the start delay: the program has ended, and its load with it.
    if (prog.ProgramEnded) return;
    trap.Run([&] { DebugLog(prog, "Log AutoStart ･･･ ", 0); });
  }
  trap.Run([&] { DebugLog(prog, "Program StartUp Complete ", 0); });
}

void FormMainQueryUnload(Program& prog, bool& cancel, UnloadReason reason) {
  (void)cancel;  // the main window never refuses to close
  (void)reason;
  // Once only: a close request during the sequence (the main window's own unload at its end
  // among them) finds ProgramClosing set.
  if (prog.ProgramClosing) return;
  FormMain& f = Forms(prog).form_main;
  Quietly([&] { DebugLog(prog, "Closing Program ･･･ ", 0); });
  prog.ProgramClosing = true;
  Quietly([&] { RunCaptureTimer(prog, false); });
  Quietly([&] { f.timDoHLInterval.SetEnabled(false); });
  Quietly([&] { DisplayResult(prog, DisplayMode::kSummary); });
  Quietly([&] { prog.graph.GraphBuffer.reset(); });
  Quietly([&] { AppendText(f.txtLog, "\r\n        Now Closing ･･･\r\n", 512); });
  // Record rows still waiting for their file: written now, or saved in a file of their own.
  Quietly([&] { SaveKeptRecordRowsAtEnd(prog); });
  for (Form* other : OtherForms(prog)) Quietly([&] { other->Unload(); });
  Quietly([&] { f.Unload(); });
}

void FormMainUnload(Program& prog) {
  // A close request inside the last wait unloads the window again: the end comes once.
  if (prog.ProgramEnding) return;
  prog.ProgramEnding = true;
  Quietly([&] { DebugLog(prog, "End of the Program ", 0); });
  Quietly([&] { WriteOperatingInformation(prog); });
  // Its own half second: the closing that it ends does not cut it short.
  Quietly([&] { WaitMsWhileClosing(prog.ui(), 500); });
  EndProgram(prog);
}

void MenuEndClick(Program& prog) {
  DebugLog(prog, "Click : END ", 0);
  bool cancel = false;
  FormMainQueryUnload(prog, cancel, UnloadReason::kFromCode);
}

void FormMainActivate(Program& prog) {
  if (prog.measure.PopupShown) HidePopupMessage(prog);
  if (prog.SettingData.Graph) GraphFrameDisplay(prog);
  ReseedRandom(prog);
}

}  // namespace rw
