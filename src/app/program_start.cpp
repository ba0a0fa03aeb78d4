#include "app/program_start.h"

#include <exception>

#include "app/lifecycle.h"
#include "config/config_file.h"
#include "config/data_folder.h"
#include "config/debug_log.h"
#include "core/program.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/instance.h"
#include "toolkit/ui_backend.h"
#include "toolkit/utf.h"

namespace rw {

namespace {

constexpr char kStartCaption[] = "Start error";
constexpr char kNormalReason[] = "There is a possibility of not operating normally.";

// Capital letters for the folder test: ASCII, Latin-1, Greek, Cyrillic and the full-width
// Latin letters, which covers the folder names Windows compares without case.
char32_t UpperCodePoint(char32_t c) {
  if (c >= U'a' && c <= U'z') return c - 0x20;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 0x20;
  if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 0x20;
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;
  return c;
}

std::string Upper(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t pos = 0; pos < text.size();) AppendUtf8(out, UpperCodePoint(DecodeUtf8(text, pos)));
  return out;
}

// One side of the folder test: the shorter path must lie inside the longer one.
bool Contains(const std::string& temp, const std::string& program) {
  if (temp.size() < program.size()) return program.find(temp) != std::string::npos;
  return temp.find(program) != std::string::npos;
}

// Shows a refusal; the start ends whatever the message box does.
void Refuse(Program& prog, const std::string& text) {
  Quietly([&] { prog.ui().MsgBox(text, MsgButtons::kOk, MsgIcon::kNone, kStartCaption); });
}

}  // namespace

const std::vector<SystemLibrary>& SystemLibraries() {
  // The libraries this build imports or loads, in the order of the classic check; the forms
  // engine's run-times, OLE picture support and the scripting runtime are not used by it.
  static const std::vector<SystemLibrary> libraries = {
      {"GDI32.dll", kNormalReason},
      {"user32.dll", kNormalReason},
      {"gdiplus.dll", kNormalReason},
      {"ole32.dll", kNormalReason},
      {"kernel32.dll", kNormalReason},
      {"winmm.dll", kNormalReason},
      {"shlwapi.dll", kNormalReason},
      {"comdlg32.dll", kNormalReason},
      {"shell32.dll", kNormalReason},
      {"OLEAUT32.dll", kNormalReason},
      {"dinput8.dll", "There is a possibility that the mouse gesture function cannot be used."},
      {"comctl32.dll", "There is a possibility of not opening an optional window."},
  };
  return libraries;
}

std::string MissingLibraryMessage(const SystemLibrary& library) {
  return std::string(library.name) + " The file was not found.\r\n" + library.reason + "\r\n" +
         "Please repair the system files of Windows when there is a problem.";
}

void CheckSystemFiles(Program& prog) {
  bool missing = false;
  for (const SystemLibrary& library : SystemLibraries()) {
    // Without a probe (a platform without these libraries) every library counts as present.
    if (prog.sys.instance == nullptr || prog.sys.instance->LibraryLoads(library.name)) continue;
    DebugLog(prog, std::string("System File of ") + library.name + " is Not Find ", 0);
    prog.ui().MsgBox(MissingLibraryMessage(library), MsgButtons::kOk, MsgIcon::kInformation,
                     "Library file check");
    missing = true;
  }
  DebugLog(prog,
           missing ? "Result of System File Check : A missing item "
                   : "Result of System File Check : No Problem ",
           0);
}

bool IsTempFolder(Program& prog) {
  ErrorTrap trap(prog, "IsTempFolder");
  bool result = false;
  std::string t, s, p;
  trap.Run([&] { t = Upper(prog.fs().TempFolder()); });
  trap.Run([&] { s = Upper(prog.fs().TempFolderShort()); });
  trap.Run([&] { p = Upper(prog.fs().ProgramFolder()); });
  // An empty path would be found inside every folder: a temporary folder the system cannot
  // name is no reason to refuse the start.
  if (!t.empty() && Contains(t, p)) result = true;
  if (!s.empty() && Contains(s, p)) result = true;
  return result;
}

bool Main(Program& prog) {
  // The refusals come before the debug log: a refused copy leaves the running copy's log alone.
  // A failure while testing is reported once the log is open.
  std::exception_ptr early_failure;
  bool another_copy = false;
  try {
    if (prog.sys.instance != nullptr) another_copy = prog.sys.instance->PreviousInstance();
  } catch (...) {
    early_failure = std::current_exception();
  }
  if (another_copy) {
    Refuse(prog, "The program has already started.");
    return false;
  }
  if (IsTempFolder(prog)) {
    Refuse(prog,
           "It is not possible to execute it with a temporary folder.\r\n"
           "Please execute the Zip data compressed file after it defrosts to an appropriate "
           "folder.");
    return false;
  }

  // Before the log: the log itself goes to the data folder.
  DataFolderChoice data_folder;
  std::exception_ptr data_folder_failure;
  try {
    data_folder = SetUpDataFolder(prog);
  } catch (...) {
    data_folder_failure = std::current_exception();
  }

  ErrorTrap trap(prog, "Main");
  if (early_failure) trap.Run([&] { std::rethrow_exception(early_failure); });
  trap.Run([&] {
    prog.WindowName = "MapleStory";
    prog.ProgramVersion = "Ver.2.20 I";
    prog.ProgramTitle = BuildProgramTitle(prog.WindowName, prog.ProgramVersion);
  });
  trap.Run([&] { DebugLog(prog, "Starting Program  " + prog.ProgramTitle, 1); });
  trap.Run([&] { DebugLog(prog, "Execute Folder : " + prog.fs().ProgramFolder(), 0); });
  trap.Run([&] { DebugLog(prog, "Data Folder : " + DataFolder(prog), 0); });
  if (data_folder_failure) trap.Run([&] { std::rethrow_exception(data_folder_failure); });
  trap.Run([&] { CheckSystemFiles(prog); });
  // Said once per start, before any question of the settings.
  if (data_folder.fell_back) {
    trap.Run([&] {
      prog.ui().MsgBox(DataFolderMessage(prog.fs().ProgramFolder(), data_folder.folder),
                       MsgButtons::kOk, MsgIcon::kInformation, kDataFolderCaption);
    });
  }
  trap.Run([&] { ConfigFile(prog, ConfigMode::kRead); });
  trap.Run([&] { DebugLog(prog, "Reading ConfigFile ･･･ End ", 0); });
  // The settings may have named another game window.
  trap.Run([&] { prog.ProgramTitle = BuildProgramTitle(prog.WindowName, prog.ProgramVersion); });
  trap.Run([&] { LoadMainWindow(prog); });
  trap.Finish();
  return true;
}

}  // namespace rw
