/*
 * Checks the debug log, the path helpers used around it and the error trap that writes into it,
 * against a simulated clock and file system. A test sets the time, folders or faults on `t`, calls
 * the function with `t.prog` and reads the result back through `t`. Log, backup and clock carry
 * over from call to call inside a test, so the order of the set-up and logging calls decides the
 * expected text. An ErrorTrap gathers failures from its Run calls and hands the log one entry when
 * it is finished or destroyed, so that entry can be read back only after that point.
 */
#include "config/debug_log.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/paths.h"
#include "platform/error.h"
#include "support/test_program.h"

namespace rw {
namespace {

const char kLog[] = "C:\\Ratewright\\debug.txt";
const char kBackup[] = "C:\\Ratewright\\debugBackUp.txt";

// GoogleTest builds a new fixture per test, so no log text or fault leaks into the next one. The
// fixed start time is what makes the literal stamps below predictable.
class DebugLogTest : public testing::Test {
 protected:
  DebugLogTest() { t.SetNow(2024, 3, 5, 7, 8, 9); }
  TestProgram t;
};

TEST_F(DebugLogTest, NowTextIsTheStampOfTheClock) {
  EXPECT_EQ(NowText(t.prog), "2024/03/05 07:08:09");
  t.SetNow(2008, 10, 2, 18, 4, 7);
  EXPECT_EQ(NowText(t.prog), "2008/10/02 18:04:07");
  t.clock().Advance(999);  // whole seconds only
  EXPECT_EQ(NowText(t.prog), "2008/10/02 18:04:07");
}

// The file does not have to exist first: an appending call (last argument 0) creates it and leaves
// no backup behind.
TEST_F(DebugLogTest, FirstEntryCreatesTheLogWithoutBackup) {
  DebugLog(t.prog, "Click : END ", 0);
  EXPECT_EQ(t.DebugText(), "2024/03/05 07:08:09 Click : END \r\n");
  EXPECT_FALSE(t.fs().FileExists(kBackup));
}

TEST_F(DebugLogTest, NewLogWithoutAnOldOneMakesNoBackup) {
  DebugLog(t.prog, "Starting Program  ", 1);
  EXPECT_EQ(t.DebugText(), "2024/03/05 07:08:09 Starting Program  \r\n");
  EXPECT_FALSE(t.fs().FileExists(kBackup));
}

// With 1 as the last argument the current log becomes the backup and a new log starts. One
// generation is kept: the "older run" text is replaced, not extended.
TEST_F(DebugLogTest, NewLogKeepsThePreviousRunAsBackup) {
  t.fs().PutFile(kBackup, "older run\r\n");
  DebugLog(t.prog, "first", 0);
  DebugLog(t.prog, "second", 0);
  // Taken before the call that starts the new log, because afterwards this text exists only in the
  // backup.
  const std::string previous = t.DebugText();
  t.SetNow(2024, 3, 6, 0, 0, 0);
  DebugLog(t.prog, "Starting Program  ", 1);
  EXPECT_EQ(t.ReadFile(kBackup), previous);
  EXPECT_EQ(t.DebugText(), "2024/03/06 00:00:00 Starting Program  \r\n");
}

TEST_F(DebugLogTest, EntriesAppendInCallOrder) {
  DebugLog(t.prog, "one ", 0);
  // 61000 ms is 1 minute and 1 second, so 07:08:09 becomes 07:09:10.
  t.clock().Advance(61000);
  DebugLog(t.prog, "two", 2);  // any value but 1 appends
  DebugLog(t.prog, "three", -1);
  EXPECT_EQ(t.DebugText(),
            "2024/03/05 07:08:09 one \r\n"
            "2024/03/05 07:09:10 two\r\n"
            "2024/03/05 07:09:10 three\r\n");
  EXPECT_FALSE(t.fs().FileExists(kBackup));
}

// A message with line ends inside still counts as one entry: one stamp in front, one CR LF behind.
// An empty message leaves the stamp and its trailing blank.
TEST_F(DebugLogTest, MessageIsWrittenUnchanged) {
  DebugLog(t.prog, "Operating Information\r\n  OS : Windows\r\n  CPU : x ", 0);
  DebugLog(t.prog, "", 0);
  EXPECT_EQ(t.DebugText(),
            "2024/03/05 07:08:09 Operating Information\r\n  OS : Windows\r\n  CPU : x \r\n"
            "2024/03/05 07:08:09 \r\n");
}

TEST_F(DebugLogTest, NonAsciiTextReachesTheFileThroughTheNarrowCodePage) {
  // EF BD A5 is the UTF-8 form of U+FF65, a halfwidth middle dot. Three of them must come back
  // intact.
  DebugLog(t.prog, "Change DebugMode \xEF\xBD\xA5\xEF\xBD\xA5\xEF\xBD\xA5 End ", 0);
  EXPECT_EQ(t.DebugText(),
            "2024/03/05 07:08:09 Change DebugMode \xEF\xBD\xA5\xEF\xBD\xA5\xEF\xBD\xA5 End \r\n");
}

TEST_F(DebugLogTest, AnEntryThatCannotBeWrittenIsDropped) {
  DebugLog(t.prog, "kept", 0);
  t.fs().FailWrites(kLog, kErrDiskFull);
  EXPECT_NO_THROW(DebugLog(t.prog, "lost", 0));
  // A failing call with 1 must leave the old log in place too: "kept" is still there once the
  // fault is cleared, and "after" is appended to it.
  EXPECT_NO_THROW(DebugLog(t.prog, "lost too", 1));
  t.fs().ClearFaults();
  DebugLog(t.prog, "after", 0);
  EXPECT_EQ(t.DebugText(), "2024/03/05 07:08:09 kept\r\n2024/03/05 07:08:09 after\r\n");
}

// The old log may not be cleared until its backup is written. When the backup fails, the new entry
// is given up as well, so the previous run stays the whole content.
TEST_F(DebugLogTest, AFailedBackupKeepsThePreviousLog) {
  DebugLog(t.prog, "previous run", 0);
  t.fs().FailWrites(kBackup, kErrPermissionDenied);
  EXPECT_NO_THROW(DebugLog(t.prog, "Starting Program  ", 1));
  EXPECT_EQ(t.DebugText(), "2024/03/05 07:08:09 previous run\r\n");
}

TEST_F(DebugLogTest, AReadOnlyProgramFolderLosesEntriesQuietly) {
  t.fs().SetReadOnly("C:\\Ratewright");
  EXPECT_NO_THROW(DebugLog(t.prog, "Starting Program  ", 1));
  EXPECT_NO_THROW(DebugLog(t.prog, "x", 0));
  EXPECT_FALSE(t.fs().FileExists(kLog));
}

TEST_F(DebugLogTest, LogAtADriveRoot) {
  // This folder already ends in a backslash, so the log path must not gain a second one.
  t.fs().SetProgramFolder("C:\\");
  DebugLog(t.prog, "root", 0);
  EXPECT_EQ(t.ReadFile("C:\\debug.txt"), "2024/03/05 07:08:09 root\r\n");
}

TEST_F(DebugLogTest, PathExistsForFilesAndFolders) {
  t.fs().PutFile("C:\\Ratewright\\RW2MConfig.ini", "x");
  EXPECT_TRUE(PathExists(t.prog, "C:\\Ratewright\\RW2MConfig.ini"));
  EXPECT_TRUE(PathExists(t.prog, "C:\\Ratewright"));
  EXPECT_TRUE(PathExists(t.prog, "C:\\Ratewright\\"));
  EXPECT_FALSE(PathExists(t.prog, "C:\\Ratewright\\missing.ini"));
}

// Backslashes at the joint are reduced or added to make exactly one, while those at the start or
// end of the result stay. An empty folder adds none, so a bare name remains relative.
TEST(JoinPathTest, OneBackslashBetween) {
  struct Case {
    const char* folder;
    const char* name;
    const char* want;
  } const cases[] = {
      {"C:\\Ratewright", "debug.txt", "C:\\Ratewright\\debug.txt"},
      {"C:\\", "debug.txt", "C:\\debug.txt"},
      {"C:\\Ratewright", "\\debug.txt", "C:\\Ratewright\\debug.txt"},
      {"C:\\", "\\debug.txt", "C:\\debug.txt"},
      {"\\\\server\\share", "log\\", "\\\\server\\share\\log\\"},
      {"", "debug.txt", "debug.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(JoinPath(c.folder, c.name), c.want);
}

// Gives these tests a suite name of their own while reusing the fixture's program and clock.
class CreateFolderPathTest : public DebugLogTest {};

TEST_F(CreateFolderPathTest, CreatesEveryMissingLevel) {
  t.fs().AddDrive('D');
  std::string path = "D:\\a\\b";
  // The path is an in-out argument: the call creates the levels from the drive down and also
  // leaves the string ending in a backslash, ready for a file name.
  CreateFolderPath(t.prog, path);
  EXPECT_EQ(path, "D:\\a\\b\\");
  EXPECT_TRUE(t.fs().FolderExists("D:\\a"));
  EXPECT_TRUE(t.fs().FolderExists("D:\\a\\b"));
  // Existing levels are fine; a path ending in a backslash is kept as it is.
  std::string deeper = "D:\\a\\b\\c\\";
  CreateFolderPath(t.prog, deeper);
  EXPECT_EQ(deeper, "D:\\a\\b\\c\\");
  EXPECT_TRUE(t.fs().FolderExists("D:\\a\\b\\c"));
}

TEST_F(CreateFolderPathTest, AMissingDriveFails) {
  std::string path = "Q:\\log";
  EXPECT_THROW(CreateFolderPath(t.prog, path), RwError);
}

// The extra leading backslashes are cut to two whether or not the share exists, but folders are
// created only below an existing share.
TEST_F(CreateFolderPathTest, NetworkPathNeedsAnExistingShare) {
  std::string path = "\\\\\\\\server\\share\\log";  // four leading backslashes
  CreateFolderPath(t.prog, path);
  EXPECT_EQ(path, "\\\\server\\share\\log\\");
  // Added after the first call, so the check below shows that the call created nothing in advance.
  // The second call then creates both levels, `log` and `ss`.
  t.fs().AddShare("server", "share");
  EXPECT_FALSE(t.fs().FolderExists("\\\\server\\share\\log"));

  std::string again = "\\\\\\server\\share\\log\\ss";
  CreateFolderPath(t.prog, again);
  EXPECT_EQ(again, "\\\\server\\share\\log\\ss\\");
  EXPECT_TRUE(t.fs().FolderExists("\\\\server\\share\\log"));
  EXPECT_TRUE(t.fs().FolderExists("\\\\server\\share\\log\\ss"));
}

// Unlike a drive that does not exist, an unknown share raises no error. The caller still gets the
// tidied path and must not take it as proof that the folder exists.
TEST_F(CreateFolderPathTest, NetworkPathWithoutShareCreatesNothing) {
  t.fs().AddShare("server", "share");
  std::string server_only = "\\\\server";
  CreateFolderPath(t.prog, server_only);
  EXPECT_EQ(server_only, "\\\\server\\");
  std::string other_share = "\\\\server\\other\\log";
  EXPECT_NO_THROW(CreateFolderPath(t.prog, other_share));
  EXPECT_EQ(other_share, "\\\\server\\other\\log\\");
  EXPECT_FALSE(t.fs().FolderExists("\\\\server\\other"));
  EXPECT_EQ(t.fs().List("\\\\server\\share"), std::vector<std::string>{});
}

// Run returns true when its step completes and false when the step throws, and the following steps
// still run. Here subscript fails first and file-not-found (53) second, so the entry carries 53;
// the later success clears neither the code nor Failed().
TEST_F(DebugLogTest, ErrorTrapWritesOneEntryForTheMostRecentFailure) {
  std::vector<int> ran;
  {
    ErrorTrap trap(t.prog, "Main");
    EXPECT_TRUE(trap.Run([&] { ran.push_back(1); }));
    EXPECT_FALSE(trap.Run([&] { Raise(kErrSubscript); }));
    EXPECT_TRUE(trap.Run([&] { ran.push_back(3); }));
    EXPECT_FALSE(trap.Run([&] { Raise(kErrFileNotFound); }));
    EXPECT_TRUE(trap.Run([&] { ran.push_back(5); }));
    EXPECT_TRUE(trap.Failed());
    EXPECT_EQ(trap.LastCode(), 53);
    EXPECT_EQ(t.DebugText(), "");  // written when the routine ends
  }
  EXPECT_EQ(ran, (std::vector<int>{1, 3, 5}));
  EXPECT_EQ(t.DebugText(), "2024/03/05 07:08:09 Error Trap : Main : CODE53  File not found\r\n");
}

TEST_F(DebugLogTest, ErrorTrapWithoutFailureWritesNothing) {
  {
    ErrorTrap trap(t.prog, "DisplayResult");
    trap.Run([] {});
  }
  EXPECT_EQ(t.DebugText(), "");
}

// Exceptions not raised as RwError are mapped to codes: bad_alloc gives 7, out_of_range gives 5
// with its own what() text, and a thrown int gives 5 with the standard text. A text passed to
// Raise is kept.
TEST_F(DebugLogTest, ErrorTrapCodesOfOtherFailures) {
  struct Case {
    std::function<void()> fail;
    const char* entry;
  } const cases[] = {
      {[] { throw std::bad_alloc(); }, "Error Trap : X : CODE7  Out of memory"},
      {[] { throw std::out_of_range("vector::at"); }, "Error Trap : X : CODE5  vector::at"},
      {[] { throw 42; }, "Error Trap : X : CODE5  Invalid procedure call or argument"},
      {[] { Raise(kErrDiskFull, "Disk full"); }, "Error Trap : X : CODE61  Disk full"},
  };
  for (const Case& c : cases) {
    // A separate program per case keeps its log down to the one entry compared below.
    TestProgram fresh;
    fresh.SetNow(2024, 3, 5, 7, 8, 9);
    {
      ErrorTrap trap(fresh.prog, "X");
      trap.Run(c.fail);
    }
    EXPECT_EQ(fresh.DebugText(), std::string("2024/03/05 07:08:09 ") + c.entry + "\r\n");
  }
}

// The trap is still in scope when the log is read, so the entry comes from the first Finish and
// the second adds nothing.
TEST_F(DebugLogTest, ErrorTrapFinishWritesOnce) {
  ErrorTrap trap(t.prog, "ConfigFile 2");
  trap.Run([] { Raise(kErrPermissionDenied); });
  trap.Finish();
  trap.Finish();
  EXPECT_EQ(t.DebugText(),
            "2024/03/05 07:08:09 Error Trap : ConfigFile 2 : CODE70  Permission denied\r\n");
}

TEST_F(DebugLogTest, ErrorTrapWithItsOwnPrefix) {
  {
    // The prefix replaces the usual "Error Trap : name : CODE" part. The number follows it
    // directly, so the prefix has to end with "CODE" itself: ":CODE" and 76 give ":CODE76".
    ErrorTrap trap(t.prog, ErrorTrap::EntryPrefix{"Error Trap : cmdCapture_Click: :CODE"});
    trap.Run([] { Raise(kErrPathNotFound); });
  }
  EXPECT_EQ(t.DebugText(),
            "2024/03/05 07:08:09 Error Trap : cmdCapture_Click: :CODE76  Path not found\r\n");
}

}  // namespace
}  // namespace rw
