// The record file held open by another program that shares it with nobody (as a spreadsheet, a
// cloud-sync client or a virus scanner may hold it) while the real program measures the
// practice target under Wine, and then let go: the program says that it keeps the rows, and
// afterwards the file holds every row measured, once each, in order, after the rows it had.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "measure/wage_record.h"
#include "win32/exclusive_handle.h"
#include "win32/reliability_program_rig.h"

namespace rw::reliability {
namespace {

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The columns of a text row that tell intervals apart: experience now and its gain.
struct Row {
  std::string when;
  int64_t exp = 0;
  int64_t gain = 0;
};

int64_t Number(std::string field) {
  std::string digits;
  for (char c : field)
    if (c != ',') digits += c;
  return std::stoll(digits);
}

Row Parse(const std::string& line) {
  std::istringstream in(line);
  std::string day, time, level, exp, money, gain;
  in >> day >> time >> level >> exp >> money >> gain;
  return Row{day + " " + time, Number(exp), Number(gain)};
}

TEST(LockedRecordFile, EveryRowMeasuredWhileItIsHeldIsThereOnceItIsLetGo) {
  ProgramRun run("locked-record");
  if (!run.ProgramBuilt()) GTEST_SKIP() << "ratewright.exe is not built next to this test";
  // A step every 4 s: every capture (one a minute, the shortest interval there is) reads new
  // values, and no level-up comes.
  PracticeTarget target(
      L"--title MapleStory --level 77 --exp 5000 --money 123456 "
      L"--interval-ms 4000 --exp-gain 1000 --money-gain 10 --front-ms 200",
      BuildFolder());
  if (!target.built()) GTEST_SKIP() << "ratewright-target.exe is not built next to this test";
  ASSERT_TRUE(target.started());
  run.WriteSettings([&run](SettingRecord& s) {
    s.SaveFolder = run.FolderText();
    s.StartDelay = 0;
    s.CaptureInterval = 1;
  });
  run.Start();
  ASSERT_TRUE(WaitUntil([&] { return run.Main() != nullptr; }, 60)) << "no main window";

  // The first reading makes the file with its header, the next one writes a row.
  std::filesystem::path record;
  ASSERT_TRUE(WaitUntil(
      [&] {
        record = run.RecordFile();
        return !record.empty() &&
               Count(run.Read("log\\" + win32::Narrow(record.filename().wstring())).value_or(""),
                     "\r\n") >= 2;
      },
      150))
      << "no row came\n"
      << run.Debug();
  const std::string name = "log\\" + win32::Narrow(record.filename().wstring());
  const std::string before = run.Read(name).value_or("");

  {
    ExclusiveHandle other(record);
    ASSERT_TRUE(other.held());
    Pause(130000);  // two captures or three
    const std::string log = run.TextLog();
    EXPECT_EQ(Count(log, std::string(kRowsKeptLine) + "\r\n"), 1u) << log;
  }
  // Let go: the next tick writes the kept rows, and the captures go on (the next one within a
  // minute).
  Pause(25000);
  EXPECT_NE(run.TextLog().find(kKeptRowsWrittenLine), std::string::npos) << run.TextLog();
  const size_t refused =
      Count(run.Debug(), "Error Trap : WriteWageRecord : CODE70  Permission denied");
  EXPECT_TRUE(WaitUntil(
      [&] {
        return Lines(run.Read(name).value_or("")).size() >= Lines(before).size() + refused + 1;
      },
      75))
      << "no row after the kept ones";
  ASSERT_TRUE(run.CloseAndWait(20000)) << "still running 20 s after the close";

  const std::string after = run.Read(name).value_or("");
  ASSERT_EQ(after.substr(0, before.size()), before) << after;
  const std::string debug = run.Debug();
  EXPECT_EQ(Count(debug, "Error Trap : WriteWageRecord : CODE70  Permission denied"), refused)
      << debug;
  EXPECT_GE(refused, 2u) << debug;
  // Each refused row was kept and written once the file was free.
  EXPECT_EQ(Count(debug, std::string(kKeptRowsWrittenLine) + std::to_string(refused) + "."), 1u)
      << debug;

  // Every interval has its row: each row's gain is what its experience adds to the row before
  // (a row missing or twice would break the chain), and the rows stand in time order.
  std::vector<std::string> lines = Lines(after);
  ASSERT_GE(lines.size(), 1 + 1 + refused + 1) << after;
  EXPECT_EQ(lines[0], kWageRecordHeaderTxt);
  std::vector<Row> rows;
  for (size_t i = 1; i < lines.size(); ++i) rows.push_back(Parse(lines[i]));
  for (size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE(lines[i + 1]);
    EXPECT_EQ(rows[i].gain, rows[i].exp - rows[i - 1].exp);
    EXPECT_GT(rows[i].exp, rows[i - 1].exp);
    EXPECT_GE(rows[i].when, rows[i - 1].when);
  }
}

}  // namespace
}  // namespace rw::reliability
