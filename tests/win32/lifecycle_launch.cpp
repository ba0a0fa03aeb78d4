// Launching on real windows: a missing file is reported in a real message box, and the
// file-open dialog is the system's.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <shlwapi.h>

#include <string>
#include <vector>

#include "app/win32/win32_platform.h"
#include "config/debug_log.h"
#include "config/launch.h"
#include "core/program.h"
#include "platform/win32/win32_shell.h"
#include "toolkit/event_loop.h"
#include "win32/lifecycle_box_driver.h"
#include "win32/test_folder.h"
#include "win32/window_probe.h"

namespace rw {
namespace {

// These tests run the launch code against real Win32 windows, with its files kept in a test
// folder. Where a Program is needed, a rig builds one whose services point at the rig's own file
// system and shell. A message box or file dialog holds up the call that opens it, so a driver has
// to be set up before that call. The name-splitting test needs no rig and compares FileNameOf
// directly with the shell's function.
struct LaunchRig {
  LaunchRig() : fs("launch") {
    Services s = platform.services();
    s.fs = &fs;
    s.shell = &shell;
    prog = std::make_unique<Program>(s);
  }
  ~LaunchRig() {
    // Reset by hand so that the events left over from the program's windows are pumped while the
    // platform still exists.
    prog.reset();
    DoEvents(platform.ui);
  }
  Win32Platform platform;
  TestFolderFileSystem fs;
  Win32Shell shell;
  std::unique_ptr<Program> prog;
};

TEST(Win32Launch, MissingFileShowsItsMessage) {
  LaunchRig rig;
  MessageBoxDriver boxes;
  boxes.Answer(IDOK);
  // Neither the folder nor the file is created. The box names only the last part, Game.exe, while
  // the log holds the whole path.
  const std::string path = rig.fs.File("Gone\\Game.exe");
  ExecuteFile(*rig.prog, path, 500);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].caption, "Execution error");
  EXPECT_EQ(boxes.seen[0].text, "Game.exe  The file is not found.");
  const std::string log = rig.fs.ReadBytes(rig.fs.File("debug.txt"));
  EXPECT_NE(log.find(" Execution File Not Find  " + rig.fs.ToNarrow(path) + "\r\n"),
            std::string::npos)
      << log;
}

TEST(Win32Launch, EmptyAddressShowsTheSiteMessage) {
  LaunchRig rig;
  MessageBoxDriver boxes;
  boxes.Answer(IDOK);
  OpenUrl(*rig.prog, "", 500);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].caption, "Execution error");
  EXPECT_EQ(boxes.seen[0].text, "  The site is not found.");
}

TEST(Win32Launch, FileNameOfFindsWhatTheShellFinds) {
  const char* paths[] = {"C:\\X\\Game.exe",
                         "Game.exe",
                         "C:\\",
                         "C:\\X\\",
                         "C:Game.exe",
                         "C:/Games/Maple.exe",
                         "\\\\server\\share\\a.txt",
                         "C:\\a\\\\b",
                         "C:\\Spiele\\Über.exe",
                         "D:",
                         "\\"};
  for (const char* path : paths) {
    const std::wstring wide = win32::Widen(path);
    EXPECT_EQ(FileNameOf(path), win32::Narrow(PathFindFileNameW(wide.c_str()))) << path;
  }
}

// Fills the file-open dialog's name box and presses Open, from a thread timer.
struct FileDialogDriver {
  explicit FileDialogDriver(std::string answer) : answer_(std::move(answer)) {
    // A timer callback gets no user pointer, so Tick finds its driver through this static; only
    // one driver can be active at a time.
    current = this;
    // With no window, the system picks the timer's id, which KillTimer needs later. The dialog's
    // own message loop dispatches the ticks.
    timer_ = SetTimer(nullptr, 0, 100, &FileDialogDriver::Tick);
  }
  ~FileDialogDriver() {
    KillTimer(nullptr, timer_);
    current = nullptr;
  }
  FileDialogDriver(const FileDialogDriver&) = delete;
  FileDialogDriver& operator=(const FileDialogDriver&) = delete;

  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    FileDialogDriver* self = current;
    if (self == nullptr || self->done) return;
    // The system's dialog (the class of message boxes too).
    HWND dialog = FindOwnWindow({}, "#32770");
    if (dialog == nullptr) return;
    self->title = TextOf(dialog);
    // The name box: the dialog's only edit field (edt1 of the classic dialog, inside cmb13 in
    // the Explorer style).
    HWND name = FindChild(dialog, "Edit", "");
    HWND open = GetDlgItem(dialog, IDOK);
    // A dialog still being built may lack either control; done stays false, so the next tick tries
    // again.
    if (name == nullptr || open == nullptr) return;
    // Set before the click, because SendMessageW returns only once the click is handled, and a
    // tick arriving meanwhile would press again.
    self->done = true;
    SetWindowTextW(name, win32::Widen(self->answer_).c_str());
    SendMessageW(open, BM_CLICK, 0, 0);
  }

  static inline FileDialogDriver* current = nullptr;
  std::string title;
  bool done = false;

 private:
  std::string answer_;
  UINT_PTR timer_ = 0;
};

TEST(Win32Launch, TheFileDialogReturnsTheChosenFile) {
  LaunchRig rig;
  const std::string app = rig.fs.File("Launcher.exe");
  rig.fs.WriteBytes(app, "MZ", false);
  FileDialogDriver driver(app);
  const std::string chosen =
      OpenFileDialog(*rig.prog, 0, "Application selection0", rig.fs.ProgramFolder(), "",
                     "exe", "Application(*.exe)|*.exe|All files (*.*)|*.*");
  EXPECT_TRUE(driver.done);
  EXPECT_EQ(driver.title, "Application selection0");
  EXPECT_EQ(chosen, app);
}

}  // namespace
}  // namespace rw
