#pragma once
// The one place where the trace test touches the program: how a session's program is built and
// started, how a step reaches it (through the entry points the program itself calls: the start,
// the menus and buttons, the timers, the capture cycle, the wage measurement), and where the
// probe finds what it shows and writes. Everything else in this folder knows the program only
// through this file, so that moving forms and state elsewhere means adapting this file alone.
#include <cstdint>
#include <memory>
#include <string>

#include "trace_log.h"

namespace rw {

// The settings a session runs with (the rest are the defaults).
struct SessionSettings {
  int capture_interval = 1;  // minutes
  bool csv = false;
  bool money_scan = false;
  int money_wait = 500;
  bool graph = true;
  int graph_ave = 10;
  int graph_scale = 60;
  int start_delay = 0;  // seconds
  bool auto_start = true;
  bool debug_mode = false;
  bool watch = false;  // the automatic screenshot watch
  int beep = 0;
  std::string Describe() const;
};

// What the simulated game shows; an empty text leaves that area bare.
struct GameScreen {
  std::string level, exp, money;
};

class TraceProbe {
 public:
  // Builds a program on the headless backend, writes its configuration file from `settings`
  // and runs the program's start, at 2024/12/31 22:50 local time (the month changes during
  // long sessions).
  explicit TraceProbe(const SessionSettings& settings);
  ~TraceProbe();

  // The game window: shown or not, in front or not, minimised or not; its digits, painted
  // before every grab.
  void SetGame(bool exists, bool in_front, bool minimized);
  void SetScreen(const GameScreen& screen);

  // Virtual time passes with the event loop running (timers, captures).
  void RunFor(uint64_t ms);
  // Virtual time passes with nothing running (between direct readings).
  void Advance(uint64_t ms);
  // One reading handed to the measurement as the capture cycle hands it (-1 = not read).
  void Reading(int32_t lv, int64_t exp, int64_t money);

  // The user's commands.
  void ClickStart();
  void ClickStop();
  void ClickSuspend();
  void ClickWageWindow();
  void ClickTestCapture();

  // Everything shown and written since the previous Probe, as fields.
  void Probe(TraceStep& step);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rw
