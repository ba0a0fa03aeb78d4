// Faults on disk while the program measures: the record folder read-only or gone, the record
// file locked by another program, the disk full, debug.txt unwritable. Whatever happens, the
// capture cycle goes on measuring, a row that cannot be written is kept and logged once, the
// rows written before stay as they were, and once the file can be written again it holds every
// row once, in order, as if nothing had happened.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game_rig.h"
#include "measure/wage_record.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

constexpr uint64_t kInterval = 6 * 60 * 1000;

// A measurement running since 2024/12/21 03:14, with the first reading taken; each Interval()
// gains 6,000 experience and 500 money and runs the capture cycle up to its next capture.
struct Measurement {
  Measurement() {
    rig.clock().SetNow(MakeDateTime(2024, 12, 21, 3, 14, 40));
    rig.game = {50, 1000, 20000};
    rig.StartLogging();
    rig.ui().RunFor(6000);  // the first reading
  }

  void Interval() {
    rig.game.exp += 6000;
    rig.game.money += 500;
    rig.ui().RunFor(kInterval);
  }

  GameRig rig;
};

class Measuring : public ::testing::Test {
 protected:
  void Interval() { measurement.Interval(); }

  // Entries "Error Trap : WriteWageRecord : ..." in the debug log.
  std::vector<std::string> RecordTraps() {
    std::vector<std::string> out;
    for (const std::string& e : rig.DebugEntries())
      if (e.rfind("Error Trap : WriteWageRecord : ", 0) == 0) out.push_back(e);
    return out;
  }

  Measurement measurement;
  GameRig& rig = measurement.rig;
};

struct RecordFault {
  const char* what;
  // Before the first interval (may be empty).
  std::function<void(GameRig&)> setup;
  std::function<void(GameRig&)> inject;
  std::function<void(GameRig&)> repair;
  // The entry each failed row leaves (empty: the debug log cannot be written either).
  std::string trap;
};

void ClearFaults(GameRig& rig) { rig.fs().ClearFaults(); }

// The records kept in another folder (or on another drive) from the first interval on.
std::function<void(GameRig&)> SaveIn(std::string folder) {
  return [folder](GameRig& r) {
    if (folder[0] != 'C') r.fs().AddDrive(folder[0]);
    r.fs().MakeFolders(folder);
    r.prog.SettingData.SaveFolder = folder;
  };
}

// A drive unplugged and plugged in again with its files.
void UnplugE(GameRig& r) {
  std::filesystem::rename(r.fs().HostPath("E:\\"), r.fs().root() / "E-away");
}
void PlugInE(GameRig& r) {
  std::filesystem::rename(r.fs().root() / "E-away", r.fs().HostPath("E:\\"));
}

const RecordFault kRecordFaults[] = {
    {"record file held open by another program that shares it with nobody", nullptr,
     [](GameRig& r) { r.fs().Lock(r.RecordPath()); }, ClearFaults,
     "Error Trap : WriteWageRecord : CODE70  Permission denied"},
    {"record file that refuses writes", nullptr,
     [](GameRig& r) { r.fs().FailWrites(r.RecordPath(), kErrPathFileAccess); }, ClearFaults,
     "Error Trap : WriteWageRecord : CODE75  Path/File access error"},
    {"record folder read-only", nullptr,
     [](GameRig& r) { r.fs().SetReadOnly("C:\\Ratewright\\log"); }, ClearFaults,
     "Error Trap : WriteWageRecord : CODE70  Permission denied"},
    {"disk full below the record folder", nullptr,
     [](GameRig& r) { r.fs().FailWrites("C:\\Ratewright\\log", kErrDiskFull); }, ClearFaults,
     "Error Trap : WriteWageRecord : CODE61  Disk full"},
    // Every file: the capture file, the record and the debug log all fail part way.
    {"disk that fills up part way through the row", nullptr,
     [](GameRig& r) { r.fs().SetFreeSpace(60); }, ClearFaults, ""},
    {"save folder on a drive that went away and came back", SaveIn("E:\\Maple"), UnplugE, PlugInE,
     "Error Trap : WriteWageRecord : CODE76  Path not found"},
};

// The same measurement without any fault.
std::string Undisturbed(const RecordFault& c) {
  Measurement reference;
  if (c.setup) c.setup(reference.rig);
  for (int i = 0; i < 4; ++i) reference.Interval();
  return reference.rig.Record();
}

class RecordFaults : public Measuring, public ::testing::WithParamInterface<RecordFault> {};

TEST_P(RecordFaults, KeepTheRowsAndWriteThemInOrderOnceTheFileCanBeWritten) {
  const RecordFault& c = GetParam();
  if (c.setup) c.setup(rig);
  Interval();
  const std::string before = rig.Record();
  ASSERT_EQ(rig.RecordRows().size(), 1u) << before;
  const int log_lines = rig.LogLineCount();

  c.inject(rig);
  Interval();
  Interval();
  // Both intervals were measured: their lines are in the text log, and the capture timer runs.
  EXPECT_EQ(rig.LogLineCount(), log_lines + 3);  // and the line that says rows are kept
  EXPECT_NE(rig.LogText().find(std::string(kRowsKeptLine) + "\r\n"), std::string::npos);
  EXPECT_TRUE(Forms(rig.prog).form_main.timCaptureInterval.Enabled());
  EXPECT_EQ(Forms(rig.prog).form_main.lblEndExp.Caption(), "19000");
  if (!c.trap.empty()) {
    EXPECT_EQ(RecordTraps(), (std::vector<std::string>{c.trap, c.trap}));
  }
  EXPECT_EQ(rig.prog.results.kept_rows.rows.size(), 2u);

  c.repair(rig);
  // Nothing changed meanwhile: no row, and no piece of one.
  EXPECT_EQ(rig.Record(), before);
  // The next capture-timer tick writes the kept rows, before the next row comes.
  rig.ui().RunFor(10 * 1000);
  EXPECT_EQ(rig.RecordRows().size(), 3u) << rig.Record();
  EXPECT_NE(rig.LogText().find("Kept record rows written: 2.\r\n"), std::string::npos)
      << rig.LogText();
  Interval();
  // Every row once, in order, byte for byte what an undisturbed run writes.
  EXPECT_EQ(rig.Record(), Undisturbed(c));
  if (!c.trap.empty()) {
    const std::vector<std::string> entries = rig.DebugEntries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), "Kept record rows written: 2."), 1);
    EXPECT_EQ(RecordTraps().size(), 2u);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, RecordFaults, ::testing::ValuesIn(kRecordFaults),
                         [](const ::testing::TestParamInfo<RecordFault>& param_info) {
                           std::string name;
                           for (const char* p = param_info.param.what; *p != '\0'; ++p)
                             if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z')) name += *p;
                           return name;
                         });

// The folder deleted while its parent cannot be written: the rows wait; once the folder can be
// made again, the file starts anew with its header and every row since the deletion.
TEST_F(Measuring, ARecordFolderGoneForAWhileGetsEveryRowSinceOnceItCanBeMade) {
  SaveIn("C:\\Records")(rig);
  Interval();
  std::filesystem::remove_all(rig.fs().HostPath("C:\\Records\\log"));
  rig.fs().SetReadOnly("C:\\Records");
  Interval();
  Interval();
  EXPECT_FALSE(rig.fs().FolderExists("C:\\Records\\log"));
  rig.fs().ClearFaults();
  Interval();
  const std::vector<std::string> lines = Lines(rig.Record());
  ASSERT_EQ(lines.size(), 4u) << rig.Record();
  EXPECT_EQ(lines[0].substr(0, 10), " Day  Time");
  for (const auto& [line, gain] : {std::pair{1, "13,000"}, {2, "19,000"}, {3, "25,000"}})
    EXPECT_NE(lines[line].find(gain), std::string::npos) << lines[line];
}

TEST_F(Measuring, ARecordFolderDeletedWhileMeasuringIsMadeAgainWithoutLosingARow) {
  Interval();
  std::filesystem::remove_all(rig.fs().HostPath("C:\\Ratewright\\log"));
  Interval();
  const std::vector<std::string> lines = Lines(rig.Record());
  ASSERT_EQ(lines.size(), 2u) << rig.Record();
  EXPECT_EQ(lines[0].substr(0, 10), " Day  Time");
  EXPECT_NE(lines[1].find("13,000"), std::string::npos) << lines[1];
  EXPECT_TRUE(RecordTraps().empty());
}

TEST_F(Measuring, AnUnwritableDebugLogNeverStopsTheMeasurement) {
  const std::string log_before = rig.DebugText();
  ASSERT_FALSE(log_before.empty());
  rig.fs().FailWrites("C:\\Ratewright\\debug.txt", kErrPermissionDenied);
  Interval();
  // Both at once: the record cannot be written and the entry that says so cannot either.
  rig.fs().FailWrites(rig.RecordPath(), kErrDiskFull);
  Interval();
  rig.fs().ClearFaults();
  rig.fs().FailWrites("C:\\Ratewright\\debug.txt", kErrPermissionDenied);
  // A character change writes its own entry; the measurement restarts all the same.
  rig.game = {120, -1000, 30000};
  Interval();  // the new character's first reading: 5,000
  Interval();
  rig.fs().ClearFaults();
  EXPECT_EQ(rig.DebugText(), log_before);
  // The row of the full disk was kept and written once the disk had room again.
  const std::vector<std::string> rows = rig.RecordRows();
  ASSERT_EQ(rows.size(), 3u) << rig.Record();
  EXPECT_NE(rows[0].find("7,000"), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find("13,000"), std::string::npos) << rows[1];
  EXPECT_NE(rows[2].find("11,000"), std::string::npos) << rows[2];  // the second character
  EXPECT_NE(rig.LogText().find("Character change detection."), std::string::npos);
  EXPECT_TRUE(Forms(rig.prog).form_main.timCaptureInterval.Enabled());
}

TEST_F(Measuring, TheGameInTheBackgroundWhileTheDiskIsFullLosesNothingOnceItIsBack) {
  Interval();
  const std::string before = rig.Record();
  rig.fs().FailWrites("C:\\", kErrDiskFull);
  rig.GameInFront(false);
  rig.ui().RunFor(2 * 3600 * 1000);
  rig.GameInFront(true);
  rig.game.exp += 6000;
  rig.ui().RunFor(60 * 1000);  // the retries come every 15 s in the background
  EXPECT_EQ(rig.prog.results.kept_rows.rows.size(), 1u);  // the reading back in front
  rig.fs().ClearFaults();
  EXPECT_EQ(rig.Record(), before);
  Interval();
  const std::vector<std::string> rows = rig.RecordRows();
  ASSERT_EQ(rows.size(), 3u) << rig.Record();
  EXPECT_EQ(rig.Record().substr(0, before.size()), before);
}

}  // namespace
}  // namespace rw
