// The Help menu's documents under Wine: "Read Me" and "How To Use", through the program's own
// menu handlers, hand the guides shipped beside the program to the shell, and the shell opens
// them in the viewer registered for their kind of file.
//
// The build puts ReadMe_MI.txt and HowToUse_MI.mht beside every Windows executable, this test
// too. They are copied into a program folder of the test's own (the debug log goes there),
// where the handlers look for them.
//
// A fresh Wine prefix has Notepad's "txtfile" class but maps no extension to it, and has no
// viewer for .mht at all (the browser engine is switched off in the tests): the shell answers
// "no association". The project's prefixes map .txt to Notepad and .mht to winebrowser (the
// host's browser). A test maps an extension to another viewer, or to none, for its own
// duration; Notepad stands in for the browser, as it shows the file's name in its title, so
// the window tells which file the shell opened. Every viewer window is closed again and its
// process waited for: no process outlives the test.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <shellapi.h>
#include <shlwapi.h>

#include <memory>
#include <string>
#include <vector>

#include "app/form_main_wiring.h"
#include "app/win32/win32_platform.h"
#include "core/program.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "toolkit/event_loop.h"
#include "config/launch.h"
#include "tools/help_menu.h"
#include "tools/version_window.h"
#include "ui/forms/windows.h"
#include "win32/lifecycle_box_driver.h"
#include "win32/test_folder.h"
#include "win32/window_probe.h"

namespace rw {
namespace {

constexpr char kReadMe[] = "ReadMe_MI.txt";
constexpr char kHowToUse[] = "HowToUse_MI.mht";

// What the shell would start for a file: the program's path, or "" with no association.
std::string ViewerOf(const std::string& file) {
  wchar_t exe[MAX_PATH] = {};
  const auto found =
      reinterpret_cast<INT_PTR>(FindExecutableW(win32::Widen(file).c_str(), nullptr, exe));
  return found > 32 ? win32::Narrow(exe) : std::string();
}

// Maps a file extension to a class (a viewer) while it lives, or to none ("" : no association);
// what the prefix had is put back afterwards.
class Association {
 public:
  Association(const char* extension, const wchar_t* cls)
      : key_(L"Software\\Classes\\" + win32::Widen(extension)) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key_.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
      had_ = true;
      wchar_t value[256] = {};
      DWORD size = sizeof value - sizeof(wchar_t);
      if (RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<BYTE*>(value),
                           &size) == ERROR_SUCCESS)
        old_ = value;
      RegCloseKey(key);
    }
    Set(cls);
  }
  ~Association() {
    if (had_)
      Set(old_.c_str());
    else
      Set(L"");
  }
  Association(const Association&) = delete;
  Association& operator=(const Association&) = delete;

 private:
  void Set(const wchar_t* cls) const {
    if (*cls == L'\0') {
      RegDeleteTreeW(HKEY_LOCAL_MACHINE, key_.c_str());
      RegDeleteKeyW(HKEY_LOCAL_MACHINE, key_.c_str());
      return;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
      return;
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(cls),
                   static_cast<DWORD>((wcslen(cls) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
  }

  std::wstring key_;
  bool had_ = false;
  std::wstring old_;
};

// The program the prefix starts for an address's kind ("https"), or "".
std::string ViewerOfAddress(const wchar_t* scheme) {
  wchar_t command[1024] = {};
  DWORD size = 1024;
  if (AssocQueryStringW(0, ASSOCSTR_COMMAND, scheme, L"open", command, &size) != S_OK) return {};
  return win32::Narrow(command);
}

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
  return s;
}

// A visible top-level window of another process whose title holds the text.
struct ViewerWindow {
  HWND hwnd = nullptr;
  DWORD pid = 0;
  std::string title;
};

std::vector<ViewerWindow> ViewerWindows(const std::string& title_part) {
  struct Search {
    std::string part;
    std::vector<ViewerWindow> found;
  } search{title_part, {}};
  EnumWindows(
      [](HWND h, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        DWORD pid = 0;
        GetWindowThreadProcessId(h, &pid);
        if (pid == GetCurrentProcessId() || !IsWindowVisible(h)) return TRUE;
        const std::string title = TextOf(h);
        if (title.find(s->part) != std::string::npos) s->found.push_back({h, pid, title});
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// Waits up to ten seconds for a viewer window to appear.
std::vector<ViewerWindow> AwaitViewer(UiBackend& ui, const std::string& title_part) {
  for (int i = 0; i < 200; ++i) {
    std::vector<ViewerWindow> found = ViewerWindows(title_part);
    if (!found.empty()) return found;
    DoEvents(ui);
    Sleep(50);
  }
  return {};
}

// Closes the window as its user would and waits for its process to end. A process that does not
// end within ten seconds is ended by its id (and the test fails).
bool CloseViewer(const ViewerWindow& w) {
  HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, w.pid);
  PostMessageW(w.hwnd, WM_CLOSE, 0, 0);
  if (process == nullptr) return !IsWindow(w.hwnd);
  const bool ended = WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
  if (!ended) {
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 5000);
  }
  CloseHandle(process);
  return ended;
}

void CloseViewers(const std::string& title_part) {
  for (const ViewerWindow& w : ViewerWindows(title_part)) CloseViewer(w);
}

struct HelpDocuments : ::testing::Test {
  HelpDocuments() : fs("help") {
    CloseViewers("ReadMe_MI");
    CloseViewers("HowToUse_MI");
    Services s = platform.services();
    s.fs = &fs;
    prog = std::make_unique<Program>(s);
    WireToolMenus(*prog);
  }
  ~HelpDocuments() override {
    // A failed test must not leave a viewer running.
    CloseViewers("ReadMe_MI");
    CloseViewers("HowToUse_MI");
    prog.reset();
    DoEvents(platform.ui);
  }

  // The shipped document beside the test executable, copied into the test's program folder;
  // returns its path there.
  std::string Ship(const char* name) {
    const std::string shipped = JoinShipped(name);
    EXPECT_TRUE(fs.FileExists(shipped)) << shipped << ": the build puts the help files here";
    if (fs.FileExists(shipped)) fs.CopyFile(shipped, fs.File(name), true);
    return fs.File(name);
  }
  std::string JoinShipped(const char* name) {
    Win32FileSystem beside_exe;
    return beside_exe.ProgramFolder() + "\\" + name;
  }

  // The debug-log entries of this test, time stamps cut off.
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    const std::string path = fs.File("debug.txt");
    if (!fs.FileExists(path)) return out;
    // As the program reads it: the "･･･" of an entry may have made the log UTF-8.
    const std::string log = ReadTextFile(fs, path);
    size_t start = 0;
    for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2)
      out.push_back(log.substr(start + 20, end - start - 20));
    return out;
  }
  // The handler's entries: the click, the launch of exactly this file, and its end.
  void ExpectLaunched(const std::string& click_entry, const std::string& path) {
    const std::vector<std::string> entries = Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], click_entry);
    EXPECT_EQ(entries[1].rfind("Execution File Start ", 0), 0u) << entries[1];
    const std::string tail = "  " + path;
    ASSERT_GE(entries[1].size(), tail.size());
    EXPECT_EQ(entries[1].substr(entries[1].size() - tail.size()), tail);
    EXPECT_EQ(entries[2], "Execution File Finish ");
  }

  Win32Platform platform;
  TestFolderFileSystem fs;
  std::unique_ptr<Program> prog;
};

TEST_F(HelpDocuments, ShippedBesideTheProgram) {
  Win32FileSystem beside_exe;
  const std::string readme = beside_exe.ReadBytes(JoinShipped(kReadMe));
  EXPECT_EQ(readme.rfind("Ratewright", 0), 0u);
  EXPECT_NE(readme.find("\r\n"), std::string::npos) << "the read-me has Windows line ends";
  // The guide is one MHTML file: the page and its pictures as parts of one related message.
  const std::string guide = beside_exe.ReadBytes(JoinShipped(kHowToUse));
  EXPECT_EQ(guide.rfind("MIME-Version: 1.0\r\n", 0), 0u);
  EXPECT_NE(guide.find("Content-Type: multipart/related;"), std::string::npos);
  EXPECT_NE(guide.find("Content-Type: text/html"), std::string::npos);
  EXPECT_NE(guide.find("Content-Type: image/png"), std::string::npos);
}

// What the project's prefixes give the help documents (the emulator's template): the read-me
// to Wine's Notepad, the guide and pages to the host's browser through winebrowser.
TEST_F(HelpDocuments, ThePrefixHasAViewerForEachDocument) {
  EXPECT_NE(Lower(ViewerOf(Ship(kReadMe))).find("notepad.exe"), std::string::npos);
  EXPECT_NE(Lower(ViewerOf(Ship(kHowToUse))).find("winebrowser.exe"), std::string::npos);
  EXPECT_NE(Lower(ViewerOfAddress(L"https")).find("winebrowser.exe"), std::string::npos);
}

TEST_F(HelpDocuments, ReadMeOpensInNotepadAndCloses) {
  const std::string path = Ship(kReadMe);
  ASSERT_NE(Lower(ViewerOf(path)).find("notepad.exe"), std::string::npos);

  MessageBoxDriver boxes;  // answers none: the file exists, so no box may come
  Forms(*prog).form_main.menuReadMe.Click();
  const std::vector<ViewerWindow> viewers = AwaitViewer(platform.ui, "ReadMe_MI");
  EXPECT_TRUE(boxes.seen.empty());
  ExpectLaunched("Click : Show Read Me ", path);
  ASSERT_EQ(viewers.size(), 1u) << "the shell opened the read-me once";
  EXPECT_NE(viewers[0].title.find(kReadMe), std::string::npos) << viewers[0].title;
  EXPECT_TRUE(CloseViewer(viewers[0])) << viewers[0].title;
  EXPECT_TRUE(ViewerWindows("ReadMe_MI").empty());
}

TEST_F(HelpDocuments, HowToUseOpensThePageInTheRegisteredViewer) {
  const std::string path = Ship(kHowToUse);
  // Notepad stands in for the browser here (it shows the file's name in its title, and no
  // browser of the test machine starts).
  Association mht(".mht", L"txtfile");
  ASSERT_NE(Lower(ViewerOf(path)).find("notepad.exe"), std::string::npos);

  MessageBoxDriver boxes;
  Forms(*prog).form_main.menuHowToUse.Click();
  const std::vector<ViewerWindow> viewers = AwaitViewer(platform.ui, "HowToUse_MI");
  EXPECT_TRUE(boxes.seen.empty());
  ExpectLaunched("Click : Show How To Use ", path);
  ASSERT_EQ(viewers.size(), 1u);
  EXPECT_NE(viewers[0].title.find(kHowToUse), std::string::npos) << viewers[0].title;
  EXPECT_TRUE(CloseViewer(viewers[0])) << viewers[0].title;
}

// In a prefix without the associations (a fresh Wine prefix) the shell refuses each document:
// the player is told which file could not be opened, and the log says why.
TEST_F(HelpDocuments, WithoutAViewerTheDocumentIsSaidNotOpened) {
  struct Case {
    const char* name;
    const char* extension;
    const char* click_entry;
    bool page;  // opened as the version window's support link, a file address
  } cases[] = {
      {kReadMe, ".txt", "Click : Show Read Me ", false},
      {kHowToUse, ".mht", "Click : Show How To Use ", false},
      {kHowToUse, ".mht", nullptr, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.page ? " as a page" : ""));
    const std::string path = Ship(c.name);
    if (fs.FileExists(fs.File("debug.txt"))) fs.DeleteFile(fs.File("debug.txt"));
    Association none(c.extension, L"");
    ASSERT_EQ(ViewerOf(path), "");

    MessageBoxDriver boxes;
    boxes.Answer(IDOK);
    std::string target = path;
    if (c.page) {
      target = SupportSiteAddress(*prog);
      OpenUrl(*prog, target, 500);
    } else {
      (c.name == kReadMe ? Forms(*prog).form_main.menuReadMe : Forms(*prog).form_main.menuHowToUse).Click();
    }
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].caption, "Launch");
    EXPECT_EQ(boxes.seen[0].text, "The file could not be opened:\r\n" + target);
    const std::vector<std::string> entries = Entries();
    ASSERT_FALSE(entries.empty());
    if (c.click_entry != nullptr) {
      EXPECT_EQ(entries.front(), c.click_entry);
    }
    const std::string failed =
        std::string(c.page ? "Execution Url Not Opened  " : "Execution File Not Opened  ") +
        target + " : ";
    EXPECT_EQ(entries.back().rfind(failed, 0), 0u) << entries.back();
    EXPECT_NE(entries.back().find("(ShellExecute "), std::string::npos) << entries.back();
  }
  EXPECT_TRUE(ViewerWindows("ReadMe_MI").empty());
  EXPECT_TRUE(ViewerWindows("HowToUse_MI").empty());
}

TEST_F(HelpDocuments, AMissingDocumentIsReportedNotOpened) {
  // No file copied: the program folder of the test has neither guide.
  struct Case {
    Menu& menu;
    const char* message;
  } cases[] = {
      {Forms(*prog).form_main.menuReadMe, "ReadMe_MI.txt  The file is not found."},
      {Forms(*prog).form_main.menuHowToUse, "HowToUse_MI.mht  The file is not found."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.menu.name());
    MessageBoxDriver boxes;
    boxes.Answer(IDOK);
    c.menu.Click();
    ASSERT_EQ(boxes.seen.size(), 1u);
    EXPECT_EQ(boxes.seen[0].caption, "Execution error");
    EXPECT_EQ(boxes.seen[0].text, c.message);
  }
  EXPECT_TRUE(ViewerWindows("ReadMe_MI").empty());
  EXPECT_TRUE(ViewerWindows("HowToUse_MI").empty());
}

}  // namespace
}  // namespace rw
