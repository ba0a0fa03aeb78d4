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
// "no association" and shows nothing. Where a test needs a viewer, it maps the extension to
// Notepad for its own duration, as Windows maps .txt; Notepad shows the file's name in its
// title, so the window tells which file the shell opened. Every viewer window is closed again
// and its process waited for: no process outlives the test.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "app/form_main_wiring.h"
#include "app/win32/win32_platform.h"
#include "core/program.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "toolkit/event_loop.h"
#include "tools/help_menu.h"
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

// Maps a file extension to Notepad's class while it lives, unless the extension already has a
// class of its own. Only a mapping made here is removed.
class NotepadFor {
 public:
  explicit NotepadFor(const char* extension) : key_(win32::Widen(extension)) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key_.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
      RegCloseKey(key);
      return;
    }
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key_.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                        nullptr) != ERROR_SUCCESS)
      return;
    const wchar_t cls[] = L"txtfile";
    RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(cls), sizeof cls);
    RegCloseKey(key);
    created_ = true;
  }
  ~NotepadFor() {
    if (created_) RegDeleteKeyW(HKEY_CLASSES_ROOT, key_.c_str());
  }
  NotepadFor(const NotepadFor&) = delete;
  NotepadFor& operator=(const NotepadFor&) = delete;

 private:
  std::wstring key_;
  bool created_ = false;
};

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

TEST_F(HelpDocuments, ReadMeOpensInNotepadAndCloses) {
  const std::string path = Ship(kReadMe);
  NotepadFor txt(".txt");
  ASSERT_FALSE(ViewerOf(path).empty()) << "no viewer for .txt in this prefix";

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

TEST_F(HelpDocuments, HowToUseReachesTheShellQuietlyWithoutAViewer) {
  const std::string path = Ship(kHowToUse);
  if (!ViewerOf(path).empty()) GTEST_SKIP() << "this prefix has a viewer for .mht";
  // The shell refuses the file (no association) and shows nothing; the program does not look
  // at the shell's answer: no message, and the launch ends as usual.
  const auto answer = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", win32::Widen(path).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  EXPECT_EQ(answer, SE_ERR_NOASSOC);

  MessageBoxDriver boxes;
  Forms(*prog).form_main.menuHowToUse.Click();
  EXPECT_TRUE(boxes.seen.empty());
  ExpectLaunched("Click : Show How To Use ", path);
}

TEST_F(HelpDocuments, HowToUseOpensThePageInTheRegisteredViewer) {
  const std::string path = Ship(kHowToUse);
  NotepadFor mht(".mht");
  ASSERT_FALSE(ViewerOf(path).empty());

  MessageBoxDriver boxes;
  Forms(*prog).form_main.menuHowToUse.Click();
  const std::vector<ViewerWindow> viewers = AwaitViewer(platform.ui, "HowToUse_MI");
  EXPECT_TRUE(boxes.seen.empty());
  ExpectLaunched("Click : Show How To Use ", path);
  ASSERT_EQ(viewers.size(), 1u);
  EXPECT_NE(viewers[0].title.find(kHowToUse), std::string::npos) << viewers[0].title;
  EXPECT_TRUE(CloseViewer(viewers[0])) << viewers[0].title;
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
