// The sandboxed file system: Windows paths, their error codes and injected faults.
#include "platform/headless/headless_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "toolkit/headless/headless_platform.h"

namespace rw {
namespace {

// The code an operation raises, 0 when it succeeds.
int CodeOf(const std::function<void()>& op) {
  // Only RwError is turned into a code; any other exception leaves the helper and fails the test.
  try {
    op();
  } catch (const RwError& e) {
    return e.code();
  }
  return 0;
}

// GoogleTest builds a new fixture for each test, so files, shares and faults set up in one test
// are not there in the next.
class FileSystemTest : public ::testing::Test {
 protected:
  HeadlessPlatform platform;
  // Refers into platform, so it must stay declared after it: members are initialised in the order
  // of declaration.
  HeadlessFileSystem& fs = platform.fs;
};

TEST_F(FileSystemTest, WindowsPathsMapIntoTheSandbox) {
  fs.AddShare("srv", "share");
  struct Case {
    const char* path;
    const char* host;  // relative to the sandbox
  };
  // Either slash separates levels, the drive letter becomes upper case, and "." and ".." are
  // resolved before mapping. A path without a drive starts at the program folder, one with only a
  // leading backslash at the root of C.
  const Case cases[] = {
      {"C:\\a\\b.txt", "C/a/b.txt"},
      {"c:/a/b.txt", "C/a/b.txt"},
      {"C:\\x\\..\\a\\.\\b.txt", "C/a/b.txt"},
      {"\\\\srv\\share\\x", "UNC/srv/share/x"},
      {"\\\\SRV\\Share\\x", "UNC/srv/share/x"},  // existing levels are found whatever the case
      {"data\\rec.csv", "C/Ratewright/data/rec.csv"},
      {"\\top.txt", "C/top.txt"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fs.HostPath(c.path), platform.sandbox / c.host) << c.path;

  // The last argument chooses between appending (true) and starting from empty (false). Both
  // spellings must reach one file, which keeps the name it was first given, so the second write
  // gives "onetwo" and not a second file.
  fs.WriteBytes("C:\\Ratewright\\Debug.TXT", "one", false);
  fs.WriteBytes("c:\\ratewright\\debug.txt", "two", true);
  EXPECT_EQ(fs.List("C:\\Ratewright"), std::vector<std::string>{"Debug.TXT"}) << "one file";
  EXPECT_EQ(fs.ReadBytes("C:\\RATEWRIGHT\\DEBUG.TXT"), "onetwo");
  fs.PutFile("C:\\\xE8\xA8\x98\xE9\x8C\xB2\\\xE7\xB5\x8C\xE9\xA8\x93.txt", "x");  // non-ASCII names
  EXPECT_EQ(fs.List("C:\\\xE8\xA8\x98\xE9\x8C\xB2"),
            std::vector<std::string>{"\xE7\xB5\x8C\xE9\xA8\x93.txt"});
  EXPECT_TRUE(fs.FolderExists("C:\\"));
  EXPECT_TRUE(fs.FolderExists("c:\\users\\player\\appdata\\local\\temp\\"));
  EXPECT_FALSE(fs.FolderExists("D:\\"));
}

TEST_F(FileSystemTest, FoldersNeedTheirParentAndSharesMustBeMade) {
  struct Case {
    const char* path;
    int code;
  };
  // The rows run in order on one file system: the first makes C:\Logs, which is why the same call
  // then fails with 58.
  const Case cases[] = {
      {"C:\\Logs", 0},
      {"C:\\Logs", 58},                // exists already
      {"C:\\Missing\\Logs", 76},       // parent missing
      {"D:\\Logs", 76},                // no drive D
      {"\\\\nas\\pub\\Logs", 76},      // share not made
      {"C:\\Bad|Name", kErrBadFileName},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOf([&] { fs.CreateFolder(c.path); }), c.code) << c.path;
  // The refused call above must not have made the share as a side effect.
  EXPECT_FALSE(fs.FolderExists("\\\\nas\\pub"));
  fs.AddShare("nas", "pub");
  EXPECT_TRUE(fs.FolderExists("\\\\nas\\pub\\"));
  EXPECT_EQ(CodeOf([&] { fs.CreateFolder("\\\\nas\\pub\\Logs"); }), 0);
  fs.AddDrive('d');
  EXPECT_EQ(CodeOf([&] { fs.CreateFolder("D:\\Logs"); }), 0);
  // Asking about a malformed name answers false, where creating it raises an error.
  EXPECT_FALSE(fs.PathExists("C:\\Bad|Name"));
}

TEST_F(FileSystemTest, FileOperationsRaiseTheClassicCodes) {
  fs.PutFile("C:\\in\\a.txt", "A");
  struct Case {
    const char* what;
    std::function<void()> op;
    int code;
  };
  // The code tells what is wrong with the path: 53 for a missing file in a folder that exists, 76
  // for a missing folder on the way, 75 for a folder used as a file. The copy onto itself gives 58
  // because its last argument forbids overwriting.
  const Case cases[] = {
      {"read missing", [&] { fs.ReadBytes("C:\\in\\none.txt"); }, 53},
      {"read in missing folder", [&] { fs.ReadBytes("C:\\nowhere\\a.txt"); }, 76},
      {"read a folder", [&] { fs.ReadBytes("C:\\in"); }, 75},
      {"write in missing folder", [&] { fs.WriteBytes("C:\\nowhere\\a.txt", "x", false); }, 76},
      {"write over a folder", [&] { fs.WriteBytes("C:\\in", "x", false); }, 75},
      {"copy missing", [&] { fs.CopyFile("C:\\in\\none.txt", "C:\\in\\b.txt", true); }, 53},
      {"copy onto existing", [&] { fs.CopyFile("C:\\in\\a.txt", "C:\\in\\a.txt", false); }, 58},
      {"copy to missing folder", [&] { fs.CopyFile("C:\\in\\a.txt", "C:\\no\\a.txt", true); }, 76},
      {"delete missing", [&] { fs.DeleteFile("C:\\in\\none.txt"); }, 53},
      {"replace from missing", [&] { fs.ReplaceFile("C:\\in\\none.txt", "C:\\in\\a.txt"); }, 53},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOf(c.op), c.code) << c.what;
  EXPECT_EQ(fs.FileBytes("C:\\in\\a.txt"), "A") << "failed operations change nothing";

  // Traces one file through the operations that succeed: b.txt starts as "A", grows to "AB" and is
  // copied back over a.txt, which the final true allows.
  fs.CopyFile("C:\\in\\a.txt", "C:\\in\\b.txt", false);
  fs.WriteBytes("C:\\in\\b.txt", "B", true);
  fs.CopyFile("C:\\in\\b.txt", "C:\\in\\a.txt", true);
  EXPECT_EQ(fs.FileBytes("C:\\in\\a.txt"), "AB");
  fs.WriteBytes("C:\\in\\c.tmp", "new", false);
  // A replacement moves its source: c.tmp is gone afterwards, so with b.txt deleted only a.txt is
  // listed.
  fs.ReplaceFile("C:\\in\\c.tmp", "C:\\in\\a.txt");
  fs.DeleteFile("C:\\in\\b.txt");
  EXPECT_EQ(fs.List("C:\\in"), std::vector<std::string>{"a.txt"});
  EXPECT_EQ(fs.FileBytes("C:\\in\\a.txt"), "new");
  fs.WriteBytes("C:\\in\\a.txt", "", false);
  EXPECT_EQ(fs.FileBytes("C:\\in\\a.txt"), "") << "writing from empty truncates";
}

TEST_F(FileSystemTest, InjectedFaultsHitOnlyTheirPaths) {
  fs.PutFile("C:\\Ratewright\\debug.txt", "old");
  fs.PutFile("C:\\Records\\2024-04.csv", "rows");
  fs.PutFile("C:\\in.txt", "in");
  // The three faults differ in reach: the first stops writes at or below a folder with the given
  // code, the second makes a folder refuse writes and deletions with 70, the third stops reads of
  // a single file, found whatever the case of its name.
  fs.FailWrites("C:\\Ratewright", 61);
  fs.SetReadOnly("C:\\Records");
  fs.FailReads("c:\\records\\2024-04.CSV", 70);
  struct Case {
    const char* what;
    std::function<void()> op;
    int code;
  };
  // The last two rows guard against faults that reach too far. A prefix matches whole path levels,
  // so C:\RatewrightX.txt is not below C:\Ratewright, and a write fault leaves reading alone.
  const Case cases[] = {
      {"append under the full prefix", [&] { fs.WriteBytes("C:\\Ratewright\\debug.txt", "x", true); }, 61},
      {"copy into it", [&] { fs.CopyFile("C:\\in.txt", "C:\\Ratewright\\b.txt", true); }, 61},
      {"write in the read-only folder", [&] { fs.WriteBytes("C:\\Records\\new.csv", "x", false); }, 70},
      {"delete in it", [&] { fs.DeleteFile("C:\\Records\\2024-04.csv"); }, 70},
      {"read the locked file", [&] { fs.ReadBytes("C:\\Records\\2024-04.csv"); }, 70},
      {"a neighbour with a longer name", [&] { fs.WriteBytes("C:\\RatewrightX.txt", "x", false); }, 0},
      {"reading the full folder", [&] { fs.ReadBytes("C:\\Ratewright\\debug.txt"); }, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOf(c.op), c.code) << c.what;
  // A refused operation must leave nothing behind: no appended byte, no new.csv, and the file
  // whose deletion failed still listed.
  EXPECT_EQ(fs.FileBytes("C:\\Ratewright\\debug.txt"), "old");
  EXPECT_EQ(fs.List("C:\\Records"), std::vector<std::string>{"2024-04.csv"});
  fs.ClearFaults();
  // Both writes were refused above with 61 and 70, so their success shows that clearing lifts the
  // write fault and the read-only mark together.
  fs.WriteBytes("C:\\Ratewright\\debug.txt", "!", true);
  fs.WriteBytes("C:\\Records\\new.csv", "x", false);
  EXPECT_EQ(fs.FileBytes("C:\\Ratewright\\debug.txt"), "old!");
}

// A file held by a program that shares it with nobody: seen to exist, but every open of it fails
// with the sharing violation's 70, until it is let go; other files are not touched.
TEST_F(FileSystemTest, ALockedFileRefusesEveryOpenUntilItIsUnlocked) {
  const std::string path = "C:\\Records\\2024-04.csv";
  fs.PutFile(path, "rows");
  fs.PutFile("C:\\Records\\other.csv", "other");
  fs.Lock("c:\\records\\2024-04.CSV");
  // The locked file is tried as the source and as the target of a copy, and as the target of a
  // replacement, since either end has to be opened.
  const std::function<void()> ops[] = {
      [&] { fs.ReadBytes(path); },
      [&] { fs.ReadBytesRange(path, 0, 2); },
      [&] { fs.FileSize(path); },
      [&] { fs.WriteBytes(path, "x", true); },
      [&] { fs.WriteBytes(path, "x", false); },
      [&] { fs.CopyFile(path, "C:\\copy.csv", true); },
      [&] { fs.CopyFile("C:\\Records\\other.csv", path, true); },
      [&] { fs.DeleteFile(path); },
      [&] { fs.ReplaceFile("C:\\Records\\other.csv", path); },
  };
  for (const auto& op : ops) EXPECT_EQ(CodeOf(op), 70);
  EXPECT_TRUE(fs.FileExists(path));
  // The refused replacement must not have used up its source.
  EXPECT_EQ(fs.ReadBytes("C:\\Records\\other.csv"), "other");
  fs.Unlock(path);
  // Reading back "rows!" also shows that none of the refused writes, the truncating one included,
  // changed the contents.
  fs.WriteBytes(path, "!", true);
  EXPECT_EQ(fs.FileBytes(path), "rows!");
}

// A disk with little room left: what fits goes down and the write fails with 61; an append is
// cut back to where the file ended, a file written from empty keeps what fitted.
TEST_F(FileSystemTest, ADiskThatFillsUpCutsAFailedAppendBack) {
  fs.PutFile("C:\\a.txt", "0123");
  fs.SetFreeSpace(5);
  EXPECT_EQ(CodeOf([&] { fs.WriteBytes("C:\\a.txt", "4567", true); }), 0);
  // Of the five free bytes "4567" took four. The "8" fits in the last one and the "9" does not, so
  // the file must return to its eight characters.
  EXPECT_EQ(CodeOf([&] { fs.WriteBytes("C:\\a.txt", "89", true); }), 61);
  EXPECT_EQ(fs.FileBytes("C:\\a.txt"), "01234567");
  // The append cut back gave its room back: one byte, not two.
  EXPECT_EQ(CodeOf([&] { fs.WriteBytes("C:\\new.txt", "xy", true); }), 61);
  EXPECT_EQ(fs.FileBytes("C:\\new.txt"), "");  // made, but nothing in it
  // The failed append gave the last byte back, so a single character still fits.
  EXPECT_EQ(CodeOf([&] { fs.WriteBytes("C:\\new.txt", "x", true); }), 0);
  EXPECT_EQ(fs.FileBytes("C:\\new.txt"), "x");
  fs.ClearFaults();
  fs.SetFreeSpace(3);
  // This write starts from empty, so there is no earlier end to cut back to and the three bytes
  // that fitted stay.
  EXPECT_EQ(CodeOf([&] { fs.WriteBytes("C:\\b.txt", "abcdef", false); }), 61);
  EXPECT_EQ(fs.FileBytes("C:\\b.txt"), "abc");
  // Clearing the faults also lifts the space limit; the two-byte append below would otherwise find
  // no room.
  fs.ClearFaults();
  fs.WriteBytes("C:\\a.txt", "89", true);
  EXPECT_EQ(fs.FileBytes("C:\\a.txt"), "0123456789");
}

// What was made sure on the disk, in order, for the writer that must put a file in place safely.
TEST_F(FileSystemTest, FlushesAndReplacementsAreNotedInOrder) {
  // The text must be flushed before the replacement: in the other order a crash could leave the
  // final name on contents that never reached the disk. Comparing the whole list checks both the
  // order and that nothing else was noted.
  fs.WriteBytesToDisk("C:\\new.tmp", "text");
  fs.ReplaceFile("C:\\new.tmp", "C:\\file.ini");
  EXPECT_EQ(fs.FileBytes("C:\\file.ini"), "text");
  EXPECT_EQ(fs.DiskEvents(),
            (std::vector<std::string>{"flush C:\\new.tmp", "replace C:\\new.tmp -> C:\\file.ini"}));
}

TEST(HeadlessPlatformTest, EachPlatformHasItsOwnSandboxRemovedAfterwards) {
  // Kept outside the block because the path is needed after both platforms are destroyed.
  std::filesystem::path first;
  {
    HeadlessPlatform a;
    HeadlessPlatform b;
    EXPECT_NE(a.sandbox, b.sandbox);
    a.fs.WriteBytes("C:\\Ratewright\\x.txt", "x", false);
    // The same Windows path in the other platform must not see the file just written.
    EXPECT_FALSE(b.fs.FileExists("C:\\Ratewright\\x.txt"));
    EXPECT_EQ(a.fs.ProgramFolder(), "C:\\Ratewright");
    EXPECT_EQ(a.fs.TempFolder(), "C:\\Users\\Player\\AppData\\Local\\Temp");
    // With no code page chosen, the narrow form of this text is its UTF-8 bytes unchanged.
    EXPECT_EQ(a.fs.ToNarrow("\xE6\xA4\x9C"), "\xE6\xA4\x9C");
    first = a.sandbox;
  }
  EXPECT_FALSE(std::filesystem::exists(first));
}

}  // namespace
}  // namespace rw
