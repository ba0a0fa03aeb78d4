/*
 * Runs the learning command of the reading tool against files held in a map. The pictures are
 * painted with known digit sets, and where learning succeeds the expected areas come from calling
 * LearnDigits directly. The first test also passes that result through the program's own settings
 * writer, compares the bytes, and reads a second picture with the file. The second test covers
 * areas that are not found and input that is refused.
 */
#include "learn_tool.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "config/config_file.h"
#include "config/settings.h"
#include "measure/digit_learner.h"
#include "measure/digit_sets.h"
#include "platform/bitmap_file.h"
#include "platform/error.h"
#include "read/read_pictures.h"
#include "read_tool.h"
#include "support/test_program.h"

namespace rw {
namespace {

SettingRecord Defaults(const std::string& folder) {
  TestProgram tp;  // a settings record made in place, as the program makes it
  SettingRecord s = tp.prog.SettingData;
  ApplyGeneralDefaults(s, folder);
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  return s;
}

// Gives the exact bytes the program's writer produces for these settings, by writing them in a
// throwaway program and reading the file back. The title is built from the same window name, so
// that the two agree.
std::string ConfigFileBytes(const SettingRecord& settings, const std::string& window_name) {
  TestProgram tp;
  tp.prog.SettingData = settings;
  tp.prog.WindowName = window_name;
  tp.prog.ProgramTitle = BuildProgramTitle(window_name, tp.prog.ProgramVersion);
  ConfigFile(tp.prog, ConfigMode::kWrite);
  return tp.ReadFile("C:\\Ratewright\\RW2MConfig.ini");
}

// Numbers in a digit set at the full-screen default areas.
Image Painted(const std::string& set_name, const std::array<const char*, kAreaCount>& numbers) {
  const SettingRecord s = Defaults("C:\\Ratewright");
  const DigitSet& set = *FindDigitSet(set_name);
  Image picture(800, 600, read_test::kBackground);
  for (size_t a = 0; a < kAreaCount; ++a) {
    if (numbers[a] == nullptr) continue;
    const CaptureRect& r = s.CaptureArea[a];
    const std::string digits = numbers[a];
    // The painted box starts 2 rows above the area, is 4 rows taller than a digit cell and 6 cells
    // wider than the number; the digits start 4 columns right of the area's corner and 1 row below
    // it. For "87" at a level area of 35,578 the box starts at 35,576 and is 8 cells wide, and the
    // digits start at 39,579.
    PaintDigitSet(picture, set, r.sx, r.sy - 2, (static_cast<int>(digits.size()) + 6) * set.cell_width,
                  set.cell_height + 4, r.sx + 4, r.sy + 1, digits);
  }
  return picture;
}

std::string Rect(const CaptureRect& r) {
  return std::to_string(r.sx) + "," + std::to_string(r.sy) + "," + std::to_string(r.ex) + "," +
         std::to_string(r.ey);
}

class LearnToolTest : public ::testing::Test {
 protected:
  LearnToolTest() {
    // A path not in the map raises the error the tool reports as "File not found". A longer file
    // is cut to `limit`, so the tool never receives more than it asked for.
    host.read_file = [this](const std::string& path, uint64_t limit) {
      const auto it = files.find(path);
      if (it == files.end()) Raise(kErrFileNotFound);
      return it->second.substr(0, static_cast<size_t>(limit));
    };
    host.write_text = [this](const std::string& path, const std::string& text) {
      // Paths beginning with Z: act as a place that cannot be written, which gives the last
      // refused case its "Path not found".
      if (path.rfind("Z:", 0) == 0) Raise(kErrPathNotFound);
      files[path] = text;
    };
  }
  ReadToolResult Run(const std::vector<std::string>& args) { return RunReadTool(args, host); }

  std::map<std::string, std::string> files;
  ReadToolHost host;
};

// The lines, the file the program's writer makes of the learned settings, and that file read
// back by ratewright-read on another picture of the same digits.
TEST_F(LearnToolTest, LearnsWritesTheSettingsAndReadsOtherPicturesWithThem) {
  const Image shot = Painted("tall", {"87", "1234567890", "5550001"});
  files["shot.bmp"] = EncodeBmp24(shot);
  // Uses only digits that occur in the first picture, in another order and, for the experience,
  // with 9 digits instead of 10. Reading it therefore depends on the learned digits and not on a
  // repeated picture.
  files["later.bmp"] = EncodeBmp24(Painted("tall", {"88", "987654321", "5551000"}));
  // The folder and window name differ from those of the first case, so the second case shows that
  // both are carried from the given settings file into the new one.
  files["D:\\Game\\old.ini"] = ConfigFileBytes(Defaults("D:\\Game"), "MapleStory Window");

  struct Case {
    std::vector<std::string> args;
    std::optional<std::string> start;  // the settings file given, if any
    std::string folder;                // the record files' folder of the defaults
    std::string window;
    std::array<std::optional<std::string>, kAreaCount> numbers;
  } const cases[] = {
      {{"--learn", "87,1234567890,5550001", "--save", "C:\\RW\\new.ini", "shot.bmp"},
       std::nullopt, "C:\\RW", "MapleStory", {"87", "1234567890", "5550001"}},
      {{"--settings", "D:\\Game\\old.ini", "--learn=-,1234567890,5550001", "--save=out.ini",
        "shot.bmp"},
       "D:\\Game\\old.ini", "D:\\Game", "MapleStory Window",
       {std::nullopt, "1234567890", "5550001"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    // The argument before the picture is either the bare path, as in the first case, or
    // "--save=out.ini" in one piece. The two branches have different types, so the result is a
    // temporary string, which this reference keeps alive for the rest of the loop body.
    const std::string& out_file = c.args[c.args.size() - 2].rfind("--save=", 0) == 0
                                      ? "out.ini"
                                      : c.args[c.args.size() - 2];
    const ReadToolResult result = Run(c.args);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.err, "");

    // The expected result starts from the same settings as the tool: the defaults for the folder
    // of the saved or given file.
    const SettingRecord start = Defaults(c.folder);
    const LearnOutcome learned =
        LearnDigits(shot, start, c.numbers);
    std::string lines;
    const char* names[] = {"Lv", "Exp", "MMO Money"};
    for (size_t a = 0; a < kAreaCount; ++a) {
      // An area given as "-" prints no line at all.
      if (!c.numbers[a]) continue;
      lines += std::string(names[a]) + "\tlearned\t" + learned.areas[a].digits + "\t" +
               Rect(learned.settings.CaptureArea[a]) + "\n";
    }
    EXPECT_EQ(result.out, lines);
    EXPECT_EQ(files[out_file], ConfigFileBytes(learned.settings, c.window));

    const ReadToolResult later = Run({"--settings", out_file, "later.bmp"});
    EXPECT_EQ(later.err, "");
    // Where the level was left alone, its default settings do not read the tall digits, so the
    // reader reports -1.
    const std::string lv = c.numbers[0] ? "88" : "-1";
    // The search starts at index 4 to pass the tab after "Lv" at index 2. In "Lv", tab, "88", tab
    // it finds the one at index 5, and the first five characters are compared; "-1" has the same
    // length.
    EXPECT_EQ(later.out.substr(0, later.out.find('\t', 4)), "Lv\t" + lv);
    EXPECT_NE(later.out.find("Exp\t987654321\t"), std::string::npos) << later.out;
    EXPECT_NE(later.out.find("MMO Money\t5551000\t"), std::string::npos) << later.out;
  }
}

// What cannot be learned: exit 1 with the areas kept; a bad command line or file: exit 2 with
// one line on the error output and nothing written.
TEST_F(LearnToolTest, ReportsAreasNotFoundAndRefusesBadInput) {
  // The money area stays plain background, so the 999 asked for in the first case cannot be found.
  const Image shot = Painted("slim", {"87", "1234567890", nullptr});
  files["shot.bmp"] = EncodeBmp24(shot);
  Image giant_picture(800, 600, read_test::kBackground);
  // Digits 20 rows high, above the 16 that the expected message gives as the limit.
  const DigitSet giant = MakeSegmentDigits("giant", 8, 20, 2, 2, 0xFFFFFF, 0, 0);
  PaintDigitSet(giant_picture, giant, 100, 100, 120, 26, 103, 103, "4096");
  files["giant.bmp"] = EncodeBmp24(giant_picture);
  files["junk.bmp"] = "not a picture";
  // An area that is not found is printed with the rectangle it already had, here the default one.
  const CaptureRect money = Defaults("C:\\RW").CaptureArea[2];
  // Learned digits are listed in ascending order, so the number 87 is reported as 78.
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    std::string out;
    std::string err;
    // True for exit code 1 as well: the settings are saved even when an area was not found.
    bool written;
  } const cases[] = {
      {{"--learn", "87,-,999", "--save", "o.ini", "shot.bmp"},
       1,
       "Lv\tlearned\t78\t" + Rect(LearnDigits(shot, Defaults("."), {"87", std::nullopt, std::nullopt})
                                        .settings.CaptureArea[0]) +
           "\nMMO Money\tnot found\t\t" + Rect(money) + "\n",
       "",
       true},
      {{"--learn", "-,-,4096", "--save", "o.ini", "giant.bmp"},
       1,
       "MMO Money\tnot found\t\t" + Rect(money) + "\n",
       "ratewright-read: MMO Money: the digits are 20 rows high; at most 16 can be read\n",
       true},
      {{"--learn", "87,1234567890", "--save", "o.ini", "shot.bmp"}, 2, "",
       "ratewright-read: --learn needs three numbers, LV,EXP,MONEY (- for an area to leave alone) "
       "(usage: ratewright-read --learn LV,EXP,MONEY [--settings RW2MConfig.ini] --save OUT "
       "IMAGE)\n",
       false},
      {{"--learn", "8a,-,-", "--save", "o.ini", "shot.bmp"}, 2, "",
       "ratewright-read: the number for Lv must be digits or -: 8a (usage: ratewright-read "
       "--learn LV,EXP,MONEY [--settings RW2MConfig.ini] --save OUT IMAGE)\n",
       false},
      {{"--learn", "-,-,-", "--save", "o.ini", "shot.bmp"}, 2, "",
       "ratewright-read: --learn leaves every area alone (usage: ratewright-read --learn "
       "LV,EXP,MONEY [--settings RW2MConfig.ini] --save OUT IMAGE)\n",
       false},
      {{"--learn", "87,-,-", "shot.bmp"}, 2, "",
       "ratewright-read: --learn needs --save OUT, the settings file to write (usage: "
       "ratewright-read --learn LV,EXP,MONEY [--settings RW2MConfig.ini] --save OUT IMAGE)\n",
       false},
      {{"--learn", "87,-,-", "--save", "o.ini", "missing.bmp"}, 2, "",
       "ratewright-read: cannot read missing.bmp: File not found\n", false},
      {{"--learn", "87,-,-", "--settings", "missing.ini", "--save", "o.ini", "shot.bmp"}, 2, "",
       "ratewright-read: cannot read missing.ini: File not found\n", false},
      {{"--learn", "87,-,-", "--save", "Z:\\no\\o.ini", "shot.bmp"}, 2, "",
       "ratewright-read: cannot write Z:\\no\\o.ini: Path not found\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1] + " " + c.args.back());
    // Without this, a file left by an earlier case that succeeds in writing would be counted for a
    // later one that must write nothing.
    files.erase("o.ini");
    const ReadToolResult result = Run(c.args);
    EXPECT_EQ(result.exit_code, c.exit_code);
    EXPECT_EQ(result.out, c.out);
    EXPECT_EQ(result.err, c.err);
    EXPECT_EQ(files.count("o.ini"), c.written ? 1u : 0u);
  }
  // The level's settings in the file are the learned ones, the money's the defaults.
  Run({"--learn", "87,-,999", "--save", "o.ini", "shot.bmp"});
  // The run above repeats the first case because the loop has erased its file. Four characters are
  // enough here: a level that could not be read would print -1, and the fourth character would be
  // a minus sign instead of 8.
  const ReadToolResult back = Run({"--settings", "o.ini", "shot.bmp"});
  EXPECT_EQ(back.out.substr(0, 4), "Lv\t8");
}

}  // namespace
}  // namespace rw
