/*
 * Recognises click gestures from buffered mouse items and carries them out. Loading the hidden
 * window runs DirectXSetUp, which starts the device; from then on each notification reaches
 * DXCallback, which turns its items into tokens, joins them to GestureString when they come soon
 * enough, and has RecognizeGesture search the result. A match runs its action first, then the
 * beeps, then the log line. The window's event_id gates it all: while it is 0, DXCallback drops
 * every notification, so setup clears it before starting the device and teardown clears it before
 * releasing anything.
 */
#include "capture/gestures.h"

#include <memory>
#include <string_view>

#include "capture/capture_cycle.h"
#include "capture/screen_capture.h"
#include "capture/screenshot.h"
#include "config/debug_log.h"
#include "config/text_log.h"
#include "core/form_direct_x.h"
#include "core/program.h"
#include "platform/clock.h"
#include "toolkit/event_loop.h"

namespace rw {

namespace {

constexpr int kLogLines = 512;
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
  if (prog.CaptureBusy || prog.WatchBusy) {
    prog.NextCaptureTime = prog.clock().Now();
    return;
  }
  CaptureImage(prog);
}

// The action of click gesture `row` (its index in kClickGestures).
void ClickGestureAction(Program& prog, size_t row) {
  SettingRecord& s = prog.SettingData;
  Timer& watch = prog.form_main.timDoHLInterval;
  switch (row) {
    case 0:
      // ChangeSuspend toggles, so the suspend and resume gestures each test Suspended first;
      // without the test, repeating a gesture would undo it.
      if (!prog.Suspended) ChangeSuspend(prog, 0);
      break;
    case 1:
      if (prog.Suspended) ChangeSuspend(prog, 0);
      break;
    case 2:
      s.MoneyScan = true;
      break;
    case 3:
      s.MoneyScan = false;
      break;
    case 4:
      // The setting and its timer change together, and only on a real change, so repeating the
      // gesture leaves a running timer alone.
      if (!s.DoHLCheckExec) {
        s.DoHLCheckExec = true;
        watch.SetEnabled(true);
      }
      break;
    case 5:
      if (s.DoHLCheckExec) {
        s.DoHLCheckExec = false;
        watch.SetEnabled(false);
      }
      break;
    case 6:
      // An empty stamp means logging is stopped, so there is no interval to restart.
      if (!prog.LogStartStamp.empty()) ResetCaptureInterval(prog);
      break;
    default:
      break;
  }
}

// Looks for a gesture in the tokens so far and carries it out.
void RecognizeGesture(Program& prog, FormDirectX& form) {
  const std::string tokens = form.GestureString;
  for (size_t row = 0; row < kClickGestures.size(); ++row) {
    const GestureRow& g = kClickGestures[row];
    // The tokens may stand anywhere in the text, with other clicks before or after them. When the
    // text holds several gestures, the lowest row wins.
    if (!Contains(tokens, g.tokens)) continue;
    // Cleared before the action and the beeps, because their waits can let DXCallback run again;
    // tokens left here would match a second time.
    form.GestureString.clear();
    ClickGestureAction(prog, row);
    GestureFeedback(prog, g.feedback[0], g.feedback[1], g.feedback[2], g.feedback[3]);
    AppendText(prog.form_main.txtLog, std::string(g.log_text) + "\r\n", kLogLines);
    return;
  }
  // The two searches are independent and their matches may overlap. Pressing and releasing both
  // buttons twice gives "LdRdLuRuLdRdLuRu": "LdRdLuRu" is found at 0 and "LuRuLdRd" at 4.
  if (ContainsOneOf(tokens, kBothPressedReleased) && ContainsOneOf(tokens, kBothReleasedPressed)) {
    form.GestureString.clear();
    SaveScreenShot(prog, ScreenshotFolder(prog) + "PrtScr" + ScreenshotStamp(prog),
                   prog.SettingData.SaveFormat);
    GestureFeedback(prog, 3, 3, 0, 0);
    DebugLog(prog, "OnLine Print Screen ･･･ End ", 0);
    AppendText(prog.form_main.txtLog, std::string(kScreenshotGestureText) + "\r\n", kLogLines);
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
  FormDirectX& form = *prog.form_direct_x;
  form.GestureString.clear();
  form.GestureLastTime = 0;
  form.event_id = 0;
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
  // Set before the device starts, so the handler is in place for the first notification.
  mouse->on_data = [&prog](int id) { DXCallback(prog, id); };
  form.event_id = mouse->StartDevice(form.NativeWindow(), kGestureBufferItems);
  DebugLog(prog, "Mouse Events Acquire ･･･ Successfull ", 0);
}

void DirectXTearDown(Program& prog) {
  MouseButtons* mouse = prog.sys.mouse;
  // Zeroed first, so a notification that arrives during the wait below is ignored while the device
  // is being released.
  if (prog.form_direct_x) prog.form_direct_x->event_id = 0;
  if (mouse != nullptr && mouse->HasDevice()) {
    mouse->Unacquire();
    DebugLog(prog, "Mouse Events UnAcquire ", 0);
    WaitMs(prog.ui(), kTearDownWaitMs);
    mouse->ReleaseDevice();
  }
  // Outside the device branch, so the input object is also released when setup got no further than
  // creating it.
  if (mouse != nullptr) {
    mouse->ReleaseInput();
    mouse->on_data = nullptr;
  }
  DebugLog(prog, "DirectX UnLoding ･･･ End ", 0);
}

void DXCallback(Program& prog, int eventId) {
  FormDirectX* form = prog.form_direct_x.get();
  MouseButtons* mouse = prog.sys.mouse;
  // The test for 0 is needed on its own: with no device started event_id is 0 too, and an id of 0
  // would pass the comparison.
  if (form == nullptr || mouse == nullptr || eventId == 0 || eventId != form->event_id) return;
  std::vector<MouseItem> items;
  if (!mouse->ReadItems(kGestureReadItems, items)) return;
  const std::string batch = GestureTokens(items);
  // Movement alone neither extends a gesture nor restarts its clock.
  if (batch.empty()) return;

  Clock& clock = prog.clock();
  // The gap counts modulo 2^32, so a gesture across the wrap of the tick is timed truly.
  const uint32_t gap = clock.TickMs() - form->GestureLastTime;
  // A negative GestureTime counts as 0 instead of turning into a huge unsigned wait. With 0 no gap
  // is short enough, so each batch starts a new gesture.
  const auto wait =
      static_cast<uint32_t>(prog.SettingData.GestureTime > 0 ? prog.SettingData.GestureTime : 0);
  std::string& gesture = form->GestureString;
  if (gap < wait) {
    // Trimmed before the batch is added, so the text can exceed 20 characters: 24 held and 4 new
    // give 20 + 4 = 24. Every token has two characters, so the cut never splits one.
    if (gesture.size() > kGestureKeep) gesture.erase(0, gesture.size() - kGestureKeep);
    gesture += batch;
  } else {
    gesture = batch;
  }
  // Stored before recognition, whose beeps take time. Each batch with tokens restarts the clock,
  // so GestureTime limits the pause between batches, not the whole gesture.
  form->GestureLastTime = clock.TickMs();
  if (gesture.size() < kGestureMinimum) return;
  RecognizeGesture(prog, *form);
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

void LoadFormDirectX(Program& prog) {
  // The window object is made once and outlives an unload, so its handlers are set only here; they
  // must be in place before Load, which relies on on_load to start the mouse.
  if (!prog.form_direct_x) {
    prog.form_direct_x = std::make_unique<FormDirectX>(prog.ui());
    FormDirectX& f = *prog.form_direct_x;
    f.on_load = [&prog] { DirectXSetUp(prog); };
    f.on_unload = [&prog](bool&) { DirectXTearDown(prog); };
  }
  if (!prog.form_direct_x->Loaded()) prog.form_direct_x->Load();
}

void UnloadFormDirectX(Program& prog) {
  if (prog.form_direct_x && prog.form_direct_x->Loaded()) prog.form_direct_x->Unload();
}

bool FormDirectXLoaded(Program& prog) {
  return prog.form_direct_x != nullptr && prog.form_direct_x->Loaded();
}

}  // namespace rw
