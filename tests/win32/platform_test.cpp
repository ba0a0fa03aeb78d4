// The real clock and file system: text files in the ANSI code page, the classic error codes of
// failed file operations, path tests, the program and temporary folders.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <cmath>
#include <functional>
#include <string>

#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/text_file.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_clock.h"
#include "platform/win32/win32_file_system.h"

namespace rw {
namespace {

// Runs the Win32 file system and clock for real and compares them with what Windows itself
// reports. Each file test works in a folder of its own under the temporary path, made in SetUp and
// emptied in TearDown, because the next test in the same process uses the same folder name. Files
// are written through fs_ and mostly checked through DiskBytes, which calls Win32 directly, so
// that a mistake shared by writing and reading cannot hide itself. Tests whose expected bytes
// depend on the ANSI code page skip themselves when they have no case for it. The clock tests need
// no folder and compare with GetLocalTime and Sleep.
class Win32Files : public ::testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    // GetTempPathW ends its path with a backslash, so the name is joined on directly. The process
    // id keeps test programs that run at the same time out of each other's folder.
    dir_ = win32::Narrow(temp) + "rw_fs_" + std::to_string(GetCurrentProcessId());
    CreateDirectoryW(win32::Widen(dir_).c_str(), nullptr);
  }
  void TearDown() override {
    // Everything a test makes lies directly in the folder.
    WIN32_FIND_DATAW found;
    HANDLE h = FindFirstFileW(win32::Widen(dir_ + "\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = found.cFileName;
        // In a do-while loop, continue jumps to the condition, so FindNextFileW still moves on
        // past these two entries.
        if (name == L"." || name == L"..") continue;
        const std::wstring path = win32::Widen(dir_) + L"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveDirectoryW(path.c_str());
        } else {
          DeleteFileW(path.c_str());
        }
      } while (FindNextFileW(h, &found));
      // The search handle is closed before the folder is removed, as an open search can keep the
      // folder in place. RemoveDirectoryW also refuses a folder that still has entries, which is
      // why the loop empties it first.
      FindClose(h);
    }
    RemoveDirectoryW(win32::Widen(dir_).c_str());
  }
  std::string Path(const std::string& name) const { return dir_ + "\\" + name; }
  // The file's bytes as they are on disk, read past the file system under test.
  std::string DiskBytes(const std::string& path) const {
    HANDLE h = CreateFileW(win32::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    // Any failed open gives this marker, so a missing file cannot pass for an empty one, which
    // gives "".
    if (h == INVALID_HANDLE_VALUE) return "<missing>";
    // One read of at most 4096 bytes: a test that writes a longer file would see only its
    // beginning.
    char buffer[4096];
    DWORD got = 0;
    ReadFile(h, buffer, sizeof(buffer), &got, nullptr);
    CloseHandle(h);
    return std::string(buffer, got);
  }

  Win32FileSystem fs_;
  std::string dir_;
};

TEST_F(Win32Files, TextFilesAreWrittenInTheAnsiCodePage) {
  const struct {
    UINT code_page;
    std::string utf8;
    std::string on_disk;
  } kCases[] = {
      {1252, "Caf\xC3\xA9 12,345\r\n", "Caf\xE9 12,345\r\n"},
      {932, "\xE3\x81\x82 Lv\r\n", "\x82\xA0 Lv\r\n"},
  };
  bool tested = false;
  for (const auto& c : kCases) {
    // Only the row of the machine's own code page can run. On 1252 the two UTF-8 bytes C3 A9 must
    // become the single byte E9 on disk and come back as C3 A9.
    if (c.code_page != GetACP()) continue;
    tested = true;
    const std::string path = Path("text.txt");
    WriteTextFile(fs_, path, c.utf8, false);
    EXPECT_EQ(DiskBytes(path), c.on_disk);
    EXPECT_EQ(ReadTextFile(fs_, path), c.utf8);
    WriteTextFile(fs_, path, c.utf8, true);
    // Appending must convert the text just as a fresh write does, so the file holds the same bytes
    // twice.
    EXPECT_EQ(DiskBytes(path), c.on_disk + c.on_disk);
    WriteTextFile(fs_, path, "", false);  // from empty again
    EXPECT_EQ(DiskBytes(path), "");
  }
  if (!tested) GTEST_SKIP() << "no case for code page " << GetACP();
}

TEST_F(Win32Files, CharactersOutsideTheCodePageBecomeItsDefaultCharacter) {
  if (GetACP() != 1252) GTEST_SKIP() << "written for code page 1252";
  // The literal is split because a hex escape takes every hex digit that follows: joined, \x82 and
  // 1 would be read as one escape. The three bytes are one character, so a single question mark is
  // expected.
  EXPECT_EQ(fs_.ToNarrow("\xE3\x81\x82"
                         "1"),
            "?1");
  EXPECT_EQ(fs_.FromNarrow("\xE9"), "\xC3\xA9");
}

TEST_F(Win32Files, FailuresCarryTheClassicCodes) {
  fs_.WriteBytes(Path("exists.txt"), "x", false);
  fs_.WriteBytes(Path("other.txt"), "y", false);
  const struct {
    const char* what;
    std::function<void()> run;
    int code;
  } kCases[] = {
      {"read a missing file", [&] { fs_.ReadBytes(Path("missing.txt")); }, kErrFileNotFound},
      {"read in a missing folder", [&] { fs_.ReadBytes(Path("nofolder\\a.txt")); },
       kErrPathNotFound},
      {"write in a missing folder", [&] { fs_.WriteBytes(Path("nofolder\\a.txt"), "x", true); },
       kErrPathNotFound},
      {"folder in a missing folder", [&] { fs_.CreateFolder(Path("nofolder\\sub")); },
       kErrPathNotFound},
      {"folder that exists", [&] { fs_.CreateFolder(dir_); }, kErrPathFileAccess},
      {"delete a missing file", [&] { fs_.DeleteFile(Path("missing.txt")); }, kErrFileNotFound},
      {"copy a missing file", [&] { fs_.CopyFile(Path("missing.txt"), Path("b.txt"), true); },
       kErrFileNotFound},
      {"copy onto a file, no overwrite",
       [&] { fs_.CopyFile(Path("exists.txt"), Path("other.txt"), false); }, kErrPathFileAccess},
      {"replace from a missing file",
       [&] { fs_.ReplaceFile(Path("missing.txt"), Path("other.txt")); }, kErrFileNotFound},
      {"bad file name", [&] { fs_.WriteBytes(Path("bad?name.txt"), "x", false); }, kErrBadFileName},
  };
  // A case passes only if it throws RwError with its code. ADD_FAILURE does not stop the test, so
  // the remaining cases still run.
  for (const auto& c : kCases) {
    try {
      c.run();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const RwError& e) {
      EXPECT_EQ(e.code(), c.code) << c.what;
    }
  }
  // The refused copy and the failed replace both had this file as their target, and neither may
  // have changed it.
  EXPECT_EQ(DiskBytes(Path("other.txt")), "y");
}

TEST_F(Win32Files, FileLockedByAnotherProgramIsPermissionDenied) {
  const std::string path = Path("locked.txt");
  fs_.WriteBytes(path, "row\r\n", false);
  // Share mode 0 refuses every other open while this handle lives, even from the same process, so
  // the handle can play the other program.
  HANDLE exclusive =
      CreateFileW(win32::Widen(path).c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(exclusive, INVALID_HANDLE_VALUE);
  for (bool append : {false, true}) {
    try {
      fs_.WriteBytes(path, "more\r\n", append);
      ADD_FAILURE() << "wrote a locked file";
    } catch (const RwError& e) {
      EXPECT_EQ(e.code(), kErrPermissionDenied);
    }
  }
  // Released before the next open, which would otherwise be refused as well.
  CloseHandle(exclusive);
  // A reader that shares the file does not stop the writer.
  HANDLE reader =
      CreateFileW(win32::Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  fs_.WriteBytes(path, "more\r\n", true);
  CloseHandle(reader);
  // Only one "more" line follows the row: neither refused write left anything behind, and the one
  // without append did not empty the file first.
  EXPECT_EQ(fs_.ReadBytes(path), "row\r\nmore\r\n");
}

TEST_F(Win32Files, ReplaceAndCopy) {
  fs_.WriteBytes(Path("new.ini"), "new", false);
  fs_.WriteBytes(Path("config.ini"), "old", false);
  // The source comes first and the target second: the target takes over the content and the source
  // name is gone.
  fs_.ReplaceFile(Path("new.ini"), Path("config.ini"));
  EXPECT_EQ(DiskBytes(Path("config.ini")), "new");
  EXPECT_FALSE(fs_.FileExists(Path("new.ini")));
  fs_.ReplaceFile(Path("config.ini"), Path("moved.ini"));  // no target yet: a plain move
  EXPECT_EQ(DiskBytes(Path("moved.ini")), "new");
  fs_.CopyFile(Path("moved.ini"), Path("backup.ini"), false);
  fs_.WriteBytes(Path("moved.ini"), "newer", false);
  fs_.CopyFile(Path("moved.ini"), Path("backup.ini"), true);
  EXPECT_EQ(DiskBytes(Path("backup.ini")), "newer");
  fs_.DeleteFile(Path("backup.ini"));
  EXPECT_FALSE(fs_.PathExists(Path("backup.ini")));
}

TEST_F(Win32Files, PathTests) {
  fs_.WriteBytes(Path("file.txt"), "x", false);
  fs_.CreateFolder(Path("ss"));
  const struct {
    std::string path;
    bool exists, folder, file;
  } kCases[] = {
      {Path("file.txt"), true, false, true},
      {Path("ss"), true, true, false},
      {Path("ss") + "\\", true, true, false},
      {Path("missing"), false, false, false},
      {Path("missing\\deeper.txt"), false, false, false},
      {"", false, false, false},
  };
  // PathExists accepts files and folders alike, while the other two tell them apart. A trailing
  // backslash still finds the folder, and an empty path is nothing at all.
  for (const auto& c : kCases) {
    EXPECT_EQ(fs_.PathExists(c.path), c.exists) << c.path;
    EXPECT_EQ(fs_.FolderExists(c.path), c.folder) << c.path;
    EXPECT_EQ(fs_.FileExists(c.path), c.file) << c.path;
  }
}

TEST_F(Win32Files, ProgramAndTemporaryFolders) {
  wchar_t module[MAX_PATH];
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  std::wstring want(module);
  // Cuts the backslash and the program's file name, so C:\tests\a.exe leaves C:\tests.
  want.resize(want.find_last_of(L'\\'));
  const std::string program = fs_.ProgramFolder();
  EXPECT_EQ(program, win32::Narrow(want));
  EXPECT_NE(program.back(), '\\');
  EXPECT_TRUE(fs_.FolderExists(program));

  const std::string temp = fs_.TempFolder();
  ASSERT_FALSE(temp.empty());
  EXPECT_TRUE(temp.back() != '\\' || temp.size() == 3) << temp;
  EXPECT_TRUE(fs_.FolderExists(temp)) << temp;
  wchar_t given[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, given);
  EXPECT_EQ(temp + "\\", win32::Narrow(given));

  const std::string short_form = fs_.TempFolderShort();
  ASSERT_FALSE(short_form.empty());
  EXPECT_NE(short_form.back(), '\\');
  wchar_t long_form[MAX_PATH + 1];
  GetLongPathNameW(win32::Widen(short_form).c_str(), long_form, MAX_PATH + 1);
  // The short form may hold names like PROGRA~1, so it is expanded first. The comparison ignores
  // case (TRUE), as Windows paths do, and reports equality as CSTR_EQUAL, not as zero.
  EXPECT_EQ(CompareStringOrdinal(long_form, -1, win32::Widen(temp).c_str(), -1, TRUE), CSTR_EQUAL)
      << short_form;
}

TEST_F(Win32Files, KnownFoldersOfTheUser) {
  for (const std::string& folder : {fs_.LocalAppDataFolder(), fs_.DocumentsFolder()}) {
    ASSERT_FALSE(folder.empty());
    EXPECT_NE(folder.back(), '\\') << folder;
    EXPECT_TRUE(fs_.FolderExists(folder)) << folder;
  }
  wchar_t local[MAX_PATH + 1] = {};
  // Zero means the variable could not be read; the test stops here instead of comparing with an
  // empty text.
  ASSERT_GT(GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH + 1), 0u);
  EXPECT_EQ(
      CompareStringOrdinal(local, -1, win32::Widen(fs_.LocalAppDataFolder()).c_str(), -1, TRUE),
      CSTR_EQUAL);
}

// Each file in the code page while it holds the text (a best-fit look-alike does not count),
// else UTF-8 behind its mark; read back whole either way.
TEST_F(Win32Files, TextFilesKeepEveryCharacter) {
  const std::string hiragana = "\xE3\x81\x82";                      // あ: in 932, not in 1252
  const std::string e_acute = "\xC3\xA9";                           // é: in 1252, not in 932
  const std::string a_macron = "\xC4\x81";                          // ā: in neither (best fit: a)
  const std::string cyrillic = "\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0";  // Игра: in 932
  struct Case {
    std::string text;
    bool held_by_1252;
    bool held_by_932;
  };
  const Case cases[] = {
      {"plain 12,345\r\n", true, true}, {hiragana, false, true}, {e_acute, true, false},
      {a_macron, false, false},         {cyrillic, false, true},
  };
  const UINT acp = GetACP();
  if (acp != 1252 && acp != 932) GTEST_SKIP() << "no cases for code page " << acp;
  const std::string path = Path("text.txt");
  for (const Case& c : cases) {
    const bool held = acp == 1252 ? c.held_by_1252 : c.held_by_932;
    EXPECT_EQ(fs_.NarrowHolds(c.text), held) << c.text;
    SaveTextFile(fs_, path, c.text);
    // With code page 932, é is not held, so the file must be EF BB BF C3 A9; with 1252 it is the
    // single byte E9. All cases reuse one path, so each save must also replace the text before it.
    EXPECT_EQ(DiskBytes(path), held ? fs_.ToNarrow(c.text) : "\xEF\xBB\xBF" + c.text) << c.text;
    EXPECT_EQ(LoadTextFile(fs_, path), c.text);
  }
}

TEST(Win32Clock, NowIsTheLocalTimeInWholeSeconds) {
  Win32Clock clock;
  // The clock is read between two readings of the system time. If both show the same second, the
  // value in between must show it too; otherwise the attempt is dropped, and the test fails only
  // after three such misses.
  for (int attempt = 0; attempt < 3; ++attempt) {
    SYSTEMTIME st;
    GetLocalTime(&st);
    const DateTime now = clock.Now();
    SYSTEMTIME after;
    GetLocalTime(&after);
    if (after.wSecond != st.wSecond) continue;  // a second boundary in between: again
    const DateParts p = SplitDateTime(now);
    EXPECT_EQ(p.year, st.wYear);
    EXPECT_EQ(p.month, st.wMonth);
    EXPECT_EQ(p.day, st.wDay);
    EXPECT_EQ(p.hour, st.wHour);
    EXPECT_EQ(p.minute, st.wMinute);
    EXPECT_EQ(p.second, st.wSecond);
    // The fraction of the value is the part of the day gone by, so 0.5 gives 43200 seconds. Most
    // seconds have no exact binary fraction of a day, hence the small tolerance.
    const double seconds = (now - std::floor(now)) * 86400.0;
    EXPECT_NEAR(seconds, std::round(seconds), 1e-4);
    return;
  }
  FAIL() << "the clock never held still for a second";
}

TEST(Win32Clock, TickCountsMilliseconds) {
  Win32Clock clock;
  const uint32_t start = clock.TickMs();
  Sleep(60);
  // Unsigned subtraction stays right even if the counter wraps past its 32-bit end between the two
  // readings.
  const uint32_t elapsed = clock.TickMs() - start;
  // A little under the 60 slept, since ticks can advance in coarse steps. The upper bound is wide
  // for a busy machine, yet would still catch a count in microseconds, about 60000.
  EXPECT_GE(elapsed, 55u);
  EXPECT_LT(elapsed, 2000u);
}

}  // namespace
}  // namespace rw
