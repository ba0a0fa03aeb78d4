// The main window's life: its load with and without the automatic start, the closing sequence
// that runs once whatever asks for it, the unload that ends the program, and the activation.
#include "app/lifecycle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "capture/popup.h"
#include "config/settings.h"
#include "lifecycle/lifecycle_fixture.h"
#include "measure/result_display.h"
#include "measure/wage.h"
#include "toolkit/ui_backend.h"
#include "ui/forms/form_direct_x.h"
#include "ui/forms/form_popup.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

using Entries = std::vector<std::string>;

// A program with the default settings, ready for its main window to load.
struct MainWindowProgram : LifeProgram {
  // Automatic start is switched off after the defaults are applied, so that loading the window
  // does not begin a measurement. Tests that want one switch it on again before LoadMainWindow.
  MainWindowProgram() {
    ApplyGeneralDefaults(prog().SettingData, fs().ProgramFolder());
    ApplyAreaDefaults(prog().SettingData, ScreenMode::kFullScreen);
    prog().SettingData.AutoStart = false;
  }
  // The form object belongs to the program's forms and outlives its own unload, so its text and
  // timers can still be read after closing.
  FormMain& f() { return Forms(prog()).form_main; }
  // Counts whole entries only, so the text must match to the last character, including the
  // trailing space many entries have.
  size_t Count(const std::string& entry) {
    const Entries e = LogEntries();
    return static_cast<size_t>(std::count(e.begin(), e.end(), entry));
  }
};

TEST(FormMainLoad, WithoutAutoStartLeavesLoggingStopped) {
  MainWindowProgram p;
  // Left-over view values, which the load has to reset to 0 and 1.
  p.prog().graph.GraphViewIndex = 7;
  p.prog().graph.GraphViewScale = 4;
  LoadMainWindow(p.prog());
  FormMain& f = p.f();
  EXPECT_TRUE(f.Visible());
  EXPECT_EQ(f.Caption(), p.prog().ProgramTitle);
  EXPECT_TRUE(f.menuRun.Enabled());
  EXPECT_FALSE(f.menuStop.Enabled());
  EXPECT_EQ(f.menuRun.Caption(), "Bigin");
  EXPECT_EQ(f.lblLog_t.Caption(),
            " Day  Time    Lv     Get Exp     Get Money  Elapse  ExpWage  MmWage(k/h)");
  EXPECT_EQ(f.txtLog.Text(), "");
  EXPECT_EQ(f.timCaptureInterval.Interval(), 10000);
  // The interval is set by the load, but the timer stays off until logging begins.
  EXPECT_FALSE(f.timCaptureInterval.Enabled());
  for (const PictureBox& pic : f.picCapture) EXPECT_FALSE(pic.Visible());
  EXPECT_NE(p.prog().graph.GraphBuffer, nullptr);
  EXPECT_EQ(p.prog().graph.GraphViewIndex, 0);
  EXPECT_EQ(p.prog().graph.GraphViewScale, 1.0f);
  // An empty stamp means that no measurement has begun.
  EXPECT_TRUE(p.prog().measure.LogStartStamp.empty());
  // The first showing lays the window out.
  EXPECT_EQ(p.LogEntries(), (Entries{"Resaizing Form ･･･ End ", "Program StartUp Complete "}));
}

// Two separate switches: debug mode leaves the capture previews visible, and a graph turned off in
// the settings leaves the buffer unallocated.
TEST(FormMainLoad, DebugModeKeepsThePreviewsAndNoGraphMeansNoBuffer) {
  MainWindowProgram p;
  p.prog().DebugMode = true;
  p.prog().SettingData.Graph = false;
  LoadMainWindow(p.prog());
  for (const PictureBox& pic : p.f().picCapture) EXPECT_TRUE(pic.Visible());
  EXPECT_EQ(p.prog().graph.GraphBuffer, nullptr);
}

// The delay of 15 seconds passes inside LoadMainWindow. With the clock set to 12:00:00, both
// entries must carry 12:00:15, the automatic start before the completed start.
TEST(FormMainLoad, AutoStartLogsAfterTheStartDelay) {
  MainWindowProgram p;
  p.t.SetNow(2024, 4, 1, 12, 0, 0);
  p.prog().SettingData.AutoStart = true;
  p.prog().SettingData.StartDelay = 15;
  LoadMainWindow(p.prog());
  EXPECT_FALSE(p.prog().measure.LogStartStamp.empty());
  EXPECT_EQ(p.f().menuRun.Caption(), "Log");
  EXPECT_TRUE(p.f().timCaptureInterval.Enabled());
  const std::string log = p.t.DebugText();
  const size_t auto_start = log.find("2024/04/01 12:00:15 Log AutoStart ･･･ \r\n");
  const size_t complete = log.find("2024/04/01 12:00:15 Program StartUp Complete \r\n");
  ASSERT_NE(auto_start, std::string::npos) << log;
  ASSERT_NE(complete, std::string::npos) << log;
  EXPECT_LT(auto_start, complete);
}

// What every close leaves behind.
void ExpectClosed(MainWindowProgram& p) {
  EXPECT_TRUE(p.prog().ProgramClosing);
  EXPECT_TRUE(p.prog().ProgramEnded);
  // Exactly one release, so a closing sequence that ran twice would fail here.
  EXPECT_EQ(p.instance.releases, 1);  // a new copy may start at once
  EXPECT_FALSE(p.f().Loaded());
  EXPECT_FALSE(Forms(p.prog()).form_popup.Loaded());
  EXPECT_FALSE(p.f().timCaptureInterval.Enabled());
  EXPECT_FALSE(p.f().timDoHLInterval.Enabled());
  EXPECT_EQ(p.prog().graph.GraphBuffer, nullptr);
  const std::string& text = p.f().txtLog.Text();
  const std::string tail = "\r\n        Now Closing ･･･\r\n";
  // Fatal, because the subtraction below would wrap around for a text shorter than the tail.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
  EXPECT_EQ(p.Count("Closing Program ･･･ "), 1u);
  EXPECT_EQ(p.Count("End of the Program "), 1u);
}

TEST(FormMainQueryUnload, CloseBoxRunsTheSequenceOnceAndEndsAfterTheWait) {
  MainWindowProgram p;
  LoadMainWindow(p.prog());
  ShowPopupMessage(p.prog(), "MapleStory doesn't start.", "Error", 14);
  // Armed here so that the check for a stopped timer in ExpectClosed has something to prove.
  p.f().timDoHLInterval.SetInterval(1000);
  p.f().timDoHLInterval.SetEnabled(true);
  int query_unloads = 0;
  // The program's own handler is kept and called from the counting one. Without that call the
  // closing sequence would not run at all.
  auto inner = p.f().on_query_unload;
  p.f().on_query_unload = [&](bool& cancel, UnloadReason reason) {
    ++query_unloads;
    inner(cancel, reason);
  };
  uint64_t end_logged = 0;
  auto inner_unload = p.f().on_unload;
  p.f().on_unload = [&](bool& cancel) {
    // Read before the program's handler runs, so that a wait inside the handler counts towards the
    // 500 ms checked below.
    end_logged = p.t.clock().Elapsed();
    inner_unload(cancel);
  };

  p.f().UserClose();

  EXPECT_EQ(query_unloads, 2);  // the close box, and the window's own unload at the end
  ExpectClosed(p);
  EXPECT_EQ(p.LogEntriesBeforeReport(),
            (Entries{"Resaizing Form ･･･ End ", "Program StartUp Complete ", "Closing Program ･･･ ",
                     "End of the Program "}));
  EXPECT_GE(p.t.clock().Elapsed() - end_logged, 500u);
}

// Both requests are posted before the click, because MenuEndClick returns only when the program
// has ended. At 200 and 300 ms they arrive within the last wait of at least 500 ms, and
// ExpectClosed then finds one closing entry, one end entry and one release.
TEST(FormMainQueryUnload, CloseRequestsDuringTheLastWaitChangeNothing) {
  MainWindowProgram p;
  LoadMainWindow(p.prog());
  p.ui().PostAfter(200, [&] { p.f().UserClose(); });
  p.ui().PostAfter(300, [&] { p.f().Unload(UnloadReason::kAppWindows); });
  MenuEndClick(p.prog());
  ExpectClosed(p);
}

TEST(FormMainQueryUnload, UnloadsTheOtherWindowsFirst) {
  MainWindowProgram p;
  LoadMainWindow(p.prog());
  ShowPopupMessage(p.prog(), "MapleStory doesn't start.", "Error", 14);
  // This form is held by pointer and exists only once created, whereas the popup is a plain
  // member.
  Forms(p.prog()).form_direct_x = std::make_unique<FormDirectX>(p.ui());
  Forms(p.prog()).form_direct_x->Load();
  std::vector<std::string> order;
  Forms(p.prog()).form_popup.on_unload = [&](bool&) { order.push_back("popup"); };
  Forms(p.prog()).form_direct_x->on_unload = [&](bool&) { order.push_back("gestures"); };
  // The main window's handler is wrapped rather than replaced, since ExpectClosed needs the
  // program's own unload to have run.
  auto main_unload = p.f().on_unload;
  p.f().on_unload = [&](bool& cancel) {
    order.push_back("main");
    main_unload(cancel);
  };
  p.f().UserClose();
  EXPECT_EQ(order, (std::vector<std::string>{"popup", "gestures", "main"}));
  EXPECT_FALSE(Forms(p.prog()).form_direct_x->Loaded());
  ExpectClosed(p);
}

// The result is written after the closing entry and before the end entry, while the main window
// still exists to show it.
TEST(MenuEnd, WritesTheSummaryOfARunningMeasurementInOrder) {
  MainWindowProgram p;
  LoadMainWindow(p.prog());
  // A measurement that has begun.
  p.prog().measure.LogStartStamp = "202404011200";
  // The captions stand in for what a real start would have shown, as the test sets only the stamp
  // itself.
  p.f().lblStartTime.SetCaption("2024/04/01 12:00:00");
  p.f().lblStartLv.SetCaption("50");
  p.f().menuEnd.Click();
  ExpectClosed(p);
  EXPECT_EQ(p.LogEntriesBeforeReport(),
            (Entries{"Resaizing Form ･･･ End ", "Program StartUp Complete ", "Click : END ",
                     "Closing Program ･･･ ", "Measure Result Data Display Complete ",
                     "End of the Program "}));
  // ExpectClosed has already checked that the closing line is the last text, so the summary stands
  // above it.
  EXPECT_NE(p.f().txtLog.Text().find(" Elapse: "), std::string::npos);
}

TEST(FormMainQueryUnload, ClosingDuringTheAutoStartDelayEndsTheStart) {
  MainWindowProgram p;
  p.prog().SettingData.AutoStart = true;
  p.prog().SettingData.StartDelay = 15;
  // 5 seconds into a delay of 15, so the whole closing sequence runs nested inside LoadMainWindow,
  // which must then notice the end and return without logging a completed start.
  p.ui().PostAfter(5000, [&] { p.f().UserClose(); });
  LoadMainWindow(p.prog());
  ExpectClosed(p);
  // The load ends with the program: nothing more is written after its end.
  EXPECT_EQ(p.LogEntriesBeforeReport().back(), "End of the Program ");
}

TEST(FormMainActivate, HidesThePopupAndReseedsTheGenerator) {
  MainWindowProgram p;
  LoadMainWindow(p.prog());
  ShowPopupMessage(p.prog(), "MapleStory doesn't start.", "Error", 14);
  ASSERT_TRUE(p.prog().measure.PopupShown);
  // A new time before the activation, so that the seed compared below belongs to this moment and
  // not to the load.
  p.t.SetNow(2024, 5, 6, 7, 8, 9);
  p.f().Deactivated();
  p.f().Activated();
  EXPECT_FALSE(p.prog().measure.PopupShown);
  EXPECT_FALSE(Forms(p.prog()).form_popup.Visible());
  TestProgram other;
  other.SetNow(2024, 5, 6, 7, 8, 9);
  // The tick is matched as well as the date and time, so that ReseedRandom sees the same clock in
  // both programs. Equal seeds then show that the activation reseeded.
  other.clock().SetTick(p.t.clock().TickMs());
  ReseedRandom(other.prog);
  EXPECT_EQ(p.prog().results.random_generator.seed(), other.prog.results.random_generator.seed());
}

}  // namespace
}  // namespace rw
