// The program's start: the single copy, the temporary-folder refusal, the library check, and
// the debug log of a fresh start.
#include "app/program_start.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/settings.h"
#include "lifecycle/lifecycle_fixture.h"
#include "toolkit/ui_backend.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

using Entries = std::vector<std::string>;

// These paths lie in the program folder the fixture starts with, the same one the start log names
// as both Execute Folder and Data Folder.
const std::string kConfig = "C:\\Ratewright\\RW2MConfig.ini";
const std::string kDebug = "C:\\Ratewright\\debug.txt";
const std::string kDebugBackup = "C:\\Ratewright\\debugBackUp.txt";
// Compared character for character, including the runs of spaces. The name in the middle is the
// built-in window name, so this is also the title before any configuration file is read.
const std::string kTitle = "Ratewright  for MapleStory    Ver.2.20 I";
const std::string kTempRefusal =
    "It is not possible to execute it with a temporary folder.\r\nPlease execute the Zip data "
    "compressed file after it defrosts to an appropriate folder.";

TEST(IsTempFolder, ComparesBothFormsIgnoringCase) {
  // One row holds the program's folder, the temporary folder in its long and short form, and
  // whether the start must be refused.
  struct Case {
    const char* program;
    const char* temp;
    const char* temp_short;
    bool refused;
  };
  const char* kUserTemp = "C:\\Users\\A\\AppData\\Local\\Temp";
  // Containment counts in both directions: a program below the temporary folder is refused, and so
  // is one in a folder that holds it, such as the drive root.
  const Case cases[] = {
      {"C:\\TEMP\\X", "C:\\TEMP", "C:\\TEMP", true},
      {"C:\\Users\\A", kUserTemp, kUserTemp, true},  // the temporary folder lies below it
      {"D:\\Tools\\Meter", kUserTemp, kUserTemp, false},
      {"c:\\temp\\x", "C:\\TEMP", "C:\\TEMP", true},
      {"C:\\Temp\\X", "c:\\temp", "c:\\temp", true},
      {kUserTemp, kUserTemp, kUserTemp, true},  // the temporary folder itself
      {"C:\\", kUserTemp, kUserTemp, true},     // the drive root holds it
      {"C:\\Ratewright", kUserTemp, kUserTemp, false},
      // Only the short form matches.
      {"C:\\Users\\LONGNA~1\\AppData\\Local\\Temp\\RW",
       "C:\\Users\\Long Name\\AppData\\Local\\Temp", "C:\\Users\\LONGNA~1\\AppData\\Local\\Temp",
       true},
      {"c:\\users\\longna~1\\appdata\\local\\temp\\rw",
       "C:\\Users\\Long Name\\AppData\\Local\\Temp", "C:\\USERS\\LONGNA~1\\APPDATA\\LOCAL\\TEMP",
       true},
      // Letters beyond ASCII compare without case too.
      {"C:\\Ünïcode\\Temp\\RW", "c:\\ünïcode\\temp", "", true},
      {"C:\\Данные\\Temp\\RW", "C:\\данные\\TEMP", "", true},
      // A temporary folder the system cannot name refuses nothing.
      {"C:\\Ratewright", "", "", false},
      {"C:\\TEMP\\X", "", "C:\\TEMP", true},
      {"C:\\TEMP\\X", "C:\\TEMP", "", true},
  };
  // Each row gets a new program, so neither folders nor log text carry over from the row before.
  for (const Case& c : cases) {
    LifeProgram p;
    p.fs().SetProgramFolder(c.program);
    p.fs().SetTempFolder(c.temp, c.temp_short);
    EXPECT_EQ(IsTempFolder(p.prog()), c.refused)
        << c.program << " / " << c.temp << " / " << c.temp_short;
    // The check only answers. The message box belongs to Main, and nothing may reach the log at
    // this stage.
    EXPECT_EQ(p.t.DebugText(), "");
  }
}

// Both the order and the spelling matter, because the probes are compared as exact strings.
const Entries kLibraryOrder = {"GDI32.dll",    "user32.dll",   "gdiplus.dll", "ole32.dll",
                               "kernel32.dll", "winmm.dll",    "shlwapi.dll", "comdlg32.dll",
                               "shell32.dll",  "OLEAUT32.dll", "dinput8.dll", "comctl32.dll"};

TEST(CheckSystemFiles, ProbesEveryLibraryInOrder) {
  LifeProgram p;
  CheckSystemFiles(p.prog());
  EXPECT_EQ(p.instance.probed, kLibraryOrder);
  // The trailing space is part of the logged text.
  EXPECT_EQ(p.LogEntries(), Entries{"Result of System File Check : No Problem "});
  EXPECT_TRUE(p.ui().msg_boxes.empty());
}

TEST(CheckSystemFiles, ReportsEachMissingLibraryAndGoesOn) {
  LifeProgram p;
  // Listed in another order and partly in another case than the probes. The reports must still
  // follow the probe order, gdiplus third, dinput8 eleventh and comctl32 twelfth, and use the
  // program's own spelling.
  p.instance.missing_libraries = {"DINPUT8.DLL", "comctl32.dll", "gdiplus.dll"};
  // One answer is queued for each missing library before the call, because the check shows all its
  // boxes before it returns.
  p.ui().ExpectMsgBox("", MsgResult::kOk);
  p.ui().ExpectMsgBox("", MsgResult::kOk);
  p.ui().ExpectMsgBox("", MsgResult::kOk);
  CheckSystemFiles(p.prog());
  // A missing library doesn't cut the check short: the full list is still probed.
  EXPECT_EQ(p.instance.probed, kLibraryOrder);
  const std::string kClosing = "Please repair the system files of Windows when there is a problem.";
  struct Box {
    std::string text;
  };
  // The middle sentence differs by library, as each one costs the user something different, while
  // the closing advice is shared.
  const Box expected[] = {
      {"gdiplus.dll The file was not found.\r\nThere is a possibility of not operating "
       "normally.\r\n" +
       kClosing},
      {"dinput8.dll The file was not found.\r\nThere is a possibility that the mouse gesture "
       "function cannot be used.\r\n" +
       kClosing},
      {"comctl32.dll The file was not found.\r\nThere is a possibility of not opening an optional "
       "window.\r\n" +
       kClosing},
  };
  // Guards the indexing below, and shows that the nine libraries found raise no box.
  ASSERT_EQ(p.ui().msg_boxes.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(p.ui().msg_boxes[i].text, expected[i].text);
    EXPECT_EQ(p.ui().msg_boxes[i].caption, "Library file check");
    EXPECT_EQ(p.ui().msg_boxes[i].icon, MsgIcon::kInformation);
    EXPECT_EQ(p.ui().msg_boxes[i].buttons, MsgButtons::kOk);
  }
  // One line for each missing library as it is met, then a single summary that replaces "No
  // Problem".
  EXPECT_EQ(p.LogEntries(), (Entries{"System File of gdiplus.dll is Not Find ",
                                     "System File of dinput8.dll is Not Find ",
                                     "System File of comctl32.dll is Not Find ",
                                     "Result of System File Check : A missing item "}));
}

// What a refused start leaves: the message, and every file as it was.
void ExpectUntouched(LifeProgram& p, const std::string& message) {
  // A failed ASSERT leaves only this helper, not the calling test, but it does keep the next line
  // from reading a box that isn't there.
  ASSERT_EQ(p.ui().msg_boxes.size(), 1u);
  EXPECT_EQ(p.ui().msg_boxes[0].text, message);
  EXPECT_EQ(p.ui().msg_boxes[0].caption, "Start error");
  EXPECT_EQ(p.ui().msg_boxes[0].buttons, MsgButtons::kOk);
  // The caller must have put exactly these bytes there beforehand. They stand for the log another
  // copy is still writing.
  EXPECT_EQ(p.fs().FileBytes(kDebug), "2024/04/01 11:00:00 the running copy's log\r\n");
  // No backup means the log was not rotated, which would have taken it away from the copy that
  // owns it.
  EXPECT_FALSE(p.fs().FileBytes(kDebugBackup));
  EXPECT_FALSE(p.fs().FileBytes(kConfig));
  EXPECT_FALSE(Forms(p.prog()).form_main.Loaded());
  // Empty because both refusals come before the library check.
  EXPECT_TRUE(p.instance.probed.empty());
}

TEST(Main, SecondCopyRefusesBeforeTouchingAnyFile) {
  LifeProgram p;
  p.fs().PutFile(kDebug, "2024/04/01 11:00:00 the running copy's log\r\n");
  // With the temporary folder set as well, both reasons to refuse apply, so the single message
  // shows that the check for another copy comes first.
  p.instance.another_copy_running = true;
  // Also inside a temporary folder: the first refusal is the only one.
  p.fs().SetTempFolder("C:\\Ratewright", "C:\\Ratewright");
  p.ui().ExpectMsgBox("", MsgResult::kOk);
  EXPECT_FALSE(Main(p.prog()));
  ExpectUntouched(p, "The program has already started.");
}

TEST(Main, TemporaryFolderRefusesBeforeTouchingAnyFile) {
  LifeProgram p;
  p.fs().PutFile(kDebug, "2024/04/01 11:00:00 the running copy's log\r\n");
  // The program folder C:\Ratewright lies below this one, which is enough for a refusal.
  p.fs().SetTempFolder("C:\\", "C:\\");
  p.ui().ExpectMsgBox("", MsgResult::kOk);
  EXPECT_FALSE(Main(p.prog()));
  ExpectUntouched(p, kTempRefusal);
  // The check for another copy has already run, once, by the time the folder is refused.
  EXPECT_EQ(p.instance.instance_checks, 1);
}

// The configuration file the defaults give, with AutoStart as asked, written by a program of
// its own so that the start under test only reads it.
std::string ConfigBytes(bool auto_start, const std::string& window_name = "MapleStory") {
  // This program has files of its own, so nothing it writes or logs reaches the one under test.
  // The caller has to put the returned bytes there.
  TestProgram other;
  ApplyGeneralDefaults(other.prog.SettingData, other.fs().ProgramFolder());
  ApplyAreaDefaults(other.prog.SettingData, ScreenMode::kFullScreen);
  // Has to follow the defaults, which turn AutoStart on.
  other.prog.SettingData.AutoStart = auto_start;
  other.prog.WindowName = window_name;
  // The file opens with the title, so it is rebuilt for the new window name before writing.
  other.prog.ProgramTitle = BuildProgramTitle(window_name, other.prog.ProgramVersion);
  ConfigFile(other.prog, ConfigMode::kWrite);
  return other.ReadFile(kConfig);
}

TEST(Main, FreshStartLogsInOrderAndKeepsThePreviousLog) {
  LifeProgram p;
  p.fs().PutFile(kDebug, "2024/03/31 23:00:00 the last run\r\n");
  // AutoStart is off, so no "Log AutoStart" line appears in the sequence below.
  p.fs().PutFile(kConfig, ConfigBytes(false));
  ASSERT_TRUE(Main(p.prog()));
  // The previous log moves to the backup whole, and the new log starts without it.
  EXPECT_EQ(p.fs().FileBytes(kDebugBackup), "2024/03/31 23:00:00 the last run\r\n");
  // The whole log is compared, so an added, missing or reordered step fails. The odd spellings are
  // the program's own and must match.
  EXPECT_EQ(p.LogEntries(),
            (Entries{"Starting Program  " + kTitle, "Execute Folder : C:\\Ratewright",
                     "Data Folder : C:\\Ratewright", "Result of System File Check : No Problem ",
                     "Reading ConfigFile ･･･ End ", "Resaizing Form ･･･ End ",
                     "Program StartUp Complete "}));
  EXPECT_TRUE(Forms(p.prog()).form_main.Loaded());
  EXPECT_TRUE(Forms(p.prog()).form_main.Visible());
  EXPECT_EQ(Forms(p.prog()).form_main.Caption(), kTitle);
  EXPECT_TRUE(p.ui().msg_boxes.empty());
}

TEST(Main, TitleFollowsTheWindowNameOfTheFile) {
  LifeProgram p;
  p.fs().PutFile(kConfig, ConfigBytes(false, "MapleStory Test"));
  // A window name other than the built-in one brings up this question, which the fresh start with
  // "MapleStory" doesn't show.
  p.ui().ExpectMsgBox("Is the target done in MapleStory Test by being good ?", MsgResult::kYes);
  ASSERT_TRUE(Main(p.prog()));
  EXPECT_EQ(p.prog().ProgramTitle, "Ratewright  for MapleStory Test    Ver.2.20 I");
  EXPECT_EQ(Forms(p.prog()).form_main.Caption(), p.prog().ProgramTitle);
  // The log began with the built-in name: the file is read after the log starts.
  EXPECT_EQ(p.LogEntries().front(), "Starting Program  " + kTitle);
}

TEST(Main, FirstStartAsksTheScreenModeAndWritesTheFile) {
  LifeProgram p;
  // With no configuration file, the start asks for the screen mode. No here and OK to the next box
  // choose window mode.
  p.ui().ExpectMsgBox("Please select [Yes] when playing by full-screen Mode", MsgResult::kNo);
  p.ui().ExpectMsgBox("Do you want to play Window mode ?", MsgResult::kOk);
  ASSERT_TRUE(Main(p.prog()));
  const std::string written = p.t.ReadFile(kConfig);
  // Searching backwards from position 0 can match only at the start, so this tests that the file
  // begins with the title line.
  EXPECT_EQ(written.rfind(kTitle + "\r\n", 0), 0u);
  // Window-mode areas.
  EXPECT_NE(written.find("     38 ,    600 ,     50 ,      9 , Lv capture area(1)."),
            std::string::npos);
  const Entries entries = p.LogEntries();
  // Protects the fixed indexes and the step back of four from the end. What is logged between the
  // two groups is left open.
  ASSERT_GE(entries.size(), 5u);
  EXPECT_EQ(entries[0], "Starting Program  " + kTitle);
  EXPECT_EQ(entries[1], "Execute Folder : C:\\Ratewright");
  EXPECT_EQ(entries[2], "Data Folder : C:\\Ratewright");
  EXPECT_EQ(entries[3], "Result of System File Check : No Problem ");
  // The defaults start logging at once.
  EXPECT_EQ(Entries(entries.end() - 4, entries.end()),
            (Entries{"Reading ConfigFile ･･･ End ", "Resaizing Form ･･･ End ", "Log AutoStart ･･･ ",
                     "Program StartUp Complete "}));
}

TEST(Main, WithoutAnInstanceServiceNothingIsProbed) {
  LifeProgram p;
  // Only the program's pointer is cleared. The fixture's service still exists, so its empty probe
  // list shows that nobody called it.
  p.prog().sys.instance = nullptr;
  p.fs().PutFile(kConfig, ConfigBytes(false));
  ASSERT_TRUE(Main(p.prog()));
  EXPECT_TRUE(p.instance.probed.empty());
  // The start goes through, and the summary still says "No Problem": it means that no library was
  // reported missing, not that each was probed.
  EXPECT_EQ(p.LogEntries()[3], "Result of System File Check : No Problem ");
}

}  // namespace
}  // namespace rw
