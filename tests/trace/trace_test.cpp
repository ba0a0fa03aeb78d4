// Seeded random sessions of the whole program, traced after every step and compared with the
// trace the program wrote before (oracle/, one file per session). The wage sessions hand
// readings straight to the measurement; the capture sessions paint the game's digits on a
// simulated screen and let the capture timer read them. A difference names the session, the
// step and each field that differs, with both values.
//
//   RW_TRACE_WRITE=<folder>   write the traces there instead of comparing (a new oracle)
//   RW_TRACE_ORACLE=<folder>  compare with the traces there instead of oracle/
//   RW_TRACE_LONG=1           many more and longer sessions (minutes; compare with a folder
//                             written by the same long run of the older program)
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "trace_log.h"
#include "trace_probe.h"

namespace rw {
namespace {

// A small generator of our own: the same numbers on every compiler and library.
class Random {
 public:
  explicit Random(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint64_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 7;
    s_ ^= s_ << 17;
    return s_;
  }
  int64_t Below(int64_t n) { return static_cast<int64_t>(Next() % static_cast<uint64_t>(n)); }
  int64_t Between(int64_t lo, int64_t hi) { return lo + Below(hi - lo + 1); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  uint64_t s_;
};

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? std::string() : std::string(v);
}

bool LongRun() { return Env("RW_TRACE_LONG") == "1"; }

SessionSettings RandomSettings(Random& r) {
  SessionSettings s;
  const int intervals[] = {1, 1, 2, 3, 6, 10};
  s.capture_interval = intervals[r.Below(6)];
  s.csv = r.Chance(40);
  s.money_scan = r.Chance(40);
  s.money_wait = static_cast<int>(r.Between(0, 3000));
  s.graph = r.Chance(70);
  // Values the options dialog can give: a file holding others is damaged.
  s.graph_ave = static_cast<int>(r.Between(2, 20));
  const int scales[] = {15, 30, 60, 120, 240};
  s.graph_scale = scales[r.Below(5)];
  s.start_delay = r.Chance(70) ? 0 : static_cast<int>(r.Between(1, 40));
  s.debug_mode = r.Chance(30);
  s.beep = static_cast<int>(r.Between(0, 5));
  return s;
}

// The player: gains, spends, levels up, dies, switches characters.
struct Player {
  int32_t level = 30;
  int64_t exp = 1000;
  int64_t money = 500000;

  // Returns what happened.
  std::string Play(Random& r) {
    const int64_t roll = r.Below(100);
    if (roll < 45) {
      exp += r.Between(0, 50000);
      money += r.Between(-2000, 20000);
      return "gain";
    }
    if (roll < 55) return "idle";
    if (roll < 65) {
      money -= r.Between(0, money / 2 + 1);
      return "spend";
    }
    if (roll < 75) {
      level += 1;
      exp = r.Between(0, 30000);
      return "level up";
    }
    if (roll < 80) {
      exp = exp - r.Between(0, exp / 10 + 1);
      return "death";
    }
    if (roll < 85) {
      level = static_cast<int32_t>(r.Between(1, 250));
      exp = r.Between(0, 5000000);
      money = r.Between(0, 9000000000);
      return "other character";
    }
    if (roll < 90) {
      exp += r.Between(1000000, 900000000);
      money += r.Between(1000000, 900000000);
      return "big gain";
    }
    money += r.Between(0, 100);
    return "small money";
  }
};

struct Session {
  std::string name;
  std::string settings;
  std::vector<TraceStep> steps;
};

// Readings handed to the measurement at odd intervals, some not read.
Session WageSession(uint64_t seed, int steps) {
  Random r(seed);
  SessionSettings settings = RandomSettings(r);
  Session out{std::string(LongRun() ? "wage-long-" : "wage-") + std::to_string(seed),
              settings.Describe(),
              {}};
  TraceProbe p(settings);
  Player player;
  TraceStep start{"start " + out.settings, {}, {}};
  p.Probe(start);
  out.steps.push_back(std::move(start));
  for (int i = 0; i < steps; ++i) {
    std::string action;
    const int64_t roll = r.Below(100);
    if (roll < 3) {
      p.ClickWageWindow();
      action = "wage window";
    } else if (roll < 5) {
      p.ClickStop();
      p.ClickStart();
      action = "stop, start";
    } else {
      const int64_t seconds = r.Chance(10) ? r.Between(0, 5) : r.Between(20, 1500);
      p.Advance(static_cast<uint64_t>(seconds) * 1000 + static_cast<uint64_t>(r.Below(1000)));
      action = player.Play(r);
      const bool lv = !r.Chance(5), exp = !r.Chance(5), money = !r.Chance(12);
      p.Reading(lv ? player.level : -1, exp ? player.exp : -1, money ? player.money : -1);
      action += " after " + std::to_string(seconds) + " s, read " + (lv ? "L" : "-") +
                (exp ? "E" : "-") + (money ? "M" : "-");
    }
    TraceStep step{action, {}, {}};
    p.Probe(step);
    out.steps.push_back(std::move(step));
  }
  return out;
}

// The game on the simulated screen, read by the capture timer.
Session CaptureSession(uint64_t seed, int steps) {
  Random r(seed);
  SessionSettings settings = RandomSettings(r);
  settings.watch = r.Chance(25);
  settings.auto_start = r.Chance(70);
  Session out{std::string(LongRun() ? "capture-long-" : "capture-") + std::to_string(seed),
              settings.Describe(),
              {}};
  Player player;
  bool exists = true, in_front = true, minimized = false;
  auto show = [&](TraceProbe& p, bool blank_lv, bool blank_exp, bool blank_money) {
    p.SetScreen({blank_lv ? "" : std::to_string(player.level),
                 blank_exp ? "" : std::to_string(player.exp),
                 blank_money ? "" : std::to_string(player.money)});
  };
  TraceProbe p(settings);
  show(p, false, false, false);
  p.SetGame(exists, in_front, minimized);
  TraceStep start{"start " + out.settings, {}, {}};
  p.Probe(start);
  out.steps.push_back(std::move(start));
  bool suspended = false;
  for (int i = 0; i < steps; ++i) {
    std::string action;
    const int64_t roll = r.Below(100);
    const bool away = !exists || !in_front || minimized;
    if ((away || suspended) && r.Chance(40)) {
      // Back at the game: in front again, or the suspension ended.
      if (away) {
        exists = in_front = true;
        minimized = false;
        p.SetGame(exists, in_front, minimized);
        action = "game back in front";
      } else {
        p.ClickSuspend();
        suspended = false;
        action = "suspend";
      }
    } else if (roll < 4) {
      p.ClickWageWindow();
      action = "wage window";
    } else if (roll < 7) {
      p.ClickSuspend();
      suspended = !suspended;
      action = "suspend";
    } else if (roll < 9) {
      p.ClickStop();
      action = "stop";
    } else if (roll < 13) {
      p.ClickStart();
      action = "start";
    } else if (roll < 15) {
      p.ClickTestCapture();
      action = "test capture";
    } else if (roll < 25) {
      const int64_t w = r.Below(4);
      exists = w != 0;
      in_front = w != 1;
      minimized = w == 2;
      p.SetGame(exists, in_front, minimized);
      action = exists
                   ? (in_front ? (minimized ? "game minimised" : "game in front") : "game behind")
                   : "no game";
    } else {
      action = player.Play(r);
      const bool bl = r.Chance(4), be = r.Chance(4), bm = r.Chance(10);
      show(p, bl, be, bm);
      if (bl || be || bm)
        action += std::string(", bare ") + (bl ? "L" : "") + (be ? "E" : "") + (bm ? "M" : "");
    }
    const int64_t ms = r.Chance(20) ? r.Between(500, 15000) : r.Between(15000, 720000);
    p.RunFor(static_cast<uint64_t>(ms));
    action += ", run " + std::to_string(ms) + " ms";
    TraceStep step{action, {}, {}};
    p.Probe(step);
    out.steps.push_back(std::move(step));
  }
  return out;
}

std::string Text(const Session& s) {
  TraceWriter w;
  for (const TraceStep& step : s.steps) w.Add(step);
  return "# " + s.name + ": " + s.settings + "\n" + w.text();
}

// Writes the session's trace, or compares it with the one written before.
void Check(const Session& s) {
  const std::string write = Env("RW_TRACE_WRITE");
  if (!write.empty()) {
    std::filesystem::create_directories(write);
    std::ofstream(std::filesystem::path(write) / (s.name + ".trace"), std::ios::binary) << Text(s);
    return;
  }
  std::string folder = Env("RW_TRACE_ORACLE");
  if (folder.empty()) folder = RW_TRACE_ORACLE_DIR;
  const std::filesystem::path path = std::filesystem::path(folder) / (s.name + ".trace");
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "no trace " << path << " to compare with";
  std::stringstream bytes;
  bytes << in.rdbuf();
  std::vector<TraceStep> expected, actual;
  std::string error;
  ASSERT_TRUE(ReadTrace(bytes.str(), expected, error)) << path << ": " << error;
  // Compared as written and read back, so that both sides went through the same escaping.
  TraceWriter w;
  for (const TraceStep& step : s.steps) w.Add(step);
  ASSERT_TRUE(ReadTrace(w.text(), actual, error)) << error;
  const std::string difference = CompareTraces(expected, actual);
  EXPECT_TRUE(difference.empty()) << "session " << s.name << " (" << s.settings << "), " << path
                                  << "\n"
                                  << difference;
}

TEST(Trace, WageSessionsAsBefore) {
  const int sessions = LongRun() ? 40 : 6;
  const int steps = LongRun() ? 500 : 120;
  for (int seed = 1; seed <= sessions; ++seed)
    Check(WageSession(static_cast<uint64_t>(seed), steps));
}

TEST(Trace, CaptureSessionsAsBefore) {
  const int sessions = LongRun() ? 30 : 5;
  const int steps = LongRun() ? 400 : 60;
  for (int seed = 1; seed <= sessions; ++seed)
    Check(CaptureSession(static_cast<uint64_t>(seed) + 1000, steps));
}

}  // namespace
}  // namespace rw
