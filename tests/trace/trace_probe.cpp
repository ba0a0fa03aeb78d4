/*
 * Builds a complete program on headless services, drives it step by step and turns what it shows
 * and writes into trace fields. The constructor puts a configuration file into the simulated file
 * system and then starts the program, so settings reach it much as they would in a real run. The
 * driving methods change the simulated screen, the clock or the measurement, or click the
 * program's own controls. Probe then reads windows, files, graph and backend records, and compares
 * the growing ones with what the previous Probe stored in Impl. Because of that stored state, each
 * event is reported by one Probe alone.
 */
#include "trace_probe.h"

#include <cstdio>
#include <vector>

#include "app/program_start.h"
#include "capture/capture_cycle.h"
#include "config/config_file.h"
#include "config/paths.h"
#include "config/settings.h"
#include "core/program.h"
#include "ui/forms/windows.h"
#include "graph/graph_buffer.h"
#include "measure/glyph_painter.h"
#include "measure/wage.h"
#include "platform/datetime.h"
#include "platform/headless/headless_desktop.h"
#include "platform/headless/headless_image_files.h"
#include "platform/headless/headless_instance.h"
#include "platform/headless/headless_shell.h"
#include "platform/headless/headless_sound.h"
#include "toolkit/controls.h"
#include "toolkit/headless/headless_platform.h"

namespace rw {

// The session puts this text into the action of its first step, which is compared with the stored
// trace. A change of wording or order here therefore makes existing traces differ at step 0.
std::string SessionSettings::Describe() const {
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "interval %d min, %s, money scan %d (%d ms), graph %d (ave %d, scale %d), "
                "start delay %d s, auto start %d, debug %d, watch %d, beep %d",
                capture_interval, csv ? "CSV" : "TXT", money_scan, money_wait, graph, graph_ave,
                graph_scale, start_delay, auto_start, debug_mode, watch, beep);
  return buf;
}

namespace {

constexpr int kScreenWidth = 420;
constexpr int kScreenHeight = 40;
constexpr uint32_t kBackground = 0x203040;

std::string Num(int64_t v) { return std::to_string(v); }

// The newly appended part of a text that grows at its end and may lose whole lines at its
// start (the text log keeps a fixed number of lines, from the line break that ended the last
// line it dropped). False when it changed otherwise.
bool Appended(const std::string& before, const std::string& after, std::string& added) {
  // Tests whether the old text from `from` to its end is how the new text begins; what follows
  // that part is the addition.
  const auto kept_from = [&](size_t from) {
    const size_t kept = before.size() - from;
    if (kept > after.size() || after.compare(0, kept, before, from, kept) != 0) return false;
    added = after.substr(kept);
    return true;
  };
  // Plain growth is tried first. An empty old text matches here too, so the whole new text counts
  // as added.
  if (kept_from(0)) return true;
  // Breaks are tried from the front, so the longest surviving tail wins. With "a\r\nb\r\n" before
  // and "\r\nb\r\nc\r\n" after, the break at 1 fits and "c\r\n" is the addition.
  for (size_t at = before.find('\n'); at != std::string::npos; at = before.find('\n', at + 1)) {
    if (at > 0 && before[at - 1] == '\r' && kept_from(at - 1)) return true;
    // Covers a text that now begins just after a break. The size check keeps out the empty tail,
    // which would match anything and pass off a full replacement as an addition.
    if (at + 1 < before.size() && kept_from(at + 1)) return true;
  }
  return false;
}

// A long text as a state (its size and hash) and, when it grew, its new part as an event. A
// binary file (a picture) is its size and hash alone.
void LongText(TraceStep& step, const std::string& key, const std::string& before,
              const std::string& after) {
  // The state is set even when no event follows, so a text that only lost lines at its start still
  // shows up as a new size and hash.
  step.state[key] = Num(static_cast<int64_t>(after.size())) + " " + HashText(after);
  // A zero byte anywhere in the new content marks it as binary.
  if (before == after || after.find('\0') != std::string::npos) return;
  std::string added;
  if (Appended(before, after, added)) {
    if (!added.empty()) step.events.emplace_back(key + "+", added);
  } else {
    // A "=" key marks a text that was replaced rather than extended; above 4096 bytes only its
    // hash goes into the trace.
    step.events.emplace_back(key + "=", after.size() <= 4096 ? after : "(hash) " + HashText(after));
  }
}

std::string Bounds(const Control& c) {
  return Num(c.Left()) + "," + Num(c.Top()) + " " + Num(c.Width()) + "x" + Num(c.Height());
}

// A capital letter means yes, a small one no: "Ve" is visible but disabled.
std::string Flags(const Control& c) {
  return std::string(c.Visible() ? "V" : "v") + (c.Enabled() ? "E" : "e");
}

char Hex(uint32_t v) { return "0123456789abcdef"[v & 15]; }
// Takes four bits at a time from the top, giving a fixed eight digits: 0x203040 becomes
// "00203040".
std::string ColorText(uint32_t c) {
  std::string s;
  for (int i = 7; i >= 0; --i) s += Hex(c >> (4 * i));
  return s;
}

// Nested items get the same prefix as their parent, so the key holds the item's own name and not
// its path in the menu.
void ProbeMenu(TraceStep& step, const std::string& prefix, const Menu& m) {
  step.state[prefix + m.name()] = Flags(m) + (m.Checked() ? "C " : "c ") + m.Caption();
  for (const Menu* item : m.items()) ProbeMenu(step, prefix, *item);
}

// Every control of a form by name: what it shows, where, whether it can be used.
void ProbeControl(TraceStep& step, const std::string& prefix, const Control& c) {
  const std::string key = prefix + c.name();
  std::string v = Flags(c) + " " + Bounds(c) + " fg " + ColorText(c.ForeColor()) + " bg " +
                  ColorText(c.BackColor());
  switch (c.kind()) {
    case ControlKind::kLabel:
      v += " | " + static_cast<const Label&>(c).Caption();
      break;
    case ControlKind::kButton:
      v += " | " + static_cast<const Button&>(c).Caption();
      break;
    case ControlKind::kCheckBox:
      v += " " + Num(static_cast<const CheckBox&>(c).Value()) + " | " +
           static_cast<const CheckBox&>(c).Caption();
      break;
    case ControlKind::kOptionButton:
      v += std::string(static_cast<const OptionButton&>(c).Value() ? " on" : " off") + " | " +
           static_cast<const OptionButton&>(c).Caption();
      break;
    case ControlKind::kFrame:
      v += " | " + static_cast<const Frame&>(c).Caption();
      break;
    case ControlKind::kLine: {
      const Line& l = static_cast<const Line&>(c);
      v += " line " + Num(l.X1()) + "," + Num(l.Y1()) + "-" + Num(l.X2()) + "," + Num(l.Y2()) +
           " " + ColorText(l.BorderColor()) + " s" + Num(static_cast<int>(l.BorderStyle())) + " w" +
           Num(l.BorderWidth());
      break;
    }
    case ControlKind::kPictureBox: {
      // The picture is rendered at probe time and its pixels hashed, so one changed pixel changes
      // the field.
      const Image picture = static_cast<const PictureBox&>(c).Render();
      v += " picture " + Num(picture.width) + "x" + Num(picture.height) + " " +
           HashWords(picture.pixels);
      break;
    }
    case ControlKind::kTimer: {
      const Timer& t = static_cast<const Timer&>(c);
      // Replaces the common text instead of extending it: a timer is described without place or
      // colours.
      v = Flags(c) + " every " + Num(t.Interval()) + (t.Active() ? " active" : " idle");
      break;
    }
    case ControlKind::kTextBox:
      v = Flags(c) + " " + Bounds(c);
      break;  // its text: below
    default:
      break;
  }
  step.state[key] = v;
  // The cast to Container is valid only for kinds that derive from it, so a new container kind
  // must be added here or its children stay out of the trace.
  if (c.kind() == ControlKind::kFrame || c.kind() == ControlKind::kPictureBox ||
      c.kind() == ControlKind::kForm)
    for (const Control* child : static_cast<const Container&>(c).children())
      ProbeControl(step, prefix, *child);
}

// A date-time exactly (a day count with its fraction).
std::string Exact(double v) {
  // Seventeen significant digits are enough to tell any two different doubles apart, so even the
  // smallest shift in time is visible.
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

// Rates are written as raw fixed-point values, so display rounding can't hide a difference.
std::string GraphSample(const clsGraphFormat& g) {
  return Exact(g.Time) + " E " + Num(g.RateE.raw()) + " M " + Num(g.RateM.raw()) + " aE " +
         Num(g.RateAveE.raw()) + " aM " + Num(g.RateAveM.raw());
}

}  // namespace

struct TraceProbe::Impl {
  explicit Impl(const SessionSettings& settings);

  // Runs while `prog` is being initialised and hands out addresses of other members. These must be
  // declared above `prog`, and Impl must stay at one address, which holding it by unique_ptr
  // ensures.
  Services MakeServices() {
    Services s;
    s.clock = &platform.clock;
    s.fs = &platform.fs;
    s.ui = &platform.ui;
    s.desktop = &desktop;
    s.sound = &sound;
    s.images = &images;
    s.shell = &shell;
    s.instance = &instance;
    return s;
  }

  // Uses the program's current areas, so it follows a change of settings. Each area is cleared
  // first, otherwise digits of an earlier, longer number would remain beside the new ones.
  void Paint() {
    const SettingRecord& s = prog.SettingData;
    const std::string* digits[kAreaCount] = {&screen.level, &screen.exp, &screen.money};
    for (int a = 0; a < kAreaCount; ++a) {
      // `ex` and `ey` act as width and height: {2, 2, 60, 9} covers x 2 to 61 and y 2 to 10.
      const CaptureRect& r = s.CaptureArea[static_cast<size_t>(a)];
      for (int y = r.sy; y < r.sy + r.ey; ++y)
        for (int x = r.sx; x < r.sx + r.ex; ++x)
          if (desktop.screen.Contains(x, y)) desktop.screen.Set(x, y, kBackground);
      if (!digits[a]->empty()) PaintNumber(desktop.screen, s, a, *digits[a]);
    }
  }

  // Messages wait here until the next Probe turns them into events, so failures during the start
  // appear in the first step.
  void Failure(const std::string& message) { failures.push_back(message); }

  // Declared first: the platform must outlive the program.
  HeadlessPlatform platform;
  HeadlessDesktop desktop;
  HeadlessSound sound{&platform.clock};
  HeadlessImageFiles images{platform.fs, &platform.clock};
  HeadlessShell shell;
  HeadlessInstance instance;
  Program prog;
  // 0 means that no game window exists.
  WindowHandle game = 0;
  WindowHandle other = 0;
  GameScreen screen;
  std::vector<std::string> failures;

  // What the previous probe saw of the growing things.
  std::map<std::string, std::string> files;
  std::string log_text;
  // Each counter is the index of the first entry not yet reported. This relies on the backends'
  // lists only growing.
  size_t msg_boxes = 0, modal_forms = 0, sounds = 0, saves = 0;
};

TraceProbe::Impl::Impl(const SessionSettings& settings) : prog(MakeServices()) {
  // The hooks are set before the program starts, so that failures during the start are caught as
  // well.
  platform.ui.SetFailureHook([this](const std::string& m) { Failure("ui: " + m); });
  shell.SetFailureHook([this](const std::string& m) { Failure("shell: " + m); });
  platform.clock.SetNow(MakeDateTime(2024, 12, 31, 22, 50, 0));
  platform.clock.SetTick(4000000000u);  // the tick restarts from 0 some 81 minutes on

  desktop.screen = Image(kScreenWidth, kScreenHeight, kBackground);
  // A second window, so that there is something to bring forward when the game is behind.
  other = desktop.AddWindow("Browser", {0, 0, kScreenWidth / 2, kScreenHeight});
  // Painting happens at the grab itself, so each grab sees the digits and areas that are current
  // at that moment.
  desktop.before_screen_grab = [this](int) { Paint(); };

  // The configuration file the start reads: the defaults, the areas packed into the small
  // screen, and the session's settings.
  SettingRecord s;
  ApplyGeneralDefaults(s, platform.fs.ProgramFolder());
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  // The three areas take rows 2 to 10, 14 to 22 and 26 to 34 and reach x 401 at most, so they
  // don't overlap and fit the 420 by 40 screen.
  s.CaptureArea[0] = {2, 2, 60, 9};
  s.CaptureArea[1] = {2, 14, 200, 9};
  s.CaptureArea[2] = {2, 26, 400, 9};
  s.CaptureInterval = settings.capture_interval;
  s.SaveCsv = settings.csv;
  s.MoneyScan = settings.money_scan;
  s.MoneyWait = settings.money_wait;
  s.Graph = settings.graph;
  s.GraphAveNum = settings.graph_ave;
  s.GraphTimeScale = settings.graph_scale;
  s.StartDelay = settings.start_delay;
  s.AutoStart = settings.auto_start;
  s.DoHLCheckExec = settings.watch;
  s.BeepBeep = settings.beep;
  const std::string title = BuildProgramTitle(prog.WindowName, prog.ProgramVersion);
  const std::string config = JoinPath(platform.fs.ProgramFolder(), "RW2MConfig.ini");
  // Also remembered as already seen, so the first Probe reports only what the start itself changed
  // in this file.
  files[config] = ConfigText(s, title, prog.WindowName);
  platform.fs.PutFile(config, files[config]);
  // Set on the program directly, not through the configuration file, and before the start so that
  // it holds from the beginning.
  prog.DebugMode = settings.debug_mode;
  if (!Main(prog)) Failure("the start was refused");
}

TraceProbe::TraceProbe(const SessionSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}

// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
TraceProbe::~TraceProbe() = default;

void TraceProbe::SetGame(bool exists, bool in_front, bool minimized) {
  Impl& m = *impl_;
  // Without a game the other two flags are ignored. Repeating the call is harmless, since the
  // handle is already 0.
  if (!exists) {
    if (m.game != 0) m.desktop.RemoveWindow(m.game);
    m.game = 0;
    return;
  }
  // An existing window is kept and only its state changes; a game that comes back after removal
  // gets a new window.
  if (m.game == 0) m.game = m.desktop.AddWindow("MapleStory", {0, 0, kScreenWidth, kScreenHeight});
  m.desktop.SetMinimized(m.game, minimized);
  m.desktop.SetForeground(in_front ? m.game : m.other);
}

// Only stores the texts; they reach the simulated screen at the next grab.
void TraceProbe::SetScreen(const GameScreen& screen) { impl_->screen = screen; }

void TraceProbe::RunFor(uint64_t ms) { impl_->platform.ui.RunFor(ms); }

void TraceProbe::Advance(uint64_t ms) { impl_->platform.clock.Advance(ms); }

void TraceProbe::Reading(int32_t lv, int64_t exp, int64_t money) {
  Program& prog = impl_->prog;
  prog.measure.RecognizedLv = lv;
  prog.measure.RecognizedExp = Fixed::FromInt64(exp);
  prog.measure.RecognizedMoney = Fixed::FromInt64(money);
  // An unread amount (-1) leaves the last shown money as it was, while 0 counts as a reading.
  if (money >= 0) prog.results.MoneyShown.last = prog.measure.RecognizedMoney;
  MeasureWage(prog);
}

void TraceProbe::ClickStart() { Forms(impl_->prog).form_main.menuRun.Click(); }
void TraceProbe::ClickStop() { Forms(impl_->prog).form_main.menuStop.Click(); }
void TraceProbe::ClickSuspend() { Forms(impl_->prog).form_main.cmdTempStop.Click(); }
void TraceProbe::ClickWageWindow() { Forms(impl_->prog).form_main.menuWageWindow.Click(); }
void TraceProbe::ClickTestCapture() { Forms(impl_->prog).form_main.cmdCapture.Click(); }

// Fills state and events but leaves the action to the caller. State is written in full each time,
// and events are grouped by source, so their order across sources doesn't tell which came first.
void TraceProbe::Probe(TraceStep& step) {
  Impl& m = *impl_;
  Program& prog = m.prog;
  step.state["clock"] = FormatDateTime(m.platform.clock.Now(), "yyyy/mm/dd hh:mm:ss") + " tick " +
                        Num(m.platform.clock.TickMs());

  // The windows: every control, the forms' own captions and places, the text log.
  const std::pair<const char*, const Form*> forms[] = {
      {"main.", &Forms(prog).form_main}, {"wage.", &Forms(prog).form_wage}, {"popup.", &Forms(prog).form_popup}};
  for (const auto& [prefix, form] : forms) {
    // "(form)" keeps the loaded flag and caption apart from the entry that ProbeControl writes
    // under the form's own name.
    step.state[std::string(prefix) + "(form)"] =
        std::string(form->Loaded() ? "loaded " : "unloaded ") + Flags(*form) + " " + Bounds(*form) +
        " | " + form->Caption();
    ProbeControl(step, prefix, *form);
    for (const Menu* menu : form->menus()) ProbeMenu(step, std::string(prefix) + "menu.", *menu);
  }
  const std::string& log = Forms(prog).form_main.txtLog.Text();
  LongText(step, "log", m.log_text, log);
  m.log_text = log;

  // The files: every file below the program folder (the debug log, the record files, the
  // settings, the screenshots), new parts as events.
  std::map<std::string, std::string> now;
  std::vector<std::string> folders = {m.platform.fs.ProgramFolder()};
  while (!folders.empty()) {
    const std::string folder = folders.back();
    folders.pop_back();
    for (const std::string& name : m.platform.fs.List(folder)) {
      const std::string path = JoinPath(folder, name);
      // A trailing backslash marks a folder. It is cut off before the folder is queued, so queued
      // paths have the same form as the program folder.
      if (!name.empty() && name.back() == '\\') {
        folders.push_back(path.substr(0, path.size() - 1));
      } else {
        now[path] = m.platform.fs.FileBytes(path).value_or("");
      }
    }
  }
  for (const auto& [path, bytes] : now) {
    const auto before = m.files.find(path);
    // A new file is compared with an empty text, so its whole content becomes an event unless it
    // is empty or binary. A deleted file gets no field, which the trace shows as a state field
    // gone.
    LongText(step, "file:" + path, before == m.files.end() ? std::string() : before->second, bytes);
  }
  m.files = std::move(now);

  // The graph: its newest samples one by one, all of them as a hash, and its maxima.
  if (prog.graph.GraphBuffer) {
    const clsGraphBuffer& g = *prog.graph.GraphBuffer;
    std::string all;
    for (int32_t i = 0; i < g.BufferSize(); ++i) {
      all += GraphSample(g.Value(i)) + ";";
      // Four samples are readable in full; a change in an older one shows only through the hash
      // over all of them.
      if (i < 4) step.state["graph[" + Num(i) + "]"] = GraphSample(g.Value(i));
    }
    step.state["graph.size"] = Num(g.BufferSize());
    step.state["graph.samples"] = HashText(all);
    step.state["graph.max"] = Num(g.MaxValueRateE().raw()) + " " + Num(g.MaxValueRateM().raw()) +
                              " " + Num(g.MaxValueRateAveE().raw()) + " " +
                              Num(g.MaxValueRateAveM().raw()) + " " + Num(g.MaxValueTime());
  } else {
    step.state["graph.size"] = "none";
  }

  // What came and went: message boxes, modal forms, sounds, image saves, test-backend failures.
  const HeadlessUi& ui = m.platform.ui;
  for (; m.msg_boxes < ui.msg_boxes.size(); ++m.msg_boxes) {
    const auto& b = ui.msg_boxes[m.msg_boxes];
    step.events.emplace_back("msgbox", b.caption + " | " + b.text + " | " +
                                           Num(static_cast<int>(b.buttons)) + " " +
                                           Num(static_cast<int>(b.icon)));
  }
  for (; m.modal_forms < ui.modal_forms.size(); ++m.modal_forms)
    step.events.emplace_back("modal", ui.modal_forms[m.modal_forms]);
  for (; m.sounds < m.sound.played.size(); ++m.sounds)
    step.events.emplace_back("sound", Num(m.sound.played[m.sounds].frequency_hz) + " Hz " +
                                          Num(m.sound.played[m.sounds].duration_ms) + " ms");
  for (; m.saves < m.images.saved.size(); ++m.saves) {
    const auto& s = m.images.saved[m.saves];
    step.events.emplace_back("image", Num(static_cast<int>(s.kind)) + " " + s.path + " q" +
                                          Num(s.quality) + " " + HashWords(s.image.pixels));
  }
  for (const std::string& f : m.failures) step.events.emplace_back("failure", f);
  // Cleared by hand, since failures have no counter and would otherwise be reported again in the
  // next step.
  m.failures.clear();
}

}  // namespace rw
