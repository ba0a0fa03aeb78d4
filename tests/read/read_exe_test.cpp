// The native ratewright-read program itself, started as a player starts it: files on disk,
// the exit code, the bytes of its two outputs, and nothing written beside the settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/settings.h"
#include "measure/digit_sets.h"
#include "platform/bitmap_file.h"
#include "read/read_pictures.h"
#include "support/test_program.h"

#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace rw {
namespace {

namespace fs = std::filesystem;

#ifndef RW_READ_PROGRAM
#error RW_READ_PROGRAM names the ratewright-read program under test
#endif

// The exit code stays -1 when the program was not run or did not end by itself, which keeps it
// apart from the codes 0, 1 and 2 the tests expect.
struct Outcome {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Binary mode keeps line ends as they are, so comparisons are byte for byte. A file that cannot be
// opened gives an empty string.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before a
// test starts the program on it.
void Spill(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class ReadProgramTest : public ::testing::Test {
 protected:
  // The skip belongs here and not in the constructor: a skip in SetUp keeps the test body from
  // running.
  void SetUp() override {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows program is run by its own test under Wine";
#endif
  }
  ReadProgramTest() {
    // The clock's tick count goes into the name so that each test gets a folder of its own.
    dir =
        fs::temp_directory_path() /
        ("rw-read-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::create_directories(dir);
  }
  ~ReadProgramTest() override {
    // The overload with an error code does not throw on a file system error; an exception leaving
    // a destructor would end the whole test run.
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  // Runs the program in the test's folder with the arguments (quoted by the caller).
  Outcome Start(const std::string& args) {
#ifdef _WIN32
    (void)args;
    return {};
#else
    // The program runs inside the test's folder, so arguments and messages can use short relative
    // names. Its input is empty, so it cannot wait for a key. RW_READ_PROGRAM has to be a string
    // literal, since it is joined to the literals beside it.
    const std::string command = "cd '" + dir.string() + "' && '" RW_READ_PROGRAM "' " + args +
                                " >out.txt 2>err.txt </dev/null";
    const int status = std::system(command.c_str());
    Outcome r;
    // system() returns a wait status, not the exit code. The code can be taken from it only after
    // a normal exit; an end by a signal gives -1.
    r.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = Slurp(dir / "out.txt");
    r.err = Slurp(dir / "err.txt");
    // Both output files are removed so that a test listing the folder finds only what it put there
    // and what the program left.
    fs::remove(dir / "out.txt");
    fs::remove(dir / "err.txt");
    return r;
#endif
  }

  fs::path dir;
};

TEST_F(ReadProgramTest, ReadsFindsAndRefusesAsAPlayerRunsIt) {
  SettingRecord s;
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  Spill(dir / "shot.bmp",
        EncodeBmp24(read_test::PaintAtAreas(s, 1024, 768, {"35", "5000", "123456"})));
  // The numbers lie away from the default areas: a plain read gives -1 three times and exit code
  // 1, while --find locates them. The level painted at 150,420 is reported with the area
  // 143,420,50,9. The space in the name needs the quotes in the arguments.
  Spill(dir / "moved shot.bmp",
        read_test::EncodeBmp32(
            read_test::PaintAt(s, 800, 600,
                               {{{150, 420, "87"}, {250, 440, "3456789"}, {500, 60, "500000"}}}),
            true, false));
  struct Case {
    std::string args;
    int exit_code;
    std::string out;
    std::string err;
  } const cases[] = {
      {"shot.bmp", 0,
       "Lv\t35\t35,578,50,9\nExp\t5000\t463,570,90,9\nMMO Money\t123456\t0,269,146,9\n", ""},
      {"'moved shot.bmp'", 1,
       "Lv\t-1\t35,578,50,9\nExp\t-1\t463,570,90,9\nMMO Money\t-1\t0,269,146,9\n", ""},
      {"--find 'moved shot.bmp'", 0,
       "Lv\t87\t143,420,50,9\nExp\t3456789\t245,440,90,9\nMMO Money\t500000\t493,60,146,9\n", ""},
      {"", 2, "",
       "ratewright-read: no IMAGE is given (usage: ratewright-read [--settings RW2MConfig.ini] "
       "[--find] IMAGE)\n"},
      {"nothere.bmp", 2, "", "ratewright-read: cannot read nothere.bmp: File not found\n"},
      {".", 2, "", "ratewright-read: cannot read .: Path/File access error\n"},
      {"--help", 0, "usage: ratewright-read [--settings RW2MConfig.ini] [--find] IMAGE\n", ""},
  };
  for (const Case& c : cases) {
    const Outcome r = Start(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args;
    EXPECT_EQ(r.out, c.out) << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
  }
}

// What no picture can be, refused from its first bytes: a sparse file of 1 GB, a header that
// promises 20000 x 20000 pixels, a header whose size field says 4 GB, and an endless device.
TEST_F(ReadProgramTest, RefusesWhatIsTooLargeFromItsHeader) {
  std::string header = Bmp24Headers(20000, 20000);
  // Only 100 bytes follow the headers, yet the expected message is about the 400 million pixels:
  // the dimensions are judged before the missing pixel data.
  Spill(dir / "huge.bmp", header + std::string(100, '\0'));
  {
    std::string small = EncodeBmp24(Image(8, 8, 0));
    // Bytes 2 to 5 of a BMP file hold its size, so this makes the field 4294967295 while the file
    // itself stays tiny.
    for (size_t i = 2; i < 6; ++i) small[i] = '\xFF';
    Spill(dir / "size-max.bmp", small);
  }
  Spill(dir / "sparse.bmp", EncodeBmp24(Image(8, 8, 0)));
  // Growing the file this way writes no pixel data, so on a file system with sparse files the 1 GB
  // takes almost no space.
  fs::resize_file(dir / "sparse.bmp", uintmax_t{1} << 30);
  // /dev/zero never ends, so the program must stop reading by itself: as a picture it fails on its
  // first bytes, as settings on the 1 MB limit. This test makes no shot.bmp, so the last case also
  // shows that the settings are refused before the picture is looked for.
  struct Case {
    std::string args;
    std::string err;
  } const cases[] = {
      {"sparse.bmp", "ratewright-read: sparse.bmp is larger than 256 MB\n"},
      {"huge.bmp",
       "ratewright-read: huge.bmp is a picture of 20000 x 20000 pixels, more than 100 million\n"},
      {"size-max.bmp", "ratewright-read: size-max.bmp is a damaged BMP picture\n"},
      {"/dev/zero", "ratewright-read: /dev/zero is not a BMP or PNG picture\n"},
      {"--settings /dev/zero shot.bmp", "ratewright-read: /dev/zero is larger than 1 MB\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = Start(c.args);
    EXPECT_EQ(r.exit_code, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_EQ(r.err, c.err) << c.args;
  }
}

TEST_F(ReadProgramTest, ASettingsFileIsReadAndLeftAsItWas) {
  // A file the program would rewrite (its record folder is missing here) and whose name it
  // would ask about: the reader takes its areas and touches nothing.
  TestProgram tp;
  ApplyGeneralDefaults(tp.prog.SettingData, "C:\\Games\\Ratewright");
  ApplyAreaDefaults(tp.prog.SettingData, ScreenMode::kFullScreen);
  // Differs from the default money area at 0,269, so the 500000 painted at 500,60 is read only if
  // the file's areas are used.
  tp.prog.SettingData.CaptureArea[2] = {493, 60, 146, 9};
  tp.prog.WindowName = "MapleStory Europe";
  ConfigFile(tp.prog, ConfigMode::kWrite);
  const std::string config = tp.ReadFile("C:\\Ratewright\\RW2MConfig.ini");
  fs::create_directories(dir / "game");
  Spill(dir / "game" / "RW2MConfig.ini", config);
  // Taken before the run, because comparing the contents alone would miss a rewrite with identical
  // bytes.
  const auto written = fs::last_write_time(dir / "game" / "RW2MConfig.ini");
  Spill(dir / "shot.bmp",
        EncodeBmp24(read_test::PaintAt(tp.prog.SettingData, 800, 600,
                                       {{{35, 578, "12"}, {0, 0, nullptr}, {500, 60, "500000"}}})));

  const Outcome r = Start("--settings game/RW2MConfig.ini shot.bmp");
  // No experience number is painted, so that area gives -1 and the exit code is 1 although the
  // other two are read.
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_EQ(r.out, "Lv\t12\t35,578,50,9\nExp\t-1\t463,570,90,9\nMMO Money\t500000\t493,60,146,9\n");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(Slurp(dir / "game" / "RW2MConfig.ini"), config);
  EXPECT_EQ(fs::last_write_time(dir / "game" / "RW2MConfig.ini"), written);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir / "game"))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"RW2MConfig.ini"});
  std::vector<std::string> top;
  for (const auto& entry : fs::directory_iterator(dir))
    top.push_back(entry.path().filename().string());
  // A directory iterator gives its entries in no fixed order, so they are sorted before the
  // comparison.
  std::sort(top.begin(), top.end());
  EXPECT_EQ(top, (std::vector<std::string>{"game", "shot.bmp"}));
}

// Learning through the program: the file goes where --save names it, made by the program's
// writer with the record files in the folder it lands in, and reads the next picture.
TEST_F(ReadProgramTest, LearnsTheDigitsIntoANewSettingsFile) {
  SettingRecord s;
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  const DigitSet& set = *FindDigitSet("slim");
  // Paints a level and an experience number near their default areas and leaves the money area as
  // background.
  auto picture = [&](const char* lv, const char* exp) {
    Image image(800, 600, read_test::kBackground);
    PaintDigitSet(image, set, 33, 576, 60, 11, 37, 578, lv);
    PaintDigitSet(image, set, 461, 568, 90, 11, 465, 570, exp);
    return EncodeBmp24(image);
  };
  Spill(dir / "shot.bmp", picture("87", "1234567890"));
  // The same digits in another order, so each one has to be recognised at a new place in the
  // number.
  Spill(dir / "next.bmp", picture("78", "9012345678"));
  fs::create_directories(dir / "game");

  const Outcome learned = Start("--learn 87,1234567890,- --save game/learned.ini shot.bmp");
  EXPECT_EQ(learned.exit_code, 0) << learned.err;
  EXPECT_EQ(learned.err, "");
  EXPECT_EQ(learned.out.substr(0, 11), "Lv\tlearned\t");
  // All ten digits occur in 1234567890, and they are listed in ascending order.
  EXPECT_NE(learned.out.find("\nExp\tlearned\t0123456789\t"), std::string::npos) << learned.out;
  const std::string file = Slurp(dir / "game" / "learned.ini");
  EXPECT_EQ(file.rfind("Ratewright  for MapleStory    ", 0), 0u);
  // The file holds the full path of the folder although --save was given a relative one. The
  // expected text uses the canonical path because the temporary folder may be reached through a
  // symbolic link.
  EXPECT_NE(file.find(fs::canonical(dir / "game").string() + " , PayAdvice ,"), std::string::npos);

  const Outcome next = Start("--settings game/learned.ini next.bmp");
  EXPECT_EQ(next.out.substr(0, 6), "Lv\t78\t");
  EXPECT_NE(next.out.find("\nExp\t9012345678\t"), std::string::npos) << next.out;
  // The money was given as "-" and is not in the picture, so its area reads as -1 without
  // disturbing the two learned ones.
  EXPECT_NE(next.out.find("\nMMO Money\t-1\t"), std::string::npos) << next.out;
}

}  // namespace
}  // namespace rw
