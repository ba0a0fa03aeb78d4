// The native ratewright-history program itself, run on record folders on disk: what it prints
// and its exit codes, and its tables and page read back by the tools players use on them:
// pandas and Python's csv module, LibreOffice, and a browser (chromium) drawing the page.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/settings.h"
#include "history_page.h"
#include "measure/history.h"
#include "record_files.h"
#include "support/test_program.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

#ifndef RW_HISTORY_PROGRAM
#error RW_HISTORY_PROGRAM names the ratewright-history program under test
#endif

namespace rw {
namespace {

namespace fs = std::filesystem;
using test::RecordFile;
using test::TestRow;
using test::WriteFile;

struct Outcome {
  int exit_code = -1;
  std::string out;
  std::string err;
};

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int Shell(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Today's date, as the program takes it, and a day before it as "mm/dd" with its year.
HistoryDayNumber Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

class HistoryProgramTest : public ::testing::Test {
 protected:
  HistoryProgramTest() {
    dir = fs::temp_directory_path() /
          ("rw-history-" +
           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir / "log");
  }
  ~HistoryProgramTest() override {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  Outcome Start(const std::string& args) {
    const std::string command = "cd '" + dir.string() + "' && '" RW_HISTORY_PROGRAM "' " + args +
                                " >out.txt 2>err.txt </dev/null";
    Outcome r;
    r.exit_code = Shell(command);
    r.out = Slurp(dir / "out.txt");
    r.err = Slurp(dir / "err.txt");
    fs::remove(dir / "out.txt");
    fs::remove(dir / "err.txt");
    return r;
  }

  // Record files of a few days up to today: each day `d` (days before today) one session of
  // `rows` rows of six minutes from 20:00, Exp growing with the day, money measured too; and in
  // the month file of the earliest day a damaged line.
  void WriteDays(const std::vector<std::pair<int, int>>& days_and_rows) {
    const HistoryDayNumber today = Today();
    for (const auto& [before, count] : days_and_rows) {
      const CivilDate c = DateOfDay(today - before);
      std::vector<TestRow> rows;
      for (int i = 0; i < count; ++i) {
        TestRow r;
        char time[40];
        const int minute = 20 * 60 + 6 * (i + 1);
        std::snprintf(time, sizeof time, "%02d/%02d %02d:%02d", c.month, c.day, minute / 60,
                      minute % 60);
        r.time = time;
        r.level = 100 + before % 3;
        r.exp_gain = 100000 + 1000 * before;
        r.money_gain = 20000;
        r.money_tenths = 60;
        rows.push_back(r);
      }
      char name[64];
      std::snprintf(name, sizeof name, "PayAdvice%04d%02d%02d1955.%s", c.year, c.month, c.day,
                    before % 2 ? "csv" : "txt");
      WriteFile(dir / "log" / name, RecordFile(rows, before % 2 != 0));
    }
  }

  fs::path dir;
};

TEST_F(HistoryProgramTest, PrintsTablesAndExitsAsAPlayerExpects) {
  TestRow a;
  a.time = "01/04 12:06";
  a.exp_gain = 60000;
  TestRow b = a;
  b.time = "01/04 12:12";
  WriteFile(dir / "log" / "PayAdvice202701.txt", RecordFile({a, b}, false) + "torn 01/04 12:1\r\n");
  WriteFile(dir / "empty" / "PayAdvice202701.csv", "");
  WriteFile(dir / "empty" / "notes.txt", "hello");
  struct Case {
    std::string args;
    int exit_code;
    std::string out;
    std::string err;
  } const cases[] = {
      {"--folder log", 0,
       "start\tend\tminutes\tlevel_from\tlevel_to\texp_gained\tmoney_gained\texp_per_hour_k\t"
       "money_per_hour_k\n2027-01-04T12:00:00\t2027-01-04T12:12:"
       "00\t12\t50\t50\t120000\t0\t600\t0\n",
       ""},
      {"--folder=log --days", 0,
       "date\trows\texp_minutes\texp_gained\tmoney_gained\texp_per_hour_k\tmoney_minutes\t"
       "money_per_hour_k\n2027-01-04\t2\t12.0\t120000\t0\t600\t0.0\t0\n",
       ""},
      {"--folder log --rows --csv", 0,
       "\xEF\xBB\xBFtime,level,exp,money,exp_gained,money_gained,exp_minutes,exp_wage_k,"
       "money_minutes,money_wage_k\r\n2027-01-04T12:06:00,50,1000,0,60000,0,6.0,600,0.0,0\r\n"
       "2027-01-04T12:12:00,50,1000,0,60000,0,6.0,600,0.0,0\r\n",
       ""},
      {"--folder empty", 1,
       "start\tend\tminutes\tlevel_from\tlevel_to\texp_gained\tmoney_gained\texp_per_hour_k\t"
       "money_per_hour_k\n",
       ""},
      {"--folder missing", 2, "",
       "ratewright-history: cannot read the record folder missing: Path not found\n"},
      {"--folder log --sessions --days", 2, "",
       "ratewright-history: only one of --sessions, --rows and --days can be given (usage: "
       "ratewright-history [--settings FILE | --folder DIR] [--sessions | --rows | --days] "
       "[--csv] [--html OUT])\n"},
      {"--folder log --settings x.ini", 2, "",
       "ratewright-history: --settings and --folder cannot both be given (usage: "
       "ratewright-history [--settings FILE | --folder DIR] [--sessions | --rows | --days] "
       "[--csv] [--html OUT])\n"},
      {"--settings nothing.ini", 2, "",
       "ratewright-history: cannot read nothing.ini: File not found\n"},
      {"--folder log --html no/such/folder/page.html", 2, "",
       "ratewright-history: cannot write no/such/folder/page.html: Path not found\n"},
      {"--bogus", 2, "",
       "ratewright-history: unknown option --bogus (usage: ratewright-history [--settings FILE | "
       "--folder DIR] [--sessions | --rows | --days] [--csv] [--html OUT])\n"},
      {"--help", 0,
       "usage: ratewright-history [--settings FILE | --folder DIR] [--sessions | --rows | "
       "--days] [--csv] [--html OUT]\n",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Outcome r = Start(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
  // The page alone: nothing on the output.
  const Outcome page = Start("--folder log --html page.html");
  EXPECT_EQ(page.exit_code, 0);
  EXPECT_EQ(page.out, "");
  EXPECT_NE(Slurp(dir / "page.html").find("<svg id=\"days\""), std::string::npos);
}

TEST_F(HistoryProgramTest, TheSettingsFileNamesTheRecordFolder) {
  TestProgram tp;
  ApplyGeneralDefaults(tp.prog.SettingData, (dir / "game").string());
  ApplyAreaDefaults(tp.prog.SettingData, ScreenMode::kFullScreen);
  ConfigFile(tp.prog, ConfigMode::kWrite);
  WriteFile(dir / "RW2MConfig.ini", tp.ReadFile("C:\\Ratewright\\RW2MConfig.ini"));
  TestRow a;
  a.time = "01/04 12:06";
  a.exp_gain = 60000;
  WriteFile(dir / "game" / "log" / "PayAdvice202701.txt", RecordFile({a}, false));
  const Outcome r = Start("--settings RW2MConfig.ini --days");
  EXPECT_EQ(r.exit_code, 0) << r.err;
  EXPECT_NE(r.out.find("2027-01-04\t1\t6.0\t60000\t"), std::string::npos) << r.out;

  // A record folder that is gone: the program writes below its own folder, the one of its
  // settings file.
  ApplyGeneralDefaults(tp.prog.SettingData, (dir / "gone").string());
  ConfigFile(tp.prog, ConfigMode::kWrite);
  WriteFile(dir / "elsewhere" / "RW2MConfig.ini", tp.ReadFile("C:\\Ratewright\\RW2MConfig.ini"));
  a.exp_gain = 30000;
  WriteFile(dir / "elsewhere" / "log" / "PayAdvice202701.csv", RecordFile({a}, true));
  const Outcome moved = Start("--settings elsewhere/RW2MConfig.ini --days");
  EXPECT_EQ(moved.exit_code, 0) << moved.err;
  EXPECT_NE(moved.out.find("2027-01-04\t1\t6.0\t30000\t"), std::string::npos) << moved.out;
}

// Python with Debian's pandas: the system's interpreter, whatever else is first on the PATH.
const char* const kPython = "/usr/bin/python3";

TEST_F(HistoryProgramTest, TheTidyCsvLoadsUnchangedInPandasAndTheCsvModule) {
  WriteDays({{0, 3}, {1, 2}, {2, 4}});
  for (const std::string table : {"--sessions", "--rows", "--days"}) {
    const Outcome r = Start(table + " --csv --folder log");
    ASSERT_EQ(r.exit_code, 0);
    WriteFile(dir / (table.substr(2) + ".csv"), r.out);
  }
  // Times are times, numbers are numbers, the names are the plain ones, and the csv module
  // finds the same names without blanks.
  const std::string script = R"PY(
import csv, sys
import pandas as pd
s = pd.read_csv("sessions.csv", parse_dates=["start", "end"])
assert list(s.columns) == ["start", "end", "minutes", "level_from", "level_to", "exp_gained",
    "money_gained", "exp_per_hour_k", "money_per_hour_k"], list(s.columns)
assert str(s["start"].dtype).startswith("datetime64"), s.dtypes
assert str(s["end"].dtype).startswith("datetime64"), s.dtypes
assert len(s) == 3 and s["exp_gained"].dtype.kind == "i"
assert int(s["exp_gained"].sum()) == 3 * 100000 + 2 * 101000 + 4 * 102000, s["exp_gained"]
assert (s["end"] - s["start"]).dt.total_seconds().div(60).tolist() == s["minutes"].tolist()
r = pd.read_csv("rows.csv", parse_dates=["time"])
assert len(r) == 9 and str(r["time"].dtype).startswith("datetime64")
assert r["exp_minutes"].dtype.kind == "f" and r["level"].dtype.kind == "i"
days = r.groupby(r["time"].dt.date)["exp_gained"].sum()
d = pd.read_csv("days.csv", parse_dates=["date"])
assert days.tolist() == d["exp_gained"].tolist(), (days, d)
with open("sessions.csv", newline="", encoding="utf-8-sig") as f:
    rows = list(csv.DictReader(f))
assert rows[0]["start"][:4].isdigit() and set(rows[0]) == set(s.columns)
print("ok")
)PY";
  WriteFile(dir / "check.py", script);
  EXPECT_EQ(Shell("cd '" + dir.string() + "' && " + kPython + " check.py > py.txt 2>&1"), 0)
      << Slurp(dir / "py.txt");
}

TEST_F(HistoryProgramTest, TheTidyCsvOpensInLibreOfficeWithNumbersAndTimes) {
  WriteDays({{0, 2}, {3, 2}});
  const Outcome rows = Start("--rows --csv --folder log");
  ASSERT_EQ(rows.exit_code, 0);
  WriteFile(dir / "rows.csv", rows.out);
  // Calc's own page of the sheet: a cell it took as a number or a time carries its value
  // (sdval); a time also its date format.
  const std::string profile = "file://" + (dir / "lo-profile").string();
  ASSERT_EQ(Shell("cd '" + dir.string() + "' && soffice -env:UserInstallation=" + profile +
                  " --headless --convert-to html rows.csv --outdir out > lo.txt 2>&1"),
            0)
      << Slurp(dir / "lo.txt");
  const std::string html = Slurp(dir / "out" / "rows.html");
  ASSERT_FALSE(html.empty()) << Slurp(dir / "lo.txt");
  // The header row: text. Each of the 4 rows: 10 cells with a value, the first a date-time.
  size_t values = 0, times = 0;
  for (size_t at = html.find("sdval="); at != std::string::npos; at = html.find("sdval=", at + 1))
    ++values;
  for (size_t at = html.find("YYYY-MM-DD"); at != std::string::npos;
       at = html.find("YYYY-MM-DD", at + 1))
    ++times;
  EXPECT_EQ(values, 40u) << html;
  EXPECT_EQ(times, 4u) << html;
  EXPECT_NE(html.find(">exp_gained<"), std::string::npos);
}

// The colour's pixels in each column of a PPM picture (ImageMagick's plain output).
struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  bool Is(int x, int y, unsigned colour) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 3;
    return rgb[i] == (colour >> 16 & 0xFF) && rgb[i + 1] == (colour >> 8 & 0xFF) &&
           rgb[i + 2] == (colour & 0xFF);
  }
};

Picture ReadPpm(const std::string& bytes) {
  Picture p;
  size_t at = 0;
  const auto next = [&]() {
    while (at < bytes.size() && std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    const size_t start = at;
    while (at < bytes.size() && !std::isspace(static_cast<unsigned char>(bytes[at]))) ++at;
    return bytes.substr(start, at - start);
  };
  if (next() != "P6") return p;
  p.width = std::stoi(next());
  p.height = std::stoi(next());
  next();
  ++at;
  p.rgb.assign(bytes.begin() + static_cast<long>(at), bytes.end());
  if (p.rgb.size() < static_cast<size_t>(p.width) * p.height * 3) p = Picture{};
  return p;
}

// Runs of columns that hold the colour somewhere: one run per bar.
std::vector<std::pair<int, int>> BarsOf(const Picture& p, unsigned colour) {
  std::vector<std::pair<int, int>> bars;  // first column, height in pixels
  int run_start = -1, tallest = 0;
  for (int x = 0; x <= p.width; ++x) {
    int height = 0;
    if (x < p.width)
      for (int y = 0; y < p.height; ++y) height += p.Is(x, y, colour) ? 1 : 0;
    if (height > 0) {
      if (run_start < 0) run_start = x;
      tallest = std::max(tallest, height);
    } else if (run_start >= 0) {
      bars.push_back({run_start, tallest});
      run_start = -1;
      tallest = 0;
    }
  }
  return bars;
}

TEST_F(HistoryProgramTest, ThePageDrawsBothChartsInABrowser) {
  // Three days with rows (today, 5 and 12 days ago), more Exp the longer ago; four sessions in
  // all (two today).
  WriteDays({{0, 2}, {5, 3}, {12, 4}});
  {
    const CivilDate c = DateOfDay(Today());
    TestRow morning;
    char time[40];
    std::snprintf(time, sizeof time, "%02d/%02d 08:06", c.month, c.day);
    morning.time = time;
    morning.exp_gain = 50000;
    char name[64];
    std::snprintf(name, sizeof name, "PayAdvice%04d%02d%02d0800.txt", c.year, c.month, c.day);
    WriteFile(dir / "log" / name, RecordFile({morning}, false));
  }
  ASSERT_EQ(Start("--folder log --html page.html").exit_code, 0);
  ASSERT_EQ(Shell("cd '" + dir.string() +
                  "' && chromium --headless --no-sandbox --disable-gpu --hide-scrollbars "
                  "--user-data-dir=chrome-profile --window-size=1000,1100 "
                  "--screenshot=page.png page.html > chrome.txt 2>&1"),
            0)
      << Slurp(dir / "chrome.txt");
  ASSERT_EQ(Shell("cd '" + dir.string() + "' && convert page.png -depth 8 ppm:page.ppm"), 0);
  const Picture p = ReadPpm(Slurp(dir / "page.ppm"));
  ASSERT_GT(p.width, 0);
  const std::vector<std::pair<int, int>> days = BarsOf(p, 0x3b7dd8);
  const std::vector<std::pair<int, int>> sessions = BarsOf(p, 0x2f9e5a);
  // One bar per day with Exp, at its place among the 30 days (12 and 5 days apart, then 7),
  // and the day with the most Exp the tallest: 12 days ago 4 rows of 112,000.
  ASSERT_EQ(days.size(), 3u);
  const double slot = (days[2].first - days[0].first) / 12.0;
  EXPECT_NEAR(days[1].first - days[0].first, 7 * slot, 2);
  EXPECT_GT(days[0].second, days[1].second);
  EXPECT_GT(days[1].second, days[2].second);
  EXPECT_EQ(sessions.size(), 4u);
  // The rate line is drawn too.
  size_t orange = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) orange += p.Is(x, y, 0xe8720c) ? 1 : 0;
  EXPECT_GT(orange, 50u);
}

}  // namespace
}  // namespace rw
