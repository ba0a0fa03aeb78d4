// Mouse gestures: the gesture table with its actions, beep patterns and log lines; the token
// window and its timing rules; the screenshot gesture; the gesture window's set-up and
// tear-down with its failures.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "capture/capture_cycle.h"
#include "capture/gestures.h"
#include "capture/screenshot.h"
#include "capture/watch.h"
#include "platform/datetime.h"
#include "shots_rig.h"
#include "ui/forms/form_direct_x.h"
#include "ui/forms/windows.h"
#include "ui/gesture_window.h"

namespace rw {
namespace {

using M = HeadlessMouseButtons;

// A rig with the game in front, readable, and the gesture window loaded.
struct GestureRig : ShotsRig {
  // The game, its readings and the Gesture setting are in place before the gesture window loads,
  // so a capture that a gesture starts has something to read.
  GestureRig() {
    AddGame();
    PaintReadings("50", "1000", "5000");
    prog.SettingData.Gesture = true;
    LoadFormDirectX(prog);
  }
  // Dereferences the loaded form, so call it only while the gesture window is loaded; after an
  // unload, ask FormDirectXLoaded instead.
  FormDirectX& form() { return *Forms(prog).form_direct_x; }
  // One click of a button ('L' or 'R') as one batch, then `gap_ms` of virtual time.
  void Click(char button, uint64_t gap_ms = 100) {
    // Press and release go in together, so one click adds both tokens at once: 'L' gives "LdLu".
    // Every character other than 'L' counts as the right button.
    mouse.Inject({button == 'L' ? M::Left(true) : M::Right(true),
                  button == 'L' ? M::Left(false) : M::Right(false)});
    // The time runs after the click, so the default gap of 100 ms keeps successive clicks well
    // within the 500 ms that would start a new gesture.
    ui().RunFor(gap_ms);
  }
  void Clicks(const std::string& buttons, uint64_t gap_ms = 100) {
    for (char b : buttons) Click(b, gap_ms);
  }
  // The beep times of the last n beeps, as gaps.
  std::vector<uint64_t> LastGaps(size_t n) {
    // n beeps have n - 1 gaps between them: with five beeps recorded, LastGaps(3) returns the last
    // two of four gaps. Zero is handled apart because n - 1 would wrap, and the minimum keeps the
    // iterator inside the vector when fewer beeps were heard.
    std::vector<uint64_t> g = beeps.Gaps();
    if (n == 0) return {};
    return std::vector<uint64_t>(g.end() - static_cast<std::ptrdiff_t>(std::min(n - 1, g.size())),
                                 g.end());
  }
};

// The waits between the beeps of a pattern: 50 ms within code 2, 100 ms within code 3, 500 ms
// between codes; a code 0 ends it.
std::vector<uint64_t> PatternGaps(std::vector<int> codes) {
  // For {1, 2, 1, 1} this gives 500, 50, 500, 500: four gaps for five beeps, the 50 being inside
  // the code 2. The 500 goes in before the code's own inner gap, as the beeps are heard.
  std::vector<uint64_t> gaps;
  for (size_t i = 0; i < codes.size() && codes[i] != 0; ++i) {
    if (i > 0) gaps.push_back(500);
    if (codes[i] == 2) gaps.push_back(50);
    if (codes[i] == 3) gaps.push_back(100);
  }
  return gaps;
}

void ExpectGaps(const std::vector<uint64_t>& actual, const std::vector<uint64_t>& expected) {
  // Ends this helper on a mismatch, which keeps the loop from indexing past the shorter vector;
  // the calling test still carries on.
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_TRUE(WaitedAbout(actual[i], expected[i])) << "gap " << i;
}

TEST(GestureTokens, ButtonsOnlyInTheOrderReceived) {
  // Movement, the wheel and the item at offset 14 leave no token, and a batch with nothing but
  // movement gives an empty string.
  EXPECT_EQ(GestureTokens({M::Left(true),
                           M::MoveX(3),
                           M::Right(true),
                           {kMouseOffsetWheel, 120, 0},
                           M::Left(false),
                           {14, 0x80, 0},
                           M::Right(false)}),
            "LdRdLuRu");
  EXPECT_EQ(GestureTokens({M::MoveX(5), {kMouseOffsetY, 2, 0}}), "");
}

TEST(GestureFeedback, BeepPatterns) {
  const std::vector<std::vector<int>> cases = {{1, 2, 1, 1}, {1, 2, 1, 2}, {2, 1, 1, 1},
                                               {2, 2, 2, 2}, {3, 3, 0, 0}, {1, 0, 2, 2},
                                               {0, 1, 1, 1}};
  for (const auto& c : cases) {
    ShotsRig rig;
    GestureFeedback(rig.prog, c[0], c[1], c[2], c[3]);
    const std::vector<uint64_t> gaps = PatternGaps(c);
    // One beep more than there are gaps, except when the first code is 0. PatternGaps is empty
    // both for {1, 0, 2, 2} and for {0, 1, 1, 1}, yet the first sounds one beep and the second
    // none.
    EXPECT_EQ(rig.beeps.at.size(), c[0] == 0 ? 0 : gaps.size() + 1) << c[0] << c[1] << c[2] << c[3];
    ExpectGaps(rig.beeps.Gaps(), gaps);
  }
}

TEST(GestureFeedback, SilentAndWithoutWaitsWithBeepBeepZero) {
  ShotsRig rig;
  rig.prog.SettingData.BeepBeep = 0;
  const uint64_t before = rig.Elapsed();
  GestureFeedback(rig.prog, 2, 2, 2, 2);
  EXPECT_TRUE(rig.beeps.at.empty());
  // The waits go along with the sounds: not even the pauses between codes may use up time.
  EXPECT_EQ(rig.Elapsed(), before);
}

// One row of the gesture table. `before` prepares the program once the rig has loaded the gesture
// window, `check` looks at it after the clicks, and `log` is the expected last log line without
// its line end. In the four-click rows `feedback` mirrors the clicks, 1 for left and 2 for right,
// so LRLL is {1, 2, 1, 1}.
struct TableCase {
  const char* clicks;
  std::vector<int> feedback;
  const char* log;
  std::function<void(Program&)> before;
  std::function<void(GestureRig&)> check;
};

// Puts the program into a running log without the Run menu: a start stamp and the capture timer
// switched on. The reset gesture takes its capture at once in this state, and takes none without
// it.
void Logging(Program& p) {
  p.measure.LogStartStamp = "202404011200";
  RunCaptureTimer(p, true);
}

TEST(Gestures, TableActionsFeedbackAndLogLines) {
  const TableCase cases[] = {
      {"LRLL",
       {1, 2, 1, 1},
       "マウスジェスチャ：時給測定一時停止",
       Logging,
       [](GestureRig& r) { EXPECT_TRUE(r.prog.measure.Suspended); }},
      {"LRLL",
       {1, 2, 1, 1},
       "マウスジェスチャ：時給測定一時停止",  // already suspended
       [](Program& p) {
         Logging(p);
         p.measure.Suspended = true;
       },
       [](GestureRig& r) { EXPECT_TRUE(r.prog.measure.Suspended); }},
      {"LRLR",
       {1, 2, 1, 2},
       "マウスジェスチャ：時給測定一時停止 解除",
       [](Program& p) {
         Logging(p);
         p.measure.Suspended = true;
       },
       [](GestureRig& r) { EXPECT_FALSE(r.prog.measure.Suspended); }},
      {"LRLR",
       {1, 2, 1, 2},
       "マウスジェスチャ：時給測定一時停止 解除",
       Logging,
       [](GestureRig& r) { EXPECT_FALSE(r.prog.measure.Suspended); }},
      {"LRRL",
       {1, 2, 2, 1},
       "マウスジェスチャ：メル時給測定開始",
       [](Program& p) { p.SettingData.MoneyScan = false; },
       [](GestureRig& r) { EXPECT_TRUE(r.prog.SettingData.MoneyScan); }},
      {"LRRR",
       {1, 2, 2, 2},
       "マウスジェスチャ：メル時給測定停止",
       [](Program& p) { p.SettingData.MoneyScan = true; },
       [](GestureRig& r) { EXPECT_FALSE(r.prog.SettingData.MoneyScan); }},
      {"RLLL",
       {2, 1, 1, 1},
       "マウスジェスチャ：自動撮影 監視開始",
       [](Program& p) {
         // The watch starts switched off, with the timer set up from that setting, so an active
         // timer afterwards can be put down to the gesture.
         p.SettingData.DoHLCheckExec = false;
         p.SettingData.DoHLInterval = 1000;
         SetUpWatchTimer(p);
       },
       [](GestureRig& r) {
         EXPECT_TRUE(r.prog.SettingData.DoHLCheckExec);
         EXPECT_TRUE(Forms(r.prog).form_main.timDoHLInterval.Active());
       }},
      {"RLLR",
       {2, 1, 1, 2},
       "マウスジェスチャ：自動撮影 監視終了",
       [](Program& p) {
         // The opposite start: the watch timer is running, so the check shows that the gesture
         // stops the timer as well as clearing the setting.
         p.SettingData.DoHLCheckExec = true;
         p.SettingData.DoHLInterval = 1000;
         SetUpWatchTimer(p);
       },
       [](GestureRig& r) {
         EXPECT_FALSE(r.prog.SettingData.DoHLCheckExec);
         EXPECT_FALSE(Forms(r.prog).form_main.timDoHLInterval.Active());
       }},
      {"RRRR",
       {2, 2, 2, 2},
       "マウスジェスチャ：時給サイクルタイマリセット",
       Logging,
       [](GestureRig& r) { EXPECT_EQ(r.desktop.screen_grabs, 1); }},
      {"RRRR",
       {2, 2, 2, 2},
       "マウスジェスチャ：時給サイクルタイマリセット",  // nothing running
       [](Program&) {},
       [](GestureRig& r) { EXPECT_EQ(r.desktop.screen_grabs, 0); }},
      {"RRRR",
       {2, 2, 2, 2},
       "マウスジェスチャ：時給サイクルタイマリセット",  // watch busy
       [](Program& p) {
         Logging(p);
         p.shots.WatchBusy = true;
       },
       [](GestureRig& r) {
         // With the watch busy the gesture itself grabs nothing; it leaves the capture due now or
         // earlier instead of dropping it.
         EXPECT_EQ(r.desktop.screen_grabs, 0);
         EXPECT_LE(r.prog.measure.NextCaptureTime, r.clock().Now());  // the timer takes it
       }},
  };
  for (const TableCase& c : cases) {
    SCOPED_TRACE(c.clicks + std::string(" ") + c.log);
    // A fresh rig for each row, so suspension, settings, log and beeps of one gesture cannot leak
    // into the next.
    GestureRig rig;
    c.before(rig.prog);
    rig.Clicks(c.clicks);
    c.check(rig);
    // (A capture the action makes writes its own line before.)
    const std::string line = std::string(c.log) + "\r\n";
    // Compares just the tail of the log, as long as the expected line. The minimum keeps the start
    // position from wrapping below zero when the log is shorter than that; the whole log is then
    // compared and the row fails.
    EXPECT_EQ(
        rig.LogText().substr(rig.LogText().size() - std::min(line.size(), rig.LogText().size())),
        line);
    // A recognised gesture uses up its tokens, so its last clicks cannot also begin the next one.
    EXPECT_EQ(rig.prog.shots.GestureString, "");
    const std::vector<uint64_t> gaps = PatternGaps(c.feedback);
    // Looks at the closing beeps alone: LRLL has four gaps, so the last five beeps are taken.
    ExpectGaps(rig.LastGaps(gaps.size() + 1), gaps);
  }
}

TEST(Gestures, PauseOfExactlyGestureTimeStartsANewGesture) {
  // The pause lies between the third and fourth click. After 499 ms the fourth still completes
  // LRLL and suspends the measuring; after 500 ms the three earlier clicks are dropped and "LdLu"
  // stands alone.
  for (const uint64_t pause : {499u, 500u}) {
    GestureRig rig;
    Logging(rig.prog);
    rig.Click('L');
    rig.Click('R');
    rig.Click('L', pause);
    rig.Click('L');
    EXPECT_EQ(rig.prog.measure.Suspended, pause < 500) << pause;
    EXPECT_EQ(rig.prog.shots.GestureString, pause < 500 ? "" : "LdLu");
  }
}

TEST(Gestures, MovementNeitherExtendsAGestureNorRestartsItsClock) {
  GestureRig rig;
  Logging(rig.prog);
  rig.Clicks("LRL");
  // Movement every 300 ms: had it counted, the last click would still be within 500 ms.
  for (int i = 0; i < 3; ++i) {
    rig.mouse.Inject({M::MoveX(4), {kMouseOffsetY, 2, 0}});
    rig.ui().RunFor(300);
  }
  // This click comes 1000 ms after the third one (100 + 3 x 300) but 300 ms after the last
  // movement, so it joins the gesture only if movement wrongly restarts the clock.
  rig.Click('L');
  EXPECT_FALSE(rig.prog.measure.Suspended);
  EXPECT_EQ(rig.prog.shots.GestureString, "LdLu");
  EXPECT_EQ(rig.LogText(), "");
}

TEST(Gestures, ExtraTokensBeforeAGestureAreHarmless) {
  GestureRig rig;
  Logging(rig.prog);
  rig.Clicks("LLLLL");                // ten tokens that match nothing
  rig.mouse.Inject({M::Left(true)});  // and a press alone
  rig.ui().RunFor(100);
  rig.mouse.Inject({M::Left(false)});
  rig.ui().RunFor(100);
  EXPECT_EQ(rig.LogText(), "");
  // No pause reached 500 ms, so older tokens are still held when these clicks arrive; the gesture
  // has to be found with them in front of it.
  rig.Clicks("LRLL");
  EXPECT_TRUE(rig.prog.measure.Suspended);
  EXPECT_EQ(rig.LogText(), "マウスジェスチャ：時給測定一時停止\r\n");
}

TEST(Gestures, UnmatchedTokensAreDroppedAfterAPause) {
  GestureRig rig;
  rig.Clicks("LLLLLLLL");
  // Sizes are in characters, two to a token. Eight clicks make 32, cut to the last 20 plus 4 for
  // the newest click. A four-click gesture needs 16, so the cut leaves room for one.
  EXPECT_EQ(rig.prog.shots.GestureString.size(), 24u);  // the last 20 and the newest batch
  rig.ui().RunFor(500);
  rig.Click('R');
  EXPECT_EQ(rig.prog.shots.GestureString, "RdRu");
}

TEST(Gestures, GestureAcrossTheWrapOfTheTick) {
  GestureRig rig;
  Logging(rig.prog);
  // The 32-bit tick wraps between the second and third click: the clicks fall at 150 and 50 before
  // the maximum, then at 49. The time between them must still come out as 100 ms, not as a huge
  // pause that would drop the first two clicks.
  rig.clock().SetTick(4294967295u - 150);
  rig.Clicks("LRLL");
  EXPECT_TRUE(rig.prog.measure.Suspended);
}

TEST(Gestures, BothButtonsTwiceTakesAScreenshotInEitherOrder) {
  const std::vector<std::vector<MouseItem>> orders[] = {
      // right a moment before left, each time: RdLdLuRuRdLdLuRu
      {{M::Right(true), M::Left(true)},
       {M::Left(false), M::Right(false)},
       {M::Right(true), M::Left(true)},
       {M::Left(false), M::Right(false)}},
      {{M::Left(true), M::Right(true)},
       {M::Right(false), M::Left(false)},
       {M::Left(true), M::Right(true)},
       {M::Left(false), M::Right(false)}},
  };
  for (const auto& batches : orders) {
    GestureRig rig;
    // The last second of a month, so a late time stamp would show in the file name. The fourth
    // batch comes 300 ms later, still within 23:59:59.
    rig.clock().SetNow(MakeDateTime(2024, 1, 31, 23, 59, 59));
    for (const auto& b : batches) {
      rig.mouse.Inject(b);
      rig.ui().RunFor(100);
    }
    EXPECT_EQ(rig.ScreenshotFiles(), std::vector<std::string>{"PrtScr_20240131235959.png"});
    EXPECT_EQ(rig.LogText(), "マウスジェスチャ：プリントスクリーン\r\n");
    EXPECT_EQ(rig.DebugMessages().back(), "OnLine Print Screen ･･･ End ");
    EXPECT_EQ(rig.prog.shots.GestureString, "");
    // Four beeps with these gaps are the pattern of codes 3, 3.
    ASSERT_EQ(rig.beeps.at.size(), 4u);
    ExpectGaps(rig.beeps.Gaps(), {100, 500, 100});
    // The picture is saved no later than the first beep, so the feedback's 700 ms of waits do not
    // delay it.
    EXPECT_LE(rig.images.saved[0].at_ms, rig.beeps.at[0]);
  }
}

TEST(Gestures, ForeignNotificationsAndFailedReadsAreIgnored) {
  GestureRig rig;
  // A notification carrying another event's id must not lead to a read of the mouse buffer at all.
  rig.mouse.InjectWithEventId({M::Left(true), M::Left(false)}, rig.prog.shots.gesture_event_id + 1);
  EXPECT_EQ(std::count(rig.mouse.calls.begin(), rig.mouse.calls.end(), "ReadItems"), 0);
  rig.mouse.reads_fail = true;
  rig.Click('L');
  EXPECT_EQ(rig.prog.shots.GestureString, "");
  // A single entry: the foreign notification read nothing, and the click's one batch caused one
  // read, asking for up to 16 items, which failed and left no token.
  EXPECT_EQ(rig.mouse.read_limits, std::vector<int>{16});
}

TEST(Gestures, GestureWindowUnloadedDuringTheFeedbackEndsCleanly) {
  GestureRig rig;
  rig.Clicks("LRR");
  // The options dialog's "Mouse Button Gesture" unticked while the beeps still play.
  rig.ui().PostAfter(300, [&] { UnloadFormDirectX(rig.prog); });
  // Completes LRRL, whose feedback lasts 1600 ms. The unload posted for 300 ms lands in the first
  // 500 ms wait, so the rest of the feedback runs with the window already gone; the 2000 ms that
  // follow let it finish.
  rig.Click('L');
  rig.ui().RunFor(2000);
  EXPECT_TRUE(rig.prog.SettingData.MoneyScan);
  EXPECT_EQ(rig.LogText(), "マウスジェスチャ：メル時給測定開始\r\n");
  EXPECT_FALSE(FormDirectXLoaded(rig.prog));
  EXPECT_EQ(rig.DebugMessages().back(), "DirectX UnLoding ･･･ End ");
  rig.mouse.Inject({M::Left(true), M::Left(false)});  // nobody listens any more
  EXPECT_EQ(rig.prog.shots.GestureString, "");
}

// The messages from the first occurrence of `first` to the end, that one included, which leaves
// out whatever was logged earlier. Empty when `first` does not occur, so a comparison with
// expected lines then fails.
std::vector<std::string> Since(const std::vector<std::string>& all, const std::string& first) {
  auto it = std::find(all.begin(), all.end(), first);
  return std::vector<std::string>(it, all.end());
}

TEST(FormDirectX, SetUpAndTearDown) {
  GestureRig rig;
  EXPECT_TRUE(FormDirectXLoaded(rig.prog));
  EXPECT_EQ(rig.form().Caption(), "Form");
  EXPECT_FALSE(rig.form().Visible());
  // The window stays hidden but must have a native handle, because the mouse device is tied to it.
  EXPECT_EQ(rig.mouse.window, rig.form().NativeWindow());
  EXPECT_EQ(rig.mouse.buffer_size, 10);
  EXPECT_TRUE(rig.mouse.acquired());
  EXPECT_EQ(
      Since(rig.DebugMessages(), "DirectX Loding ･･･ "),
      (std::vector<std::string>{"DirectX Loding ･･･ ", "Mouse Events Acquire ･･･ Successfull "}));

  const uint64_t before = rig.Elapsed();
  UnloadFormDirectX(rig.prog);
  EXPECT_FALSE(FormDirectXLoaded(rig.prog));
  EXPECT_GE(rig.Elapsed() - before, 50u);
  // The exact order matters: the device is unacquired before it is released, and released before
  // the input object that created it.
  EXPECT_EQ(rig.mouse.calls,
            (std::vector<std::string>{"CreateInput", "CreateDevice", "StartDevice", "Unacquire",
                                      "ReleaseDevice", "ReleaseInput"}));
  EXPECT_EQ(Since(rig.DebugMessages(), "Mouse Events UnAcquire "),
            (std::vector<std::string>{"Mouse Events UnAcquire ", "DirectX UnLoding ･･･ End "}));

  // Loaded again: a fresh start.
  LoadFormDirectX(rig.prog);
  rig.Clicks("LRLL");
  EXPECT_EQ(rig.LogText(), "マウスジェスチャ：時給測定一時停止\r\n");
}

TEST(FormDirectX, SetUpFailuresSayWhatIsMissing) {
  struct Case {
    bool input, device;
    const char* debug_line;
    const char* message;
  };
  const Case cases[] = {
      {false, true, "It was mistake to Create DirectInput Object ",
       "DirectInput object is not generable."},
      {true, false, "It was mistake to Create DirectInputDevice Object ",
       "DirectInputDevice object for Mouse is not generable."},
  };
  for (const Case& c : cases) {
    // Uses the plain ShotsRig because GestureRig loads the window in its constructor, before the
    // two availability flags could be set.
    ShotsRig rig;
    rig.mouse.input_available = c.input;
    rig.mouse.device_available = c.device;
    // Registered before the load, since the message box appears while the window is being set up.
    rig.ui().ExpectMsgBox(c.message, MsgResult::kOk);
    LoadFormDirectX(rig.prog);
    rig.ui().VerifyExpectations();
    ASSERT_EQ(rig.ui().msg_boxes.size(), 1u);
    EXPECT_EQ(rig.ui().msg_boxes[0].text, c.message);
    EXPECT_EQ(rig.ui().msg_boxes[0].buttons, MsgButtons::kOk);
    EXPECT_EQ(Since(rig.DebugMessages(), "DirectX Loding ･･･ "),
              (std::vector<std::string>{"DirectX Loding ･･･ ", c.debug_line}));
    // The window stays loaded, receiving nothing.
    EXPECT_TRUE(FormDirectXLoaded(rig.prog));
    rig.mouse.Inject({M::Left(true), M::Left(false)});
    EXPECT_EQ(rig.prog.shots.GestureString, "");
    // Unloading after a failed set-up must also run through to its closing debug line, with the
    // input object or the device not there.
    UnloadFormDirectX(rig.prog);
    EXPECT_EQ(rig.DebugMessages().back(), "DirectX UnLoding ･･･ End ");
  }
}

}  // namespace
}  // namespace rw
