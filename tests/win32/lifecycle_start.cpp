// The program's start on real windows: a first start without a configuration file asks the
// screen-mode question in real message boxes and writes the file; a second copy, told by the
// named mutex, is refused before it touches any file.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <string>

#include "app/program_start.h"
#include "app/run_program.h"
#include "app/win32/win32_platform.h"
#include "config/debug_log.h"
#include "core/program.h"
#include "platform/text_file.h"
#include "platform/win32/win32_instance.h"
#include "platform/win32/win32_shell.h"
#include "toolkit/event_loop.h"
#include "ui/forms/windows.h"
#include "win32/lifecycle_box_driver.h"
#include "win32/test_folder.h"
#include "win32/window_probe.h"

namespace rw {
namespace {

const std::string kTitle = "Ratewright  for MapleStory    Ver.2.20 I";

// A mutex name of this test process only: test programs run side by side.
std::string TestMutexName(const char* what) {
  return std::string("Local\\Ratewright.Test.") + what + "." +
         std::to_string(GetCurrentProcessId());
}

struct StartRig {
  explicit StartRig(const char* name) : fs(name), instance(TestMutexName(name)) {
    Services s = platform.services();
    s.fs = &fs;
    s.instance = &instance;
    s.shell = &shell;
    prog = std::make_unique<Program>(s);
  }
  ~StartRig() {
    // Whatever a test left open goes before the backends.
    prog.reset();
    DoEvents(platform.ui);
  }
  Win32Platform platform;
  TestFolderFileSystem fs;
  Win32Instance instance;
  Win32Shell shell;
  std::unique_ptr<Program> prog;
};

TEST(Win32Instance, TheFirstClaimHoldsUntilItsObjectGoes) {
  const std::string name = TestMutexName("claim");
  auto first = std::make_unique<Win32Instance>(name);
  EXPECT_FALSE(first->PreviousInstance());
  EXPECT_FALSE(first->PreviousInstance());  // asking again changes nothing
  Win32Instance second(name);
  EXPECT_TRUE(second.PreviousInstance());
  first.reset();
  Win32Instance third(name);
  EXPECT_FALSE(third.PreviousInstance());
}

TEST(Win32Instance, ProbesLibrariesWithTheLoader) {
  Win32Instance instance(TestMutexName("probe"));
  EXPECT_TRUE(instance.LibraryLoads("user32.dll"));
  EXPECT_TRUE(instance.LibraryLoads("dinput8.dll"));
  EXPECT_TRUE(instance.LibraryLoads("comctl32.dll"));
  EXPECT_FALSE(instance.LibraryLoads("ratewright-no-such-library.dll"));
}

TEST(Win32Start, SecondCopyIsRefusedBeforeTouchingAnyFile) {
  StartRig rig("second");
  // The copy that runs already: it holds the program's mutex.
  HANDLE running = CreateMutexW(nullptr, FALSE, win32::Widen(TestMutexName("second")).c_str());
  ASSERT_NE(running, nullptr);
  MessageBoxDriver boxes;
  boxes.Answer(IDOK);
  EXPECT_EQ(RunProgram(*rig.prog), 1);
  CloseHandle(running);
  ASSERT_EQ(boxes.seen.size(), 1u);
  EXPECT_EQ(boxes.seen[0].caption, "Start error");
  EXPECT_EQ(boxes.seen[0].text, "The program has already started.");
  EXPECT_FALSE(boxes.unexpected);
  EXPECT_FALSE(rig.fs.PathExists(rig.fs.File("debug.txt")));
  EXPECT_FALSE(rig.fs.PathExists(rig.fs.File("RW2MConfig.ini")));
  EXPECT_FALSE(Forms(*rig.prog).form_main.Loaded());
}

TEST(Win32Start, FirstStartAsksTheScreenModeAndWritesTheFile) {
  StartRig rig("first");
  MessageBoxDriver boxes;
  boxes.Answer(IDYES);  // full-screen mode
  boxes.Answer(IDOK);   // confirmed
  // The defaults start logging at once and wait the start delay (15 s) inside the load.
  ASSERT_TRUE(Main(*rig.prog));
  ASSERT_EQ(boxes.seen.size(), 2u);
  EXPECT_EQ(boxes.seen[0].caption, "Inspection area follow selection");
  EXPECT_EQ(boxes.seen[0].text,
            "Please select [Yes] when playing by full-screen Mode,\r\n[No] when playing by window "
            "mode.");
  EXPECT_EQ(boxes.seen[1].text, "Do you want to play Full-Screen mode ?");
  EXPECT_FALSE(boxes.unexpected);

  const std::string config = rig.fs.ReadBytes(rig.fs.File("RW2MConfig.ini"));
  EXPECT_EQ(config.rfind(kTitle + "\r\n", 0), 0u) << config;
  EXPECT_NE(config.find("\r\n     35 ,    578 ,     50 ,      9 , Lv capture area(1)."),
            std::string::npos)
      << config;
  Program& prog = *rig.prog;
  EXPECT_TRUE(Forms(prog).form_main.Loaded());
  EXPECT_EQ(TextOf(WindowOf(Forms(prog).form_main)), kTitle);
  EXPECT_FALSE(prog.measure.LogStartStamp.empty());

  // The close ends the program after its summary.
  Forms(prog).form_main.Unload(UnloadReason::kFormControlMenu);
  EXPECT_TRUE(prog.ProgramEnded);
  // The ended program no longer holds the mutex, though its process may still be going.
  EXPECT_FALSE(Win32Instance(TestMutexName("first")).PreviousInstance());
  // The program's own reading: its "･･･" may have made the log UTF-8.
  const std::string log = LoadTextFile(rig.fs, rig.fs.File("debug.txt"));
  const std::string entries[] = {" Starting Program  " + kTitle + "\r\n",
                                 " Result of System File Check : No Problem \r\n",
                                 " Reading ConfigFile ･･･ End \r\n",
                                 " Log AutoStart ･･･ \r\n",
                                 " Program StartUp Complete \r\n",
                                 " Closing Program ･･･ \r\n",
                                 " End of the Program \r\n"};
  for (const std::string& entry : entries) {
    EXPECT_NE(log.find(entry), std::string::npos) << entry << "\n" << log;
  }
}

}  // namespace
}  // namespace rw
