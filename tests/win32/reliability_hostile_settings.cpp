// Hostile settings files met by the real program under Wine: a Lag of 2147483647 ms, a record
// folder that names a file, a file name that climbs out of the record folder, a field of a
// megabyte. The program starts, says in a message what it did with the file, and closing its
// window ends it within seconds. And a close while a capture waits (the money watch's ten
// seconds) ends it at once too.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <functional>
#include <string>
#include <vector>

#include "win32/reliability_program_rig.h"

namespace rw::reliability {
namespace {

constexpr char kReadFailed[] = "It failed in the Read SettingFile.";
constexpr char kScreenQuestion[] = "Please select [Yes] when playing by full-screen Mode,";
constexpr char kFullConfirm[] = "Do you want to play Full-Screen mode ?";
constexpr char kFolderChanged[] = "The hourly wage record folder changed";

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct Hostile {
  const char* name;
  // The program's own file with one line replaced by what this gives.
  size_t line;
  std::function<std::string(ProgramRun&)> replacement;
  // The beginnings of the messages the start shows, in order.
  std::vector<std::string> boxes;
  // The debug-log entry of the damaged field (empty: none), and whether the file was kept as
  // RW2MConfigBack.ini.
  std::string trap;
};

const Hostile kHostile[] = {
    {"huge-lag",
     10,
     [](ProgramRun&) {
       return std::string(" 2147483647 ,          Capture adjustment time. (mSec)");
     },
     {kReadFailed, kScreenQuestion, kFullConfirm},
     "Error Trap : ConfigFile : CODE6  Overflow"},
    // What the options dialog cannot produce: a capture every 0 minutes.
    {"capture-interval-zero",
     5,
     [](ProgramRun&) { return std::string("      0 ,          Capture Interval. (min)"); },
     {kReadFailed, kScreenQuestion, kFullConfirm},
     "Error Trap : ConfigFile : CODE6  Overflow"},
    // A level glyph's pattern that no capture gives (it read a level of 51 as 5).
    {"damaged-level-pattern",
     22,
     [](ProgramRun&) {
       return std::string("ZZZZ\x01GG  , Standard pattern image conversion character string 10.0");
     },
     {kReadFailed, kScreenQuestion, kFullConfirm},
     "Error Trap : ConfigFile : CODE13  Type mismatch"},
    {"record-folder-is-a-file",
     7,
     [](ProgramRun& run) {
       run.PutFile("records.txt", "not a folder");
       return run.FolderText() + "\\records.txt , PayAdvice , Hourly wage file preservation place.";
     },
     {kFolderChanged},
     ""},
    {"file-name-climbs-out",
     7,
     [](ProgramRun& run) {
       return run.FolderText() + " , ..\\..\\PayAdvice , Hourly wage file preservation place.";
     },
     {kReadFailed, kScreenQuestion, kFullConfirm},
     "Error Trap : ConfigFile : CODE52  Bad file name or number"},
    {"megabyte-window-name",
     59,
     [](ProgramRun&) { return std::string(1 << 20, 'M') + "     , Retrieval window name."; },
     {kReadFailed, kScreenQuestion, kFullConfirm},
     "Error Trap : ConfigFile : CODE6  Overflow"},
};

class HostileSettings : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileSettings, TheProgramSaysWhatItDidAndClosesWithinSeconds) {
  const Hostile& c = GetParam();
  ProgramRun run(c.name);
  if (!run.ProgramBuilt()) GTEST_SKIP() << "ratewright.exe is not built next to this test";
  std::vector<std::string> lines = Lines(run.SettingsText(nullptr));
  ASSERT_GT(lines.size(), c.line);
  lines[c.line] = c.replacement(run);
  const std::string hostile = Joined(lines);
  run.PutFile("RW2MConfig.ini", hostile);

  run.Start();
  for (const std::string& expected : c.boxes) {
    const std::string shown = run.AnswerNextBox();
    EXPECT_EQ(shown.substr(0, expected.size()), expected) << "shown: [" << shown << "]";
  }
  ASSERT_TRUE(WaitUntil([&] { return run.Main() != nullptr; }, 60)) << "no main window";
  EXPECT_EQ(run.Box(), nullptr) << "a message more than expected";

  // The defaults logged at once and now wait out the start delay; the close ends that wait.
  Pause(1000);
  const DWORD closed = GetTickCount();
  EXPECT_TRUE(run.CloseAndWait(10000)) << "still running 10 s after the close";
  EXPECT_LT(GetTickCount() - closed, 10000u);

  const std::string debug = run.Debug();
  EXPECT_NE(debug.find(" Closing Program "), std::string::npos) << debug.substr(0, 2000);
  EXPECT_NE(debug.find(" End of the Program "), std::string::npos) << debug.substr(0, 2000);
  const std::string settings = run.Read("RW2MConfig.ini").value_or("");
  if (!c.trap.empty()) {
    EXPECT_NE(debug.find(c.trap), std::string::npos) << debug.substr(0, 2000);
    EXPECT_EQ(run.Read("RW2MConfigBack.ini").value_or(""), hostile);
    // The defaults were written in its place.
    EXPECT_EQ(settings, run.SettingsText(nullptr));
  } else {
    // The record folder became the program folder; nothing else changed.
    EXPECT_FALSE(run.Read("RW2MConfigBack.ini").has_value());
    EXPECT_EQ(settings, run.SettingsText(nullptr));
  }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileSettings, ::testing::ValuesIn(kHostile),
                         [](const ::testing::TestParamInfo<Hostile>& param_info) {
                           std::string name;
                           for (const char* p = param_info.param.name; *p != '\0'; ++p)
                             if (*p != '-') name += *p;
                           return name;
                         });

// The longest money wait a settings file may ask for, the dialog's 10,000 ms, entered because
// the money area looks at an empty part of the practice window. A close in the middle of it ends
// the program at once, before the wait would have ended.
TEST(ClosingWhileACaptureWaits, EndsTheProgramAtOnce) {
  ProgramRun run("money-wait");
  if (!run.ProgramBuilt()) GTEST_SKIP() << "ratewright.exe is not built next to this test";
  // The game window at the screen origin, taking the front every 200 ms.
  PracticeTarget target(
      L"--title MapleStory --level 77 --exp 5000 --interval-ms 600000 --front-ms 200",
      BuildFolder());
  if (!target.built()) GTEST_SKIP() << "ratewright-target.exe is not built next to this test";
  ASSERT_TRUE(target.started());
  run.WriteSettings([&run](SettingRecord& s) {
    s.SaveFolder = run.FolderText();
    s.StartDelay = 0;
    s.MoneyScan = true;
    s.MoneyWait = 10000;
    s.CaptureArea[2].sy = 500;  // below the numbers: no money is read there
  });
  run.Start();
  ASSERT_TRUE(WaitUntil([&] { return run.Main() != nullptr; }, 60)) << "no main window";
  // The capture file is written just before the money is looked at: from then on the capture
  // waits for the money.
  ASSERT_TRUE(WaitUntil([&] { return run.Read("Capture.bmp").has_value(); }, 90))
      << "no capture came\n"
      << run.Debug();
  Pause(3000);
  // Still inside the wait: no reading, and no unreadable one, has reached the text log.
  const std::string log = run.TextLog();
  EXPECT_NE(log.find(" Day  Time"), std::string::npos) << log;
  EXPECT_EQ(log.find("NG"), std::string::npos) << log;
  // The close comes 3 s into the wait or a little later; the wait would end 7 s after it at the
  // latest.
  const DWORD closed = GetTickCount();
  EXPECT_TRUE(run.CloseAndWait(15000)) << "still running 15 s after the close";
  EXPECT_LT(GetTickCount() - closed, 5000u);
  // The capture ended with the close: it read nothing more.
  EXPECT_EQ(run.Debug().find("Fast ImageRecognition"), std::string::npos) << run.Debug();
}

}  // namespace
}  // namespace rw::reliability
