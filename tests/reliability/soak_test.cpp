// Thirty days of logging in virtual time against a simulated game: the default capture
// interval, gains, level-ups, a death every evening, two character switches, the game in the
// background every night, idle hours, an evening with the screenshot watch on; the tick
// restarts from 0 on day 12 and the month changes on day 12 too. Afterwards every interval
// with a change has its row, no row shows a negative or absurd elapsed time, the text log and
// the graph buffer have kept their sizes, and the debug log is a clean list of entries.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "capture/watch.h"
#include "game_rig.h"
#include "graph/graph_buffer.h"
#include "measure/level_table.h"
#include "platform/datetime.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

constexpr uint64_t kMinuteMs = 60 * 1000;
constexpr uint64_t kHourMs = 60 * kMinuteMs;
constexpr int kDays = 30;
// 2025/01/20 09:00; the tick wraps 12 days on, 11 hours after the month has changed.
constexpr int kStartHourOfDay = 9;
constexpr uint64_t kWrapAfterMs = 12 * 24 * kHourMs;

// Experience needed to pass a level.
int64_t LevelNeed(int32_t level) {
  return (LevelTotalExp(level + 1, Fixed(0)) - LevelTotalExp(level, Fixed(0))).raw() /
         Fixed::kScale;
}

// One character of the simulated player.
struct Character {
  int32_t level;
  int64_t exp;
  int64_t exp_per_minute;
};

// The game as time goes by: the player gains while active, loses a tenth of a level at each
// death, and plays one of two characters. Advanced to the grab's time at every grab, so every
// reader of the screen (capture and watch) sees the same game.
class SimulatedGame {
 public:
  explicit SimulatedGame(GameRig& rig) : rig_(rig) {}

  // The state of the hour about to run.
  void SetHour(bool active, bool switch_character, bool death_at_half_past) {
    Advance();
    active_ = active;
    if (switch_character) current_ = 1 - current_;
    death_due_ms_ = death_at_half_past ? rig_.clock().Elapsed() + 30 * kMinuteMs : 0;
    Show();
  }

  // At every grab: brings the game up to now; for a capture of the cycle, notes whether the
  // reading can make a row (something changed since the previous capture, same character).
  void OnGrab() {
    Advance();
    Show();
    if (!rig_.prog.measure.CaptureBusy) return;
    const GameView now = rig_.game;
    const bool same_character =
        have_last_ && now.level >= last_.level && now.level <= last_.level + 3;
    if (same_character &&
        (now.level != last_.level || now.exp != last_.exp || now.money != last_.money))
      ++expected_rows_;
    last_ = now;
    have_last_ = true;
  }

  int expected_rows() const { return expected_rows_; }
  int deaths() const { return deaths_; }
  int level_ups() const { return level_ups_; }

 private:
  void Advance() {
    const uint64_t now = rig_.clock().Elapsed();
    Character& c = characters_[current_];
    if (active_ && now > last_ms_) {
      carry_ += (now - last_ms_) * static_cast<uint64_t>(c.exp_per_minute);
      c.exp += static_cast<int64_t>(carry_ / kMinuteMs);
      carry_ %= kMinuteMs;
      money_ += static_cast<int64_t>((now - last_ms_) / kMinuteMs) * 100;
      while (c.exp >= LevelNeed(c.level)) {
        c.exp -= LevelNeed(c.level);
        ++c.level;
        ++level_ups_;
      }
    }
    if (death_due_ms_ != 0 && now >= death_due_ms_) {
      c.exp = std::max<int64_t>(0, c.exp - LevelNeed(c.level) / 10);
      death_due_ms_ = 0;
      ++deaths_;
    }
    last_ms_ = now;
  }
  void Show() {
    const Character& c = characters_[current_];
    rig_.game = {c.level, c.exp, money_};
  }

  GameRig& rig_;
  Character characters_[2] = {{50, 0, 2000}, {20, 0, 300}};
  int current_ = 0;
  int64_t money_ = 1000000;
  bool active_ = false;
  uint64_t death_due_ms_ = 0;
  uint64_t last_ms_ = 0;
  uint64_t carry_ = 0;
  GameView last_;
  bool have_last_ = false;
  int expected_rows_ = 0;
  int deaths_ = 0;
  int level_ups_ = 0;
};

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Minutes of a row's "ExpElapse(min)" column, e.g. "6.0".
double Minutes(const std::string& word) { return std::stod(word); }

// True when the line begins with a time stamp "yyyy/mm/dd hh:mm:ss ".
bool Stamped(const std::string& line) {
  if (line.size() < 20) return false;
  for (size_t i = 0; i < 19; ++i) {
    const char c = line[i];
    const bool digit = c >= '0' && c <= '9';
    if ((i == 4 || i == 7)     ? c != '/'
        : (i == 10)            ? c != ' '
        : (i == 13 || i == 16) ? c != ':'
                               : !digit)
      return false;
  }
  return line[19] == ' ';
}

TEST(Soak, ThirtyDaysOfLogging) {
  GameRig rig;
  SimulatedGame game(rig);
  rig.before_grab = [&game] { game.OnGrab(); };
  rig.clock().SetNow(MakeDateTime(2025, 1, 20, kStartHourOfDay, 0, 0));
  const uint32_t start_tick = static_cast<uint32_t>((uint64_t{1} << 32) - kWrapAfterMs);
  rig.clock().SetTick(start_tick);
  const int graph_size = rig.prog.graph.GraphBuffer->BufferSize();
  game.SetHour(true, false, false);
  rig.StartLogging();
  ASSERT_TRUE(Forms(rig.prog).form_main.timCaptureInterval.Enabled());

  size_t mid_log_size = 0;
  for (int hour = 0; hour < kDays * 24; ++hour) {
    const int day = hour / 24;
    const int hour_of_day = (kStartHourOfDay + hour) % 24;
    const bool night = hour_of_day >= 2 && hour_of_day < 6;  // the game in the background
    const bool idle = hour_of_day >= 6 && hour_of_day < 8;   // in front, nobody playing
    const bool watch = day == 3 && hour_of_day == 20;        // an evening with the watch on
    game.SetHour(!night && !idle, hour == 10 * 24 || hour == 20 * 24, hour_of_day == 20);
    rig.GameInFront(!night);
    if (watch != rig.prog.SettingData.DoHLCheckExec) {
      rig.prog.SettingData.DoHLCheckExec = watch;
      SetUpWatchTimer(rig.prog);
    }
    rig.ui().RunFor(kHourMs);
    if (hour == 15 * 24) mid_log_size = rig.LogText().size();
  }

  // The tick went round once, the month changed, and the measurement is still on.
  EXPECT_LT(rig.clock().TickMs(), start_tick);
  EXPECT_EQ(rig.prog.measure.LogStartStamp, "202501200900");
  EXPECT_TRUE(Forms(rig.prog).form_main.timCaptureInterval.Enabled());
  EXPECT_TRUE(rig.ui().msg_boxes.empty());
  EXPECT_EQ(game.deaths(), kDays);
  EXPECT_GT(game.level_ups(), 10);

  // Every interval with a change has its row, in order, none with a negative elapsed time.
  const std::vector<std::string> rows = rig.RecordRows();
  EXPECT_EQ(static_cast<int>(rows.size()), game.expected_rows());
  EXPECT_GT(rows.size(), 4000u);
  std::string previous_time;
  int month_changes = 0;
  for (const std::string& row : rows) {
    const std::vector<std::string> w = Words(row);
    ASSERT_EQ(w.size(), 11u) << row;
    const std::string time = w[0] + " " + w[1];
    EXPECT_GT(time, previous_time) << row;
    if (!previous_time.empty() && previous_time.substr(0, 2) != time.substr(0, 2)) ++month_changes;
    previous_time = time;
    // An interval is the capture interval (a capture held for the watch may wait a tick or
    // two), across the tick's restart too; only the first after a night in the background
    // spans the night, from the last reading before it.
    const double minutes = Minutes(w[7]);
    if (w[1] == "06:00") {
      EXPECT_GE(minutes, 240.0) << row;
      EXPECT_LE(minutes, 246.5) << row;
    } else {
      EXPECT_GE(minutes, 6.0) << row;
      EXPECT_LE(minutes, 6.5) << row;
    }
  }
  EXPECT_EQ(month_changes, 1);

  // Nothing grew: the text log stays at its line limit, the graph buffer at its size.
  EXPECT_LE(rig.LogLineCount(), 513);
  EXPECT_LE(rig.LogText().size(), mid_log_size + mid_log_size / 10);
  EXPECT_EQ(rig.prog.graph.GraphBuffer->BufferSize(), graph_size);
  for (int a = 0; a < kAreaCount; ++a)
    EXPECT_EQ(rig.prog.capture.AreaCode[static_cast<size_t>(a)].size(),
              4 * static_cast<size_t>(rig.prog.SettingData.CaptureArea[static_cast<size_t>(a)].ex));

  // The debug log: stamped entries in time order (a continuation line only below one), ending
  // with a line end, and no failure among them.
  const std::string debug = rig.DebugText();
  ASSERT_GE(debug.size(), 2u);
  EXPECT_EQ(debug.substr(debug.size() - 2), "\r\n");
  std::string last_stamp;
  bool first = true;
  for (const std::string& line : Lines(debug)) {
    if (first) {
      EXPECT_TRUE(Stamped(line)) << line;
    }
    first = false;
    if (!Stamped(line)) continue;
    const std::string stamp = line.substr(0, 19);
    EXPECT_GE(stamp, last_stamp) << line;
    last_stamp = stamp;
  }
  int character_changes = 0, bursts = 0, first_readings = 0;
  for (const std::string& e : rig.DebugEntries()) {
    EXPECT_EQ(e.find("Error Trap"), std::string::npos) << e;
    EXPECT_EQ(e.find("misstep"), std::string::npos) << e;
    character_changes += e == "Detect Character Change ";
    bursts += e == "DEAD OR HAPPY LIVE Print Screen ･･･ End ";
    first_readings += e == "Fast ImageRecognition ";
  }
  EXPECT_EQ(character_changes, 2);
  EXPECT_EQ(first_readings, 3);
  EXPECT_EQ(bursts, 1);
}

}  // namespace
}  // namespace rw
