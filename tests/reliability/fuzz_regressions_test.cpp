// What the fuzz targets found, as plain tests (the inputs are in tests/fuzz/regressions/):
// settings from a damaged configuration file must cost neither the memory nor the time of the
// numbers they claim.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "config/config_file.h"
#include "config/settings.h"
#include "measure/recognition.h"
#include "support/test_program.h"
#include "toolkit/ui_backend.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

constexpr char kZero[] = "007C00FE00820082008200FE007C";  // the built-in 0 of the level area

// A negative pattern width puts the end of the recogniser's scan up to 2^33 positions past the
// code. Past the code's end nothing more can be read, so the scan ends there: without a
// delimiter, nothing was read.
TEST(FuzzRegressions, ANegativePatternWidthEndsTheScanAtTheCodesEnd) {
  struct Case {
    const char* what;
    int32_t width;
    bool empty_digit_pattern;  // the 0 pattern empty: it "matches" at every position past the end
    bool empty_delimiter;      // the delimiter empty: it ends the number past the end
    bool debug;
  } const cases[] = {
      {"smallest width", INT32_MIN, false, false, false},
      {"width of the fuzzed file", -33554425, false, false, true},
      {"empty digit pattern", -33554425, true, false, true},
      {"empty delimiter", INT32_MIN, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram t;
    SettingRecord& s = t.prog.SettingData;
    ApplyAreaDefaults(s, ScreenMode::kFullScreen);
    t.prog.DebugMode = c.debug;
    s.PatternSize[0].Width = c.width;
    if (c.empty_digit_pattern) s.PatternCode[0][0] = "";
    if (c.empty_delimiter) s.PatternCode[0][kDelimiterGlyph] = "";
    const std::string code = std::string(kZero) + "0000" + "0000";
    s.CaptureArea[0].ex = static_cast<int32_t>(code.size() / 4);
    t.prog.capture.AreaCode[0] = code;
    EXPECT_EQ(RecognizeArea(t.prog, 0), "");
    EXPECT_EQ(Forms(t.prog).form_main.lblCapture[0].Caption(), "Recognition NG");
    if (c.debug) {
      // One trace entry of a few hundred characters, not one per column to the limit.
      EXPECT_LT(t.DebugText().size(), 1000u) << t.DebugText().substr(0, 300);
    }
  }
}

// Width and position as the fuzz target's seeds give them: the width moves nothing else.
TEST(FuzzRegressions, ThePatternWidthStillReadsNumbersInsideTheCode) {
  TestProgram t;
  SettingRecord& s = t.prog.SettingData;
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  const auto& p = s.PatternCode[0];
  t.prog.capture.AreaCode[0] = p[1] + p[2] + p[kDelimiterGlyph] + "0000";
  s.CaptureArea[0].ex = static_cast<int32_t>(t.prog.capture.AreaCode[0].size() / 4);
  EXPECT_EQ(RecognizeArea(t.prog, 0), "12");
}

// A capture area of 40,000,000 columns asked SecurePixels for 4.8 GB at every start. Such a
// width is nothing the program writes: the file counts as damaged and the defaults are taken.
// A buffer that large is still refused like memory running out, should the areas ever ask.
TEST(FuzzRegressions, AHugeCaptureAreaInTheConfigurationIsADamagedField) {
  TestProgram t;
  SettingRecord& s = t.prog.SettingData;
  ApplyGeneralDefaults(s, t.fs().ProgramFolder());
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  ConfigFile(t.prog, ConfigMode::kWrite);
  s.CaptureArea[2].ex = 40000000;
  ConfigFile(t.prog, ConfigMode::kWrite);
  const std::string file = t.ReadFile("C:\\Ratewright\\RW2MConfig.ini");
  ASSERT_NE(file.find(" 40000000 "), std::string::npos);

  TestProgram later;
  later.fs().PutFile("C:\\Ratewright\\RW2MConfig.ini", file);
  later.ui().ExpectMsgBox("It failed in the Read SettingFile.", MsgResult::kOk);
  later.ui().ExpectMsgBox("Please select [Yes] when playing by full-screen Mode", MsgResult::kYes);
  later.ui().ExpectMsgBox("Do you want to play Full-Screen mode ?", MsgResult::kOk);
  ConfigFile(later.prog, ConfigMode::kRead);
  later.ui().VerifyExpectations();
  EXPECT_EQ(later.prog.SettingData.CaptureArea[2].ex, 146);
  EXPECT_EQ(later.ReadFile("C:\\Ratewright\\RW2MConfigBack.ini"), file);
  EXPECT_NE(later.DebugText().find("Error Trap : ConfigFile : CODE6  Overflow"), std::string::npos)
      << later.DebugText();
  EXPECT_EQ(later.prog.capture.CapturePixels.SizeX(), 147);

  later.prog.SettingData.CaptureArea[2].ex = 40000000;
  ConfigFile(later.prog, ConfigMode{0});
  EXPECT_NE(later.DebugText().find("Error Trap : SecurePixels : CODE7  Out of memory"),
            std::string::npos)
      << later.DebugText();
  EXPECT_EQ(later.prog.capture.CapturePixels.SizeX(), 147);  // the buffer it had

  // An area as large as a whole screen still gets its buffer.
  for (CaptureRect& r : later.prog.SettingData.CaptureArea) r = {0, 0, 1920, 1080};
  ConfigFile(later.prog, ConfigMode{0});
  EXPECT_EQ(later.prog.capture.CapturePixels.SizeX(), 1921);
  EXPECT_EQ(later.prog.capture.CapturePixels.SizeY(), 1081);
}

}  // namespace
}  // namespace rw
