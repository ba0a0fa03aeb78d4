// ratewright-read.exe as a player runs it on Windows: a BMP and a PNG screenshot (the PNG
// written and read back through GDI+), a settings file, the exit codes and the bytes of both
// outputs with their CR LF line ends.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <filesystem>
#include <string>

#include "config/config_file.h"
#include "config/settings.h"
#include "measure/digit_sets.h"
#include "platform/bitmap_file.h"
#include "platform/image_files.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "platform/win32/win32_image_files.h"
#include "read/read_pictures.h"
#include "support/test_program.h"
#include "win32/console_program.h"

namespace rw {
namespace {

using Outcome = test::ConsoleOutcome;

class ReadExe : public ::testing::Test {
 protected:
  void SetUp() override {
    exe_ = test::ProgramBesideTest(L"ratewright-read.exe");
    wchar_t temp[MAX_PATH + 1];
    GetTempPathW(MAX_PATH + 1, temp);
    dir_ = win32::Narrow(temp) + "rw_read_" + std::to_string(GetCurrentProcessId());
    std::filesystem::create_directories(win32::Widen(dir_));
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(win32::Widen(dir_), ignored);
  }
  std::string Path(const std::string& name) const { return dir_ + "\\" + name; }

  // Runs the program in the test's folder.
  Outcome Start(const std::wstring& args) {
    bool started = false;
    Outcome r = test::RunConsoleProgram(exe_, args, dir_, started);
    if (!started) ADD_FAILURE() << "ratewright-read.exe did not start";
    return r;
  }

  std::filesystem::path exe_;
  std::string dir_;
  Win32FileSystem fs_;
  // Built on fs_, which must therefore stay declared above it.
  Win32ImageFiles files_{fs_};
};

TEST_F(ReadExe, ReadsBmpAndPngScreenshots) {
  if (!std::filesystem::exists(exe_)) GTEST_SKIP() << "ratewright-read.exe is not built here";
  SettingRecord s;
  ApplyGeneralDefaults(s, "C:\\Ratewright");
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  fs_.WriteBytes(Path("shot.bmp"),
                 EncodeBmp24(read_test::PaintAtAreas(s, 1024, 768, {"35", "5000", "123456"})),
                 false);
  const Image moved = read_test::PaintAt(
      s, 800, 600, {{{150, 420, "87"}, {250, 440, "3456789"}, {500, 60, "500000"}}});
  ASSERT_EQ(files_.SavePng(moved, Path("moved shot.png")), kImageSaveOk);
  fs_.WriteBytes(Path("moved32.bmp"), read_test::EncodeBmp32(moved, false, true), false);
  fs_.WriteBytes(Path("cut.png"), std::string("\x89PNG\r\n\x1a\n", 8) + std::string(30, 'x'),
                 false);
  // GDI+'s own file with one bit of its pixels changed: the checksum tells.
  std::string bad_checksum = fs_.ReadBytes(Path("moved shot.png"));
  bad_checksum[bad_checksum.size() / 2] =
      static_cast<char>(bad_checksum[bad_checksum.size() / 2] ^ 1);
  fs_.WriteBytes(Path("bad checksum.png"), bad_checksum, false);
  // 20000 x 20000 pixels in a file of a few bytes.
  std::string ihdr;
  read_test::PutBe32(ihdr, 20000);
  read_test::PutBe32(ihdr, 20000);
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);
  fs_.WriteBytes(Path("huge.png"),
                 std::string("\x89PNG\r\n\x1a\n", 8) + read_test::PngChunk("IHDR", ihdr) +
                     read_test::PngChunk(
                         "IDAT", std::string("\x78\x01\x01\x00\x00\xFF\xFF\x00\x00\x00\x01", 11)) +
                     read_test::PngChunk("IEND", ""),
                 false);
  // A PNG file of another encoder (stored deflate blocks) reads as GDI+'s own does.
  fs_.WriteBytes(Path("other encoder.png"), read_test::EncodePng(moved), false);
  // Settings with the level and experience areas over the moved numbers, as the program
  // writes them.
  TestProgram tp;
  tp.prog.SettingData = s;
  tp.prog.SettingData.CaptureArea[0] = {150, 420, 50, 9};
  tp.prog.SettingData.CaptureArea[1] = {240, 440, 90, 9};
  ConfigFile(tp.prog, ConfigMode::kWrite);
  fs_.WriteBytes(Path("RW2MConfig.ini"), tp.ReadFile("C:\\Ratewright\\RW2MConfig.ini"), false);

  struct Case {
    std::wstring args;
    DWORD exit_code;
    std::string out;
    std::string err;
  } const cases[] = {
      {L"shot.bmp", 0,
       "Lv\t35\t35,578,50,9\r\nExp\t5000\t463,570,90,9\r\nMMO Money\t123456\t0,269,146,9\r\n", ""},
      {L"\"moved shot.png\"", 1,
       "Lv\t-1\t35,578,50,9\r\nExp\t-1\t463,570,90,9\r\nMMO Money\t-1\t0,269,146,9\r\n", ""},
      {L"--find \"moved shot.png\"", 0,
       "Lv\t87\t143,420,50,9\r\nExp\t3456789\t245,440,90,9\r\nMMO Money\t500000\t493,60,146,9\r\n",
       ""},
      {L"--find moved32.bmp", 0,
       "Lv\t87\t143,420,50,9\r\nExp\t3456789\t245,440,90,9\r\nMMO Money\t500000\t493,60,146,9\r\n",
       ""},
      {L"--settings RW2MConfig.ini \"moved shot.png\"", 1,
       "Lv\t87\t150,420,50,9\r\nExp\t3456789\t240,440,90,9\r\nMMO Money\t-1\t0,269,146,9\r\n", ""},
      {L"--settings \"" + win32::Widen(Path("RW2MConfig.ini")) + L"\" --find \"" +
           win32::Widen(Path("moved shot.png")) + L"\"",
       0,
       "Lv\t87\t150,420,50,9\r\nExp\t3456789\t240,440,90,9\r\nMMO Money\t500000\t493,60,146,9\r\n",
       ""},
      {L"nothere.png", 2, "", "ratewright-read: cannot read nothere.png: File not found\r\n"},
      {L"cut.png", 2, "", "ratewright-read: cut.png is a damaged PNG picture\r\n"},
      {L"\"bad checksum.png\"", 2, "",
       "ratewright-read: bad checksum.png is a damaged PNG picture\r\n"},
      {L"huge.png", 2, "",
       "ratewright-read: huge.png is a picture of 20000 x 20000 pixels, more than 100 "
       "million\r\n"},
      {L"--find \"other encoder.png\"", 0,
       "Lv\t87\t143,420,50,9\r\nExp\t3456789\t245,440,90,9\r\nMMO Money\t500000\t493,60,146,9\r\n",
       ""},
      {L"--find", 2, "",
       "ratewright-read: no IMAGE is given (usage: ratewright-read [--settings RW2MConfig.ini] "
       "[--find] IMAGE)\r\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = Start(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << win32::Narrow(c.args);
    EXPECT_EQ(r.out, c.out) << win32::Narrow(c.args);
    EXPECT_EQ(r.err, c.err) << win32::Narrow(c.args);
  }
  // The settings file is read, never written.
  EXPECT_EQ(fs_.ReadBytes(Path("RW2MConfig.ini")), tp.ReadFile("C:\\Ratewright\\RW2MConfig.ini"));
  EXPECT_FALSE(fs_.FileExists(Path("debug.txt")));
  EXPECT_FALSE(fs_.FileExists(Path("RW2MConfigBack.ini")));
}

// --learn as a player runs it: a PNG of the practice target's own digits, the lines in CR LF,
// the settings file written where --save names it (the record folder its full folder) and read
// back on the next picture.
TEST_F(ReadExe, LearnsTheDigitsIntoASettingsFile) {
  if (!std::filesystem::exists(exe_)) GTEST_SKIP() << "ratewright-read.exe is not built here";
  const DigitSet& set = *FindDigitSet("slim");
  auto picture = [&](const char* lv, const char* exp) {
    Image image(800, 600, read_test::kBackground);
    PaintDigitSetInArea(image, set, 35, 578, 50, lv);
    PaintDigitSetInArea(image, set, 463, 570, 90, exp);
    return image;
  };
  ASSERT_EQ(files_.SavePng(picture("87", "1234567890"), Path("shot.png")), kImageSaveOk);
  fs_.WriteBytes(Path("next.bmp"), EncodeBmp24(picture("78", "9012345678")), false);
  std::filesystem::create_directories(win32::Widen(Path("game")));

  const Outcome learned = Start(L"--learn 87,1234567890,- --save game\\learned.ini shot.png");
  EXPECT_EQ(learned.exit_code, 0u) << learned.err;
  EXPECT_EQ(learned.err, "");
  EXPECT_EQ(learned.out.substr(0, 11), "Lv\tlearned\t");
  EXPECT_NE(learned.out.find("\r\nExp\tlearned\t0123456789\t"), std::string::npos) << learned.out;
  EXPECT_EQ(learned.out.substr(learned.out.size() - 2), "\r\n");
  const std::string file = fs_.ReadBytes(Path("game\\learned.ini"));
  EXPECT_EQ(file.rfind("Ratewright  for MapleStory    ", 0), 0u);
  EXPECT_NE(file.find(Path("game") + " , PayAdvice ,"), std::string::npos) << file.substr(0, 600);

  const Outcome next = Start(L"--settings game\\learned.ini next.bmp");
  EXPECT_EQ(next.out.substr(0, 6), "Lv\t78\t");
  EXPECT_NE(next.out.find("\r\nExp\t9012345678\t"), std::string::npos) << next.out;

  const Outcome refused = Start(L"--learn 87,-,- --save Q:\\nowhere\\learned.ini shot.png");
  EXPECT_EQ(refused.exit_code, 2u);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err.rfind("ratewright-read: cannot write Q:\\nowhere\\learned.ini: ", 0), 0u)
      << refused.err;
}

}  // namespace
}  // namespace rw
