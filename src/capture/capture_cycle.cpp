#include "capture/capture_cycle.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "capture/game_window.h"
#include "capture/popup.h"
#include "capture/screen_capture.h"
#include "config/debug_log.h"
#include "config/launch.h"
#include "config/settings.h"
#include "core/program.h"
#include "graph/graph_buffer.h"
#include "measure/column_codes.h"
#include "measure/recognition.h"
#include "measure/result_display.h"
#include "measure/wage.h"
#include "measure/wage_record.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/desktop.h"
#include "platform/flag_scope.h"
#include "toolkit/event_loop.h"

namespace rw {

namespace {

constexpr int kRetrySeconds = 15;
// Consecutive background attempts after which one zero sample keeps the graph moving.
constexpr int32_t kBackgroundLimit = 480;

// Milliseconds of a setting in seconds, kept within what a wait takes.
int SecondsToMs(int64_t seconds) {
  return static_cast<int>(std::clamp<int64_t>(seconds * 1000, std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max()));
}

void RetryAfter(Program& prog, int seconds) {
  prog.measure.NextCaptureTime = AddSeconds(prog.clock().Now(), seconds);
}

void MakeCode(Program& prog, int area) {
  const auto a = static_cast<size_t>(area);
  const SettingRecord& s = prog.SettingData;
  MakeAreaCode(prog, area, s.CaptureArea[a], s.BinaryThreshold[a], s.BinaryMask[a]);
}

// The money reading of the money area's code; -1 when nothing was read. The value read is also
// the money shown as the last one, unless only a test recognition asks.
void ReadMoney(Program& prog, int area, bool show) {
  const std::string text = RecognizeArea(prog, area);
  const Fixed value = text.empty() ? Fixed(-1) : ReadAmount(text);
  prog.measure.RecognizedMoney = value;
  if (show && value >= Fixed(0)) prog.results.MoneyShown.last = value;
}

// Level, experience and money from the pixel buffer.
void ReadAllAreas(Program& prog, bool show_money) {
  for (int area = 0; area < kAreaCount; ++area) MakeCode(prog, area);
  for (int area = 0; area < kAreaCount; ++area) {
    switch (Area(area).number) {
      case AreaNumber::kLevel:
        prog.measure.RecognizedLv = ReadLevel(RecognizeArea(prog, area));
        break;
      case AreaNumber::kExperience:
        prog.measure.RecognizedExp = ReadAmount(RecognizeArea(prog, area));
        break;
      case AreaNumber::kMoney:
        ReadMoney(prog, area, show_money);
        break;
    }
  }
}

// The money area captured and read again (not once the program closes).
void RereadMoney(Program& prog) {
  FlagScope busy(prog.measure.CaptureBusy);
  if (GetPictForClip(prog, kMoneyArea) == kCaptureClosed) return;
  MakeCode(prog, kMoneyArea);
  ReadMoney(prog, kMoneyArea, true);
}

bool Readable(Program& prog, WindowHandle game) {
  return prog.sys.desktop != nullptr && GameReadable(*prog.sys.desktop, game);
}

// The message window for a missing game: shown at the first attempt that misses it and left
// standing. Once the user has closed it (activating the main window does), it comes back at most
// once a capture interval: the game is looked for every 15 seconds, and a message taking the
// front that often would pull the player out of the game's launcher.
void ShowMissingGame(Program& prog) {
  if (prog.measure.PopupShown) return;
  const DateTime now = prog.clock().Now();
  if (prog.measure.MissingPopupDue != 0 && now < prog.measure.MissingPopupDue) return;
  ShowPopupMessage(prog, prog.WindowName + " doesn't start.", "Error", 14);
  prog.measure.MissingPopupDue =
      AddSeconds(now, std::max(static_cast<double>(prog.SettingData.CaptureInterval) * 60.0,
                               static_cast<double>(kRetrySeconds)));
}

// "#0.000" seconds of a number of milliseconds.
std::string SecondsText(uint32_t ms) {
  std::string frac = std::to_string(ms % 1000);
  frac.insert(0, 3 - frac.size(), '0');
  return std::to_string(ms / 1000) + "." + frac;
}

}  // namespace

bool CaptureMustWait(Program& prog) { return prog.shots.WatchBusy; }

void RunCaptureTimer(Program& prog, bool on) {
  prog.measure.capture_timer_on = on;
  prog.display().RunCaptureTimer(on);
}

void CaptureIntervalTimer(Program& prog) {
  // A tick that comes after the close began (a suspended measurement resumed inside a wait)
  // neither retries kept rows nor captures: the closing has dealt with them.
  if (prog.ProgramClosing) return;
  prog.display().RefreshStatus();
  RetryKeptRecordRows(prog);
  if (prog.measure.NextCaptureTime > prog.clock().Now()) return;
  if (CaptureMustWait(prog)) {
    // The watch check that holds the screen runs the capture when it ends (waiting here, inside
    // the check's own wait, could never end).
    prog.shots.CapturePending = true;
    return;
  }
  prog.shots.CapturePending = false;
  if (!prog.measure.LogStartStamp.empty()) {
    FlagScope busy(prog.measure.CaptureBusy);
    CaptureImage(prog);
  } else {
    RunCaptureTimer(prog, false);
  }
}

void CaptureImage(Program& prog) {
  if (prog.ProgramClosing) return;
  const SettingRecord& s = prog.SettingData;
  prog.measure.NextCaptureTime =
      AddSeconds(prog.clock().Now(), static_cast<double>(s.CaptureInterval) * 60.0);

  Desktop* desktop = prog.sys.desktop;
  const WindowHandle game = desktop != nullptr ? desktop->FindTopWindow(prog.WindowName) : 0;
  if (game == 0) {
    // Looked for again in 15 seconds, as a game in the background is: a game started after
    // Ratewright is read at once, not a whole capture interval later.
    RetryAfter(prog, kRetrySeconds);
    ShowMissingGame(prog);
    if (prog.measure.LogStartStamp.empty() && prog.DebugMode)
      DebugLog(prog, "Lost " + prog.WindowName + " Then Capture Stop ", 0);
    return;
  }
  prog.measure.MissingPopupDue = 0;
  if (prog.measure.PopupShown) HidePopupMessage(prog);

  // A minimised game shows nothing to read: it waits like a game in the background.
  if (!GameReadable(*desktop, game)) {
    RetryAfter(prog, kRetrySeconds);
    if (s.Graph) {
      ++prog.measure.BackgroundCount;
      if (prog.measure.BackgroundCount > kBackgroundLimit) {
        prog.measure.BackgroundCount = 0;
        if (prog.graph.GraphBuffer)
          prog.graph.GraphBuffer->AddGraphData(Fixed(0), Fixed(0), s.GraphAveNum, s.GraphTimeScale,
                                               0);
        prog.display().ShowGraph(prog.graph.GraphViewIndex, prog.graph.GraphViewScale);
      }
    }
    return;
  }
  prog.measure.BackgroundCount = 0;

  {
    FlagScope busy(prog.measure.CaptureBusy);
    // A close that began inside the capture's wait ends the capture there: nothing is read,
    // measured or written after the end.
    if (GetPictForClip(prog, kAllAreas) == kCaptureClosed) return;
    ReadAllAreas(prog, true);
  }

  // The game is readable but its money is not: a beep tells the user, and the money area is
  // looked at twice more.
  if (prog.measure.RecognizedMoney < Fixed(0) && s.MoneyScan &&
      prog.measure.RecognizedExp >= Fixed(0) && prog.measure.RecognizedLv > 0) {
    PlayBeep(prog);
    WaitMs(prog.ui(), s.MoneyWait);
    // A close that began inside the wait ends the capture here.
    if (prog.ProgramClosing) return;
    if (!Readable(prog, game)) {
      RetryAfter(prog, kRetrySeconds);
      return;
    }
    RereadMoney(prog);
    if (prog.measure.RecognizedMoney < Fixed(0)) {
      WaitMs(prog.ui(), 1000);
      if (prog.ProgramClosing) return;
      if (!Readable(prog, game)) {
        RetryAfter(prog, kRetrySeconds);
        return;
      }
      RereadMoney(prog);
    }
  }

  if (prog.ProgramClosing) return;
  MeasureWage(prog);
}

void ChangeLogging(Program& prog, LoggingMode mode) {
  Display& display = prog.display();
  if (mode == LoggingMode::kStart) {
    display.ShowLogging(true);
    // A close that began during the auto-start delay leaves logging stopped.
    if (!StartAutoStartApplications(prog)) return;
    RunCaptureTimer(prog, true);
    RetryAfter(prog, kRetrySeconds);
    prog.measure.LogStartStamp = FormatDateTime(prog.clock().Now(), "yyyymmddhhmm");
    display.AppendLog(std::string(kLogColumnHeader) + "\r\n");
    // The capture timer keeps running inside this wait.
    WaitMs(prog.ui(), SecondsToMs(prog.SettingData.StartDelay));
  } else if (mode == LoggingMode::kStop) {
    HidePopupMessage(prog);
    display.ShowLogging(false);
    RunCaptureTimer(prog, false);
    prog.measure.LogStartStamp.clear();
    // A missing game is told at once again after the next start.
    prog.measure.MissingPopupDue = 0;
    // The next start begins a new measurement.
    prog.measure.ExpData.start = Fixed(0);
    prog.measure.ExpSeconds.start = 0;
    prog.measure.LvData.start = 0;
  }
}

void ChangeSuspend(Program& prog, int waitSeconds) {
  Display& display = prog.display();
  ErrorTrap trap(prog, "ChangeSuspend");
  if (prog.measure.Suspended) {
    trap.Run([&] { display.ShowSuspended(false); });
    trap.Run([&] { prog.measure.Suspended = false; });
    trap.Run([&] { DebugLog(prog, "Suspend Mode Off ", 0); });
    if (!prog.measure.LogStartStamp.empty()) {
      trap.Run([&] { RunCaptureTimer(prog, true); });
      trap.Run([&] { WaitMs(prog.ui(), SecondsToMs(waitSeconds)); });
      trap.Run([&] { CaptureIntervalTimer(prog); });
    }
  } else {
    if (prog.measure.capture_timer_on) {
      trap.Run([&] { prog.measure.Suspended = true; });
      trap.Run([&] { RunCaptureTimer(prog, false); });
      trap.Run([&] { display.ShowSuspended(true); });
    }
    trap.Run([&] { DebugLog(prog, "Suspend Mode On ", 0); });
  }
}

void MenuRunClick(Program& prog) {
  DebugLog(prog, "Click : Run ", 0);
  ChangeLogging(prog, LoggingMode::kStart);
  // A close during the start delay has ended the program: nothing follows its end.
  if (prog.ProgramClosing) return;
  DebugLog(prog, "Loging ManualStart ･･･ ", 0);
  prog.display().ShowSuspended(false);
  prog.measure.Suspended = false;
  // 6000 x 1095 twips.
  prog.display().SizePopup(400, 73);
}

void MenuStopClick(Program& prog) {
  DebugLog(prog, "Click : Stop ", 0);
  if (prog.measure.PopupShown) HidePopupMessage(prog);
  // The summary needs the running measurement, so it comes before the stop.
  DisplayResult(prog, DisplayMode::kSummary);
  ChangeLogging(prog, LoggingMode::kStop);
  DebugLog(prog, "Loging Stop ･･･ End ", 0);
  prog.display().ShowSuspended(false);
  prog.measure.Suspended = false;
}

void TempStopClick(Program& prog) {
  DebugLog(prog, "Click : Temporarily Stop ", 0);
  ChangeSuspend(prog, 10);
}

void TestCaptureClick(Program& prog) {
  Display& display = prog.display();
  DebugLog(prog, "Click : Test Capture ", 0);
  display.EnableTestButtons(false);
  // Ten seconds in which the user can bring the game window to the front.
  WaitMs(prog.ui(), 10000);
  // Showing the main window again after its close would load it anew.
  if (prog.ProgramClosing) return;
  CaptureImage(prog);
  display.ShowMainWindow();
  display.EnableTestButtons(true);
  DebugLog(prog, "Single Capture ･･･ End ", 0);
}

void TestRecognizeClick(Program& prog) {
  Display& display = prog.display();
  DebugLog(prog, "Click : Test Recognize ", 0);
  display.EnableTestButtons(false);
  const uint32_t t0 = prog.clock().TickMs();
  ReadAllAreas(prog, false);
  // Modulo 2^32: a tick that wrapped meanwhile still gives the true time.
  const uint32_t elapsed = prog.clock().TickMs() - t0;
  const std::string text = SecondsText(elapsed) + "秒";
  display.ShowRecognizeTime(text);
  display.EnableTestButtons(true);
  DebugLog(prog, "Single Recognize(" + text + ") ･･･ End ", 0);
}

}  // namespace rw
