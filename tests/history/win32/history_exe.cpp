// ratewright-history.exe as a player runs it on Windows: record folders with Windows paths, a
// settings file naming one, the exit codes and the bytes of both outputs with their CR LF line
// ends, and the page it writes.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <filesystem>
#include <string>

#include "config/config_file.h"
#include "config/settings.h"
#include "history/record_files.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "support/test_program.h"
#include "win32/console_program.h"

namespace rw {
namespace {

using test::RecordFile;
using test::TestRow;

using Outcome = test::ConsoleOutcome;

// The fixture finds the built program, makes a scratch folder holding game\log and removes it
// after the test. Tests put files there with Write and run the program with Start in that same
// folder, so relative names in the arguments, such as game\log or page.html, lead to what Path
// names.
class HistoryExe : public ::testing::Test {
 protected:
  void SetUp() override {
    exe_ = test::ProgramBesideTest(L"ratewright-history.exe");
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    // GetTempPathW ends its result with a backslash, so the name is appended directly. The process
    // id keeps test programs running at the same time out of each other's folder.
    dir_ = win32::Narrow(temp) + "rw_history_" + std::to_string(GetCurrentProcessId());
    std::filesystem::create_directories(win32::Widen(dir_ + "\\game\\log"));
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload keeps a file that cannot be removed from throwing out of TearDown.
    std::filesystem::remove_all(win32::Widen(dir_), ignored);
  }
  std::string Path(const std::string& name) const { return dir_ + "\\" + name; }
  void Write(const std::string& name, const std::string& bytes) {
    fs_.WriteBytes(Path(name), bytes, false);
  }

  // Runs the program in the test's folder.
  Outcome Start(const std::wstring& args) {
    // A failed start is told apart from a bad exit code. The failure is not fatal, so the caller
    // still gets an outcome to compare.
    bool started = false;
    Outcome r = test::RunConsoleProgram(exe_, args, dir_, started);
    if (!started) ADD_FAILURE() << "ratewright-history.exe did not start";
    return r;
  }

  std::filesystem::path exe_;
  std::string dir_;
  Win32FileSystem fs_;
};

TEST_F(HistoryExe, ReadsTheRecordFolderOfTheSettingsAndPrintsItsTables) {
  // Fatal, since without the program every case below would fail for the same reason.
  ASSERT_TRUE(std::filesystem::exists(exe_));
  // A December file with January rows, and a CSV start file of an earlier SaveFile.
  TestRow a;
  a.time = "12/31 23:54";
  a.exp_gain = 60000;
  a.money_gain = -600;
  a.money_tenths = 60;
  TestRow b = a;
  // Rows carry no year. The file name says December 2026, so this January row has to come out as
  // 2027.
  b.time = "01/01 00:00";
  TestRow c = a;
  c.time = "01/02 10:06";
  c.level = 51;
  Write("game\\log\\PayAdvice202612.txt", RecordFile({a, b}, false));
  Write("game\\log\\Hero202701021000.csv", RecordFile({c}, true));
  Write("game\\log\\notes.txt", "not a record");

  TestProgram tp;
  // The settings name game, while --folder below names game\log. Both must give the same table, so
  // the log subfolder is added only to a folder that comes from the settings.
  ApplyGeneralDefaults(tp.prog.SettingData, Path("game"));
  ApplyAreaDefaults(tp.prog.SettingData, ScreenMode::kFullScreen);
  ConfigFile(tp.prog, ConfigMode::kWrite);
  // ConfigFile wrote to the headless disk of TestProgram, so the bytes are copied to the real
  // folder for the program to read.
  Write("RW2MConfig.ini", tp.ReadFile("C:\\Ratewright\\RW2MConfig.ini"));

  // A row's time is the end of its 6 minutes: 23:54 and 00:00 join into one session from 23:48, 12
  // minutes with 2 x 60000 experience. The rate is 120000 in 12 minutes, or 600 thousand per hour.
  const std::string sessions =
      "start\tend\tminutes\tlevel_from\tlevel_to\texp_gained\tmoney_gained\texp_per_hour_k\t"
      "money_per_hour_k\r\n"
      "2026-12-31T23:48:00\t2027-01-01T00:00:00\t12\t50\t50\t120000\t-1200\t600\t-6\r\n"
      "2027-01-02T10:00:00\t2027-01-02T10:06:00\t6\t51\t51\t60000\t-600\t600\t-6\r\n";
  // Exit code 0 means rows were found, 1 a readable folder without rows, which still prints the
  // header, and 2 a folder that cannot be read, with a message on the error output only.
  struct Case {
    std::wstring args;
    DWORD exit_code;
    std::string out, err;
  } const cases[] = {
      {L"--settings RW2MConfig.ini", 0, sessions, ""},
      {L"--folder game\\log", 0, sessions, ""},
      {L"--folder \"" + win32::Widen(Path("game\\log")) + L"\" --days --csv", 0,
       "\xEF\xBB\xBF"
       "date,rows,exp_minutes,exp_gained,money_gained,exp_per_hour_k,money_minutes,"
       "money_per_hour_k\r\n"
       "2026-12-31,1,6.0,60000,-600,600,6.0,-6\r\n2027-01-01,1,6.0,60000,-600,600,6.0,-6\r\n"
       "2027-01-02,1,6.0,60000,-600,600,6.0,-6\r\n",
       ""},
      {L"--folder game", 1,
       "start\tend\tminutes\tlevel_from\tlevel_to\texp_gained\tmoney_gained\texp_per_hour_k\t"
       "money_per_hour_k\r\n",
       ""},
      {L"--folder nowhere", 2, "",
       "ratewright-history: cannot read the record folder nowhere: Path not found\r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(win32::Narrow(k.args));
    const Outcome r = Start(k.args);
    EXPECT_EQ(r.exit_code, k.exit_code);
    EXPECT_EQ(r.out, k.out);
    EXPECT_EQ(r.err, k.err);
  }

  const Outcome page = Start(L"--settings RW2MConfig.ini --html page.html");
  EXPECT_EQ(page.exit_code, 0u) << page.err;
  EXPECT_EQ(page.out, "");
  const std::string html = fs_.ReadBytes(Path("page.html"));
  EXPECT_NE(html.find("<svg id=\"days\""), std::string::npos);
  EXPECT_NE(html.find("<svg id=\"sessions\""), std::string::npos);
  // notes.txt lies in the same folder, so a count of 2 shows that it was passed over.
  EXPECT_NE(html.find("Files read: 2  Rows: 3  Rows that could not be read: 0"), std::string::npos);
}

}  // namespace
}  // namespace rw
