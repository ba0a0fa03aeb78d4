#include "measure/area_finder.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/program.h"
#include "measure/column_codes.h"
#include "measure/glyph_painter.h"
#include "measure/pixels_from_image.h"
#include "measure/recognition.h"
#include "platform/error.h"
#include "support/test_program.h"

namespace rw {
namespace {

constexpr uint32_t kBackground = 0x203040;  // read as background by all three areas
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Columns of shapes the game draws that are none of the areas' glyphs, in the experience
// font: a decimal point, a per-cent sign, a closing bracket, a thousands comma.
const std::string kPoint = "000001000000";
const std::string kPercent = "0106008601600186010600000000";
const std::string kCloseBracket = "0000010101FF0000";
const std::string kComma = "000003000000";

struct Where {
  int x = 0;  // the first digit's column
  int y = 0;  // the glyphs' top row
};

class AreaFinderTest : public ::testing::Test {
 protected:
  AreaFinderTest() : screen(kWidth, kHeight, kBackground) {
    ApplyAreaDefaults(settings, ScreenMode::kFullScreen);
  }

  const CaptureRect& Area(int area) const {
    return settings.CaptureArea[static_cast<size_t>(area)];
  }
  const std::string& Pattern(int area, int glyph) const {
    return settings.PatternCode[static_cast<size_t>(area)][static_cast<size_t>(glyph)];
  }
  int GlyphWidth(int area) const { return settings.PatternSize[static_cast<size_t>(area)].Width; }

  // Paints a number as the game shows it (its digits and the delimiter on their paper), the
  // first digit at `at`.
  void Paint(int area, const std::string& digits, Where at) {
    SettingRecord painted = settings;
    painted.CaptureArea[static_cast<size_t>(area)] = {
        at.x, at.y, PaintedColumns(settings, area, static_cast<int>(digits.size())), 9};
    PaintNumber(screen, painted, area, digits);
  }
  // Draws the ink of column codes from `at` on, in the area's ink colour, on whatever is there.
  void Draw(int area, const std::string& code, Where at) {
    const auto a = static_cast<size_t>(area);
    const uint32_t ink =
        ChooseGlyphColours(settings.BinaryThreshold[a], settings.BinaryMask[a])->ink;
    for (size_t c = 0; c * 4 < code.size(); ++c) {
      const int bits = std::stoi(code.substr(c * 4, 4), nullptr, 16);
      for (int row = 0; row < 16; ++row) {
        const int x = at.x + static_cast<int>(c), y = at.y + row;
        if ((bits >> row) & 1 && screen.Contains(x, y)) screen.Set(x, y, ink);
      }
    }
  }
  // The column codes of the area's glyphs for a text of digits, "[" for the delimiter.
  std::string Glyphs(int area, const std::string& text) const {
    std::string code;
    for (const char c : text) code += Pattern(area, c == '[' ? kDelimiterGlyph : c - '0');
    return code;
  }

  // Where the finder is expected to put an area for a number whose first digit is at `at`:
  // one glyph's width to its left, as far as the width and the picture's edge allow.
  CaptureRect Expected(int area, const std::string& digits, Where at) const {
    const int width = GlyphWidth(area);
    const int free = Area(area).ex - width - 1 - width * static_cast<int>(digits.size());
    const int lead = std::min({width, free, at.x});
    return {at.x - lead, at.y, Area(area).ex, Area(area).ey};
  }

  // The three areas read from the screen the way a capture reads them, with these areas.
  std::array<std::string, kAreaCount> Capture(const std::array<CaptureRect, kAreaCount>& areas) {
    TestProgram tp;
    Program& prog = tp.prog;
    prog.SettingData = settings;
    prog.SettingData.CaptureArea = areas;
    SecurePixels(prog);
    std::array<std::string, kAreaCount> read;
    for (int a = 0; a < kAreaCount; ++a) {
      const auto i = static_cast<size_t>(a);
      try {
        FillAreaPixels(prog, screen, a);
      } catch (const RwError&) {
        continue;  // outside the screen
      }
      MakeAreaCode(prog, a, areas[i], prog.SettingData.BinaryThreshold[i],
                   prog.SettingData.BinaryMask[i]);
      read[i] = RecognizeArea(prog, a);
    }
    return read;
  }
  static std::array<CaptureRect, kAreaCount> AreasOf(const FoundAreas& found) {
    return {found.areas[0].area, found.areas[1].area, found.areas[2].area};
  }

  SettingRecord settings;
  Image screen;
};

TEST_F(AreaFinderTest, FindsMovedAreasThatACaptureThenReads) {
  struct Case {
    const char* what;
    ScreenMode current;  // the settings the finder starts from
    std::array<Where, kAreaCount> at;
    std::array<const char*, kAreaCount> digits;
  };
  const Case cases[] = {
      {"another resolution",
       ScreenMode::kFullScreen,
       {{{61, 553}, {301, 547}, {412, 133}}},
       {{"35", "1234567", "6024300"}}},
      {"window defaults, game at the origin",
       ScreenMode::kWindow,
       {{{35, 578}, {463, 570}, {0, 269}}},
       {{"120", "98", "0"}}},
      {"money window moved, near the edges",
       ScreenMode::kFullScreen,
       {{{3, 591}, {710, 10}, {4, 0}}},
       {{"7", "2147483647", "922337203685"}}},
      {"right edge: the area is pushed left to stay in the picture",
       ScreenMode::kFullScreen,
       {{{760, 300}, {730, 320}, {660, 340}}},
       {{"2", "1234567", "100"}}},
  };
  for (const Case& c : cases) {
    screen = Image(kWidth, kHeight, kBackground);
    ApplyAreaDefaults(settings, c.current);
    std::array<CaptureRect, kAreaCount> expected{};
    for (int a = 0; a < kAreaCount; ++a) {
      const auto i = static_cast<size_t>(a);
      Paint(a, c.digits[i], c.at[i]);
      expected[i] = Expected(a, c.digits[i], c.at[i]);
      // Pushed in from the right edge: the whole width stays in the picture.
      expected[i].sx = std::min(expected[i].sx, kWidth - Area(a).ex);
    }
    const FoundAreas found = FindCaptureAreas(screen, settings);
    for (int a = 0; a < kAreaCount; ++a) {
      const auto i = static_cast<size_t>(a);
      EXPECT_TRUE(found.areas[i].found) << c.what << ", area " << a;
      EXPECT_EQ(found.areas[i].digits, c.digits[i]) << c.what << ", area " << a;
      EXPECT_EQ(found.areas[i].area, expected[i]) << c.what << ", area " << a;
    }
    EXPECT_EQ(Capture(AreasOf(found)),
              (std::array<std::string, kAreaCount>{c.digits[0], c.digits[1], c.digits[2]}))
        << c.what;
  }
}

TEST_F(AreaFinderTest, AFoundAreaStillReadsTheNumberWithOneDigitMore) {
  const Where at[] = {{200, 100}, {300, 200}, {400, 300}};
  const char* digits[] = {"99", "999999", "99999"};
  static_assert(std::size(at) == kAreaCount && std::size(digits) == kAreaCount);
  for (int a = 0; a < kAreaCount; ++a) Paint(a, digits[a], at[a]);
  const std::array<CaptureRect, kAreaCount> found = AreasOf(FindCaptureAreas(screen, settings));
  // The number grows at its right end (left-aligned) or at its left end (right-aligned).
  for (int a = 0; a < kAreaCount; ++a) Paint(a, std::string("1") + digits[a], at[a]);
  EXPECT_EQ(Capture(found), (std::array<std::string, kAreaCount>{"199", "1999999", "199999"}));
  screen = Image(kWidth, kHeight, kBackground);
  for (int a = 0; a < kAreaCount; ++a)
    Paint(a, std::string("1") + digits[a], {at[a].x - GlyphWidth(a), at[a].y});
  EXPECT_EQ(Capture(found), (std::array<std::string, kAreaCount>{"199", "1999999", "199999"}));
}

TEST_F(AreaFinderTest, AnAreaThatAlreadyReadsItsNumberKeepsItsSetting) {
  // The default areas over numbers painted where they expect them, right at their left edge.
  const std::array<CaptureRect, kAreaCount> defaults = settings.CaptureArea;
  Paint(0, "35", {defaults[0].sx, defaults[0].sy});
  Paint(1, "5000", {defaults[1].sx + 20, defaults[1].sy});
  Paint(2, "123456", {400, 500});  // money elsewhere
  const FoundAreas found = FindCaptureAreas(screen, settings);
  EXPECT_TRUE(found.areas[0].found);
  EXPECT_EQ(found.areas[0].area, defaults[0]);
  EXPECT_TRUE(found.areas[1].found);
  EXPECT_EQ(found.areas[1].area, defaults[1]);
  EXPECT_TRUE(found.areas[2].found);
  EXPECT_EQ(found.areas[2].area, Expected(2, "123456", {400, 500}));
}

TEST_F(AreaFinderTest, NothingToFindLeavesEverySetting) {
  struct Case {
    const char* what;
    Image picture;
  };
  std::vector<Case> cases;
  cases.push_back({"blank screen", Image(kWidth, kHeight, kBackground)});
  cases.push_back({"white screen", Image(kWidth, kHeight, 0xFFFFFF)});
  cases.push_back({"no picture", Image()});
  cases.push_back({"smaller than the areas", Image(40, 8, kBackground)});
  Image noise(kWidth, kHeight);
  std::mt19937 rng(15);
  for (uint32_t& p : noise.pixels) p = rng() & 0xFFFFFF;
  cases.push_back({"noise", noise});
  // Digits without their delimiter, and delimiters without digits, in every font.
  screen = Image(kWidth, kHeight, kBackground);
  for (int a = 0; a < kAreaCount; ++a) {
    Draw(a, Glyphs(a, "1234567890"), {10, 100 + 40 * a});
    Draw(a, Glyphs(a, "[[["), {300, 100 + 40 * a});
    Draw(a, Glyphs(a, "12") + std::string(4 * GlyphWidth(a), '0') + Glyphs(a, "["),
         {500, 100 + 40 * a});
  }
  cases.push_back({"digits without delimiters, a delimiter a glyph too far", screen});
  for (const Case& c : cases) {
    const FoundAreas found = FindCaptureAreas(c.picture, settings);
    EXPECT_FALSE(found.AnyFound()) << c.what;
    for (int a = 0; a < kAreaCount; ++a) {
      EXPECT_EQ(found.areas[static_cast<size_t>(a)].area, Area(a)) << c.what << ", area " << a;
      EXPECT_EQ(found.areas[static_cast<size_t>(a)].digits, "") << c.what << ", area " << a;
    }
  }
}

TEST_F(AreaFinderTest, DecoysOnAGameScreenAreNotTaken) {
  // Noise round the level number: above it, and left and right of it in its own rows.
  std::mt19937 rng(7);
  for (int y = 400; y < 432; ++y)
    for (int x = 100; x < 240; ++x) screen.Set(x, y, rng() & 0xFFFFFF);
  // The real numbers, away from the default areas.
  Paint(0, "87", {150, 420});
  Paint(1, "3456789", {250, 440});
  Paint(2, "500000", {500, 60});
  // After the experience its per-cent in the same font: digits after the "[".
  Draw(1, Glyphs(1, "12") + kPoint + Glyphs(1, "34") + kPercent + kCloseBracket,
       {250 + 8 * 5, 440});
  // Right on the default experience area: a per-cent "[42.1%]" and a bracketed "[7" of a
  // chat line, digits after a "[" but none before one.
  Draw(1, Glyphs(1, "[42") + kPoint + Glyphs(1, "1") + kPercent + kCloseBracket, {470, 570});
  Draw(1, Glyphs(1, "[7") + kCloseBracket, {470, 585});
  // The level font's digits elsewhere, without the block (a party member's level) and inside
  // the default level area; the money font's digits without their block.
  Draw(0, Glyphs(0, "120"), {40, 578});
  Draw(0, Glyphs(0, "64"), {600, 300});
  Draw(2, Glyphs(2, "777"), {5, 269});
  // A partly covered money copy on the default money area: the cursor hides a digit's strokes.
  Paint(2, "999999", {10, 280});
  for (int y = 280; y < 285; ++y)
    for (int x = 24; x < 28; ++x) screen.Set(x, y, 0xFFFFFF);

  const FoundAreas found = FindCaptureAreas(screen, settings);
  EXPECT_EQ(found.areas[0].digits, "87");
  EXPECT_EQ(found.areas[0].area, Expected(0, "87", {150, 420}));
  EXPECT_EQ(found.areas[1].digits, "3456789");
  EXPECT_EQ(found.areas[1].area, Expected(1, "3456789", {250, 440}));
  EXPECT_EQ(found.areas[2].digits, "500000");
  EXPECT_EQ(found.areas[2].area, Expected(2, "500000", {500, 60}));
  EXPECT_EQ(Capture(AreasOf(found)),
            (std::array<std::string, kAreaCount>{"87", "3456789", "500000"}));
}

TEST_F(AreaFinderTest, ACoveredNumberIsNotFoundAndTheOthersAre) {
  Paint(0, "55", {100, 100});
  Paint(1, "123456", {300, 300});
  Paint(2, "42", {500, 500});
  // The mouse pointer over the experience's third digit.
  for (int y = 302; y < 306; ++y)
    for (int x = 311; x < 314; ++x) screen.Set(x, y, 0xFFFFFF);
  const FoundAreas found = FindCaptureAreas(screen, settings);
  EXPECT_TRUE(found.areas[0].found);
  EXPECT_FALSE(found.areas[1].found);
  EXPECT_EQ(found.areas[1].area, Area(1));
  EXPECT_TRUE(found.areas[2].found);
  EXPECT_TRUE(found.AnyFound());
}

TEST_F(AreaFinderTest, OfSeveralNumbersTheOneNearestTheSettingWins) {
  // Two experience numbers and two levels; the current setting decides.
  Paint(1, "1111", {100, 100});
  Paint(1, "2222", {600, 500});
  Paint(0, "11", {100, 300});
  Paint(0, "22", {600, 300});
  struct Case {
    CaptureRect exp_setting;
    CaptureRect lv_setting;
    const char* exp;
    const char* lv;
  } const cases[] = {
      {{90, 90, 90, 9}, {80, 290, 50, 9}, "1111", "11"},
      {{590, 490, 90, 9}, {590, 300, 50, 9}, "2222", "22"},
      {{400, 400, 90, 9}, {330, 300, 50, 9}, "2222", "11"},
      {{0, 0, 90, 9}, {700, 0, 50, 9}, "1111", "22"},
  };
  for (const Case& c : cases) {
    settings.CaptureArea[1] = c.exp_setting;
    settings.CaptureArea[0] = c.lv_setting;
    const FoundAreas found = FindCaptureAreas(screen, settings);
    EXPECT_EQ(found.areas[1].digits, c.exp) << c.exp_setting.sx;
    EXPECT_EQ(found.areas[0].digits, c.lv) << c.lv_setting.sx;
    EXPECT_EQ(Capture(AreasOf(found))[1], c.exp);
  }
}

TEST_F(AreaFinderTest, ANumberThatCannotBeReadWithTheAreasWidthIsNotFound) {
  // 3 digits of the level font take 21 columns, and the block is tried only before ex - 7.
  settings.CaptureArea[0].ex = 28;
  Paint(0, "123", {300, 300});
  // The experience's delimiter lands past the last column a capture inside the picture tries.
  Paint(1, "1234567", {760, 200});
  const FoundAreas found = FindCaptureAreas(screen, settings);
  EXPECT_FALSE(found.areas[0].found);
  EXPECT_FALSE(found.areas[1].found);
  // One column wider, the level fits.
  settings.CaptureArea[0].ex = 29;
  const FoundAreas wider = FindCaptureAreas(screen, settings);
  EXPECT_TRUE(wider.areas[0].found);
  EXPECT_EQ(wider.areas[0].area, (CaptureRect{300, 300, 29, 9}));
}

TEST_F(AreaFinderTest, DigitsApartByLessThanAGlyphStillMakeANumber) {
  // A thousands comma between the groups, as the recogniser skips it.
  Draw(1, Glyphs(1, "1") + kComma + Glyphs(1, "234") + kComma + Glyphs(1, "567["), {200, 200});
  const FoundAreas found = FindCaptureAreas(screen, settings);
  EXPECT_EQ(found.areas[1].digits, "1234567");
  EXPECT_EQ(Capture(AreasOf(found))[1], "1234567");
}

TEST_F(AreaFinderTest, AGlyphOffTheColumnBoundariesNarrowsTheLead) {
  // An experience area 16 rows high sees rows 12..15 too. These columns, just left of the
  // number, hold the digit 1's code three characters into a column, which the recogniser's
  // search finds first: the area must start to the right of them.
  settings.CaptureArea[1].ey = 16;
  Draw(1, "F0000000400FE0000000", {300, 200});  // the "1" from the first column's 2nd character
  Paint(1, "8642", {305, 200});
  const FoundAreas found = FindCaptureAreas(screen, settings);
  ASSERT_TRUE(found.areas[1].found);
  EXPECT_EQ(found.areas[1].digits, "8642");
  EXPECT_GT(found.areas[1].area.sx, 300);
  EXPECT_LE(found.areas[1].area.sx, 305);
  EXPECT_EQ(Capture(AreasOf(found))[1], "8642");
  // With the full lead the capture would read from the stray "1".
  settings.CaptureArea[1] = {300, 200, 90, 16};
  EXPECT_EQ(Capture(settings.CaptureArea)[1], "");
}

}  // namespace
}  // namespace rw
