#include "measure/recognition.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/program.h"
#include "support/test_program.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

// Glyphs of the experience area (5 columns each) in the built-in table.
const std::string kBlank = "0000";
// A glyph is 5 x 4 = 20 characters and must match in full. kOne opens with four zeros just like
// kBlank, yet zeros in front of it cause no earlier match, because the 4 has to be at index 7.
const std::string kOne = "0000000400FE00000000";
const std::string kTwo = "008400C200A20092008C";
const std::string kNine = "004C009200920092007C";
const std::string kZero = "007C008200820082007C";
const std::string kBracket = "000001FF010100000000";

class RecognitionTest : public ::testing::Test {
 protected:
  RecognitionTest() {
    ApplyAreaDefaults(prog.SettingData, ScreenMode::kFullScreen);
    tp.SetNow(2024, 3, 5, 7, 8, 9);
  }

  // A code of the parts followed by blank columns up to the area's width.
  std::string Code(int area, const std::vector<std::string>& parts) const {
    std::string code;
    for (const std::string& p : parts) code += p;
    const size_t full =
        4 * static_cast<size_t>(prog.SettingData.CaptureArea[static_cast<size_t>(area)].ex);
    while (code.size() < full) code += kBlank;
    return code;
  }
  std::string Read(int area, const std::string& code) {
    prog.capture.AreaCode[static_cast<size_t>(area)] = code;
    return RecognizeArea(prog, area);
  }
  const std::string& Caption(int area) const {
    return Forms(prog).form_main.lblCapture[static_cast<size_t>(area)].Caption();
  }
  // Records every caption the area's label shows from now on.
  std::vector<std::string>& WatchCaptions(int area) {
    Label& label = Forms(prog).form_main.lblCapture[static_cast<size_t>(area)];
    label.on_change = [this, &label] { captions_.push_back(label.Caption()); };
    return captions_;
  }

  TestProgram tp;
  Program& prog = tp.prog;

 private:
  std::vector<std::string> captions_;
};

TEST_F(RecognitionTest, ReadsTheDigitsUpToTheDelimiter) {
  struct Case {
    const char* what;
    std::vector<std::string> parts;  // padded with blank columns to the area's width
    const char* text;
    const char* caption;
  };
  // Steps count from the first digit found and not from the area's edge, which is why the "00"
  // case still reads. Without a delimiter the digits gathered so far are thrown away and the
  // caption is "Recognition NG"; "NotFind" means that no digit was found to start from.
  const std::vector<Case> cases = {
      {"adjacent glyphs", {kOne, kTwo, kBracket}, "12", "12"},
      {"blank columns between glyphs",
       {kBlank, kOne, kBlank, kTwo, kBlank, kBlank, kBracket},
       "12",
       "12"},
      {"no delimiter", {kOne, kTwo}, "", "Recognition NG"},
      {"delimiter before the number", {kBracket, kBlank, kOne, kTwo, kBracket}, "12", "12"},
      {"the earliest digit starts the number", {kNine, kZero, kBracket}, "90", "90"},
      {"delimiter with no digit anywhere", {kBracket}, "", "NotFind"},
      {"blank area", {}, "", "NotFind"},
      {"start off the column boundary", {"00", kOne, kTwo, kBracket}, "12", "12"},
      {"digits after the delimiter are not read", {kOne, kBracket, kTwo, kBracket}, "1", "1"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Read(1, Code(1, c.parts)), c.text) << c.what;
    EXPECT_EQ(Caption(1), c.caption) << c.what;
  }
}

TEST_F(RecognitionTest, EmptyCodeIsNotFound) {
  EXPECT_EQ(Read(1, ""), "");
  EXPECT_EQ(Caption(1), "NotFind");
}

TEST_F(RecognitionTest, PatternOccurringOnlyAtTheLastCharacterIsNotFound) {
  // Positions count from 1, and a match must start before the code's last character. The added 7
  // is character 361 of 361, so it does not count.
  prog.SettingData.PatternCode[1][5] = "7";
  EXPECT_EQ(Read(1, Code(1, {}) + "7"), "");
  EXPECT_EQ(Caption(1), "NotFind");
}

TEST_F(RecognitionTest, DelimiterMustStartBeforeTheLastColumnAGlyphFits) {
  // 90 columns, glyphs of 5: a glyph is tried at column 84 but no longer at 85.
  const std::string read = std::string(4 * 79, '0') + kOne + kBracket + kBlank;
  const std::string missed = std::string(4 * 80, '0') + kOne + kBracket;
  ASSERT_EQ(read.size(), 360u);
  ASSERT_EQ(missed.size(), 360u);
  // In read, kOne starts at position 4 x 79 + 1 = 317 and the delimiter at 337, within the limit
  // of 340. One column later the delimiter is at 341, and the digit already read is dropped.
  EXPECT_EQ(Read(1, read), "1");
  EXPECT_EQ(Read(1, missed), "");
  EXPECT_EQ(Caption(1), "Recognition NG");
  // Off the column boundaries the limit is the 1-based character position 4 x (90 - 5) = 340.
  const std::string at_limit = std::string(319, '0') + kOne + kBracket + "0";
  const std::string past_limit = std::string(320, '0') + kOne + kBracket;
  EXPECT_EQ(Read(1, at_limit), "1");
  EXPECT_EQ(Read(1, past_limit), "");
}

TEST_F(RecognitionTest, AreaJustOneGlyphWideNeverReads) {
  // The limit becomes 4 x (5 - 5) = 0, so even position 1 is past it. The digit itself is found,
  // hence "Recognition NG" and not "NotFind".
  prog.SettingData.CaptureArea[1].ex = 5;
  EXPECT_EQ(Read(1, kOne), "");
  EXPECT_EQ(Caption(1), "Recognition NG");
}

TEST_F(RecognitionTest, AtEqualPositionsTheSmallerDigitWins) {
  // Digits 2 and 7 now share a pattern and are found at the same place. A larger digit takes over
  // the start only when it is found strictly earlier.
  prog.SettingData.PatternCode[1][7] = kTwo;
  EXPECT_EQ(Read(1, Code(1, {kTwo, kBracket})), "2");
  prog.SettingData.PatternCode[1][1] = kTwo;
  EXPECT_EQ(Read(1, Code(1, {kTwo, kBracket})), "1");
}

TEST_F(RecognitionTest, PatternsCompareCaseSensitively) {
  prog.SettingData.PatternCode[1][1] = "0000000400fe00000000";
  EXPECT_EQ(Read(1, Code(1, {kOne, kBracket})), "");
  EXPECT_EQ(Caption(1), "NotFind");
  EXPECT_EQ(Read(1, Code(1, {kOne, kTwo, kBracket})), "2");
}

TEST_F(RecognitionTest, ZeroGlyphWidthStillEndsTheScan) {
  // Degenerate settings: empty patterns match the empty piece a zero width compares.
  prog.SettingData.PatternSize[1].Width = 0;
  // A matched digit moves the scan on by its own width, which is 0 here, and the empty pattern of
  // 3 matches at position 1. A loop that relied on that step alone would stay there for good.
  prog.SettingData.PatternCode[1][3] = "";
  EXPECT_EQ(Read(1, Code(1, {})), "");
  EXPECT_EQ(Caption(1), "Recognition NG");
}

TEST_F(RecognitionTest, EveryAreaReadsItsOwnGlyphs) {
  const auto& pc = prog.SettingData.PatternCode;
  EXPECT_EQ(Read(0, Code(0, {kBlank, pc[0][2], pc[0][0], pc[0][0], pc[0][10]})), "200");
  EXPECT_EQ(Caption(0), "200");
  EXPECT_EQ(Read(2, Code(2, {pc[2][6], pc[2][0], pc[2][2], pc[2][4], pc[2][10]})), "6024");
  EXPECT_EQ(Caption(2), "6024");
  // The other areas' labels are left alone.
  EXPECT_EQ(Caption(1), "");
}

TEST_F(RecognitionTest, OutsideDebugModeOnlyTheOutcomeShowsAndNothingIsLogged) {
  auto& captions = WatchCaptions(1);
  Read(1, Code(1, {kOne, kTwo, kBracket}));
  EXPECT_EQ(captions, (std::vector<std::string>{"12"}));
  EXPECT_EQ(tp.DebugText(), "");
}

TEST_F(RecognitionTest, DebugModeShowsProgressAndLogsOneTrace) {
  struct Case {
    const char* what;
    std::string code;
    std::vector<std::string> captions;
    std::string trace;  // after the first line
  };
  const std::string good = Code(1, {kOne, kBlank, kTwo, kBracket});
  const std::string open = Code(1, {kOne, kTwo});
  const std::vector<Case> cases = {
      {"read",
       good,
       {"Recognizing", "Recognizing…1", "Recognizing…12", "12"},
       " Recognitio:1 Recognitio:2 Recognitio:Delimiter"},
      {"no delimiter",
       open,
       {"Recognizing", "Recognizing…1", "Recognizing…12", "Recognition NG"},
       " Recognitio:1 Recognitio:2 Delimiter undetection. 12"},
      {"not found", "", {"Recognizing", "NotFind"}, "category1 The numerical value was not found."},
  };
  for (const Case& c : cases) {
    TestProgram fresh;
    ApplyAreaDefaults(fresh.prog.SettingData, ScreenMode::kFullScreen);
    fresh.prog.DebugMode = true;
    fresh.SetNow(2024, 3, 5, 7, 8, 9);
    std::vector<std::string> captions;
    Label& label = Forms(fresh.prog).form_main.lblCapture[1];
    label.on_change = [&] { captions.push_back(label.Caption()); };
    fresh.prog.capture.AreaCode[1] = c.code;
    RecognizeArea(fresh.prog, 1);
    EXPECT_EQ(captions, c.captions) << c.what;
    EXPECT_EQ(fresh.DebugText(),
              "2024/03/05 07:08:09 category1 ConvertData : " + c.code + "\r\n" + c.trace + "\r\n")
        << c.what;
  }
}

TEST_F(RecognitionTest, TheScanShowsNothingUntilItsRecognitionIsShown) {
  prog.DebugMode = true;
  const std::string code = Code(1, {kOne, kTwo, kBracket});
  prog.capture.AreaCode[1] = code;
  auto& captions = WatchCaptions(1);
  const AreaRecognition recognition = RecognizeAreaCode(prog, 1);
  EXPECT_EQ(recognition.reading.text, "12");
  EXPECT_TRUE(captions.empty());
  EXPECT_EQ(tp.DebugText(), "");
  ShowRecognition(prog, 1, recognition);
  EXPECT_EQ(captions,
            (std::vector<std::string>{"Recognizing", "Recognizing…1", "Recognizing…12", "12"}));
  EXPECT_EQ(tp.DebugText(), "2024/03/05 07:08:09 category1 ConvertData : " + code +
                                "\r\n Recognitio:1 Recognitio:2 Recognitio:Delimiter\r\n");
}

// The recogniser's steps taken literally (a search for each digit in turn, then the scan one
// position at a time): the caption it ends with.
std::string LiteralCaption(const std::string& code, const std::array<std::string, kGlyphCount>& pc,
                           int width, int ex) {
  // Needs 1 <= width <= ex. At width 0 a matched digit would leave p where it is and the loop
  // would not end; a width above ex would make the limit wrap to a huge value.
  const size_t n = code.size();
  const size_t len = 4 * static_cast<size_t>(width);
  // The code's length stands for "no digit found". Comparing strictly against it rules out a match
  // at the last character, and on a tie the smaller digit stays.
  size_t first = n;
  int d = 0;
  for (int g = 0; g <= 9; ++g) {
    const size_t found = code.find(pc[static_cast<size_t>(g)]);
    const size_t p = found == std::string::npos ? 0 : found + 1;
    if (p > 0 && p < first) {
      first = p;
      d = g;
    }
  }
  if (first == n) return "NotFind";
  const size_t limit = 4 * static_cast<size_t>(ex - width);
  std::string text;
  for (size_t p = first;; p += 4) {
    if (p > limit) {
      text.clear();
      break;
    }
    if (p != first) d = 0;
    const std::string piece = p - 1 < n ? code.substr(p - 1, len) : "";
    int g = d;
    while (g <= kDelimiterGlyph && piece != pc[static_cast<size_t>(g)]) ++g;
    if (g == kDelimiterGlyph) break;
    if (g < kDelimiterGlyph) {
      text += static_cast<char>('0' + g);
      // Together with the loop's own step of 4 this moves p by len: for width 5, 16 + 4 = 20
      // characters.
      p += len - 4;
    }
  }
  return text.empty() ? "Recognition NG" : text;
}

TEST_F(RecognitionTest, AgreesWithTheLiteralStepsOnRandomCodes) {
  // Codes and patterns over three characters, so that patterns occur often, overlap, repeat and
  // start off the column boundaries.
  std::mt19937 rng(20240305);
  std::string alphabet;
  // The fixed seed and plain % repeat the same rounds with any standard library, which the
  // library's distributions do not promise. alphabet is captured by reference, so each round's
  // choice takes effect here.
  const auto random_text = [&rng, &alphabet](size_t length) {
    std::string t;
    for (size_t i = 0; i < length; ++i) t += alphabet[rng() % alphabet.size()];
    return t;
  };
  auto& s = prog.SettingData;
  for (int round = 0; round < 4000; ++round) {
    alphabet = round % 2 == 0 ? "01F" : "0F";
    const int width = 1 + static_cast<int>(rng() % 3);
    const int ex = width + static_cast<int>(rng() % 12);
    s.PatternSize[1].Width = width;
    s.CaptureArea[1].ex = ex;
    for (size_t g = 0; g < s.PatternCode[1].size(); ++g) {
      // Mostly a glyph's length; now and then shorter or longer than one, or a copy of a
      // smaller digit's pattern.
      const size_t len = 4 * static_cast<size_t>(width);
      const unsigned kind = rng() % 10;
      // A pattern of the wrong length can still be found by the search and start a scan, but it
      // cannot equal a full piece of len characters.
      s.PatternCode[1][g] = kind == 0            ? random_text(len - 1)
                            : kind == 1          ? random_text(len + 2)
                            : kind == 2 && g > 0 ? s.PatternCode[1][rng() % g]
                                                 : random_text(len);
    }
    std::string code = random_text(4 * static_cast<size_t>(ex));
    // Up to 5 loose characters, up to 3 digits, the delimiter and up to 7 more. Such a code can be
    // shorter than the area, so pieces cut off at its end get compared too.
    if (rng() % 4 == 0) {
      // Plant a number: digits and the delimiter from a random column on.
      code = random_text(rng() % 6);
      for (unsigned k = rng() % 4; k > 0; --k) code += s.PatternCode[1][rng() % 10];
      code += s.PatternCode[1][kDelimiterGlyph] + random_text(rng() % 8);
    }
    const std::string expected = LiteralCaption(code, s.PatternCode[1], width, ex);
    const std::string text = Read(1, code);
    ASSERT_EQ(Caption(1), expected) << "round " << round << " code " << code;
    ASSERT_EQ(text, expected == "NotFind" || expected == "Recognition NG" ? "" : expected);
  }
}

TEST(ReadingTest, LevelTextToNumber) {
  struct Case {
    const char* text;
    int32_t level;
  } const cases[] = {
      {"", -1},
      {"0", 0},
      {"1", 1},
      {"200", 200},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", -1},
      {"99999999999999999999999", -1},
      {"0000000000000000000000000042", 42},
      {"12a", -1},
      {"-5", -1},
  };
  // Leading zeros do not count against the range, but 2147483648, one above the int32_t maximum,
  // gives -1, as do empty text, a sign or a stray letter.
  for (const Case& c : cases) EXPECT_EQ(ReadLevel(c.text), c.level) << '"' << c.text << '"';
}

TEST(ReadingTest, AmountTextToFixed) {
  struct Case {
    const char* text;
    int64_t whole;
  } const cases[] = {
      {"", -1},
      {"0", 0},
      {"6024300", 6024300},
      {"2147483648", 2147483648},
      {"922337203685477", 922337203685477},
      {"922337203685478", -1},
      {"9223372036854775807", -1},
      {"99999999999999999999999", -1},
      {" 1", -1},
  };
  for (const Case& c : cases) {
    // Fixed holds ten-thousandths in 64 bits: 922337203685477 x 10000 still fits, while
    // 922337203685478 x 10000 = 9223372036854780000 exceeds 9223372036854775807 and gives -1.
    EXPECT_EQ(ReadAmount(c.text).raw(), Fixed::FromInt64(c.whole).raw()) << '"' << c.text << '"';
  }
}

}  // namespace
}  // namespace rw
