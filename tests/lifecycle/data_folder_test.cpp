// The data folder: a program whose folder cannot be written keeps its settings, log, records
// and kept rows in %LOCALAPPDATA%\Ratewright and says so once per start; every character of a
// folder's name survives the settings file, whatever the code page.
#include "config/data_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/program_start.h"
#include "config/config_file.h"
#include "config/settings.h"
#include "lifecycle/lifecycle_fixture.h"
#include "measure/wage_record.h"
#include "platform/error.h"
#include "toolkit/ui_backend.h"

namespace rw {
namespace {

using CodePage = HeadlessFileSystem::NarrowCodePage;

const std::string kProgram = "C:\\Ratewright";
const std::string kLocal = "C:\\Users\\Player\\AppData\\Local";
const std::string kFallback = "C:\\Users\\Player\\AppData\\Local\\Ratewright";
const std::string kDocuments = "C:\\Users\\Player\\Documents";
const std::string kBom = "\xEF\xBB\xBF";
const std::string kTitle = "Ratewright  for MapleStory    Ver.2.20 I";

std::string Message(const std::string& program, const std::string& data) {
  return "Ratewright cannot write in its folder:\r\n" + program +
         "\r\nSettings, records and screenshots are kept in:\r\n" + data +
         "\r\nMove the program to a folder of your own to keep them beside it.";
}

// A settings file's text as the program writes it: the defaults of a full-screen game with
// the record folder and capture interval given, logging not started at once.
std::string SettingsText(const std::string& save_folder, int32_t interval) {
  SettingRecord s;
  ApplyGeneralDefaults(s, save_folder);
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  s.AutoStart = false;
  s.CaptureInterval = interval;
  return ConfigText(s, kTitle, "MapleStory") + "\r\n";
}

// The next start of the program: a new process on the same disk.
void CopyDisk(LifeProgram& from, LifeProgram& to) {
  std::filesystem::copy(
      from.fs().root(), to.fs().root(),
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
}

TEST(ChooseDataFolder, TheProgramFolderWhenItTakesFilesElseTheFallback) {
  struct Case {
    const char* what;
    std::function<void(HeadlessFileSystem&)> set_up;
    std::string folder;
    bool fell_back;
  };
  const Case cases[] = {
      {"program folder writable", [](HeadlessFileSystem&) {}, kProgram, false},
      {"program folder read-only", [](HeadlessFileSystem& f) { f.SetReadOnly(kProgram); },
       kFallback, true},
      {"the fallback exists and takes files",
       [](HeadlessFileSystem& f) {
         f.MakeFolders(kFallback);
         f.SetReadOnly(kProgram);
       },
       kFallback, true},
      // Nowhere better: the program folder, whose writes fail and say so as they always did.
      {"the fallback cannot be made",
       [](HeadlessFileSystem& f) {
         f.SetReadOnly(kProgram);
         f.SetReadOnly(kLocal);
       },
       kProgram, false},
      {"the fallback is read-only",
       [](HeadlessFileSystem& f) {
         f.MakeFolders(kFallback);
         f.SetReadOnly(kProgram);
         f.SetReadOnly(kFallback);
       },
       kProgram, false},
      {"the disk is full", [](HeadlessFileSystem& f) { f.FailWrites("C:\\", kErrDiskFull); },
       kProgram, false},
      {"no local application data",
       [](HeadlessFileSystem& f) {
         f.SetReadOnly(kProgram);
         f.SetLocalAppDataFolder("");
       },
       kProgram, false},
  };
  for (const Case& c : cases) {
    LifeProgram p;
    c.set_up(p.fs());
    const DataFolderChoice choice = ChooseDataFolder(p.fs());
    EXPECT_EQ(choice.folder, c.folder) << c.what;
    EXPECT_EQ(choice.fell_back, c.fell_back) << c.what;
    // The test of the folder leaves nothing behind.
    EXPECT_EQ(p.fs().List(kProgram), std::vector<std::string>{}) << c.what;
    if (c.fell_back) {
      EXPECT_EQ(p.fs().List(kFallback), std::vector<std::string>{}) << c.what;
    }
  }
}

TEST(DataFolderStart, AReadOnlyFolderIsSaidOnceBeforeTheQuestionsAndTheNextStartAsksNothing) {
  LifeProgram p;
  p.fs().SetReadOnly(kProgram);
  p.ui().ExpectMsgBox("Ratewright cannot write in its folder:", MsgResult::kOk);
  p.ui().ExpectMsgBox("Please select [Yes] when playing by full-screen Mode", MsgResult::kNo);
  p.ui().ExpectMsgBox("Do you want to play Window mode ?", MsgResult::kOk);
  ASSERT_TRUE(Main(p.prog()));
  p.ui().VerifyExpectations();
  ASSERT_EQ(p.ui().msg_boxes.size(), 3u);
  EXPECT_EQ(p.ui().msg_boxes[0].text, Message(kProgram, kFallback));
  EXPECT_EQ(p.ui().msg_boxes[0].caption, "Ratewright folder");
  EXPECT_EQ(p.ui().msg_boxes[0].buttons, MsgButtons::kOk);

  // Everything went to the fallback, nothing beside the program.
  EXPECT_EQ(p.fs().List(kProgram), std::vector<std::string>{});
  EXPECT_TRUE(p.fs().FileBytes(kFallback + "\\RW2MConfig.ini"));
  const std::vector<std::string> entries = p.LogEntries();
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries[1], "Execute Folder : " + kProgram);
  EXPECT_EQ(entries[2], "Data Folder : " + kFallback);
  EXPECT_EQ(p.prog().SettingData.SaveFolder, kFallback);
  EXPECT_EQ(WageRecordPath(p.prog()).rfind(kFallback + "\\log\\PayAdvice", 0), 0u);
  WriteWageRecord(p.prog(), "04/01 12:00  row", WageRecordMode::kRow);
  EXPECT_TRUE(p.fs().FileBytes(WageRecordPath(p.prog())));

  // The next start finds the settings in the fallback: only the folder is said again.
  LifeProgram next;
  CopyDisk(p, next);
  next.fs().SetReadOnly(kProgram);
  next.ui().ExpectMsgBox("Ratewright cannot write in its folder:", MsgResult::kOk);
  ASSERT_TRUE(Main(next.prog()));
  ASSERT_EQ(next.ui().msg_boxes.size(), 1u);
  EXPECT_EQ(next.prog().SettingData.SaveFolder, kFallback);
  EXPECT_EQ(next.fs().FileBytes(kFallback + "\\debugBackUp.txt"), p.t.DebugText());
}

TEST(DataFolderStart, TheSettingsAreReadFromTheFolderThatHoldsThePlayersLatest) {
  struct Case {
    const char* what;
    bool read_only;
    int32_t in_program;  // the capture interval of the file there, 0 for none
    int32_t in_fallback;
    int32_t read;
  };
  const Case cases[] = {
      {"beside the program", false, 7, 0, 7},
      {"only in the fallback", false, 0, 9, 9},
      {"both, the program folder writable", false, 7, 9, 7},
      {"beside a read-only program", true, 7, 0, 7},
      {"only in the fallback, read-only program", true, 0, 9, 9},
      // Saved in the fallback because the program folder refused it: the later file.
      {"both, read-only program", true, 7, 9, 9},
  };
  for (const Case& c : cases) {
    LifeProgram p;
    // The record folder written beside the program was the program folder.
    if (c.in_program != 0)
      p.fs().PutFile(kProgram + "\\RW2MConfig.ini", SettingsText("c:\\ratewright\\", c.in_program));
    if (c.in_fallback != 0)
      p.fs().PutFile(kFallback + "\\RW2MConfig.ini", SettingsText(kFallback, c.in_fallback));
    if (c.read_only) {
      p.fs().SetReadOnly(kProgram);
      p.ui().ExpectMsgBox("Ratewright cannot write in its folder:", MsgResult::kOk);
    }
    ASSERT_TRUE(Main(p.prog())) << c.what;
    // No question, no record folder replaced.
    EXPECT_EQ(p.ui().msg_boxes.size(), c.read_only ? 1u : 0u) << c.what;
    EXPECT_EQ(p.prog().SettingData.CaptureInterval, c.read) << c.what;
    // A record folder at the read-only program folder is the data folder.
    const std::string expected_folder =
        c.read == 9 ? kFallback : (c.read_only ? kFallback : "c:\\ratewright\\");
    EXPECT_EQ(p.prog().SettingData.SaveFolder, expected_folder) << c.what;
  }
}

// Rows the record file would not take at the end go to the first of the data folder, the
// local application data and Documents that takes them, and the message names the file.
TEST(DataFolderEnd, KeptRowsTryEachFolderBeforeAnyIsLost) {
  struct Case {
    const char* what;
    std::string data_folder;
    std::vector<std::string> read_only;
    std::string saved_in;  // empty: lost
  };
  const std::string name = "\\PayAdviceKept20240401120000.txt";
  const Case cases[] = {
      {"the data folder", kProgram, {}, kProgram + name},
      {"the local application data", kProgram, {kProgram}, kFallback + name},
      {"Documents", kProgram, {kProgram, kLocal}, kDocuments + name},
      {"a fallen-back data folder first", kFallback, {}, kFallback + name},
      {"then Documents", kFallback, {kFallback}, kDocuments + name},
      {"nowhere", kProgram, {kProgram, kLocal, kDocuments}, ""},
  };
  for (const Case& c : cases) {
    TestProgram t;
    t.SetNow(2024, 4, 1, 12, 0, 0);
    Program& prog = t.prog;
    t.fs().MakeFolders(kFallback);
    prog.DataFolderPath = c.data_folder;
    ApplyGeneralDefaults(prog.SettingData, "D:\\");
    t.fs().AddDrive('D');
    prog.measure.LogStartStamp = "202404011100";
    t.fs().FailWrites("D:\\", kErrDiskFull);
    for (const std::string& folder : c.read_only) t.fs().SetReadOnly(folder);
    WriteWageRecord(prog, "04/01 12:00  row", WageRecordMode::kRow);
    t.ui().ExpectMsgBox("The wage record file could not be written.", MsgResult::kOk);
    SaveKeptRecordRowsAtEnd(prog);
    t.ui().VerifyExpectations();
    ASSERT_EQ(t.ui().msg_boxes.size(), 1u) << c.what;
    if (c.saved_in.empty()) {
      EXPECT_EQ(t.ui().msg_boxes[0].text,
                "The wage record file could not be written.\r\n1 record rows could not be saved "
                "anywhere and are lost.")
          << c.what;
      continue;
    }
    EXPECT_EQ(t.ui().msg_boxes[0].text,
              "The wage record file could not be written.\r\nThe rows it could not take were "
              "saved in:\r\n" +
                  c.saved_in)
        << c.what;
    EXPECT_EQ(t.fs().FileBytes(c.saved_in),
              std::string(kWageRecordHeaderTxt) + "\r\n04/01 12:00  row\r\n")
        << c.what;
  }
}

// A program folder whose name the code page cannot hold: the settings file keeps it (as UTF-8
// with its mark), so the next start finds the record folder; one the code page holds stays in
// the code page, byte for byte as before.
TEST(DataFolderStart, EveryCharacterOfTheFolderSurvivesTheSettingsFile) {
  struct Case {
    std::string folder;
    bool utf8;
  };
  const Case cases[] = {
      {"C:\\\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\\\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0", true},
      {"C:\\Donn\xC3\xA9"
       "es\\Ratewright",
       false},
      {"C:\\Games\\Ratewright", false},
  };
  for (const Case& c : cases) {
    LifeProgram p;
    p.fs().SetNarrowCodePage(CodePage::kLatin1);
    p.fs().SetProgramFolder(c.folder);
    p.fs().MakeFolders(c.folder);
    p.ui().ExpectMsgBox("Please select [Yes] when playing by full-screen Mode", MsgResult::kYes);
    p.ui().ExpectMsgBox("Do you want to play Full-Screen mode ?", MsgResult::kOk);
    ASSERT_TRUE(Main(p.prog())) << c.folder;
    const std::string config = p.t.ReadFile(c.folder + "\\RW2MConfig.ini");
    EXPECT_EQ(config.rfind(kBom, 0) == 0, c.utf8) << c.folder;
    // The record folder is the program folder, in the file's encoding.
    EXPECT_NE(config.find(c.utf8 ? c.folder : p.fs().ToNarrow(c.folder)), std::string::npos)
        << c.folder;

    LifeProgram next;
    CopyDisk(p, next);
    next.fs().SetNarrowCodePage(CodePage::kLatin1);
    next.fs().SetProgramFolder(c.folder);
    ASSERT_TRUE(Main(next.prog())) << c.folder;
    EXPECT_TRUE(next.ui().msg_boxes.empty()) << c.folder;  // no "injustice"
    EXPECT_EQ(next.prog().SettingData.SaveFolder, c.folder);
    // The debug log's "･･･" is kept too: the log is UTF-8 whole.
    const std::string debug = next.t.DebugText();
    EXPECT_EQ(debug.rfind(kBom, 0), 0u);
    EXPECT_NE(debug.find("Execute Folder : " + c.folder + "\r\n"), std::string::npos);
    EXPECT_NE(debug.find("Reading ConfigFile \xEF\xBD\xA5\xEF\xBD\xA5\xEF\xBD\xA5 End "),
              std::string::npos);
  }
}

}  // namespace
}  // namespace rw
