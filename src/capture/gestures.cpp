#include "capture/gestures.h"

#include <string_view>

#include "capture/capture_cycle.h"
#include "capture/screen_capture.h"
#include "capture/screenshot.h"
#include "config/debug_log.h"
#include "core/program.h"
#include "platform/clock.h"
#include "toolkit/event_loop.h"

namespace rw {

namespace {

constexpr int kTearDownWaitMs = 50;
constexpr int kFeedbackGapMs = 500;
constexpr char kDirectInputCaption[] = "DirectInput error";

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

template <size_t N>
bool ContainsOneOf(std::string_view text, const std::array<const char*, N>& parts) {
  for (const char* p : parts)
    if (Contains(text, p)) return true;
  return false;
}

// One code of the beep pattern: a beep, and a second one 50 ms (code 2) or 100 ms (any other
// code but 1) later.
void FeedbackCode(Program& prog, int code) {
  PlayBeep(prog);
  if (code == 1) return;
  WaitMs(prog.ui(), code == 2 ? 50 : 100);
  PlayBeep(prog);
}

// The interval reset: a capture now, which also restarts the interval. While the screen is in
// use by a capture or a watch check (this handler may run inside one of their waits) the
// capture is made due instead, and the capture timer takes it once the screen is free.
void ResetCaptureInterval(Program& prog) {
  if (prog.measure.CaptureBusy || prog.shots.WatchBusy) {
    prog.measure.NextCaptureTime = prog.clock().Now();
    return;
  }
  CaptureImage(prog);
}

// The action of click gesture `row` (its index in kClickGestures).
void ClickGestureAction(Program& prog, size_t row) {
  SettingRecord& s = prog.SettingData;
  Display& display = prog.display();
  switch (row) {
    case 0:
      if (!prog.measure.Suspended) ChangeSuspend(prog, 0);
      break;
    case 1:
      if (prog.measure.Suspended) ChangeSuspend(prog, 0);
      break;
    case 2:
      s.MoneyScan = true;
      break;
    case 3:
      s.MoneyScan = false;
      break;
    case 4:
      if (!s.DoHLCheckExec) {
        s.DoHLCheckExec = true;
        display.RunWatchTimer(true);
      }
      break;
    case 5:
      if (s.DoHLCheckExec) {
        s.DoHLCheckExec = false;
        display.RunWatchTimer(false);
      }
      break;
    case 6:
      if (!prog.measure.LogStartStamp.empty()) ResetCaptureInterval(prog);
      break;
    default:
      break;
  }
}

// Looks for a gesture in the tokens so far and carries it out.
void RecognizeGesture(Program& prog) {
  const std::string tokens = prog.shots.GestureString;
  for (size_t row = 0; row < kClickGestures.size(); ++row) {
    const GestureRow& g = kClickGestures[row];
    if (!Contains(tokens, g.tokens)) continue;
    prog.shots.GestureString.clear();
    ClickGestureAction(prog, row);
    GestureFeedback(prog, g.feedback[0], g.feedback[1], g.feedback[2], g.feedback[3]);
    prog.display().AppendLog(std::string(g.log_text) + "\r\n");
    return;
  }
  if (ContainsOneOf(tokens, kBothPressedReleased) && ContainsOneOf(tokens, kBothReleasedPressed)) {
    prog.shots.GestureString.clear();
    SaveScreenShot(prog, ScreenshotFolder(prog) + "PrtScr" + ScreenshotStamp(prog),
                   prog.SettingData.SaveFormat);
    GestureFeedback(prog, 3, 3, 0, 0);
    DebugLog(prog, "OnLine Print Screen ･･･ End ", 0);
    prog.display().AppendLog(std::string(kScreenshotGestureText) + "\r\n");
  }
}

}  // namespace

std::string GestureTokens(const std::vector<MouseItem>& items) {
  std::string batch;
  for (const MouseItem& item : items) {
    if (item.offset == kMouseOffsetLeft) {
      batch += item.data != 0 ? "Ld" : "Lu";
    } else if (item.offset == kMouseOffsetRight) {
      batch += item.data != 0 ? "Rd" : "Ru";
    }
  }
  return batch;
}

void DirectXSetUp(Program& prog) {
  prog.shots.GestureString.clear();
  prog.shots.GestureLastTime = 0;
  prog.shots.gesture_event_id = 0;
  DebugLog(prog, "DirectX Loding ･･･ ", 0);
  MouseButtons* mouse = prog.sys.mouse;
  if (mouse == nullptr || !mouse->CreateInput()) {
    DebugLog(prog, "It was mistake to Create DirectInput Object ", 0);
    prog.ui().MsgBox("DirectInput object is not generable.", MsgButtons::kOk, MsgIcon::kNone,
                     kDirectInputCaption);
    return;
  }
  if (!mouse->CreateDevice()) {
    DebugLog(prog, "It was mistake to Create DirectInputDevice Object ", 0);
    prog.ui().MsgBox("DirectInputDevice object for Mouse is not generable.", MsgButtons::kOk,
                     MsgIcon::kNone, kDirectInputCaption);
    return;
  }
  mouse->on_data = [&prog](int id) { DXCallback(prog, id); };
  prog.shots.gesture_event_id =
      mouse->StartDevice(prog.display().GestureWindow(), kGestureBufferItems);
  DebugLog(prog, "Mouse Events Acquire ･･･ Successfull ", 0);
}

void DirectXTearDown(Program& prog) {
  MouseButtons* mouse = prog.sys.mouse;
  prog.shots.gesture_event_id = 0;
  if (mouse != nullptr && mouse->HasDevice()) {
    mouse->Unacquire();
    DebugLog(prog, "Mouse Events UnAcquire ", 0);
    WaitMs(prog.ui(), kTearDownWaitMs);
    mouse->ReleaseDevice();
  }
  if (mouse != nullptr) {
    mouse->ReleaseInput();
    mouse->on_data = nullptr;
  }
  DebugLog(prog, "DirectX UnLoding ･･･ End ", 0);
}

void DXCallback(Program& prog, int eventId) {
  MouseButtons* mouse = prog.sys.mouse;
  if (mouse == nullptr || eventId == 0 || eventId != prog.shots.gesture_event_id) return;
  std::vector<MouseItem> items;
  if (!mouse->ReadItems(kGestureReadItems, items)) return;
  const std::string batch = GestureTokens(items);
  // Movement alone neither extends a gesture nor restarts its clock.
  if (batch.empty()) return;

  Clock& clock = prog.clock();
  // The gap counts modulo 2^32, so a gesture across the wrap of the tick is timed truly.
  const uint32_t gap = clock.TickMs() - prog.shots.GestureLastTime;
  const auto wait =
      static_cast<uint32_t>(prog.SettingData.GestureTime > 0 ? prog.SettingData.GestureTime : 0);
  std::string& gesture = prog.shots.GestureString;
  if (gap < wait) {
    if (gesture.size() > kGestureKeep) gesture.erase(0, gesture.size() - kGestureKeep);
    gesture += batch;
  } else {
    gesture = batch;
  }
  prog.shots.GestureLastTime = clock.TickMs();
  if (gesture.size() < kGestureMinimum) return;
  RecognizeGesture(prog);
}

void GestureFeedback(Program& prog, int a, int b, int c, int d) {
  if (prog.SettingData.BeepBeep == 0 || a == 0) return;
  FeedbackCode(prog, a);
  // The first 0 ends the pattern, and the gap comes only before a further code. Counting the waits
  // alone, {1, 2, 1, 1} beeps at 0, 500, 550, 1050 and 1550 ms.
  for (int code : {b, c, d}) {
    if (code == 0) return;
    WaitMs(prog.ui(), kFeedbackGapMs);
    FeedbackCode(prog, code);
  }
}

}  // namespace rw
