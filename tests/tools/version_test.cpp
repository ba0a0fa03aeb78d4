/*
 * Checks the help menu: the version window, the two documents and the wiring of the tool and help
 * commands. The HelpMenu fixture puts a headless shell and desktop into the program, so opened
 * addresses and pointer changes are recorded for the tests to inspect. Commands are started by a
 * menu click after WireToolMenus or by calling the handler directly, with the expected window or
 * message box queued beforehand. The debug log then shows which steps ran and in what order.
 */
#include "ui/forms/form_version.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/form_main_wiring.h"
#include "platform/headless/headless_desktop.h"
#include "platform/headless/headless_shell.h"
#include "platform/headless/headless_system_info.h"
#include "support/test_program.h"
#include "tools/help_menu.h"
#include "tools/version_window.h"
#include "ui/forms/form_input_check.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

struct HelpMenu : ::testing::Test {
  // Runs after the members are constructed, so the addresses stored in the program are those of
  // live objects owned by this fixture.
  HelpMenu() {
    t.prog.sys.shell = &shell;
    t.prog.sys.desktop = &desktop;
  }
  // Every debug-log entry's message, in order (the time stamps cut off).
  std::vector<std::string> Entries() {
    std::vector<std::string> out;
    const std::string log = t.DebugText();
    size_t start = 0;
    // Each entry ends in CR LF and begins with 20 characters of time stamp. Every line must be at
    // least that long, or the length computed for substr wraps around; text after the last break
    // is not returned.
    for (size_t end; (end = log.find("\r\n", start)) != std::string::npos; start = end + 2)
      out.push_back(log.substr(start + 20, end - start - 20));
    return out;
  }
  TestProgram t;
  HeadlessShell shell;
  HeadlessDesktop desktop;
};

// A drive path gets three slashes, since the host part is empty, while a network path puts its
// server in the host place. Blank, # and % are escaped: a bare # would begin a fragment and a bare
// % an escape sequence.
TEST(FormVersionTest, FileAddresses) {
  const struct {
    const char* path;
    const char* address;
  } cases[] = {
      {"C:\\Ratewright\\HowToUse_MI.mht", "file:///C:/Ratewright/HowToUse_MI.mht"},
      {"C:\\My Games\\RW #1 100%\\HowToUse_MI.mht",
       "file:///C:/My%20Games/RW%20%231%20100%25/HowToUse_MI.mht"},
      {"\\\\server\\share\\HowToUse_MI.mht", "file://server/share/HowToUse_MI.mht"},
  };
  for (const auto& c : cases) EXPECT_EQ(FileAddress(c.path), c.address);
}

TEST_F(HelpMenu, VersionWindowShowsItsTextsAndOpensTheSupportSite) {
  // Set before the window opens, because the caption of lblName is built from it.
  t.prog.WindowName = "MapleStory Test";
  int openings = 0;
  // Capturing by reference works here since the window opens inside the menu click below, while
  // the test's locals still exist.
  t.ui().ExpectModal("FormVersion", [&](Form& f) {
    auto& v = static_cast<FormVersion&>(f);
    ++openings;
    EXPECT_EQ(v.Caption(), "バージョン情報");
    EXPECT_EQ(v.border_style(), FormBorderStyle::kFixedToolWindow);
    EXPECT_EQ(v.ClientWidth(), 449);
    EXPECT_EQ(v.ClientHeight(), 104);
    EXPECT_EQ(v.lblName.Caption(), "Ratewright  for  MapleStory Test");
    EXPECT_EQ(v.lblName.alignment(), Alignment::kRight);
    EXPECT_EQ(v.lblVer.Caption(), t.prog.ProgramVersion);
    EXPECT_EQ(v.lblVer.alignment(), Alignment::kRight);
    EXPECT_EQ(v.Label1.Caption(), "Support Site");
    EXPECT_FALSE(v.lblHomePage.Caption().empty());
#ifdef RW_SUPPORT_SITE_NAME
    EXPECT_EQ(v.lblHomePage.Caption(), RW_SUPPORT_SITE_NAME);
#endif
    EXPECT_TRUE(v.lblHomePage.font().underline);
    EXPECT_TRUE(v.lblHomePage.LinkCursor());
    EXPECT_EQ(v.lblHomePage.ForeColor(), Rgb(0, 0, 255));
    EXPECT_FALSE(v.imgProfile.picture().empty());
    for (const Label& credit : v.lblCredit) EXPECT_FALSE(credit.Caption().empty());
    // The link is clicked while the window is still open; closing it afterwards lets the menu
    // click return.
    v.lblHomePage.Click();
    v.UserClose();
  });
  // The click below reaches the handler through this wiring, so it has to come first.
  WireToolMenus(t.prog);
  Forms(t.prog).form_main.menuVersion.Click();
  EXPECT_EQ(openings, 1);

  // Without an address given to the build, the support site falls back to the manual in the
  // program folder, written as a file address.
  const std::string address = SupportSiteAddress(t.prog);
#ifdef RW_SUPPORT_SITE_URL
  EXPECT_EQ(address, RW_SUPPORT_SITE_URL);  // the publisher's address, given to the build
#else
  EXPECT_EQ(address, "file:///C:/Ratewright/HowToUse_MI.mht");
#endif
  EXPECT_EQ(shell.opened, std::vector<std::string>{address});
  // The pointer shows busy while the page opens, and normal again afterwards.
  ASSERT_FALSE(desktop.cursor_changes.empty());
  EXPECT_TRUE(desktop.cursor_changes.front());
  EXPECT_FALSE(desktop.busy_cursor);
  const std::vector<std::string> entries = Entries();
  // Guards the three index accesses below.
  ASSERT_GE(entries.size(), 3u);
  EXPECT_EQ(entries[0], "Click : VersionInformation ");
  EXPECT_EQ(entries[1], "Execution Url Start ･･･  " + address);
  EXPECT_EQ(entries[2], "Execution Url Finish ");
}

TEST_F(HelpMenu, EveryOpeningStartsAfresh) {
  for (const char* name : {"First", "Second"}) {
    t.prog.WindowName = name;
    // The name is captured by value for this round. A window kept from the first opening would
    // still show "First" in the second round.
    t.ui().ExpectModal("FormVersion", [name](Form& f) {
      EXPECT_EQ(static_cast<FormVersion&>(f).lblName.Caption(),
                std::string("Ratewright  for  ") + name);
      f.UserClose();
    });
    MenuVersionClick(t.prog);
  }
}

TEST_F(HelpMenu, VersionWindowOpensCentredOnTheScreenWithoutATaskBarButton) {
  // Left, top, width and height. The offsets 8 and 4 tell centring within the work area from
  // centring on an area that starts at 0, 0.
  t.ui().SetWorkArea({8, 4, 1281, 1023});
  // The main window elsewhere does not draw the window over it.
  FormMain& main = Forms(t.prog).form_main;
  main.Move(40, 30, main.Width(), main.Height());
  main.Show();
  t.ui().ExpectModal("FormVersion", [](Form& f) {
    EXPECT_EQ(f.Left(), 8 + (1281 - f.Width()) / 2);
    EXPECT_EQ(f.Top(), 4 + (1023 - f.Height()) / 2);
    EXPECT_FALSE(f.ShowInTaskbar());
    f.UserClose();
  });
  MenuVersionClick(t.prog);
}

TEST_F(HelpMenu, DocumentsOpenFromTheProgramFolder) {
  // Creates just the manual; the read-me stays absent for the second half of the test.
  t.fs().WriteBytes("C:\\Ratewright\\HowToUse_MI.mht", "MIME-Version: 1.0\r\n", false);
  MenuHowToUseClick(t.prog);
  EXPECT_EQ(shell.opened, std::vector<std::string>{"C:\\Ratewright\\HowToUse_MI.mht"});

  // A missing document: the launcher's message instead.
  t.ui().ExpectMsgBox("ReadMe_MI.txt  The file is not found.", MsgResult::kOk);
  MenuReadMeClick(t.prog);
  // Still one: the missing document was never handed to the shell.
  EXPECT_EQ(shell.opened.size(), 1u);
  const std::vector<std::string> entries = Entries();
  // Three entries come from the opened manual, of which the third is not compared, and two from
  // the missing read-me.
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_EQ(entries[0], "Click : Show How To Use ");
  EXPECT_EQ(entries[1], "Execution File Start ･･･  C:\\Ratewright\\HowToUse_MI.mht");
  EXPECT_EQ(entries[3], "Click : Show Read Me ");
  EXPECT_EQ(entries[4], "Execution File Not Find  C:\\Ratewright\\ReadMe_MI.txt");
}

TEST_F(HelpMenu, WiringReachesEveryToolAndHelpCommand) {
  HeadlessSystemInfo info;
  // Must be in place before the loop reaches the operating information command.
  t.prog.sys.system_info = &info;
  WireToolMenus(t.prog);
  FormMain& m = Forms(t.prog).form_main;
  auto cancel = [](Form& f) { static_cast<FormInputCheck&>(f).cmdCancel.Click(); };
  const struct {
    Menu& menu;
    // Queues the window or message the command should bring up. No documents exist in this test,
    // so both document commands are expected to end in a message box.
    std::function<void()> expect;
    const char* entry;  // the debug-log entry the command begins with ("" for none)
  } cases[] = {
      {m.menuTimeLeft, [&] { t.ui().ExpectModal("FormInputCheck", cancel); },
       "Click : Leftover Time "},
      {m.menuRandomOne, [&] { t.ui().ExpectModal("FormInputCheck", cancel); },
       "Click : RandomOne "},
      {m.menuRandomSome, [&] { t.ui().ExpectModal("FormInputCheck", cancel); },
       "Click : RandomSome "},
      {m.menuHowToUse, [&] { t.ui().ExpectMsgBox("HowToUse_MI.mht", MsgResult::kOk); },
       "Click : Show How To Use "},
      {m.menuReadMe, [&] { t.ui().ExpectMsgBox("ReadMe_MI.txt", MsgResult::kOk); },
       "Click : Show Read Me "},
      {m.menuVersion, [&] { t.ui().ExpectModal("FormVersion", [](Form& f) { f.UserClose(); }); },
       "Click : VersionInformation "},
      {m.menuOperatingInfo, [] {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.menu.name());
    // The count before the click is also the index of the first entry the command adds.
    const size_t before = Entries().size();
    c.expect();
    c.menu.Click();
    // Verified within the loop, so a menu item that opens nothing fails under its own trace name
    // instead of at the end.
    t.ui().VerifyExpectations();
    if (*c.entry != '\0') {
      const std::vector<std::string> entries = Entries();
      ASSERT_GT(entries.size(), before);
      EXPECT_EQ(entries[before], c.entry);
    }
  }
  // The operating information command has no log entry to compare; its heading in the log box
  // shows that it ran.
  EXPECT_NE(m.txtLog.Text().find("\r\nOperating Environment Information\r\n"), std::string::npos);
}

}  // namespace
}  // namespace rw
