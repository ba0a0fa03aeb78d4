// The real program closed while its first capture waits before its grab (a Lag of 20 s, as a
// slow machine needs): the close ends it, and once the process is gone the record file is as
// it was when the close came (there was none yet); nothing of the measurement follows "End of
// the Program" in the debug log.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <filesystem>
#include <string>

#include "win32/reliability_program_rig.h"

namespace rw::reliability {
namespace {

TEST(EndDuringACapturesWait, LeavesTheRecordFileAsItWas) {
  ProgramRun run("end-wait");
  if (!run.ProgramBuilt()) GTEST_SKIP() << "ratewright.exe is not built next to this test";
  PracticeTarget target(
      L"--title MapleStory --level 77 --exp 5000 --money 123456 "
      L"--interval-ms 2000 --exp-gain 1000 --money-gain 10 --front-ms 200",
      BuildFolder());
  if (!target.built()) GTEST_SKIP() << "ratewright-target.exe is not built next to this test";
  ASSERT_TRUE(target.started());
  run.WriteSettings([&run](SettingRecord& s) {
    s.SaveFolder = run.FolderText();
    s.StartDelay = 0;
    s.CaptureInterval = 1;
    s.Lag = 20000;
  });
  run.Start();
  ASSERT_TRUE(WaitUntil([&] { return run.Main() != nullptr; }, 60)) << "no main window";

  // Logging starts with the program; its first capture is due 15 s on and comes with the
  // capture timer's tick at 20 s, then waits its 20 s: 30 s on, it is inside that wait.
  Pause(30000);
  ASSERT_TRUE(run.RecordFile().empty()) << "the first reading came before the close\n"
                                       << run.Debug();
  ASSERT_TRUE(run.CloseAndWait(20000)) << "still running 20 s after the close";

  // No reading after the end: no record file (its header comes with the first reading).
  EXPECT_TRUE(run.RecordFile().empty()) << run.Debug();
  const std::string debug = run.Debug();
  const size_t end = debug.find("End of the Program ");
  ASSERT_NE(end, std::string::npos) << debug;
  const std::string after_end = debug.substr(end);
  for (const char* part : {"ImageRecognition", "PrintScreen", "Error Trap", "Kept record"})
    EXPECT_EQ(after_end.find(part), std::string::npos) << part << " after the end:\n" << after_end;
}

}  // namespace
}  // namespace rw::reliability
