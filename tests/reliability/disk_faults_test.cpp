// Faults on disk while the program measures: the record folder read-only or gone, the record
// file locked by another program, the disk full, debug.txt unwritable. Whatever happens, the
// capture cycle goes on measuring, the interval's row is skipped and logged once, the rows
// written before stay as they were, and the rows go on once the file can be written again.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "game_rig.h"
#include "platform/datetime.h"
#include "platform/error.h"

namespace rw {
namespace {

constexpr uint64_t kInterval = 6 * 60 * 1000;

// A measurement running since 2024/12/21 03:14, with the first reading taken; each Interval()
// gains 6,000 experience and 500 money and runs the capture cycle up to its next capture.
class Measuring : public ::testing::Test {
 protected:
  Measuring() {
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

  // Entries "Error Trap : WriteWageRecord : ..." in the debug log.
  std::vector<std::string> RecordTraps() {
    std::vector<std::string> out;
    for (const std::string& e : rig.DebugEntries())
      if (e.rfind("Error Trap : WriteWageRecord : ", 0) == 0) out.push_back(e);
    return out;
  }

  GameRig rig;
};

struct RecordFault {
  const char* what;
  // Before the first interval (may be empty).
  std::function<void(GameRig&)> setup;
  std::function<void(GameRig&)> inject;
  std::function<void(GameRig&)> repair;
  // The entry each skipped row leaves.
  std::string trap;
  // Whether the file with its earlier rows is still there once the fault is gone.
  bool file_survives;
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

const RecordFault kRecordFaults[] = {
    {"record file held open with a share-deny lock", nullptr,
     [](GameRig& r) { r.fs().FailWrites(r.RecordPath(), kErrPermissionDenied); }, ClearFaults,
     "Error Trap : WriteWageRecord : CODE70  Permission denied", true},
    {"record file locked by another program", nullptr,
     [](GameRig& r) { r.fs().FailWrites(r.RecordPath(), kErrPathFileAccess); }, ClearFaults,
     "Error Trap : WriteWageRecord : CODE75  Path/File access error", true},
    {"disk full", nullptr,
     [](GameRig& r) { r.fs().FailWrites("C:\\Ratewright\\log", kErrDiskFull); }, ClearFaults,
     "Error Trap : WriteWageRecord : CODE61  Disk full", true},
    {"record folder read-only", nullptr,
     [](GameRig& r) { r.fs().SetReadOnly("C:\\Ratewright\\log"); }, ClearFaults,
     "Error Trap : WriteWageRecord : CODE70  Permission denied", true},
    {"record folder gone and its parent read-only", SaveIn("C:\\Records"),
     [](GameRig& r) {
       std::filesystem::remove_all(r.fs().HostPath("C:\\Records\\log"));
       r.fs().SetReadOnly("C:\\Records");
     },
     ClearFaults, "Error Trap : WriteWageRecord : CODE70  Permission denied", false},
    {"save folder on a drive that went away", SaveIn("E:\\Maple"),
     [](GameRig& r) { std::filesystem::remove_all(r.fs().HostPath("E:\\")); },
     [](GameRig& r) { r.fs().AddDrive('E'); },
     "Error Trap : WriteWageRecord : CODE76  Path not found", false},
};

class RecordFaults : public Measuring, public ::testing::WithParamInterface<RecordFault> {};

TEST_P(RecordFaults, SkipTheRowsLogThemAndGoOn) {
  const RecordFault& c = GetParam();
  if (c.setup) c.setup(rig);
  Interval();
  const std::string before = rig.Record();
  ASSERT_EQ(rig.RecordRows().size(), 1u) << before;
  const int log_lines = rig.LogLineCount();

  c.inject(rig);
  Interval();
  Interval();
  // Both intervals were measured: their lines are in the text log and the capture timer runs.
  EXPECT_EQ(rig.LogLineCount(), log_lines + 2);
  EXPECT_TRUE(rig.prog.form_main.timCaptureInterval.Enabled());
  EXPECT_EQ(rig.prog.form_main.lblEndExp.Caption(), "19000");
  EXPECT_EQ(RecordTraps(), (std::vector<std::string>{c.trap, c.trap}));

  c.repair(rig);
  if (c.file_survives) {
    EXPECT_EQ(rig.Record(), before);
  }
  Interval();
  const std::string after = rig.Record();
  const std::vector<std::string> rows = rig.RecordRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_NE(rows.back().find("25,000"), std::string::npos) << rows.back();
  if (c.file_survives) {
    // Nothing written before the fault changed; the row after it follows directly.
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ(rows.size(), 2u);
  } else {
    // The file is made anew with its header, and the row is not lost.
    EXPECT_EQ(rows.size(), 1u) << after;
    EXPECT_EQ(after.substr(0, after.find("\r\n")), before.substr(0, before.find("\r\n")));
  }
  EXPECT_EQ(RecordTraps().size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Faults, RecordFaults, ::testing::ValuesIn(kRecordFaults),
                         [](const ::testing::TestParamInfo<RecordFault>& param_info) {
                           std::string name;
                           for (const char* p = param_info.param.what; *p != '\0'; ++p)
                             if ((*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z'))
                               name += *p;
                           return name;
                         });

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
  const std::vector<std::string> rows = rig.RecordRows();
  ASSERT_EQ(rows.size(), 2u) << rig.Record();
  EXPECT_NE(rows[0].find("7,000"), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find("11,000"), std::string::npos) << rows[1];  // the second character
  EXPECT_NE(rig.LogText().find("Character change detection."), std::string::npos);
  EXPECT_TRUE(rig.prog.form_main.timCaptureInterval.Enabled());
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
  rig.fs().ClearFaults();
  EXPECT_EQ(rig.Record(), before);
  Interval();
  const std::vector<std::string> rows = rig.RecordRows();
  ASSERT_EQ(rows.size(), 2u) << rig.Record();
  EXPECT_EQ(rig.Record().substr(0, before.size()), before);
}

}  // namespace
}  // namespace rw
