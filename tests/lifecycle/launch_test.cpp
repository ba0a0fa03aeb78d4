// Launching files and addresses through the shell, the file-name and filter helpers, the two
// system pickers, and the auto-start applications.
#include "config/launch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lifecycle/lifecycle_fixture.h"
#include "toolkit/ui_backend.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

using Entries = std::vector<std::string>;

// The box shows only the last component while the log keeps the whole path. Neither the shell nor
// the busy pointer may be touched, so the existence test has to come before both.
TEST(ExecuteFile, MissingFileShowsItsNameAndLogsThePath) {
  LifeProgram p;
  p.ui().ExpectMsgBox("", MsgResult::kOk);
  ExecuteFile(p.prog(), "C:\\X\\Game.exe", 500);
  // Fatal, because the next lines index the first box.
  ASSERT_EQ(p.ui().msg_boxes.size(), 1u);
  EXPECT_EQ(p.ui().msg_boxes[0].text, "Game.exe  The file is not found.");
  EXPECT_EQ(p.ui().msg_boxes[0].caption, "Execution error");
  EXPECT_EQ(p.ui().msg_boxes[0].buttons, MsgButtons::kOk);
  EXPECT_EQ(p.LogEntries(), Entries{"Execution File Not Find  C:\\X\\Game.exe"});
  EXPECT_TRUE(p.shell.opened.empty());
  EXPECT_TRUE(p.desktop.changes.empty());
}

TEST(ExecuteFile, OpensUnderTheBusyPointerAndWaitsWithEventsRunning) {
  LifeProgram p;
  const std::string path = "C:\\Games\\Maple Story\\GameLauncher.exe";
  p.fs().PutFile(path, "MZ");
  bool busy_at_open = false;
  uint64_t opened_at = 0;
  // The hook runs inside the shell's open call, so it samples the pointer and the clock at that
  // moment. Checking after ExecuteFile returns would be too late, as the pointer is normal again
  // by then.
  p.shell.on_open = [&](const std::string&) {
    busy_at_open = p.desktop.busy_now;
    opened_at = p.t.clock().Elapsed();
  };
  // Something the event loop must still deliver while the launcher waits.
  bool ran_during_wait = false;
  // Due at 300 ms, inside the 500 ms wait, so it runs in time only if the wait keeps delivering
  // events. It also records whether the pointer is still busy halfway through.
  p.ui().PostAfter(300, [&] { ran_during_wait = p.desktop.busy_now; });

  ExecuteFile(p.prog(), path, 500);

  EXPECT_EQ(p.shell.opened, Entries{path});
  EXPECT_TRUE(busy_at_open);
  EXPECT_TRUE(ran_during_wait);
  // Measured from the open call, not from the start of ExecuteFile, so the wait has to follow the
  // launch.
  EXPECT_GE(p.t.clock().Elapsed() - opened_at, 500u);
  // Exactly one switch to busy and one back; a second pair or a missing return would show here.
  EXPECT_EQ(p.desktop.changes, (std::vector<bool>{true, false}));
  EXPECT_EQ(p.LogEntries(),
            (Entries{"Execution File Start ･･･  " + path, "Execution File Finish "}));
  EXPECT_TRUE(p.ui().msg_boxes.empty());
}

// Opening a folder shows it to the player, so the existence test must accept more than plain
// files.
TEST(ExecuteFile, AFolderCountsAsExisting) {
  LifeProgram p;
  p.fs().MakeFolders("C:\\Shots");
  ExecuteFile(p.prog(), "C:\\Shots", 1);
  EXPECT_EQ(p.shell.opened, Entries{"C:\\Shots"});
}

// Nothing is put on the disk here: an address is not tested for existence as a file is, only for
// being empty.
TEST(OpenUrl, OpensANonEmptyAddress) {
  LifeProgram p;
  const std::string url = "https://ratewright.example/support";
  OpenUrl(p.prog(), url, 500);
  EXPECT_EQ(p.shell.opened, Entries{url});
  EXPECT_EQ(p.desktop.changes, (std::vector<bool>{true, false}));
  EXPECT_EQ(p.LogEntries(), (Entries{"Execution Url Start ･･･  " + url, "Execution Url Finish "}));
}

// An empty address takes the missing-file path: the box speaks of a site, but the log entry is the
// one written for files.
TEST(OpenUrl, EmptyAddressShowsTheSiteMessageAndTheFileEntry) {
  LifeProgram p;
  p.ui().ExpectMsgBox("", MsgResult::kOk);
  OpenUrl(p.prog(), "", 500);
  ASSERT_EQ(p.ui().msg_boxes.size(), 1u);
  // The name in front is empty, so the text begins with the two spaces that would separate them.
  EXPECT_EQ(p.ui().msg_boxes[0].text, "  The site is not found.");
  EXPECT_EQ(p.ui().msg_boxes[0].caption, "Execution error");
  EXPECT_EQ(p.LogEntries(), Entries{"Execution File Not Find  "});
  EXPECT_TRUE(p.shell.opened.empty());
}

// A file or an address the shell refuses (no program associated) is said, with its whole path,
// and logged with the shell's reason; nothing is waited for and no finish entry follows.
TEST(Launch, WhatTheShellCannotOpenIsSaidAndLogged) {
  struct Case {
    const char* what;
    std::string target;
    bool file;
    Entries entries;
  };
  const std::string file = "C:\\Ratewright\\HowToUse_MI.mht";
  const std::string url = "https://ratewright.example/support";
  const Case cases[] = {
      {"file", file, true,
       {"Execution File Start ･･･  " + file,
        "Execution File Not Opened  " + file + " : no program is associated with it"}},
      {"address", url, false,
       {"Execution Url Start ･･･  " + url,
        "Execution Url Not Opened  " + url + " : no program is associated with it"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LifeProgram p;
    // Needed by the file case, which would otherwise stop at the missing-file message before
    // reaching the shell.
    p.fs().PutFile(file, "MIME-Version: 1.0");
    // The shell's reason must appear in the log entry but not in the box, which names only the
    // target.
    p.shell.open_result = {false, "no program is associated with it"};
    p.ui().ExpectMsgBox("", MsgResult::kOk);
    // Taken before the launch so that the check below can tell a skipped wait from the usual 500
    // ms.
    const uint64_t start = p.t.clock().Elapsed();
    if (c.file)
      ExecuteFile(p.prog(), c.target, 500);
    else
      OpenUrl(p.prog(), c.target, 500);
    // The headless shell records the attempt even when it refuses it.
    EXPECT_EQ(p.shell.opened, Entries{c.target});
    ASSERT_EQ(p.ui().msg_boxes.size(), 1u);
    EXPECT_EQ(p.ui().msg_boxes[0].text, "The file could not be opened:\r\n" + c.target);
    EXPECT_EQ(p.ui().msg_boxes[0].caption, "Launch");
    EXPECT_EQ(p.ui().msg_boxes[0].buttons, MsgButtons::kOk);
    EXPECT_EQ(p.LogEntries(), c.entries);
    EXPECT_LT(p.t.clock().Elapsed() - start, 500u);
    // The pointer must return to normal on the refused path too, or it would stay busy for the
    // rest of the run.
    EXPECT_EQ(p.desktop.changes, (std::vector<bool>{true, false}));
  }
}

TEST(FileNameOf, FindsTheLastComponentAsTheShellDoes) {
  struct Case {
    const char* path;
    const char* name;
  };
  const Case cases[] = {
      {"C:\\X\\Game.exe", "Game.exe"},
      {"Game.exe", "Game.exe"},
      {"", ""},
      {"C:\\", "C:\\"},  // a separator at the end starts nothing
      {"C:\\X\\", "X\\"},
      {"C:Game.exe", "Game.exe"},  // the drive colon separates too
      {"C:/Games/Maple.exe", "Maple.exe"},
      {"\\\\server\\share\\a.txt", "a.txt"},
      {"C:\\ゲーム\\起動.exe", "起動.exe"},
      {"C:\\a\\\\b", "b"},
  };
  for (const Case& c : cases) EXPECT_EQ(FileNameOf(c.path), c.name) << c.path;
}

// Each piece between bars gets a NUL and the whole list one more. Thus *.txt ends in two, and ||
// holds three empty pieces and gives 3 + 1 = 4. An empty filter has no piece and gives just the
// closing one.
TEST(FilterString, EndsEveryPieceAndTheWholeWithNul) {
  using namespace std::string_literals;
  struct Case {
    std::string filter;
    std::string result;
  };
  // The s suffix keeps the full length of each literal; a plain character pointer would end at the
  // first NUL and hide the rest from the comparison.
  const Case cases[] = {
      {"Application(*.exe)|*.exe|All files (*.*)|*.*",
       "Application(*.exe)\0*.exe\0All files (*.*)\0*.*\0\0"s},
      {"Application(*.exe)|*.exe|", "Application(*.exe)\0*.exe\0\0\0"s},
      {"*.txt", "*.txt\0\0"s},
      {"||", "\0\0\0\0"s},
      {"", "\0"s},
  };
  for (const Case& c : cases) EXPECT_EQ(FilterString(c.filter), c.result) << c.filter;
}

TEST(OpenFileDialog, FillsTheRequestAndReturnsTheChoice) {
  LifeProgram p;
  // A window that can own the dialog.
  Forms(p.prog()).form_main.Load();
  // The answer is queued before the call, since the dialog is modal and the headless shell replies
  // at once.
  p.shell.ExpectOpenFile("C:\\Games\\MapleStory.exe");
  const std::string chosen =
      OpenFileDialog(p.prog(), Forms(p.prog()).form_main.NativeWindow(), "Application selection0",
                     "C:\\Games", "Old.exe", "exe", "Application(*.exe)|*.exe|All files (*.*)|*.*");
  EXPECT_EQ(chosen, "C:\\Games\\MapleStory.exe");
  ASSERT_EQ(p.shell.file_dialogs.size(), 1u);
  const OpenFileRequest& r = p.shell.file_dialogs[0];
  EXPECT_EQ(r.owner, Forms(p.prog()).form_main.NativeWindow());
  EXPECT_EQ(r.title, "Application selection0");
  EXPECT_EQ(r.initial_dir, "C:\\Games");
  EXPECT_EQ(r.initial_file, "Old.exe");
  EXPECT_EQ(r.default_ext, "exe");
  // The caller passes the form with bars; the request must already hold the form with NULs.
  EXPECT_EQ(r.filter, FilterString("Application(*.exe)|*.exe|All files (*.*)|*.*"));
  EXPECT_EQ(r.flags, 0x1804u);
  EXPECT_EQ(r.max_file, 511);
}

TEST(OpenFileDialog, CancelGivesAnEmptyText) {
  LifeProgram p;
  p.shell.ExpectOpenFile("");
  EXPECT_EQ(OpenFileDialog(p.prog(), 0, "t", "", "", "exe", "*.exe"), "");
  // Shows that the dialog was really asked, since an empty text alone could also come from never
  // opening it.
  EXPECT_TRUE(p.shell.AllAnswersUsed());
}

TEST(BrowseFolder, AsksWithThePromptForFileSystemFolders) {
  LifeProgram p;
  Forms(p.prog()).form_main.Load();
  // Answers are used in the order queued: the first call gets the folder, the second the cancel.
  p.shell.ExpectBrowseFolder("D:\\Records");
  p.shell.ExpectBrowseFolder("");
  EXPECT_EQ(BrowseFolder(p.prog(), Forms(p.prog()).form_main.NativeWindow()), "D:\\Records");
  EXPECT_EQ(BrowseFolder(p.prog(), 0), "");
  ASSERT_EQ(p.shell.folder_dialogs.size(), 2u);
  EXPECT_EQ(p.shell.folder_dialogs[0].prompt,
            "Please make to the click of the foldername of hope, and the folder icon opening, "
            "and push [OK].");
  EXPECT_EQ(p.shell.folder_dialogs[0].flags, 1u);
  EXPECT_EQ(p.shell.folder_dialogs[0].owner, Forms(p.prog()).form_main.NativeWindow());
}

// Two applications that exist on the disk, with a 20 second delay between them. The open hook
// notes each path with its time, so tests can check the spacing as well as the order. The hook
// holds this object's address, so the object must not be copied or moved.
struct AutoStartProgram : LifeProgram {
  AutoStartProgram() {
    fs().PutFile(kApp1, "MZ");
    fs().PutFile(kApp2, "MZ");
    SettingRecord& s = prog().SettingData;
    s.StartUpPath = {kApp1, kApp2};
    s.StartUpDelay = 20;
    shell.on_open = [this](const std::string& path) {
      opened_at.push_back({path, t.clock().Elapsed()});
    };
  }
  static constexpr const char* kApp1 = "C:\\Games\\Launcher.exe";
  static constexpr const char* kApp2 = "C:\\Tools\\Helper.exe";
  std::vector<std::pair<std::string, uint64_t>> opened_at;
};

TEST(AutoStartApplications, SecondStartsAfterTheDelayFollowingTheFirst) {
  AutoStartProgram p;
  p.prog().SettingData.StartUp = {true, true};
  EXPECT_TRUE(StartAutoStartApplications(p.prog()));
  ASSERT_EQ(p.opened_at.size(), 2u);
  EXPECT_EQ(p.opened_at[0].first, AutoStartProgram::kApp1);
  EXPECT_EQ(p.opened_at[1].first, AutoStartProgram::kApp2);
  // The first launcher's 500 ms wait, then the delay.
  EXPECT_GE(p.opened_at[1].second - p.opened_at[0].second, 20500u);
  // The expected gap is 500 + 20 x 1000 = 20500 ms. The upper bound leaves 100 ms for the steps of
  // the wait, so a second launcher wait inside the gap would fail.
  EXPECT_LT(p.opened_at[1].second - p.opened_at[0].second, 20600u);
}

// The delay only separates the second application from the first. With the first switched off
// there is nothing to wait for, and the 20 seconds must not pass.
TEST(AutoStartApplications, SecondAloneStartsAtOnce) {
  AutoStartProgram p;
  p.prog().SettingData.StartUp = {false, true};
  const uint64_t start = p.t.clock().Elapsed();
  EXPECT_TRUE(StartAutoStartApplications(p.prog()));
  ASSERT_EQ(p.opened_at.size(), 1u);
  EXPECT_EQ(p.opened_at[0].first, AutoStartProgram::kApp2);
  EXPECT_LT(p.opened_at[0].second - start, 10u);
}

TEST(AutoStartApplications, ClosingDuringTheDelayKeepsTheSecondFromStarting) {
  AutoStartProgram p;
  p.prog().SettingData.StartUp = {true, true};
  // 5000 ms lies after the first launcher's 500 ms wait and well inside the 20 second delay, so
  // the flag changes while the delay is running.
  p.ui().PostAfter(5000, [&] { p.prog().ProgramClosing = true; });
  // False tells the caller that the program is closing and the start must not go on.
  EXPECT_FALSE(StartAutoStartApplications(p.prog()));
  EXPECT_EQ(p.shell.opened, Entries{AutoStartProgram::kApp1});
}

TEST(AutoStartApplications, AMissingApplicationShowsTheFileMessage) {
  AutoStartProgram p;
  p.prog().SettingData.StartUp = {true, false};
  // This path was never put on the disk, unlike the two the constructor sets up.
  p.prog().SettingData.StartUpPath[0] = "C:\\Gone\\Game.exe";
  p.ui().ExpectMsgBox("Game.exe  The file is not found.", MsgResult::kOk);
  // A missing application is reported to the player but does not stop the start; only closing
  // gives false.
  EXPECT_TRUE(StartAutoStartApplications(p.prog()));
  EXPECT_TRUE(p.shell.opened.empty());
}

}  // namespace
}  // namespace rw
