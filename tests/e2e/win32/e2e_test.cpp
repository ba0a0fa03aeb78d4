// The whole program as a user meets it: ratewright.exe measures the practice target
// ratewright-target.exe under real timers, real screen grabs and real files. Each test is one
// run of the program on a schedule of the target's, checked through the files the program
// writes and its windows.
//
// Captures run on real minutes (a capture every minute; the capture timer ticks every ten
// seconds; the first capture comes at the second tick). The target steps once a minute too,
// started just after the program, so every step lies well between two captures and each
// capture reads the next step. Only the seconds of an interval can vary (a tick may come late
// on a busy machine), so a row is expected byte for byte for the one count of seconds that
// reproduces it, within a window around the minute; its time stamp must be a minute of the
// run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "config/settings.h"
#include "demo_config.h"
#include "e2e_rig.h"
#include "expected_text.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"

namespace rw::e2e {
namespace {

constexpr const char* kDots = "\xEF\xBD\xA5\xEF\xBD\xA5\xEF\xBD\xA5";  // "･･･"

// One run of the program in its own folder, with the target beside it.
struct ProgramRun {
  explicit ProgramRun(const std::string& name,
                      const std::function<void(SettingRecord&)>& adjust = {})
      : folder(name) {
    Win32FileSystem fs;
    const std::string failure = WriteConfigFile(fs, folder.path(), adjust);
    EXPECT_EQ(failure, "");
  }
  ~ProgramRun() {
    // A program still running is asked to close first, so that its files are complete.
    if (program.Running()) {
      if (HWND main = MainWindow(program.pid())) PostMessageW(main, WM_CLOSE, 0, 0);
      program.WaitExit(15000);
    }
  }

  void StartProgram() {
    started = LocalNow();
    ASSERT_TRUE(program.Start(folder.Join("ratewright.exe"), "", folder.path()));
    ASSERT_TRUE(WaitUntil([&] { return Main() != nullptr && IsWindowVisible(Main()); }, 90))
        << "the main window did not appear";
  }
  void StartTarget(const std::string& args) {
    ASSERT_TRUE(target.Start(EnvPath("RW_E2E_TARGET"), args, folder.path()));
  }

  HWND Main() const { return MainWindow(program.pid()); }
  std::string TextLog() const {
    HWND main = Main();
    HWND box = main != nullptr ? TextLogBox(main) : nullptr;
    if (box == nullptr) return {};
    return ControlText(box).value_or("");
  }
  std::string Debug() const { return FileText(folder.Read("debug.txt").value_or("")); }
  bool DebugHas(const std::string& message) const {
    for (const std::string& m : DebugMessages(Debug()))
      if (m == message) return true;
    return false;
  }
  // The record file of this run: log\PayAdvice<yyyymm> of the month logging started in.
  std::string RecordName(bool csv) const {
    const std::vector<std::string> files = folder.List("log", "PayAdvice*.*");
    for (const std::string& month : {YearMonth(started), YearMonth(LocalNow())}) {
      const std::string name = "PayAdvice" + month + (csv ? ".csv" : ".txt");
      for (const std::string& f : files)
        if (f == name) return name;
    }
    return "PayAdvice" + YearMonth(started) + (csv ? ".csv" : ".txt");
  }
  std::string Record(bool csv) const { return folder.Read("log\\" + RecordName(csv)).value_or(""); }
  // Closes the program through its main window's close box and waits for its end.
  void Close() {
    if (HWND main = Main()) PostMessageW(main, WM_CLOSE, 0, 0);
    EXPECT_TRUE(program.WaitExit(30000)) << "the program did not end after WM_CLOSE";
  }

  ProgramFolder folder;
  SYSTEMTIME started{};
  Process program;
  Process target;
};

// The row's time stamp when it is a minute of the run, else nothing.
std::optional<std::string> RunMinute(const std::string& line, const SYSTEMTIME& started) {
  if (line.size() < 11) return std::nullopt;
  const std::string when = line.substr(0, 11);
  if (MinuteStampsSince(started).count(when) == 0) return std::nullopt;
  return when;
}

// The seconds (around a minute) for which `expected` with those seconds equals `actual`; the
// money interval has the same seconds when `money_read`, none otherwise. On no match the test
// fails with the row expected for exactly one minute beside the actual one.
std::optional<int32_t> MatchInterval(const std::string& actual, Interval v, bool money_read,
                                     const SYSTEMTIME& started,
                                     const std::function<std::string(const Interval&)>& format) {
  const std::optional<std::string> when = RunMinute(actual, started);
  EXPECT_TRUE(when.has_value()) << "no time stamp of this run at the start of: " << actual;
  v.when = when.value_or("--/-- --:--");
  for (int32_t s = 50; s <= 80; ++s) {
    v.exp_seconds = s;
    v.money_seconds = money_read ? s : 0;
    if (format(v) == actual) return s;
  }
  v.exp_seconds = 60;
  v.money_seconds = money_read ? 60 : 0;
  ADD_FAILURE() << "no interval of 50..80 seconds gives the line\n  actual:   [" << actual
                << "]\n  expected: [" << format(v) << "] (at 60 seconds)";
  return std::nullopt;
}

std::optional<int32_t> MatchRow(const std::string& actual, const Interval& v, bool money_read,
                                bool csv, const SYSTEMTIME& started) {
  return MatchInterval(actual, v, money_read, started,
                       [csv](const Interval& i) { return RecordRow(i, csv); });
}

// The text-log line of the same interval, with the seconds its record row showed.
std::string ExpectedLogLine(Interval v, int32_t seconds, bool money_read, const std::string& when) {
  v.when = when;
  v.exp_seconds = seconds;
  v.money_seconds = money_read ? seconds : 0;
  return LogLine(v, money_read);
}

// "yyyy/mm/dd hh:mm:ss" as minutes since the year 2000 (enough to subtract two of a run).
std::optional<int64_t> StampMinutes(const std::string& stamp) {
  static const std::regex kStamp(R"((\d{4})/(\d\d)/(\d\d) (\d\d):(\d\d):(\d\d))");
  std::smatch m;
  if (!std::regex_match(stamp, m, kStamp)) return std::nullopt;
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(std::stoi(m[1]));
  t.wMonth = static_cast<WORD>(std::stoi(m[2]));
  t.wDay = static_cast<WORD>(std::stoi(m[3]));
  t.wHour = static_cast<WORD>(std::stoi(m[4]));
  t.wMinute = static_cast<WORD>(std::stoi(m[5]));
  FILETIME f;
  if (!SystemTimeToFileTime(&t, &f)) return std::nullopt;
  const uint64_t ticks = (static_cast<uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
  return static_cast<int64_t>(ticks / (60ull * 10000000ull));
}

// The first line of a closing summary: " Elapse: start  -  end  =  Nday Nhour Nminute", with
// the duration counted on the minute marks of the two stamps it shows.
void ExpectElapseLine(const std::string& line) {
  static const std::regex kLine(R"( Elapse: (.{19})  -  (.{19})  =  (.*))");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(line, m, kLine)) << "not an elapse line: [" << line << "]";
  const auto start = StampMinutes(m[1]);
  const auto end = StampMinutes(m[2]);
  ASSERT_TRUE(start && end) << line;
  const int64_t minutes = *end - *start;
  EXPECT_EQ(m[3].str(), std::to_string(minutes / 1440) + "day " +
                            std::to_string(minutes % 1440 / 60) + "hour " +
                            std::to_string(minutes % 60) + "minute");
}

// "yyyymmddhhmmss", as the screenshot names carry it.
std::string SecondStamp(const SYSTEMTIME& t) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04u%02u%02u%02u%02u%02u", t.wYear, t.wMonth, t.wDay, t.wHour,
                t.wMinute, t.wSecond);
  return buf;
}

double PercentValue(const std::string& percent) { return std::atof(percent.c_str()); }

// Messages of the debug log in order, each found after the one before.
void ExpectInOrder(const std::vector<std::string>& messages,
                   const std::vector<std::string>& wanted) {
  size_t at = 0;
  for (const std::string& w : wanted) {
    while (at < messages.size() && messages[at] != w) ++at;
    EXPECT_LT(at, messages.size()) << "debug.txt lacks [" << w << "] in its place";
    if (at < messages.size()) ++at;
  }
}

// Width and height of a 24-bit bitmap file's picture; (0, 0) when the bytes are no bitmap.
std::pair<int32_t, int32_t> BitmapSize(const std::optional<std::string>& bytes) {
  if (!bytes || bytes->size() < 54 || bytes->compare(0, 2, "BM") != 0) return {0, 0};
  auto at = [&](size_t i) {
    uint32_t v = 0;
    for (size_t k = 0; k < 4; ++k)
      v |= static_cast<uint32_t>(static_cast<uint8_t>((*bytes)[i + k])) << (8 * k);
    return static_cast<int32_t>(v);
  };
  return {at(18), at(22)};
}

// The time a file was last written (0 when it does not exist).
uint64_t LastWrite(const std::string& path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(win32::Widen(path).c_str(), GetFileExInfoStandard, &data)) return 0;
  return (static_cast<uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32) |
         data.ftLastWriteTime.dwLowDateTime;
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Steady gains, a level-up inside an interval (its experience counted through the level
// table) and a capture without the money on screen, written to the monthly TXT file and shown
// in the text log; then the End menu during the measurement: the closing summary, the last
// debug-log entries, and the record file as it was. The game window is not at the screen's
// origin: the areas are measured from its corner, and Capture.bmp holds the window alone.
TEST(EndToEnd, TextRecordsThroughLevelUpAndMoneyThenEndMenu) {
  ProgramRun run("txt");
  ASSERT_NO_FATAL_FAILURE(run.StartProgram());
  // Level 50 takes 709,716 to complete: step 2 crosses it with 8,284 to spare, so every step
  // gains 9,000; the money is off the screen during step 3.
  ASSERT_NO_FATAL_FAILURE(run.StartTarget(
      "--position 200,120 --level 50 --exp 700000 --money 1234567 --interval-ms 60000 "
      "--exp-gain 9000 --money-gain 98765 --level-up-at 2 --hide-money-at 3"));
  ASSERT_EQ(LevelSize(50), 709716);

  // First reading at step 0 (about 20 s), then one row a minute for steps 1, 2 and 3.
  ASSERT_TRUE(WaitUntil([&] { return Lines(run.Record(false)).size() >= 4; }, 330))
      << "record file so far:\n"
      << run.Record(false) << "\ntext log:\n"
      << run.TextLog();
  const std::string record = run.Record(false);
  const std::vector<std::string> rows = Lines(record);
  ASSERT_EQ(rows.size(), 4u) << record;
  EXPECT_EQ(rows[0], kTxtHeader);
  EXPECT_EQ(record.substr(record.size() - 2), "\r\n");

  const Interval steady{"", 50, 709000, 1333332, 9000, 98765, 0, 0};
  const Interval level_up{"", 51, 8284, 1432097, 9000, 98765, 0, 0};
  // No money read: the latest money stays, no money gain, no money interval.
  const Interval no_money{"", 51, 17284, 1432097, 9000, 0, 0, 0};
  const auto s1 = MatchRow(rows[1], steady, true, false, run.started);
  const auto s2 = MatchRow(rows[2], level_up, true, false, run.started);
  const auto s3 = MatchRow(rows[3], no_money, false, false, run.started);
  ASSERT_TRUE(s1 && s2 && s3);
  // The capture file is a picture of the game window, not of the screen.
  EXPECT_EQ(BitmapSize(run.folder.Read("Capture.bmp")), std::make_pair(800, 600));

  // The same readings in the text log, the wages on screen.
  const std::string log_before = run.TextLog();
  const std::vector<std::string> log_lines = Lines(log_before);
  ASSERT_EQ(log_lines.size(), 5u) << log_before;
  EXPECT_EQ(log_lines[0], kLogHeader);
  const auto when0 = RunMinute(log_lines[1], run.started);
  ASSERT_TRUE(when0.has_value()) << log_lines[1];
  EXPECT_EQ(log_lines[1], StartLine(*when0, 50, 700000, 1234567));
  EXPECT_EQ(log_lines[2], ExpectedLogLine(steady, *s1, true, rows[1].substr(0, 11)));
  EXPECT_EQ(log_lines[3], ExpectedLogLine(level_up, *s2, true, rows[2].substr(0, 11)));
  EXPECT_EQ(log_lines[4], ExpectedLogLine(no_money, *s3, false, rows[3].substr(0, 11)));

  // End, from the menu, with the measurement running. The text log is read until the
  // program is gone: its last text holds the summary and the closing line.
  ASSERT_TRUE(run.program.Running());
  std::string log_after;
  for (int attempt = 0; attempt < 3 && !run.DebugHas("Click : END "); ++attempt) {
    HWND main = run.Main();
    ASSERT_NE(main, nullptr);
    ChooseLastItemOfFirstMenu(main);
    WaitUntil(
        [&] {
          if (const std::string text = run.TextLog(); !text.empty()) log_after = text;
          return run.DebugHas("Click : END ") || !run.program.Running();
        },
        5, 20);
  }
  WaitUntil(
      [&] {
        if (const std::string text = run.TextLog(); !text.empty()) log_after = text;
        return !run.program.Running();
      },
      30, 20);
  ASSERT_TRUE(run.program.WaitExit(1000)) << "the program did not end after End";
  EXPECT_EQ(run.program.ExitCode(), 0u);

  ASSERT_EQ(log_after.rfind(log_before, 0), 0u) << log_after;
  const std::vector<std::string> added = Lines(log_after.substr(log_before.size()));
  ASSERT_EQ(added.size(), 8u) << log_after.substr(log_before.size());
  ExpectElapseLine(added[0]);
  const std::string begin_pc = Percent(100.0 * 700000 / 709716);
  const std::string last_pc = Percent(100.0 * 17284 / LevelSize(51));
  EXPECT_EQ(begin_pc, "98.63\xEF\xBC\x85");
  EXPECT_EQ(added[1], SummaryRow("   Bigin", 50, 700000, begin_pc, 1234567));
  // Last money: the last one read (step 2). Grown: everything since the first reading, the
  // money up to its last reading.
  EXPECT_EQ(added[2], SummaryRow("    Last", 51, 17284, last_pc, 1432097));
  EXPECT_EQ(added[3],
            SummaryRow("    Grow", 1, LevelStart(51) + 17284 - (LevelStart(50) + 700000),
                       Percent(PercentValue(last_pc) - PercentValue(begin_pc) + 100), 197530));
  EXPECT_EQ(added[4], "");
  EXPECT_EQ(added[5], "");
  EXPECT_EQ(added[6], "");
  EXPECT_EQ(added[7], std::string("        Now Closing ") + kDots);
  EXPECT_EQ(log_after.substr(log_after.size() - 2), "\r\n");

  ExpectInOrder(DebugMessages(run.Debug()),
                {"Click : END ", std::string("Closing Program ") + kDots + " ",
                 "Measure Result Data Display Complete ", "End of the Program "});
  EXPECT_EQ(run.Record(false), record) << "the record file changed at the close";
}

// A CSV record file, and a switch to another character during logging: the old measurement
// is summed up, a new one starts from the new character's first reading, and the file keeps
// its one header.
TEST(EndToEnd, CsvRecordsAcrossACharacterSwitch) {
  ProgramRun run("csv", [](SettingRecord& s) { s.SaveCsv = true; });
  ASSERT_NO_FATAL_FAILURE(run.StartProgram());
  ASSERT_NO_FATAL_FAILURE(
      run.StartTarget("--level 30 --exp 10000 --money 5000000 --interval-ms 60000 --exp-gain 20000 "
                      "--money-gain 1500 --switch-at 2 --switch-level 120"));

  // Readings at steps 0 (first), 1 (a row), 2 (the other character: a first reading again),
  // 3 (a row of the new measurement).
  ASSERT_TRUE(WaitUntil([&] { return Lines(run.Record(true)).size() >= 3; }, 330))
      << "record file so far:\n"
      << run.Record(true) << "\ntext log:\n"
      << run.TextLog();
  const std::string log = run.TextLog();
  run.Close();

  const std::string record = run.Record(true);
  const std::vector<std::string> rows = Lines(record);
  ASSERT_EQ(rows.size(), 3u) << record;
  EXPECT_EQ(rows[0], kCsvHeader);
  const Interval first{"", 30, 30000, 5001500, 20000, 1500, 0, 0};
  // The new character's money interval starts only at its second reading (the begin values
  // of the new measurement take its first money reading), so its first row has no money gain
  // and no money interval.
  const Interval second{"", 120, 20000, 5004500, 20000, 0, 0, 0};
  const auto s1 = MatchRow(rows[1], first, true, true, run.started);
  const auto s3 = MatchRow(rows[2], second, false, true, run.started);
  ASSERT_TRUE(s1 && s3);
  EXPECT_EQ(Count(record, ","), 9u * 3) << "a CSV field holds a comma";

  const std::vector<std::string> lines = Lines(log);
  ASSERT_EQ(lines.size(), 13u) << log;
  EXPECT_EQ(lines[0], kLogHeader);
  const auto when0 = RunMinute(lines[1], run.started);
  ASSERT_TRUE(when0.has_value()) << lines[1];
  EXPECT_EQ(lines[1], StartLine(*when0, 30, 10000, 5000000));
  EXPECT_EQ(lines[2], ExpectedLogLine(first, *s1, true, rows[1].substr(0, 11)));
  EXPECT_EQ(lines[3], "Character change detection.");
  ExpectElapseLine(lines[4]);
  const std::string begin_pc = Percent(100.0 * 10000 / LevelSize(30));
  const std::string last_pc = Percent(100.0 * 30000 / LevelSize(30));
  EXPECT_EQ(lines[5], SummaryRow("   Bigin", 30, 10000, begin_pc, 5000000));
  // The old character's last reading; the money is the one just read.
  EXPECT_EQ(lines[6], SummaryRow("    Last", 30, 30000, last_pc, 5003000));
  EXPECT_EQ(lines[7], SummaryRow("    Grow", 0, 20000,
                                 Percent(PercentValue(last_pc) - PercentValue(begin_pc)), 1500));
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], "");
  // A new measurement: the header again, the new character's first reading, its interval.
  EXPECT_EQ(lines[10], kLogHeader);
  const auto when2 = RunMinute(lines[11], run.started);
  ASSERT_TRUE(when2.has_value()) << lines[11];
  EXPECT_EQ(lines[11], StartLine(*when2, 120, 0, 5003000));
  EXPECT_EQ(lines[12], ExpectedLogLine(second, *s3, false, rows[2].substr(0, 11)));

  const std::vector<std::string> messages = DebugMessages(run.Debug());
  EXPECT_EQ(std::count(messages.begin(), messages.end(), std::string("Detect Character Change ")),
            1);
  EXPECT_EQ(run.Record(true), record) << "the record file changed at the close";
}

// The game window missing at the first capture: one message window saying so, standing while
// the game is away. Then the game appears (away from the screen's origin), with the screenshot
// watch on: a death (experience falls after rising) takes four screenshots of the game window,
// and meanwhile the watch, which looks every second, leaves Capture.bmp alone; the next
// attempt, 15 seconds after the missed one, finds the game and the message window goes.
TEST(EndToEnd, MissingGameThenDeathScreenshots) {
  ProgramRun run("missing", [](SettingRecord& s) { s.DoHLCheckExec = true; });
  ASSERT_NO_FATAL_FAILURE(run.StartProgram());
  const HWND main = run.Main();

  auto popups = [&] {
    std::vector<HWND> shown;
    for (HWND h : TopWindows(run.program.pid()))
      if (h != main && IsWindowVisible(h)) shown.push_back(h);
    return shown;
  };
  auto message_of = [](HWND popup) {
    for (HWND child : ChildWindows(popup))
      if (const std::string text = Caption(child); !text.empty()) return text;
    return std::string();
  };
  ASSERT_TRUE(WaitUntil([&] { return !popups().empty(); }, 90)) << "no message window";
  std::vector<HWND> shown = popups();
  ASSERT_EQ(shown.size(), 1u);
  const HWND popup = shown[0];
  EXPECT_EQ(Caption(popup), "Error");
  EXPECT_EQ(message_of(popup), "MapleStory doesn't start.");
  // It stays, alone, while the game is away.
  for (int i = 0; i < 10; ++i) {
    Sleep(500);
    shown = popups();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], popup);
  }
  EXPECT_FALSE(run.DebugHas("Fast ImageRecognition "));

  // Experience 100,000, +3,000 every 2 s; at step 4 a tenth of 112,000 is lost: it falls.
  const SYSTEMTIME target_started = LocalNow();
  ASSERT_NO_FATAL_FAILURE(
      run.StartTarget("--position 460,380 --level 50 --exp 100000 --money 1000 --interval-ms 2000 "
                      "--exp-gain 3000 --money-gain 10 --death-at 4"));
  auto shots = [&] { return run.folder.List("ss", "*.*"); };
  // Every rewrite of the capture file while the watch runs, against the captures of the cycle
  // meanwhile (each adds a line to the text log; the burst adds one more).
  const std::string capture_file = run.folder.Join("Capture.bmp");
  const size_t lines_before = Lines(run.TextLog()).size();
  uint64_t written = LastWrite(capture_file);
  int rewrites = 0;
  auto count_rewrites = [&] {
    const uint64_t now = LastWrite(capture_file);
    if (now != written) ++rewrites;
    written = now;
  };
  const DWORD stretch_start = GetTickCount();
  ASSERT_TRUE(WaitUntil(
      [&] {
        count_rewrites();
        return shots().size() >= 4;
      },
      60, 50))
      << "shots: " << shots().size();
  WaitUntil(
      [&] {
        count_rewrites();
        return false;
      },
      4, 50);
  const DWORD stretch_ms = GetTickCount() - stretch_start;
  const size_t lines_added = Lines(run.TextLog()).size() - lines_before;
  const std::vector<std::string> files = shots();
  ASSERT_EQ(files.size(), 4u);
  static const std::regex kShot(R"(LvUP_(\d{14})_([a-d])\.png)");
  std::smatch m;
  ASSERT_TRUE(std::regex_match(files[0], m, kShot)) << files[0];
  const std::string stamp = m[1];
  EXPECT_LE(SecondStamp(target_started), stamp);
  EXPECT_LE(stamp, SecondStamp(LocalNow()));
  for (const char* letter : {"a", "b", "c", "d"}) {
    const std::string name = "LvUP_" + stamp + "_" + letter + ".png";
    EXPECT_TRUE(std::count(files.begin(), files.end(), name) == 1) << name;
    // The game window, the window in front: its size and its background.
    const ImageProbe image = ProbeImage(run.folder.Join("ss\\" + name), 400, 100);
    EXPECT_TRUE(image.loaded) << name;
    EXPECT_EQ(image.width, 800u) << name;
    EXPECT_EQ(image.height, 600u) << name;
    EXPECT_EQ(image.pixel, 0x203040u) << name;
  }
  EXPECT_EQ(Count(run.TextLog(), "  LvUP or Dead \xE6\xA4\x9C\xE5\x87\xBA \r\n"), 1u)
      << run.TextLog();
  // The watch looked about once a second through the stretch and wrote nothing: every rewrite
  // was a capture's.
  EXPECT_LE(rewrites, static_cast<int>(lines_added) - 1)
      << rewrites << " rewrites of Capture.bmp in " << stretch_ms << " ms, " << lines_added
      << " lines added to the text log";

  // The next attempt after the game appeared finds it.
  ASSERT_TRUE(WaitUntil([&] { return run.DebugHas("Fast ImageRecognition "); }, 90))
      << "no capture since the game appeared (the screenshot watch is on)";
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_TRUE(popups().empty());
  const std::vector<std::string> messages = DebugMessages(run.Debug());
  EXPECT_EQ(std::count(messages.begin(), messages.end(),
                       std::string("DEAD OR HAPPY LIVE Print Screen ") + kDots + " End "),
            1);
  run.Close();
}

}  // namespace
}  // namespace rw::e2e
