// Where the program keeps its files, as a player meets it: the real program in a folder it
// cannot write (a read-only mount) measuring the practice target, and in a folder whose name
// mixes Japanese and Cyrillic, under the ANSI code page the test runs with (1252 or 932).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "config/data_folder.h"
#include "config/settings.h"
#include "demo_config.h"
#include "e2e_rig.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "win32/system_input.h"

namespace rw::e2e {
namespace {

using win32::Widen;

const std::string kBom = "\xEF\xBB\xBF";
constexpr const char* kTargetArgs =
    "--position 200,120 --level 50 --exp 700000 --money 1234567 --interval-ms 60000 "
    "--exp-gain 9000 --money-gain 98765";

std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(std::filesystem::path(Widen(path)), error)) {
    return std::nullopt;
  }
  Win32FileSystem fs;
  try {
    return fs.ReadBytes(path);
  } catch (...) {
    return std::nullopt;
  }
}

// The visible message boxes of a process.
std::vector<HWND> MessageBoxes(DWORD pid) {
  std::vector<HWND> boxes;
  for (HWND h : TopWindows(pid))
    if (IsWindowVisible(h) && ClassName(h) == "#32770") boxes.push_back(h);
  return boxes;
}

// A message box's text: its longest static text.
std::string MessageText(HWND box) {
  std::string text;
  for (HWND child : ChildWindows(box)) {
    if (ClassName(child) != "Static") continue;
    const std::string t = Caption(child);
    if (t.size() > text.size()) text = t;
  }
  return text;
}

// Waits for the one message box of the process; nullptr when none came.
HWND WaitForMessageBox(const Process& program, double seconds) {
  HWND box = nullptr;
  WaitUntil(
      [&] {
        const std::vector<HWND> boxes = MessageBoxes(program.pid());
        if (boxes.size() == 1) box = boxes[0];
        return box != nullptr || !program.Running();
      },
      seconds);
  return box;
}

// Answers a message box as a player does: brought to the front, Enter on its button.
void PressEnterOn(const Process& program, HWND box) {
  for (int attempt = 0; attempt < 5 && IsWindow(box) && IsWindowVisible(box); ++attempt) {
    SetForegroundWindow(box);
    Sleep(300);
    PressKeys({VK_RETURN});
    WaitUntil([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 3);
  }
  EXPECT_FALSE(IsWindow(box) && IsWindowVisible(box)) << "the message box stayed";
  (void)program;
}

HWND WaitForMain(const Process& program) {
  HWND main = nullptr;
  WaitUntil(
      [&] {
        main = MainWindow(program.pid());
        return main != nullptr && IsWindowVisible(main);
      },
      90);
  return main;
}

// File > End, as the menu is worked; true when the program ended.
bool EndFromTheMenu(const Process& program) {
  for (int attempt = 0; attempt < 3 && program.Running(); ++attempt) {
    if (HWND main = MainWindow(program.pid())) ChooseLastItemOfFirstMenu(main);
    WaitUntil([&] { return !program.Running(); }, 10);
  }
  return program.WaitExit(20000);
}

// The rows of the month's record files below a folder's log folder (the header not counted).
size_t RecordRows(const std::string& folder) {
  size_t rows = 0;
  std::error_code error;
  const std::filesystem::path log(Widen(folder + "\\log"));
  for (const auto& entry : std::filesystem::directory_iterator(log, error)) {
    const std::string name = win32::Narrow(entry.path().filename().wstring());
    if (name.rfind("PayAdvice", 0) != 0) continue;
    const std::vector<std::string> lines = Lines(ReadFile(folder + "\\log\\" + name).value_or(""));
    if (!lines.empty()) rows += lines.size() - 1;
  }
  return rows;
}

bool HasKeptFile(const std::string& folder) {
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(Widen(folder)), error)) {
    if (entry.path().filename().wstring().rfind(L"PayAdviceKept", 0) == 0) return true;
  }
  return false;
}

// The program folder is a read-only mount (run_e2e.sh makes it over a writable source folder,
// where this test puts the program and its settings). Everything goes to the local application
// data: the message says so at each start, the records land there, nothing is lost at End,
// and the second start asks nothing.
TEST(EndToEndDataFolder, AReadOnlyProgramFolderKeepsEverythingInTheLocalAppData) {
  const std::string folder = EnvPath("RW_E2E_READONLY");
  const std::string source = EnvPath("RW_E2E_READONLY_SOURCE");
  Win32FileSystem fs;
  const std::string fallback = FallbackDataFolder(fs);
  ASSERT_FALSE(fallback.empty());
  std::error_code error;
  std::filesystem::remove_all(std::filesystem::path(Widen(fallback)), error);

  ASSERT_TRUE(CopyFileW(Widen(EnvPath("RW_E2E_PROGRAM")).c_str(),
                        Widen(source + "\\ratewright.exe").c_str(), FALSE));
  // The settings beside the program keep the records there too, as the seed's defaults do.
  ASSERT_EQ(WriteConfigFile(fs, source, [&](SettingRecord& s) { s.SaveFolder = folder; }), "");
  ASSERT_TRUE(ReadFile(folder + "\\RW2MConfig.ini")) << "the mount does not show the source";
  ASSERT_FALSE(FolderWritable(fs, folder)) << folder << " can be written";

  Process target;
  Process program;
  ASSERT_TRUE(program.Start(folder + "\\ratewright.exe", "", folder));
  ASSERT_TRUE(target.Start(EnvPath("RW_E2E_TARGET"), kTargetArgs, source));
  HWND box = WaitForMessageBox(program, 90);
  ASSERT_NE(box, nullptr) << "no message at the start";
  EXPECT_EQ(Caption(box), "Ratewright folder");
  EXPECT_EQ(MessageText(box), DataFolderMessage(folder, fallback));
  PressEnterOn(program, box);
  ASSERT_NE(WaitForMain(program), nullptr) << "the main window did not appear";
  EXPECT_TRUE(MessageBoxes(program.pid()).empty());

  // The first reading about 20 s after the start, the first row a minute later.
  ASSERT_TRUE(WaitUntil([&] { return RecordRows(fallback) >= 1; }, 200))
      << "no record row in " << fallback << "\\log";
  const std::vector<std::string> log =
      DebugMessages(FileText(ReadFile(fallback + "\\debug.txt").value_or("")));
  EXPECT_NE(std::find(log.begin(), log.end(), "Data Folder : " + fallback), log.end());
  ASSERT_TRUE(EndFromTheMenu(program)) << "the program did not end after End";
  EXPECT_GE(RecordRows(fallback), 1u);
  EXPECT_FALSE(HasKeptFile(fallback));
  EXPECT_FALSE(ReadFile(folder + "\\debug.txt"));

  // The second start: the folder is said again, and nothing else is asked.
  Process again;
  ASSERT_TRUE(again.Start(folder + "\\ratewright.exe", "", folder));
  box = WaitForMessageBox(again, 90);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(Caption(box), "Ratewright folder");
  PressEnterOn(again, box);
  ASSERT_NE(WaitForMain(again), nullptr);
  Sleep(5000);
  EXPECT_TRUE(MessageBoxes(again.pid()).empty());
  EXPECT_TRUE(EndFromTheMenu(again));
}

// A program folder named in Japanese and Cyrillic. The settings name a record folder that is
// gone, so the first start replaces it by the program folder and writes the file itself: in
// the code page when it holds the name (932), else as UTF-8 with its mark (1252). The second
// start reads the name back whole: no message, and the records land in that folder.
TEST(EndToEndDataFolder, AFolderNamedInAnyScriptSurvivesTheSettingsFile) {
  const std::string code_page = EnvPath("RW_E2E_CODE_PAGE");
  ASSERT_EQ(std::to_string(GetACP()), code_page) << "the locale did not give the code page";
  const bool holds = code_page == "932";
  const ProgramFolder folder(
      "\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4 \xD0\x98\xD0\xB3\xD1\x80\xD0\xB0");  // プレイ Игра
  Win32FileSystem fs;
  ASSERT_EQ(WriteConfigFile(fs, folder.path(),
                            [](SettingRecord& s) { s.SaveFolder = "Z:\\no-such-folder"; }),
            "");

  Process target;
  ASSERT_TRUE(target.Start(EnvPath("RW_E2E_TARGET"), kTargetArgs, folder.path()));
  {
    Process program;
    ASSERT_TRUE(program.Start(folder.Join("ratewright.exe"), "", folder.path()));
    HWND box = WaitForMessageBox(program, 90);
    ASSERT_NE(box, nullptr) << "the gone record folder was not said";
    EXPECT_EQ(MessageText(box),
              "The hourly wage record folder changed\r\nto the default folder because of "
              "injustice.");
    PressEnterOn(program, box);
    ASSERT_NE(WaitForMain(program), nullptr);
    ASSERT_TRUE(EndFromTheMenu(program));
  }
  const std::string config = folder.Read("RW2MConfig.ini").value_or("");
  EXPECT_EQ(config.rfind(kBom, 0) == 0, !holds);
  EXPECT_NE(config.find(holds ? Narrow(folder.path()) : folder.path()), std::string::npos)
      << "the folder's name is not whole in the settings";

  Process program;
  ASSERT_TRUE(program.Start(folder.Join("ratewright.exe"), "", folder.path()));
  ASSERT_NE(WaitForMain(program), nullptr);
  ASSERT_TRUE(WaitUntil([&] { return RecordRows(folder.path()) >= 1; }, 200))
      << "no record row in " << folder.path() << "\\log";
  EXPECT_TRUE(MessageBoxes(program.pid()).empty()) << MessageText(MessageBoxes(program.pid())[0]);
  ASSERT_TRUE(EndFromTheMenu(program));
  // The debug log kept its "･･･" and the folder's name: in the code page or as UTF-8.
  const std::string debug = folder.Read("debug.txt").value_or("");
  EXPECT_EQ(debug.rfind(kBom, 0) == 0, !holds);
  const std::string entry = "Execute Folder : " + folder.path();
  EXPECT_NE(debug.find(holds ? Narrow(entry) : entry), std::string::npos);
}

}  // namespace
}  // namespace rw::e2e
