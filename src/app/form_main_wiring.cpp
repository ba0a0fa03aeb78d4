/*
 * Connects the main window's events, menus, buttons and timers to the free functions that do the
 * work; no work is done here beyond preparing the capture timer. Each part fills its own handler
 * slots on the one FormMain, so the parts do not depend on each other's order. They must all have
 * run before the form loads, because the load itself arrives through a handler set here. Every
 * handler holds the Program by reference, so that object must outlive any event the form can still
 * raise.
 */
#include "app/form_main_wiring.h"

#include "app/lifecycle.h"
#include "capture/capture_cycle.h"
#include "capture/screenshot.h"
#include "capture/watch.h"
#include "core/program.h"
#include "tools/help_menu.h"
#include "tools/operating_info.h"
#include "tools/random_tools.h"
#include "tools/time_left.h"
#include "ui/forms/windows.h"
#include "ui/graph_display.h"
#include "ui/history_window.h"
#include "ui/main_layout.h"
#include "ui/option_dialog.h"
#include "ui/pattern_save.h"
#include "ui/wage_window.h"
#include "ui/window_placement.h"

namespace rw {

void WireFormMain(Program& prog) {
  WireMainLayout(prog);
  WireGraphHandlers(prog);
  WireCaptureCycle(prog);
  WireScreenshots(prog);
  WireToolMenus(prog);
  WireOptionMenu(prog);
  WireLifecycle(prog);
  WireWageWindowMenu(prog);
}

void WireMainLayout(Program& prog) {
  FormMain& f = Forms(prog).form_main;
  f.on_resize = [&prog] { FormMainResize(prog); };
  f.on_click = [&prog] { FormMainClick(prog); };
  // The handler owns this counter: it starts at 0 and keeps its value from one scroll to the next,
  // which is why the lambda is mutable.
  f.txtLog.on_hscroll = [&prog, cell = 0]() mutable { LogHeaderFollowsScroll(prog, cell); };
}

void WireGraphHandlers(Program& prog) {
  FormMain& f = Forms(prog).form_main;
  f.lblGraph_El[0].on_click = [&prog] { ZoomIn(prog); };
  f.lblGraph_Ml[0].on_click = [&prog] { ZoomIn(prog); };
  f.lblGraph_Et.on_click = [&prog] { ZoomOut(prog); };
  f.lblGraph_Mt.on_click = [&prog] { ZoomOut(prog); };
  f.lblGraph_Tl[1].on_click = [&prog] { ScrollOlder(prog); };
  f.lblGraph_Tl[0].on_click = [&prog] { ScrollNewer(prog); };
  f.picGraph.on_click = [&prog] { RefreshView(prog); };
}

void WireCaptureCycle(Program& prog) {
  FormMain& f = Forms(prog).form_main;
  // Sets the timer alone; capture_timer_on, which suspending reads, changes only through
  // RunCaptureTimer.
  f.timCaptureInterval.SetEnabled(false);
  // This is the polling step, not the capture interval: a tick captures only once NextCaptureTime
  // is reached. With 10 s ticks, a retry due after 15 s runs at the 20 s tick.
  f.timCaptureInterval.SetInterval(kCaptureTimerMs);
  f.timCaptureInterval.on_timer = [&prog] { CaptureIntervalTimer(prog); };
  f.menuRun.on_click = [&prog] { MenuRunClick(prog); };
  f.menuStop.on_click = [&prog] { MenuStopClick(prog); };
  f.cmdTempStop.on_click = [&prog] { TempStopClick(prog); };
  f.cmdCapture.on_click = [&prog] { TestCaptureClick(prog); };
  f.cmdRecognize.on_click = [&prog] { TestRecognizeClick(prog); };
}

void WireScreenshots(Program& prog) {
  FormMain& f = Forms(prog).form_main;
  f.menuPrtScr.on_click = [&prog] { PrintScreenClick(prog); };
  f.menuPatternSave.on_click = [&prog] { PatternSaveClick(prog); };
  f.timDoHLInterval.on_timer = [&prog] { WatchIntervalTimer(prog); };
}

void WireToolMenus(Program& prog) {
  FormMain& f = Forms(prog).form_main;
  f.menuTimeLeft.on_click = [&prog] { MenuTimeLeftClick(prog); };
  f.menuRandomOne.on_click = [&prog] { MenuRandomOneClick(prog); };
  f.menuRandomSome.on_click = [&prog] { MenuRandomSomeClick(prog); };
  f.menuOperatingInfo.on_click = [&prog] { MenuOperatingInfoClick(prog); };
  f.menuHowToUse.on_click = [&prog] { MenuHowToUseClick(prog); };
  f.menuReadMe.on_click = [&prog] { MenuReadMeClick(prog); };
  f.menuVersion.on_click = [&prog] { MenuVersionClick(prog); };
}

void WireOptionMenu(Program& prog) {
  Forms(prog).form_main.menuOption.on_click = [&prog] { MenuOptionClick(prog); };
}

void WireWageWindowMenu(Program& prog) {
  FormMain& f = Forms(prog).form_main;
  f.menuWageWindow.on_click = [&prog] { MenuWageWindowClick(prog); };
  f.menuHistory.on_click = [&prog] { MenuHistoryClick(prog); };
  f.menuWageClickThrough.on_click = [&prog] { MenuWageClickThroughClick(prog); };
  f.on_place = [&prog] { PlaceMainWindow(prog); };
}

void WireLifecycle(Program& prog) {
  FormMain& f = Forms(prog).form_main;
  f.on_load = [&prog] { FormMainLoad(prog); };
  // The handler leaves cancel as it finds it, so closing is never refused here.
  f.on_query_unload = [&prog](bool& cancel, UnloadReason reason) {
    FormMainQueryUnload(prog, cancel, reason);
  };
  f.on_unload = [&prog](bool&) { FormMainUnload(prog); };
  f.on_activate = [&prog] { FormMainActivate(prog); };
  // Runs the closing sequence directly; its final Unload then reaches on_unload, which ends the
  // program.
  f.menuEnd.on_click = [&prog] { MenuEndClick(prog); };
}

}  // namespace rw
