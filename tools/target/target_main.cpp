// ratewright-target.exe: a practice window that stands in for the game. A frameless window
// titled like the game sits at the screen origin (or where --position puts it) and shows a
// level, an experience and a money value in the game's glyphs at the full-screen default capture
// areas, measured from its corner (or where --level-at, --exp-at and --money-at put them, for
// practising the options dialog's "Find"), and raises them step by step on a schedule given on
// the command line, so that ratewright.exe can measure it.
// It takes the front again and again, as a player's game window is in front; with --topmost it
// also keeps itself always on top, as full-screen and borderless games often do.
#include "platform/win32/windows_headers.h"

#include <shellapi.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "config/settings.h"
#include "measure/digit_sets.h"
#include "measure/glyph_painter.h"
#include "measure/level_table.h"
#include "platform/fixed.h"
#include "platform/image.h"
#include "platform/win32/wide_text.h"

namespace {

// Registered in wWinMain and named again when the window is created; the two uses have to agree.
// The timer numbers below are what WindowProc tells WM_TIMER messages apart by.
constexpr wchar_t kClassName[] = L"RatewrightTargetWindow";
constexpr UINT_PTR kStepTimer = 1;
constexpr UINT_PTR kFrontTimer = 2;
constexpr UINT_PTR kQuitTimer = 3;
// 0x00RRGGBB, the layout Paint hands to GDI: red 0x20, green 0x30, blue 0x40.
constexpr uint32_t kBackground = 0x203040;

// The defaults and ranges quoted here are plain text. They have to be kept in step by hand with
// the initial values in Schedule and the limits in ParseArguments.
constexpr char kUsage[] =
    "ratewright-target.exe [options]\n"
    "A practice window for Ratewright: a frameless window at the screen origin, titled like the\n"
    "game, showing level, experience and money in the game's glyphs at the full-screen default\n"
    "capture areas (measured from the window's corner), or elsewhere in the window with\n"
    "--level-at, --exp-at and --money-at (to practise finding the areas). Every step\n"
    "(--interval-ms) the experience and money rise by their gains, then the events scheduled for\n"
    "that step happen. Step 0 is the start.\n"
    "\n"
    "  --title TEXT          window title (default MapleStory)\n"
    "  --width N --height N  window size in pixels (default 800 x 600)\n"
    "  --position X,Y        the window's top-left corner in screen pixels (default 0,0; may be\n"
    "                        negative, on a monitor left of or above the primary one)\n"
    "  --level-at X,Y        draw the level with the top-left corner of its capture area at X,Y\n"
    "                        of the window instead of the full-screen default 35,578\n"
    "  --exp-at X,Y          the same for the experience (default 463,570)\n"
    "  --money-at X,Y        the same for the money (default 0,269)\n"
    "  --level N             starting level, 1..200 (default 50)\n"
    "  --exp N               starting experience inside the level (default 0)\n"
    "  --money N             starting money (default 1000000)\n"
    "  --digits NAME         draw the numbers in another digit set: game (the game's own glyphs,\n"
    "                        the default), slim (5 x 7, yellow on navy) or tall (10 x 14, dark\n"
    "                        on a light textured paper), to practise learning the digits\n"
    "  --interval-ms N       length of a step (default 60000)\n"
    "  --exp-gain N          experience gained per step (default 10000)\n"
    "  --money-gain N        money gained per step (default 5000)\n"
    "  --level-up-at K,...   steps with a level-up: level + 1, the experience carries over\n"
    "                        (experience - what the old level needs, at least 0)\n"
    "  --death-at K,...      steps with a death: a tenth of the experience is lost\n"
    "  --switch-at K,...     steps at which another character appears: level --switch-level,\n"
    "                        experience 0, the money stays\n"
    "  --switch-level N      level of that character (default: the level + 20, at most 200)\n"
    "  --hide-money-at K,... steps during which the money is not shown\n"
    "  --front-ms N          take the front again every N ms (default 1000; 0: only at start)\n"
    "  --topmost             stay always on top (as full-screen and borderless games do)\n"
    "  --quit-after-ms N     close after N ms (default: run until closed)\n"
    "  --log                 print each step's values to standard output\n"
    "  --help                this text\n";

// The command line after parsing. The initial values are the defaults, since ParseArguments writes
// only the fields whose options are given. The step sets hold step numbers from 1 on, and Advance
// and Render look the current step up in them.
struct Schedule {
  std::string title = "MapleStory";
  int width = 800;
  int height = 600;
  int left = 0;
  int top = 0;
  // Where each number's capture area starts in the window; the full-screen default when unset.
  std::array<std::optional<std::pair<int, int>>, rw::kAreaCount> area_at;
  int32_t level = 50;
  int64_t exp = 0;
  int64_t money = 1000000;
  int interval_ms = 60000;
  int64_t exp_gain = 10000;
  int64_t money_gain = 5000;
  std::set<int64_t> level_up_at;
  std::set<int64_t> death_at;
  std::set<int64_t> switch_at;
  std::optional<int32_t> switch_level;
  std::set<int64_t> hide_money_at;
  int front_ms = 1000;
  // 0 stands for no quit timer; the option itself accepts values from 1.
  int quit_after_ms = 0;
  bool log = false;
  bool topmost = false;
  bool help = false;
  // The digit set the numbers are drawn in; nullptr: the game's own glyphs.
  const rw::DigitSet* digits = nullptr;
};

// Everything the window shows and how it goes on. One instance lives in wWinMain until the message
// loop ends, and WindowProc reaches it through the window's user data. Advance changes the
// numbers, Render turns them into the frame, and Paint only copies the frame, so a change of
// numbers is not visible until Render has run.
struct State {
  Schedule schedule;
  rw::SettingRecord settings;
  int64_t step = 0;
  int32_t level = 0;
  int64_t exp = 0;
  int64_t money = 0;
  rw::Image frame;
  HWND hwnd = nullptr;
};

// Writes to the standard output if there is one, or else to the console of the process that
// started this one. Started without either, as from the desktop, the text is dropped silently.
void WriteOut(const std::string& text) {
  HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) {
    if (AttachConsole(ATTACH_PARENT_PROCESS)) out = GetStdHandle(STD_OUTPUT_HANDLE);
  }
  if (out == nullptr || out == INVALID_HANDLE_VALUE) return;
  DWORD written = 0;
  WriteFile(out, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// Takes decimal digits with an optional leading minus, nothing else: an empty text, a lone "-", a
// plus sign or a space fails. The range is inclusive, and out keeps its old value on failure.
bool ParseInt(const std::string& s, int64_t low, int64_t high, int64_t& out) {
  if (s.empty()) return false;
  int64_t v = 0;
  size_t i = 0;
  const bool negative = s[0] == '-';
  if (negative) i = 1;
  if (i >= s.size()) return false;
  for (; i < s.size(); ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    // Tests before multiplying, because signed overflow is undefined. INT64_MAX ends in 7, so with
    // v at 922337203685477580 a next digit of 7 still passes and an 8 is refused.
    if (v > (INT64_MAX - (s[i] - '0')) / 10) return false;
    v = v * 10 + (s[i] - '0');
  }
  if (negative) v = -v;
  if (v < low || v > high) return false;
  out = v;
  return true;
}

// The largest amount the program reads (the fixed-point range) and the largest gain a step takes.
constexpr int64_t kMaxAmount = 922337203685477;
// Together with kMaxAmount this keeps the sums in Advance far from overflow: about 922 trillion
// plus 1 trillion, against an int64_t limit of about 9.2 quintillion.
constexpr int64_t kMaxGain = 1000000000000;

// The cast does not check anything itself, so low and high must lie within what T can hold.
template <typename T>
bool ParseInto(const std::string& s, int64_t low, int64_t high, T& out) {
  int64_t v = 0;
  if (!ParseInt(s, low, high, v)) return false;
  out = static_cast<T>(v);
  return true;
}

// Reads a comma-separated list into the set: "3,5,3" gives steps 3 and 5. An empty part fails, so
// "", "3," and "3,,5" are refused. Steps are added to what the set already holds, which lets an
// option be given twice, and steps read before a bad part stay in it.
bool ParseSteps(const std::string& s, std::set<int64_t>& out) {
  size_t at = 0;
  while (at <= s.size()) {
    const size_t comma = s.find(',', at);
    const std::string part =
        s.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
    int64_t k = 0;
    // The lowest step is 1 because step 0 is the start, which is rendered without passing through
    // Advance.
    if (!ParseInt(part, 1, INT64_MAX, k)) return false;
    out.insert(k);
    if (comma == std::string::npos) break;
    at = comma + 1;
  }
  return true;
}

// "X,Y": two whole numbers (either may be negative) within what a screen coordinate holds.
bool ParsePosition(const std::string& s, int& left, int& top) {
  constexpr int64_t kLimit = 1000000;
  // Splits at the first comma; a second one ends up in the Y part, where ParseInt refuses it. Both
  // numbers are read before either output is set, so a failure leaves left and top alone.
  const size_t comma = s.find(',');
  if (comma == std::string::npos) return false;
  int64_t x = 0, y = 0;
  if (!ParseInt(s.substr(0, comma), -kLimit, kLimit, x) ||
      !ParseInt(s.substr(comma + 1), -kLimit, kLimit, y))
    return false;
  left = static_cast<int>(x);
  top = static_cast<int>(y);
  return true;
}

// "X,Y" of a point inside a window: two whole numbers, 0 to the largest window size.
bool ParsePoint(const std::string& s, std::optional<std::pair<int, int>>& out) {
  const size_t comma = s.find(',');
  if (comma == std::string::npos) return false;
  int64_t x = 0, y = 0;
  // 16383 is the last pixel of a window of the largest size, 16384. The point is not compared with
  // the actual window size, as --width and --height may come later on the command line.
  if (!ParseInt(s.substr(0, comma), 0, 16383, x) || !ParseInt(s.substr(comma + 1), 0, 16383, y))
    return false;
  out.emplace(static_cast<int>(x), static_cast<int>(y));
  return true;
}

// Reads the options; an error message when they are not understood.
std::optional<std::string> ParseArguments(const std::vector<std::string>& args, Schedule& s) {
  // Starts at 1 because args[0] is the program's name. For a repeated option with a single value
  // the last one counts.
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h" || a == "/?") {
      s.help = true;
      continue;
    }
    if (a == "--log") {
      s.log = true;
      continue;
    }
    if (a == "--topmost") {
      s.topmost = true;
      continue;
    }
    // Looking the name up first lets an unknown option be told from a known one without its value.
    // A new option with a value has to be added both here and in the chain below; listed here
    // alone, it is still reported as unknown.
    static const std::set<std::string> kValueOptions = {
        "--title",       "--width",         "--height",      "--position",     "--level",
        "--exp",         "--money",         "--interval-ms", "--exp-gain",     "--money-gain",
        "--level-up-at", "--death-at",      "--switch-at",   "--switch-level", "--hide-money-at",
        "--front-ms",    "--quit-after-ms", "--level-at",    "--exp-at",       "--money-at",
        "--digits"};
    if (kValueOptions.count(a) == 0) return "unknown option " + a;
    if (i + 1 >= args.size()) return "missing value after " + a;
    // Takes the next word whatever it looks like, so negative numbers work as values and "--title
    // --log" sets the title to "--log".
    const std::string& v = args[++i];
    bool ok = true;
    if (a == "--title")
      s.title = v;
    else if (a == "--width")
      ok = ParseInto(v, 1, 16384, s.width);
    else if (a == "--height")
      ok = ParseInto(v, 1, 16384, s.height);
    else if (a == "--position")
      ok = ParsePosition(v, s.left, s.top);
    else if (a == "--level-at")
      ok = ParsePoint(v, s.area_at[0]);
    else if (a == "--exp-at")
      ok = ParsePoint(v, s.area_at[1]);
    else if (a == "--money-at")
      ok = ParsePoint(v, s.area_at[2]);
    else if (a == "--level")
      ok = ParseInto(v, 1, rw::kMaxLevel, s.level);
    else if (a == "--exp")
      ok = ParseInto(v, 0, kMaxAmount, s.exp);
    else if (a == "--money")
      ok = ParseInto(v, 0, kMaxAmount, s.money);
    else if (a == "--interval-ms")
      ok = ParseInto(v, 1, INT32_MAX, s.interval_ms);
    else if (a == "--exp-gain")
      ok = ParseInto(v, 0, kMaxGain, s.exp_gain);
    else if (a == "--money-gain")
      ok = ParseInto(v, 0, kMaxGain, s.money_gain);
    else if (a == "--level-up-at")
      ok = ParseSteps(v, s.level_up_at);
    else if (a == "--death-at")
      ok = ParseSteps(v, s.death_at);
    else if (a == "--switch-at")
      ok = ParseSteps(v, s.switch_at);
    else if (a == "--switch-level")
      ok = ParseInto(v, 1, rw::kMaxLevel, s.switch_level.emplace());
    else if (a == "--hide-money-at")
      ok = ParseSteps(v, s.hide_money_at);
    else if (a == "--front-ms")
      ok = ParseInto(v, 0, INT32_MAX, s.front_ms);
    else if (a == "--quit-after-ms")
      ok = ParseInto(v, 1, INT32_MAX, s.quit_after_ms);
    else if (a == "--digits") {
      // nullptr means both the game's own glyphs and, from FindDigitSet, a name not found. That is
      // why the check below looks at the word itself again.
      s.digits = v == "game" ? nullptr : rw::FindDigitSet(v);
      ok = v == "game" || s.digits != nullptr;
    }
    else
      return "unknown option " + a;
    if (!ok) return "bad value for " + a + ": " + v;
  }
  return std::nullopt;
}

// Experience the level needs to reach the next one.
int64_t LevelNeeds(int32_t level) {
  // The table holds running totals, so the need of level 50 is the total for 51 minus the total
  // for 50. Callers must stay below kMaxLevel, since the next level's total is asked for.
  const rw::Fixed need =
      rw::LevelTotalExp(level + 1, rw::Fixed(0)) - rw::LevelTotalExp(level, rw::Fixed(0));
  // raw() counts in units of 1 / kScale; the integer division drops any fraction.
  return need.raw() / rw::Fixed::kScale;
}

// Draws the current numbers into a new frame, starting from plain background so that no digit of
// the previous step remains. It needs the capture areas in settings to be final. With --log it
// also prints the step, so it has to run once per step and not once per paint.
void Render(State& st) {
  st.frame = rw::Image(st.schedule.width, st.schedule.height, kBackground);
  auto paint = [&st](int area, const std::string& digits) {
    if (st.schedule.digits == nullptr) {
      rw::PaintNumber(st.frame, st.settings, area, digits);
      return;
    }
    const rw::CaptureRect& r = st.settings.CaptureArea[static_cast<size_t>(area)];
    rw::PaintDigitSetInArea(st.frame, *st.schedule.digits, r.sx, r.sy, r.ex, digits);
  };
  paint(0, std::to_string(st.level));
  paint(1, std::to_string(st.exp));
  // Hiding affects this step's picture alone: the amount goes on growing in Advance, and the next
  // step not listed shows it with the gains made meanwhile.
  if (st.schedule.hide_money_at.count(st.step) == 0) paint(2, std::to_string(st.money));
  if (st.schedule.log) {
    WriteOut("step " + std::to_string(st.step) + ": level " + std::to_string(st.level) + " exp " +
             std::to_string(st.exp) + " money " + std::to_string(st.money) +
             (st.schedule.hide_money_at.count(st.step) ? " (money hidden)" : "") + "\n");
  }
}

// Moves to the next step. The order decides the result when events share a step: the gains come
// first, a level-up is taken from the raised experience, a death then takes its tenth of what is
// left, and a switch of character overrides both.
void Advance(State& st) {
  const Schedule& s = st.schedule;
  ++st.step;
  // Capped at the largest amount the program reads; further gains then change nothing.
  st.exp = std::min(st.exp + s.exp_gain, kMaxAmount);
  st.money = std::min(st.money + s.money_gain, kMaxAmount);
  // At the highest level a scheduled level-up is skipped and the experience stays as it is.
  if (s.level_up_at.count(st.step) && st.level < rw::kMaxLevel) {
    // Both calls use the old level, so this has to come before the level is raised. If the level
    // needs 10000, an experience of 12000 leaves 2000, while 10000 or less leaves 0.
    st.exp = st.exp > LevelNeeds(st.level) ? st.exp - LevelNeeds(st.level) : 0;
    ++st.level;
  }
  // The tenth is rounded down: 15005 loses 1500 and keeps 13505, and below 10 nothing is lost.
  if (s.death_at.count(st.step)) st.exp -= st.exp / 10;
  // Without --switch-level the new level is counted from the current one, including a level-up in
  // this same step: 50 becomes 70, and 190 is held at the maximum of 200.
  if (s.switch_at.count(st.step)) {
    st.level =
        s.switch_level.value_or(st.level + 20 > rw::kMaxLevel ? rw::kMaxLevel : st.level + 20);
    st.exp = 0;
  }
}

// In front again (and on top of the always-on-top windows when topmost). A topmost window is
// only raised when its topmost state is set anew, and a process in the background may only
// take the foreground through the thread that has it.
void TakeFront(HWND hwnd, bool topmost) {
  if (topmost) {
    // SWP_NOACTIVATE keeps this intermediate state from activating the window; the next call does
    // the actual raising.
    SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetWindowPos(hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  } else {
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  }
  HWND front = GetForegroundWindow();
  // The window has already been raised above, so when it is also the foreground window the input
  // queues need not be touched.
  if (front == hwnd) return;
  const DWORD ours = GetCurrentThreadId();
  const DWORD theirs = front != nullptr ? GetWindowThreadProcessId(front, nullptr) : 0;
  // Attaching to the own thread would fail, and there may be no foreground window at all. The
  // result is kept so that only an attachment that was made is undone.
  const bool attached = theirs != 0 && theirs != ours && AttachThreadInput(theirs, ours, TRUE);
  SetForegroundWindow(hwnd);
  SetActiveWindow(hwnd);
  // Left attached, the two threads would go on sharing input state, and a stall in one could hold
  // up the other's keyboard and mouse input.
  if (attached) AttachThreadInput(theirs, ours, FALSE);
}

// Copies the frame to the window unscaled. BeginPaint and EndPaint are needed in any case: they
// mark the window as painted, and without them Windows would send WM_PAINT again without end.
void Paint(HWND hwnd, const State& st) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = st.frame.width;
  // A negative height declares the rows as top-down, the order the frame holds them in; a positive
  // one would show the picture upside down.
  bi.bmiHeader.biHeight = -st.frame.height;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  SetDIBitsToDevice(
      dc, 0, 0, static_cast<DWORD>(st.frame.width), static_cast<DWORD>(st.frame.height), 0, 0, 0,
      static_cast<UINT>(st.frame.height), st.frame.pixels.data(), &bi, DIB_RGB_COLORS);
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK WindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // CreateWindowExW passes the State pointer along, and this message is where it can be stored.
  // The message then goes on to DefWindowProcW, whose result lets the creation continue.
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* st = reinterpret_cast<State*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages can arrive before WM_NCCREATE, WM_GETMINMAXINFO for one, while there is no State yet.
  if (st == nullptr) return DefWindowProcW(hwnd, message, wparam, lparam);
  switch (message) {
    case WM_PAINT:
      Paint(hwnd, *st);
      return 0;
    case WM_ERASEBKGND:
      // Claims the background as erased. The frame covers the whole window, so erasing first would
      // only add flicker.
      return 1;
    case WM_TIMER:
      if (wparam == kStepTimer) {
        // Numbers first, then the frame, then the screen. UpdateWindow paints at once; otherwise
        // WM_PAINT would wait until no other message is queued. Windows merges timer messages that
        // pile up, so a step is a tick handled, and a long stall delays the schedule instead of
        // catching up.
        Advance(*st);
        Render(*st);
        InvalidateRect(hwnd, nullptr, FALSE);
        UpdateWindow(hwnd);
      } else if (wparam == kFrontTimer) {
        TakeFront(hwnd, st->schedule.topmost);
      } else if (wparam == kQuitTimer) {
        DestroyWindow(hwnd);
      }
      return 0;
    case WM_KEYDOWN:
      // A frameless window has no close button, so Escape serves as one.
      if (wparam == VK_ESCAPE) DestroyWindow(hwnd);
      return 0;
    case WM_DESTROY:
      // Every way of closing ends here: the quit message makes GetMessageW return 0, which ends
      // the loop in wWinMain.
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(hwnd, message, wparam, lparam);
  }
}

// Splits the wide command line by the usual Windows quoting rules, so that a quoted title with
// spaces is one word. The array is a single block to be freed with LocalFree, after the words have
// been copied out.
std::vector<std::string> Arguments() {
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) args.push_back(rw::win32::Narrow(argv[i]));
  if (argv != nullptr) LocalFree(argv);
  return args;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  // Physical pixels on every monitor, so that the window covers exactly the capture areas on a
  // scaled display, wherever --position puts it (system-wide awareness where per-monitor
  // awareness is not known).
  HMODULE user32 = GetModuleHandleW(L"user32.dll");
  using SetContextFn = BOOL(WINAPI*)(DPI_AWARENESS_CONTEXT);
  // Looked up at run time because older Windows versions lack this function; linked directly, it
  // would keep the program from starting there.
  const auto set_context = user32 != nullptr
                               ? reinterpret_cast<SetContextFn>(reinterpret_cast<void*>(
                                     GetProcAddress(user32, "SetProcessDpiAwarenessContext")))
                               : nullptr;
  // Has to run before the window is created, since a window takes its DPI awareness at creation.
  if (set_context == nullptr || !set_context(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2))
    SetProcessDPIAware();

  State st;
  // The whole command line is parsed before --help is honoured, so "--help --foo" ends with the
  // error and exit code 2.
  if (const auto error = ParseArguments(Arguments(), st.schedule)) {
    WriteOut("ratewright-target: " + *error + "\n\n" + kUsage);
    return 2;
  }
  if (st.schedule.help) {
    WriteOut(kUsage);
    return 0;
  }
  // The defaults fill all the areas, so the positions from the command line have to be applied
  // after them, and both before the first Render.
  rw::ApplyAreaDefaults(st.settings, rw::ScreenMode::kFullScreen);
  for (size_t i = 0; i < st.settings.CaptureArea.size(); ++i) {
    if (!st.schedule.area_at[i]) continue;
    st.settings.CaptureArea[i].sx = st.schedule.area_at[i]->first;
    st.settings.CaptureArea[i].sy = st.schedule.area_at[i]->second;
  }
  st.level = st.schedule.level;
  st.exp = st.schedule.exp;
  st.money = st.schedule.money;
  // The first frame has to exist before the window does, because painting starts as soon as it is
  // shown. This also logs step 0.
  Render(st);

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  if (!RegisterClassExW(&wc)) return 1;
  // Frameless: the client origin is the window origin, where the areas are measured from.
  st.hwnd = CreateWindowExW(st.schedule.topmost ? WS_EX_TOPMOST : 0, kClassName, rw::win32::Widen(st.schedule.title).c_str(),
                            WS_POPUP, st.schedule.left, st.schedule.top, st.schedule.width,
                            st.schedule.height, nullptr, nullptr, instance, &st);
  // Exit code 1 stands for a window that could not be set up, 2 for a bad command line.
  if (st.hwnd == nullptr) return 1;
  ShowWindow(st.hwnd, SW_SHOW);
  UpdateWindow(st.hwnd);
  TakeFront(st.hwnd, st.schedule.topmost);

  // Started after the window is up, so step 1 comes a full interval after the start values appear.
  // The timers belong to the window and end with it.
  SetTimer(st.hwnd, kStepTimer, static_cast<UINT>(st.schedule.interval_ms), nullptr);
  if (st.schedule.front_ms > 0)
    SetTimer(st.hwnd, kFrontTimer, static_cast<UINT>(st.schedule.front_ms), nullptr);
  if (st.schedule.quit_after_ms > 0)
    SetTimer(st.hwnd, kQuitTimer, static_cast<UINT>(st.schedule.quit_after_ms), nullptr);

  MSG msg;
  // GetMessageW returns 0 for the quit message and -1 for an error; comparing with 0 ends the loop
  // in both cases, where a plain truth test would go on after an error.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
