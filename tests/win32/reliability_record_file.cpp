// The record file and the configuration on the real file system while another program holds
// them: a handle opened with no sharing (as an editor, a cloud-sync client or a virus scanner
// may hold a file), and the read-only attribute. The measurement goes on, the rows are kept and
// logged, nothing already written changes, and once the file is free the kept rows go in first,
// in their order.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/settings.h"
#include "core/program.h"
#include "core/services.h"
#include "measure/result_display.h"
#include "measure/wage.h"
#include "measure/wage_record.h"
#include "platform/datetime.h"
#include "platform/headless/headless_clock.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "toolkit/headless/headless_ui.h"
#include "toolkit/ui_backend.h"
#include "ui/forms/windows.h"
#include "win32/exclusive_handle.h"

namespace rw {
namespace {

// The real file system with the program folder in a private temporary folder.
class SandboxFiles : public Win32FileSystem {
 public:
  explicit SandboxFiles(std::string folder) : folder_(std::move(folder)) {}
  std::string ProgramFolder() override { return folder_; }

 private:
  std::string folder_;
};

std::string MakeSandbox() {
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  const std::string dir = win32::Narrow(temp) + "rw_reliability_" +
                          std::to_string(GetCurrentProcessId()) + "_" +
                          std::to_string(GetTickCount());
  CreateDirectoryW(win32::Widen(dir).c_str(), nullptr);
  return dir;
}

void RemoveTree(const std::wstring& dir) {
  WIN32_FIND_DATAW found;
  HANDLE h = FindFirstFileW((dir + L"\\*").c_str(), &found);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = dir + L"\\" + name;
      SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(h, &found));
    FindClose(h);
  }
  RemoveDirectoryW(dir.c_str());
}

Services SandboxServices(HeadlessClock& clock, SandboxFiles& fs, HeadlessUi& ui) {
  Services s;
  s.clock = &clock;
  s.fs = &fs;
  s.ui = &ui;
  return s;
}

// A measurement running since 2024/12/21 03:10 with its records in the sandbox; readings go
// straight to the wage computation, as the capture cycle hands them over.
class RecordOnDisk : public ::testing::Test {
 protected:
  RecordOnDisk() : prog(SandboxServices(clock, fs, ui)) {
    ui.SetFailureHook([](const std::string& message) { ADD_FAILURE() << message; });
    ApplyGeneralDefaults(prog.SettingData, fs.ProgramFolder());
    prog.SettingData.Graph = false;
    clock.SetNow(MakeDateTime(2024, 12, 21, 3, 15, 0));
    DisplayResult(prog, DisplayMode::kClear);
    prog.measure.LogStartStamp = "202412210310";
    record = dir + "\\log\\PayAdvice202412.txt";
  }
  ~RecordOnDisk() override { RemoveTree(win32::Widen(dir)); }

  // The next reading, 10 minutes after the previous one, 6,000 experience on.
  void Reading() {
    exp += 6000;
    prog.measure.RecognizedLv = 50;
    prog.measure.RecognizedExp = Fixed::FromInt64(exp);
    prog.measure.RecognizedMoney = Fixed(-1);
    MeasureWage(prog);
    clock.Advance(600 * 1000);
  }
  std::string Disk(const std::string& path) {
    try {
      return fs.ReadBytes(path);
    } catch (const RwError&) {
      return "<unreadable>";
    }
  }
  std::string DebugText() { return Disk(dir + "\\debug.txt"); }
  size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
  }

  std::string dir = MakeSandbox();
  HeadlessClock clock;
  HeadlessUi ui{clock};
  SandboxFiles fs{dir};
  Program prog;
  std::string record;
  int64_t exp = 1000;
};

// The rows of the total experience a reading shows, in the order they stand in the file.
bool InOrder(const std::string& text, const std::vector<std::string>& parts) {
  size_t at = 0;
  for (const std::string& part : parts) {
    at = text.find(part, at);
    if (at == std::string::npos) return false;
  }
  return true;
}

TEST_F(RecordOnDisk, RowsWhileAnotherProgramHoldsTheFileAreKeptAndWrittenOnceItLetsGo) {
  Reading();  // the first reading: the header
  Reading();  // a row
  const std::string before = Disk(record);
  ASSERT_EQ(Count(before, "\r\n"), 2u) << before;

  ExclusiveHandle other(record);
  ASSERT_TRUE(other.held());
  Reading();
  Reading();
  EXPECT_EQ(Count(DebugText(), "Error Trap : WriteWageRecord : CODE70  Permission denied"), 2u)
      << DebugText();
  // The measurement went on: both intervals are in the text log, with the line that says the
  // rows are kept.
  const std::string& log = Forms(prog).form_main.txtLog.Text();
  EXPECT_EQ(Count(log, "10.0"), 3u) << log;
  EXPECT_EQ(Count(log, std::string(kRowsKeptLine) + "\r\n"), 1u) << log;
  EXPECT_EQ(prog.results.kept_rows.rows.size(), 2u);
  other.Release();
  EXPECT_EQ(Disk(record), before);

  Reading();
  // The kept rows first, in their order, then the new one; nothing before them changed.
  const std::string after = Disk(record);
  EXPECT_EQ(after.substr(0, before.size()), before);
  EXPECT_EQ(Count(after, "\r\n"), 5u) << after;
  EXPECT_TRUE(InOrder(after.substr(before.size()), {"19,000", "25,000", "31,000"})) << after;
  EXPECT_EQ(Count(Forms(prog).form_main.txtLog.Text(), "Kept record rows written: 2.\r\n"), 1u);
  EXPECT_TRUE(prog.results.kept_rows.rows.empty());
}

TEST_F(RecordOnDisk, AReadOnlyRecordFileKeepsTheRowsUntilItIsWritableAgain) {
  Reading();
  Reading();
  const std::string before = Disk(record);
  ASSERT_TRUE(SetFileAttributesW(win32::Widen(record).c_str(), FILE_ATTRIBUTE_READONLY));
  {
    // Wine run by root keeps the attribute but lets every write through (the owner's write
    // permission is all it takes away); there is nothing to test then.
    HANDLE probe = CreateFileW(win32::Widen(record).c_str(), FILE_APPEND_DATA, FILE_SHARE_READ,
                               nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe != INVALID_HANDLE_VALUE) {
      CloseHandle(probe);
      SetFileAttributesW(win32::Widen(record).c_str(), FILE_ATTRIBUTE_NORMAL);
      GTEST_SKIP() << "this system writes read-only files (Wine as root)";
    }
  }
  Reading();
  EXPECT_EQ(Count(DebugText(), "Error Trap : WriteWageRecord : CODE70  Permission denied"), 1u)
      << DebugText();
  EXPECT_EQ(Disk(record), before);
  ASSERT_TRUE(SetFileAttributesW(win32::Widen(record).c_str(), FILE_ATTRIBUTE_NORMAL));
  Reading();
  const std::string after = Disk(record);
  EXPECT_EQ(after.substr(0, before.size()), before);
  EXPECT_EQ(Count(after, "\r\n"), 4u) << after;
  EXPECT_TRUE(InOrder(after.substr(before.size()), {"19,000", "25,000"})) << after;
}

// At the end of the program a file still held elsewhere leaves its rows in a file of their own
// beside the program, named in a message.
TEST_F(RecordOnDisk, RowsStillHeldAtTheEndGoToAFileOfTheirOwn) {
  Reading();
  Reading();
  ExclusiveHandle other(record);
  ASSERT_TRUE(other.held());
  Reading();
  clock.SetNow(MakeDateTime(2024, 12, 21, 4, 0, 5));
  ui.ExpectMsgBox("PayAdviceKept20241221040005.txt", MsgResult::kOk);
  SaveKeptRecordRowsAtEnd(prog);
  ui.VerifyExpectations();
  const std::string kept = Disk(dir + "\\PayAdviceKept20241221040005.txt");
  EXPECT_EQ(Count(kept, "\r\n"), 2u) << kept;
  EXPECT_EQ(kept.substr(0, kept.find("\r\n")), kWageRecordHeaderTxt);
  EXPECT_NE(kept.find("19,000"), std::string::npos) << kept;
}

TEST_F(RecordOnDisk, AConfigurationHeldOpenElsewhereIsNeitherLostNorHalfWritten) {
  const std::string config = dir + "\\RW2MConfig.ini";
  ApplyAreaDefaults(prog.SettingData, ScreenMode::kWindow);
  ConfigFile(prog, ConfigMode::kWrite);
  const std::string old = Disk(config);
  ASSERT_GT(old.size(), 2000u);

  ExclusiveHandle other(config);
  ASSERT_TRUE(other.held());
  // The start reads it: it cannot, and it cannot make the backup copy either, so the defaults
  // are taken for this run and the file the other program holds is not written over.
  ui.ExpectMsgBox("It failed in the Read SettingFile.", MsgResult::kOk);
  ui.ExpectMsgBox("Please select [Yes] when playing by full-screen Mode", MsgResult::kYes);
  ui.ExpectMsgBox("Do you want to play Full-Screen mode ?", MsgResult::kOk);
  ConfigFile(prog, ConfigMode::kRead);
  ui.VerifyExpectations();
  other.Release();
  EXPECT_EQ(Disk(config), old);
  EXPECT_EQ(Disk(config + ".tmp"), "<unreadable>");
  const std::string log = DebugText();
  EXPECT_NE(log.find("Error Trap : ConfigFile : CODE70  Permission denied"), std::string::npos)
      << log;
  // The program goes on with the defaults in memory.
  EXPECT_EQ(prog.SettingData.CaptureArea[0].sx, 35);
}

}  // namespace
}  // namespace rw
