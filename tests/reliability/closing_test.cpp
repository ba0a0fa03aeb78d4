// A close while the program waits: whatever the wait was asked to last (a capture lag, the
// money watch's wait, the start delay, the test capture's ten seconds, the popup's remarks),
// the program ends at once, and the closing sequence and the unload still run as always.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/form_main_wiring.h"
#include "app/lifecycle.h"
#include "capture/capture_cycle.h"
#include "capture/popup.h"
#include "game_rig.h"
#include "measure/wage_record.h"
#include "platform/datetime.h"
#include "toolkit/ui_backend.h"
#include "ui/forms/form_popup.h"
#include "ui/forms/windows.h"
#include "ui/popup_close.h"

namespace rw {
namespace {

struct LongWait {
  const char* what;
  // Before the main loop (may be empty).
  std::function<void(GameRig&)> prepare;
  // Sets the wait up and starts what waits (from inside the main loop).
  std::function<void(GameRig&)> start;
  // When the user closes the main window, in virtual time after the main loop begins.
  uint64_t close_after_ms;
};

const LongWait kLongWaits[] = {
    {"capture lag of 2147483647 ms", nullptr,
     [](GameRig& r) {
       r.prog.SettingData.Lag = INT_MAX;
       r.StartLogging();
     },
     60 * 1000},
    {"money watch waiting 2147483647 ms", nullptr,
     [](GameRig& r) {
       r.prog.SettingData.MoneyScan = true;
       r.prog.SettingData.MoneyWait = INT_MAX;
       r.game.money = -1;  // unreadable, so the watch waits and looks again
       r.StartLogging();
     },
     60 * 1000},
    {"start delay of 24 days", nullptr,
     [](GameRig& r) {
       r.prog.SettingData.StartDelay = INT_MAX / 1000;
       r.StartLogging();
     },
     30 * 1000},
    {"test capture's ten seconds", nullptr,
     [](GameRig& r) { Forms(r.prog).form_main.cmdCapture.Click(); }, 3 * 1000},
    {"popup animation after the 25th refused close",
     [](GameRig& r) {
       ShowPopupMessage(r.prog, "MapleStory doesn't start.", "Error", 14);
       for (int i = 0; i < 24; ++i) Forms(r.prog).form_popup.UserClose();
     },
     // The 25th plays an animation of five seconds and the second of the closing remark.
     [](GameRig& r) { Forms(r.prog).form_popup.UserClose(); }, 2 * 1000},
};

class ClosingDuringAWait : public ::testing::TestWithParam<LongWait> {};

TEST_P(ClosingDuringAWait, EndsTheProgramAtOnce) {
  const LongWait& c = GetParam();
  GameRig rig;
  rig.clock().SetNow(MakeDateTime(2024, 12, 21, 3, 14, 40));
  rig.game = {50, 1000, 20000};
  WirePopupClose(rig.prog);
  WireLifecycle(rig.prog);
  if (c.prepare) c.prepare(rig);
  uint64_t closed_at = 0;
  rig.ui().Post([&] { c.start(rig); });
  rig.ui().PostAfter(c.close_after_ms, [&] {
    closed_at = rig.clock().Elapsed();
    Forms(rig.prog).form_main.UserClose();
  });
  rig.ui().RunMainLoop();

  ASSERT_NE(closed_at, 0u) << "the close never came";
  EXPECT_TRUE(rig.prog.ProgramClosing);
  EXPECT_TRUE(rig.prog.ProgramEnded);
  // Only the unload's own half second lies between the close and the end.
  EXPECT_LE(rig.clock().Elapsed() - closed_at, 1000u);
  const std::vector<std::string> entries = rig.DebugEntries();
  EXPECT_NE(std::find(entries.begin(), entries.end(), "Closing Program ･･･ "), entries.end());
  // The end and the operating information after it are the last things logged: what waited
  // writes nothing after them.
  ASSERT_GE(entries.size(), 2u);
  EXPECT_EQ(entries[entries.size() - 2], "End of the Program ");
  EXPECT_EQ(entries.back().rfind("OperatingInformation", 0), 0u) << entries.back();
  EXPECT_FALSE(Forms(rig.prog).form_main.Loaded());
}

INSTANTIATE_TEST_SUITE_P(Waits, ClosingDuringAWait, ::testing::ValuesIn(kLongWaits),
                         [](const ::testing::TestParamInfo<LongWait>& param_info) {
                           std::string name;
                           for (const char* p = param_info.param.what; *p != '\0'; ++p)
                             if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') ||
                                 (*p >= '0' && *p <= '9'))
                               name += *p;
                           return name;
                         });

// A close at any step of a capture ends the capture at that step: after the end no grab, no
// capture file, no reading, no row in the record file or the text log and no debug entry
// follow. The capture waits 20 s before each grab; where the money is not read, the money
// watch waits 3 s and looks twice more, 1 s apart.
struct CloseInACapture {
  const char* what;
  bool money_unread;
  uint64_t close_after_ms;  // after the capture began
};

const CloseInACapture kClosesInACapture[] = {
    {"the capture's lag wait", false, 10000},
    {"the capture's lag wait, the money unread", true, 10000},
    {"the money watch's wait", true, 21500},
    {"the lag wait of the first look again", true, 30000},
    {"the wait between the looks again", true, 43500},
    {"the lag wait of the second look again", true, 55000},
};

TEST(ClosingInACapture, NothingOfTheMeasurementFollowsTheEnd) {
  for (const CloseInACapture& c : kClosesInACapture) {
    SCOPED_TRACE(c.what);
    GameRig rig;
    rig.clock().SetNow(MakeDateTime(2024, 12, 21, 3, 14, 40));
    rig.game = {50, 1000, 20000};
    rig.prog.SettingData.Lag = 20000;
    rig.prog.SettingData.MoneyScan = true;
    rig.prog.SettingData.MoneyWait = 3000;
    WireLifecycle(rig.prog);
    rig.StartLogging();
    rig.ui().RunFor(30000);  // the first reading: the header
    ASSERT_EQ(rig.RecordRows().size(), 0u);
    const std::string record = rig.Record();
    ASSERT_NE(record, "");
    rig.game.exp += 6000;
    if (c.money_unread) rig.game.money = -1;

    // The next capture, from its start.
    int grabs_at_end = -1;
    std::string log_at_end, debug_at_end, picture_at_end;
    const std::string capture_file = "C:\\Ratewright\\Capture.bmp";
    rig.prog.measure.NextCaptureTime = rig.clock().Now();
    rig.ui().PostAfter(c.close_after_ms, [&] {
      Forms(rig.prog).form_main.UserClose();
      grabs_at_end = rig.desktop.screen_grabs;
      log_at_end = rig.LogText();
      debug_at_end = rig.DebugText();
      picture_at_end = rig.fs().FileBytes(capture_file).value_or("");
    });
    const int grabs_before = rig.desktop.screen_grabs;
    CaptureIntervalTimer(rig.prog);
    rig.ui().RunFor(60000);

    ASSERT_TRUE(rig.prog.ProgramEnded);
    EXPECT_EQ(grabs_at_end, rig.desktop.screen_grabs);
    EXPECT_GE(rig.desktop.screen_grabs, grabs_before);
    EXPECT_EQ(rig.Record(), record);
    EXPECT_TRUE(rig.fs().FileBytes(capture_file).value_or("") == picture_at_end)
        << "the capture file was written again";
    EXPECT_EQ(rig.LogText().substr(std::min(log_at_end.size(), rig.LogText().size())), "");
    EXPECT_EQ(rig.DebugText().substr(std::min(debug_at_end.size(), rig.DebugText().size())), "");
    const std::vector<std::string> entries = rig.DebugEntries();
    EXPECT_NE(std::find(entries.begin(), entries.end(), "End of the Program "), entries.end());
  }
}

// Rows still kept when the main window closes go to a file of their own beside the program,
// which a message names; the closing goes on to its end.
TEST(ClosingWithKeptRows, SavesThemInAFileOfTheirOwnAndSaysWhere) {
  GameRig rig;
  rig.clock().SetNow(MakeDateTime(2024, 12, 21, 3, 14, 40));
  rig.game = {50, 1000, 20000};
  WireLifecycle(rig.prog);
  rig.StartLogging();
  rig.ui().RunFor(6000);  // the first reading: the header
  rig.fs().Lock(rig.RecordPath());
  for (int i = 0; i < 2; ++i) {
    rig.game.exp += 6000;
    rig.ui().RunFor(6 * 60 * 1000);
  }
  ASSERT_EQ(rig.prog.results.kept_rows.rows.size(), 2u);
  const std::vector<std::string> kept = {rig.prog.results.kept_rows.rows[0].text,
                                         rig.prog.results.kept_rows.rows[1].text};
  rig.clock().SetNow(MakeDateTime(2024, 12, 21, 3, 30, 0));
  const std::string file = "C:\\Ratewright\\PayAdviceKept20241221033000.txt";
  rig.ui().ExpectMsgBox(file, MsgResult::kOk);
  Forms(rig.prog).form_main.menuEnd.Click();
  rig.ui().VerifyExpectations();
  EXPECT_TRUE(rig.prog.ProgramEnded);
  EXPECT_EQ(rig.fs().FileBytes(file).value_or(""),
            std::string(kWageRecordHeaderTxt) + "\r\n" + kept[0] + "\r\n" + kept[1] + "\r\n");
  const std::vector<std::string> entries = rig.DebugEntries();
  const auto at = [&](const std::string& e) {
    return std::find(entries.begin(), entries.end(), e) - entries.begin();
  };
  EXPECT_LT(at("Closing Program ･･･ "), at("Kept record rows saved in " + file + "."));
  EXPECT_LT(at("Kept record rows saved in " + file + "."), at("End of the Program "));
  EXPECT_LT(at("End of the Program "), static_cast<std::ptrdiff_t>(entries.size()));
}

}  // namespace
}  // namespace rw
