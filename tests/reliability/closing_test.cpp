// A close while the program waits: whatever the wait was asked to last (a capture lag, the
// money watch's wait, the start delay, the test capture's ten seconds, the popup's remarks),
// the program ends at once, and the closing sequence and the unload still run as always.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "config/lifecycle.h"
#include "game_rig.h"
#include "measure/capture_cycle.h"
#include "platform/datetime.h"
#include "ui/form_popup.h"
#include "ui/popup.h"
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
    {"test capture's ten seconds", nullptr, [](GameRig& r) { r.prog.form_main.cmdCapture.Click(); },
     3 * 1000},
    {"popup animation after the 25th refused close",
     [](GameRig& r) {
       ShowPopupMessage(r.prog, "MapleStory doesn't start.", "Error", 14);
       for (int i = 0; i < 24; ++i) PopupWindow(r.prog).UserClose();
     },
     // The 25th plays an animation of five seconds and the second of the closing remark.
     [](GameRig& r) { PopupWindow(r.prog).UserClose(); }, 2 * 1000},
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
    rig.prog.form_main.UserClose();
  });
  rig.ui().RunMainLoop();

  ASSERT_NE(closed_at, 0u) << "the close never came";
  EXPECT_TRUE(rig.prog.ProgramClosing);
  EXPECT_TRUE(rig.prog.program_ended);
  // Only the unload's own half second lies between the close and the end.
  EXPECT_LE(rig.clock().Elapsed() - closed_at, 1000u);
  const std::vector<std::string> entries = rig.DebugEntries();
  EXPECT_NE(std::find(entries.begin(), entries.end(), "Closing Program ･･･ "), entries.end());
  EXPECT_NE(std::find(entries.begin(), entries.end(), "End of the Program "), entries.end());
  EXPECT_FALSE(rig.prog.form_main.Loaded());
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

}  // namespace
}  // namespace rw
