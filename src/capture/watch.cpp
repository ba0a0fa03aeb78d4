#include "capture/watch.h"

#include <string>

#include "capture/capture_cycle.h"
#include "capture/game_window.h"
#include "capture/screen_capture.h"
#include "capture/screenshot.h"
#include "config/debug_log.h"
#include "config/settings.h"
#include "core/program.h"
#include "measure/column_codes.h"
#include "measure/recognition.h"
#include "measure/result_display.h"
#include "platform/desktop.h"
#include "platform/flag_scope.h"
#include "toolkit/event_loop.h"

namespace rw {

namespace {

constexpr int kBurstGapMs = 300;
constexpr const char* kBurstSuffixes[] = {"_a", "_b", "_c", "_d"};

// The game window exists, is in front and is not minimised.
bool GameInFront(Program& prog) {
  Desktop* desk = prog.sys.desktop;
  if (desk == nullptr) return false;
  return GameReadable(*desk, desk->FindTopWindow(prog.WindowName));
}

// Four shots of the window in front, one name stamp for all of them.
void TakeBurst(Program& prog) {
  PlayBeep(prog);
  const std::string base = ScreenshotFolder(prog) + "LvUP" + ScreenshotStamp(prog);
  bool first = true;
  for (const char* suffix : kBurstSuffixes) {
    if (!first) WaitMs(prog.ui(), kBurstGapMs);
    // The rest of a burst that a close cut short is neither taken nor logged.
    if (prog.ProgramClosing) return;
    first = false;
    SaveScreenShot(prog, base + suffix, prog.SettingData.SaveFormat);
  }
  prog.display().AppendLog(LineTime(prog) + "  LvUP or Dead 検出 " + "\r\n");
  DisplayResult(prog, DisplayMode::kUpdate);
  DebugLog(prog, "DEAD OR HAPPY LIVE Print Screen ･･･ End ", 0);
}

}  // namespace

void SetUpWatchTimer(Program& prog) {
  prog.display().SetWatchTimer(prog.SettingData.DoHLInterval, prog.SettingData.DoHLCheckExec);
}

void WatchIntervalTimer(Program& prog) {
  if (prog.measure.LogStartStamp.empty() || prog.measure.CaptureBusy || prog.shots.WatchBusy)
    return;
  {
    // Cleared also when the check fails: a WatchBusy left set would stop the watch and hold the
    // capture cycle for good.
    FlagScope busy(prog.shots.WatchBusy);
    DoHLCheck(prog);
  }
  // A capture that fell due during the check takes the screen now. Left for the capture
  // timer's next tick it could wait for ever: with the default settings the check spends half
  // of every second in its lag wait, and the two timers keep their phase.
  if (prog.shots.CapturePending) CaptureIntervalTimer(prog);
}

void DoHLCheck(Program& prog) {
  if (prog.ProgramClosing) return;
  if (!GameInFront(prog)) return;
  const SettingRecord& s = prog.SettingData;
  // Only the experience area is grabbed, and no file is written: the watch looks every second.
  if (GetPictForArea(prog, kExpArea) == kCaptureClosed) return;
  MakeAreaCode(prog, kExpArea, s.CaptureArea[kExpArea], s.BinaryThreshold[kExpArea],
               s.BinaryMask[kExpArea]);
  const std::string text = RecognizeArea(prog, kExpArea);
  prog.shots.WatchedExp = text.empty() ? Fixed(-1) : ReadAmount(text);
  DoHLJudge(prog);
}

void DoHLJudge(Program& prog) {
  auto& e = prog.measure.DoHLExp;
  if (prog.shots.WatchedExp < Fixed(0)) return;
  e[kWatchCurrent] = prog.shots.WatchedExp;
  if (e[kWatchCurrent] == e[kWatchPrevious]) return;
  e[kWatchChange] = e[kWatchCurrent] - e[kWatchPrevious];
  e[kWatchPrevious] = e[kWatchCurrent];
  if (e[kWatchChange] > Fixed(0)) {
    e[kWatchLastGain] = e[kWatchChange];
    return;
  }
  // A fall: a level-up or a death, once a gain has been seen.
  if (e[kWatchLastGain] == Fixed(0)) return;
  TakeBurst(prog);
}

}  // namespace rw
