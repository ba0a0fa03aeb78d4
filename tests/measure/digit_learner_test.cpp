#include "measure/digit_learner.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>

#include "config/settings.h"
#include "core/program.h"
#include "measure/column_codes.h"
#include "measure/digit_sets.h"
#include "measure/glyph_painter.h"
#include "measure/pixels_from_image.h"
#include "measure/recognition.h"
#include "platform/error.h"
#include "support/test_program.h"

namespace rw {
namespace {

constexpr uint32_t kBackground = 0x203040;
using Numbers = std::array<std::optional<std::string>, kAreaCount>;

// Paints a number in a digit set with its first digit at (x, y), on a strip of paper that
// reaches a few pixels about it and room for more digits after it.
void PaintSet(Image& screen, const DigitSet& set, const std::string& digits, int x, int y) {
  PaintDigitSet(screen, set, x - 3, y - 2, (static_cast<int>(digits.size()) + 6) * set.cell_width,
                set.cell_height + 4, x, y, digits);
}

// The three areas read from the screen the way a capture reads them: the pixel buffer, the
// column codes, the recogniser. "-" for an area outside the screen.
std::array<std::string, kAreaCount> Capture(const SettingRecord& settings, const Image& screen) {
  TestProgram tp;
  Program& prog = tp.prog;
  prog.SettingData = settings;
  SecurePixels(prog);
  std::array<std::string, kAreaCount> read;
  for (int a = 0; a < kAreaCount; ++a) {
    const auto i = static_cast<size_t>(a);
    try {
      FillAreaPixels(prog, screen, a);
    } catch (const RwError&) {
      read[i] = "-";
      continue;
    }
    MakeAreaCode(prog, a, settings.CaptureArea[i], settings.BinaryThreshold[i],
                 settings.BinaryMask[i]);
    read[i] = RecognizeArea(prog, a);
  }
  return read;
}

class DigitLearnerTest : public ::testing::Test {
 protected:
  DigitLearnerTest() : screen(800, 600, kBackground) {
    ApplyAreaDefaults(settings, ScreenMode::kFullScreen);
  }
  const CaptureRect& Area(int a) const { return settings.CaptureArea[static_cast<size_t>(a)]; }
  // Paints the three numbers in a set at the current areas' corners.
  void PaintAll(const DigitSet& set, const Numbers& numbers) {
    for (int a = 0; a < kAreaCount; ++a) {
      if (numbers[static_cast<size_t>(a)])
        PaintSet(screen, set, *numbers[static_cast<size_t>(a)], Area(a).sx + 4, Area(a).sy + 1);
    }
  }
  SettingRecord settings;
  Image screen;
};

// Every set, numbers holding all ten digits, few, repeated ones and a single one: the learned
// settings read the number back through the capture, and then read other numbers of the
// learned digits drawn at the same place.
TEST_F(DigitLearnerTest, LearnsEachSetAndReadsOtherNumbersOfItsDigits) {
  struct Case {
    const char* set;
    Numbers typed;
    Numbers later;  // drawn afterwards, of the same digits
  };
  const Case cases[] = {
      {"slim", {"87", "1234567890", "9876543210"}, {"78", "9081726354", "1029384756"}},
      {"tall", {"120", "3456789012", "5550001"}, {"201", "2109876543", "1005"}},
      {"slim", {"7", "1000", "22"}, {"7", "10", "2222"}},
      {"tall", {"3", "9", "4444"}, {"3", "99", "44"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    const DigitSet& set = *FindDigitSet(c.set);
    screen = Image(800, 600, kBackground);
    ApplyAreaDefaults(settings, ScreenMode::kFullScreen);
    PaintAll(set, c.typed);
    EXPECT_EQ(Capture(settings, screen), (std::array<std::string, 3>{"", "", ""}));

    const LearnOutcome out = LearnDigits(screen, settings, c.typed);
    ASSERT_TRUE(out.AllLearned()) << out.areas[0].problem << "|" << out.areas[1].problem << "|"
                                  << out.areas[2].problem;
    for (size_t a = 0; a < kAreaCount; ++a) {
      EXPECT_EQ(out.settings.PatternSize[a].Width, set.cell_width);
      EXPECT_EQ(out.settings.PatternSize[a].Height, set.cell_height);
    }
    EXPECT_EQ(Capture(out.settings, screen),
              (std::array<std::string, 3>{*c.typed[0], *c.typed[1], *c.typed[2]}));

    Image later(800, 600, kBackground);
    for (int a = 0; a < kAreaCount; ++a)
      PaintSet(later, set, *c.later[static_cast<size_t>(a)], Area(a).sx + 4, Area(a).sy + 1);
    EXPECT_EQ(Capture(out.settings, later),
              (std::array<std::string, 3>{*c.later[0], *c.later[1], *c.later[2]}));
  }
}

TEST_F(DigitLearnerTest, ReportsTheDigitsLearnedAndTheOnesNotYetSeen) {
  const DigitSet& set = *FindDigitSet("slim");
  PaintAll(set, {"121", "3303", "1234567890"});
  const LearnOutcome out = LearnDigits(screen, settings, {"121", "3303", "1234567890"});
  ASSERT_TRUE(out.AllLearned());
  EXPECT_EQ(out.areas[0].digits, "12");
  EXPECT_EQ(out.areas[0].not_yet_seen, "03456789");
  EXPECT_EQ(out.areas[1].digits, "03");
  EXPECT_EQ(out.areas[1].not_yet_seen, "12456789");
  EXPECT_EQ(out.areas[2].digits, "0123456789");
  EXPECT_EQ(out.areas[2].not_yet_seen, "");
}

// A second learning with other numbers fills in the digits the first did not see and keeps
// the ones it did.
TEST_F(DigitLearnerTest, LearningTwiceFillsTheMissingDigits) {
  const DigitSet& set = *FindDigitSet("tall");
  PaintAll(set, {"12", "34567", "1111"});
  LearnOutcome first = LearnDigits(screen, settings, {"12", "34567", "1111"});
  ASSERT_TRUE(first.AllLearned());
  EXPECT_EQ(first.areas[1].not_yet_seen, "01289");

  screen = Image(800, 600, kBackground);
  PaintAll(set, {"90", "8901", "234567890"});
  const LearnOutcome second = LearnDigits(screen, first.settings, {"90", "8901", "234567890"});
  ASSERT_TRUE(second.AllLearned());
  EXPECT_EQ(second.areas[1].not_yet_seen, "2");
  EXPECT_EQ(second.areas[2].not_yet_seen, "");
  // The first learning's digits still read next to the second's.
  screen = Image(800, 600, kBackground);
  PaintAll(set, {"129", "3456789", "1234567890"});
  EXPECT_EQ(Capture(second.settings, screen),
            (std::array<std::string, 3>{"129", "3456789", "1234567890"}));
}

// Numbers away from the areas, on a noisy screen, a number not on the screen, one typed
// wrong, and an area left alone.
TEST_F(DigitLearnerTest, SearchesThePictureAndReportsWhatItCannotLearn) {
  const DigitSet& set = *FindDigitSet("tall");
  std::mt19937 rng(7);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) screen.Set(x, y, rng() & 0x3F3F3F);  // dark noise
  PaintSet(screen, set, "4096", 120, 100);  // far from the level's default area
  PaintSet(screen, set, "31337", 600, 20);
  const SettingRecord before = settings;
  const LearnOutcome out = LearnDigits(screen, settings, {"4096", "31337", "777"});
  EXPECT_TRUE(out.areas[0].learned);
  EXPECT_EQ(out.settings.CaptureArea[0].sy, 100);
  EXPECT_LE(out.settings.CaptureArea[0].sx, 120);
  EXPECT_TRUE(out.areas[1].learned);
  EXPECT_FALSE(out.areas[2].learned);
  EXPECT_EQ(out.areas[2].problem, kLearnNotFound);
  EXPECT_FALSE(out.AllLearned());
  EXPECT_EQ(out.settings.CaptureArea[2], before.CaptureArea[2]);
  EXPECT_EQ(out.settings.PatternCode[2], before.PatternCode[2]);
  const auto read = Capture(out.settings, screen);
  EXPECT_EQ(read[0], "4096");
  EXPECT_EQ(read[1], "31337");

  const LearnOutcome wrong = LearnDigits(screen, settings, {"12a", std::nullopt, std::nullopt});
  EXPECT_EQ(wrong.areas[0].problem, kLearnNotDigits);
  EXPECT_FALSE(wrong.areas[1].asked);
  EXPECT_EQ(wrong.settings, settings);
}

TEST_F(DigitLearnerTest, RefusesGlyphsTallerThanSixteenRows) {
  const DigitSet giant =
      MakeSegmentDigits("giant", 8, 18, 2, 2, 0xFFFFFF, 0x000000, 0x000000);
  PaintSet(screen, giant, "2048", 200, 300);
  const LearnOutcome out = LearnDigits(screen, settings, {std::nullopt, "2048", std::nullopt});
  EXPECT_FALSE(out.areas[1].learned);
  EXPECT_EQ(out.areas[1].problem, "the digits are 18 rows high; at most 16 can be read");
}

// The game's own glyphs learned from a painted screen come out as the built-in settings.
TEST_F(DigitLearnerTest, TheGamesOwnGlyphsKeepTheirSettings) {
  PaintNumber(screen, settings, 0, "65432");
  PaintNumber(screen, settings, 1, "1234567890");
  PaintNumber(screen, settings, 2, "1234567890");
  const LearnOutcome out =
      LearnDigits(screen, settings, {"65432", "1234567890", "1234567890"});
  ASSERT_TRUE(out.AllLearned());
  for (size_t a = 0; a < kAreaCount; ++a) {
    EXPECT_EQ(out.settings.PatternCode[a], settings.PatternCode[a]) << a;
    EXPECT_EQ(out.settings.PatternSize[a], settings.PatternSize[a]) << a;
    EXPECT_EQ(out.areas[a].not_yet_seen, "") << out.settings.BinaryThreshold[a] << "," << out.settings.BinaryMask[a];
  }
}


// A game scaled by the system blends the glyphs' edges into the paper: every pixel becomes the
// mean of its 2 x 2 neighbourhood, so that the picture holds many levels between ink and paper.
Image Blended(const Image& in) {
  Image out = in;
  for (int y = 0; y + 1 < in.height; ++y) {
    for (int x = 0; x + 1 < in.width; ++x) {
      uint32_t sum[3] = {0, 0, 0};
      for (const uint32_t p : {in.At(x, y), in.At(x + 1, y), in.At(x, y + 1), in.At(x + 1, y + 1)})
        for (int c = 0; c < 3; ++c) sum[c] += (p >> (8 * c)) & 0xFF;
      out.Set(x, y, (sum[2] / 4) << 16 | (sum[1] / 4) << 8 | sum[0] / 4);
    }
  }
  return out;
}

TEST_F(DigitLearnerTest, LearnsGlyphsWhoseEdgesAreBlended) {
  const DigitSet& set = *FindDigitSet("tall");
  PaintAll(set, {"50", "1234567890", "9876543210"});
  screen = Blended(screen);
  const LearnOutcome out = LearnDigits(screen, settings, {"50", "1234567890", "9876543210"});
  ASSERT_TRUE(out.AllLearned()) << out.areas[0].problem << "|" << out.areas[1].problem;
  screen = Image(800, 600, kBackground);
  PaintAll(set, {"55", "9081726354", "1029384756"});
  screen = Blended(screen);
  EXPECT_EQ(Capture(out.settings, screen),
            (std::array<std::string, 3>{"55", "9081726354", "1029384756"}));
}

}  // namespace
}  // namespace rw
