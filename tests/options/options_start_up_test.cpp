// The auto-start applications' controls: an application is on only while its path names an
// existing file.
#include <gtest/gtest.h>

#include <string>

#include "config/launch.h"
#include "options_rig.h"

namespace rw {
namespace {

// Both files exist in the headless file system before the dialog opens, so a test picks an
// existing or a missing application by the path alone. Each test gets its own rig, and so its own
// settings, message boxes and file dialogs.
struct StartUpControls : ::testing::Test {
  void SetUp() override {
    rig.fs().PutFile("C:\\Apps\\one.exe", "MZ");
    rig.fs().PutFile("C:\\Apps\\two.exe", "MZ");
  }
  FormOption& Open() { return rig.Open(); }
  OptionRig rig;
};

TEST_F(StartUpControls, TickingNeedsAnExistingFile) {
  FormOption& f = Open();
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // The boxes of the previous pass are dropped, since the counts below expect exactly one; on
    // the second pass there would otherwise be two.
    rig.ui().msg_boxes.clear();
    rig.settings().StartUpPath[i] = "C:\\Apps\\missing.exe";
    // The answer has to be queued before the toggle, because the box opens inside it.
    rig.ui().ExpectMsgBox("The application is not found.", MsgResult::kOk);
    f.chkStartUp[i].UserToggle();
    EXPECT_FALSE(rig.settings().StartUp[i]);
    EXPECT_EQ(f.chkStartUp[i].Value(), 0);
    ASSERT_EQ(rig.ui().msg_boxes.size(), 1u);
    EXPECT_EQ(rig.ui().msg_boxes[0].caption, "File path error");

    // The path is changed in the settings while the dialog is open, and the tick then succeeds:
    // the stored path is looked at when the box is toggled, not when the dialog opens.
    rig.settings().StartUpPath[i] = i == 0 ? "C:\\Apps\\one.exe" : "C:\\Apps\\two.exe";
    f.chkStartUp[i].UserToggle();
    EXPECT_TRUE(rig.settings().StartUp[i]);
    EXPECT_EQ(f.chkStartUp[i].Value(), 1);
    f.chkStartUp[i].UserToggle();
    EXPECT_FALSE(rig.settings().StartUp[i]);
    // Still the one box from the missing file: ticking with a good path and unticking are both
    // silent.
    EXPECT_EQ(rig.ui().msg_boxes.size(), 1u);
  }
}

// Typing into the path box of an enabled application switches it off at the first keystroke
// that leaves the path naming no file; the path is forgotten, the box keeps the text, and the
// next change stores it again.
TEST_F(StartUpControls, EditingThePathOfAnEnabledApplication) {
  // The settings are filled before Open(), which takes the check box's state from them.
  rig.settings().StartUp = {true, false};
  rig.settings().StartUpPath = {"C:\\Apps\\one.exe", ""};
  FormOption& f = Open();
  ASSERT_EQ(f.chkStartUp[0].Value(), 1);
  f.txtStartUp[0].UserEdit("C:\\Apps\\two.exe");
  EXPECT_TRUE(rig.settings().StartUp[0]);
  EXPECT_EQ(rig.settings().StartUpPath[0], "C:\\Apps\\two.exe");
  f.txtStartUp[0].UserEdit("C:\\Apps\\two.ex");
  EXPECT_FALSE(rig.settings().StartUp[0]);
  EXPECT_EQ(f.chkStartUp[0].Value(), 0);
  EXPECT_EQ(rig.settings().StartUpPath[0], "");
  EXPECT_EQ(f.txtStartUp[0].Text(), "C:\\Apps\\two.ex");
  // The application is off by now, so "two.e" is stored although no such file exists.
  f.txtStartUp[0].UserEdit("C:\\Apps\\two.e");
  EXPECT_EQ(rig.settings().StartUpPath[0], "C:\\Apps\\two.e");
  EXPECT_FALSE(rig.settings().StartUp[0]);
  // Unlike a refused tick, switching off by typing shows no message.
  EXPECT_TRUE(rig.ui().msg_boxes.empty());

  // A disabled application keeps any path.
  f.txtStartUp[1].UserEdit("D:\\nowhere.exe");
  EXPECT_EQ(rig.settings().StartUpPath[1], "D:\\nowhere.exe");
}

TEST_F(StartUpControls, ReferOpensTheFileDialogAndTakesTheChosenFile) {
  rig.settings().StartUpPath = {"C:\\Apps\\one.exe", "C:\\Apps\\gone.exe"};
  FormOption& f = Open();
  rig.shell.ExpectOpenFile("C:\\Apps\\two.exe");
  f.cmdStartUp[0].Click();
  rig.shell.ExpectOpenFile("");  // cancelled
  f.cmdStartUp[1].Click();

  ASSERT_EQ(rig.shell.file_dialogs.size(), 2u);
  const OpenFileRequest& first = rig.shell.file_dialogs[0];
  EXPECT_EQ(first.owner, f.NativeWindow());
  EXPECT_EQ(first.title, "Application selection0");
  EXPECT_EQ(first.initial_dir, "C:\\Apps\\one.exe");
  EXPECT_EQ(first.initial_file, "one.exe");
  EXPECT_EQ(first.default_ext, "exe");
  EXPECT_EQ(first.filter, FilterString("Application(*.exe)|*.exe|All files (*.*)|*.*"));
  const OpenFileRequest& second = rig.shell.file_dialogs[1];
  EXPECT_EQ(second.title, "Application selection1");
  // gone.exe does not exist, so the second dialog starts in the program's own folder with no file
  // name suggested.
  EXPECT_EQ(second.initial_dir, "C:\\Ratewright");
  EXPECT_EQ(second.initial_file, "");

  EXPECT_EQ(rig.settings().StartUpPath[0], "C:\\Apps\\two.exe");
  EXPECT_EQ(f.txtStartUp[0].Text(), "C:\\Apps\\two.exe");
  // Cancelling leaves the old path in the settings and in the box, even though it names no file.
  EXPECT_EQ(rig.settings().StartUpPath[1], "C:\\Apps\\gone.exe");
  EXPECT_EQ(f.txtStartUp[1].Text(), "C:\\Apps\\gone.exe");
  EXPECT_TRUE(rig.shell.AllAnswersUsed());
}

}  // namespace
}  // namespace rw
