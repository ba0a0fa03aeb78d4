// A disk that fills up in the middle of a write: the process's file size limit stops a write
// short at a given size, with the bytes before it on disk, as a full disk does. The
// configuration is never left half written (the new text goes to a temporary file that only a
// complete write puts in place), and a record row cut short is taken off again and kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/settings.h"
#include "game_rig.h"
#include "platform/datetime.h"
#include "support/test_program.h"
#include "ui/forms/windows.h"

#if defined(__unix__)
#include <sys/resource.h>

#include <csignal>
#endif

namespace rw {
namespace {

#if defined(__unix__)

// While it lives, no file of this process grows past `bytes`: a write across that size puts the
// bytes up to it on disk and fails, the way a full disk does.
class DiskFillsAt {
 public:
  explicit DiskFillsAt(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ok_ = setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~DiskFillsAt() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  DiskFillsAt(const DiskFillsAt&) = delete;
  DiskFillsAt& operator=(const DiskFillsAt&) = delete;
  bool ok() const { return ok_; }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = SIG_DFL;
  bool ok_ = false;
};

constexpr char kConfig[] = "C:\\Ratewright\\RW2MConfig.ini";
constexpr char kWriteFailed[] = "The setting was not able to be preserved in the file.";

TEST(ShortWrites, AConfigurationCutShortNeverReplacesTheOldOne) {
  TestProgram t;
  ApplyGeneralDefaults(t.prog.SettingData, t.fs().ProgramFolder());
  ApplyAreaDefaults(t.prog.SettingData, ScreenMode::kWindow);
  ConfigFile(t.prog, ConfigMode::kWrite);
  const std::string old = t.ReadFile(kConfig);
  ASSERT_GT(old.size(), 2000u);

  t.prog.SettingData.CaptureInterval = 30;
  t.prog.SettingData.SaveFile = "Night, shift";
  {
    DiskFillsAt full(1000);
    ASSERT_TRUE(full.ok());
    t.ui().ExpectMsgBox(kWriteFailed, MsgResult::kOk);
    ConfigFile(t.prog, ConfigMode::kWrite);
  }
  t.ui().VerifyExpectations();
  EXPECT_EQ(t.ReadFile(kConfig), old);
  EXPECT_FALSE(t.fs().FileExists(std::string(kConfig) + ".tmp"));
  EXPECT_NE(t.DebugText().find("Error Trap : ConfigFile 2 : CODE57  Device I/O error"),
            std::string::npos)
      << t.DebugText();

  // With room again, the next write puts the whole new file in place.
  ConfigFile(t.prog, ConfigMode::kWrite);
  TestProgram later;
  later.fs().PutFile(kConfig, t.ReadFile(kConfig));
  ConfigFile(later.prog, ConfigMode::kRead);
  EXPECT_TRUE(later.ui().msg_boxes.empty());
  EXPECT_EQ(later.prog.SettingData.CaptureInterval, 30);
  EXPECT_EQ(later.prog.SettingData.SaveFile, "Night, shift");
}

TEST(ShortWrites, ARecordRowCutShortIsTakenOffAgainKeptAndWrittenWholeLater) {
  GameRig rig;
  rig.clock().SetNow(MakeDateTime(2024, 12, 21, 3, 14, 40));
  rig.game = {50, 1000, 20000};
  rig.StartLogging();
  rig.ui().RunFor(6000);
  rig.game.exp += 6000;
  rig.ui().RunFor(6 * 60 * 1000);
  // A long history, so that the record file is the largest file written: the capture file
  // (below the limit) still goes through, the row does not.
  std::string history = rig.Record();
  const std::string row = rig.RecordRows().back() + "\r\n";
  while (history.size() < 20000) history += row;
  rig.fs().PutFile(rig.RecordPath(), history);
  const std::string before = rig.Record();
  ASSERT_LT(rig.DebugText().size(), before.size());
  ASSERT_LT(rig.fs().FileBytes("C:\\Ratewright\\Capture.bmp")->size(), before.size());
  {
    DiskFillsAt full(before.size() + 40);
    ASSERT_TRUE(full.ok());
    rig.game.exp += 6000;
    rig.ui().RunFor(6 * 60 * 1000);
  }
  // The 40 bytes that fitted were taken off again: no row with its last columns missing.
  EXPECT_EQ(rig.Record(), before);
  EXPECT_NE(rig.DebugText().find("Error Trap : WriteWageRecord : CODE57  Device I/O error"),
            std::string::npos)
      << rig.DebugText();
  EXPECT_TRUE(Forms(rig.prog).form_main.timCaptureInterval.Enabled());
  EXPECT_EQ(Forms(rig.prog).form_main.lblEndExp.Caption(), "13000");
  EXPECT_EQ(rig.prog.results.kept_rows.rows.size(), 1u);

  rig.game.exp += 6000;
  rig.ui().RunFor(6 * 60 * 1000);
  // With room again, the kept row and the next one follow, whole, each on its line.
  const std::vector<std::string> rows = rig.RecordRows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rig.Record(), before + rows[rows.size() - 2] + "\r\n" + rows.back() + "\r\n");
  EXPECT_NE(rows[rows.size() - 2].find("13,000"), std::string::npos) << rows[rows.size() - 2];
  EXPECT_NE(rows.back().find("19,000"), std::string::npos) << rows.back();
  EXPECT_EQ(rows.back().size() + 2, row.size());  // fixed columns: nothing glued before it
}

#else

TEST(ShortWrites, NeedAFileSizeLimit) { GTEST_SKIP() << "no RLIMIT_FSIZE on this system"; }

#endif

}  // namespace
}  // namespace rw
