#pragma once
// The capture areas, one row each: what the program reads where, how it shows and keeps it.
// Everything sized or filled per area (the settings' arrays, the pixel buffer, the area codes,
// the windows' controls, the configuration file's records) takes its count and its values from
// kAreas; a list that has to be written out by hand is tied to it by a static_assert.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace rw {

struct CaptureRect {
  int32_t sx = 0;  // left of the area in the captured screen image
  int32_t sy = 0;  // top
  int32_t ex = 0;  // width in pixel columns
  int32_t ey = 0;  // height in pixel rows
  friend bool operator==(const CaptureRect&, const CaptureRect&) = default;
};

struct PatternDim {
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const PatternDim&, const PatternDim&) = default;
};

inline constexpr int kGlyphCount = 11;  // digits 0..9 and the delimiter (index 10)
inline constexpr int kDelimiterGlyph = 10;

// Where the number an area reads goes after each capture.
enum class AreaNumber {
  kLevel,       // RecognizedLv, a level (ReadLevel)
  kExperience,  // RecognizedExp, an amount (ReadAmount)
  kMoney,       // RecognizedMoney, an amount, -1 when nothing was read
};

struct AreaRow {
  const char* name;            // as the settings and the debug log name it
  const char* main_caption;    // the main window's title left of the value read
  const char* option_caption;  // the heading on the options dialog's area page
  const char* file_comment;    // the comment that ends the area's line of the configuration file
  CaptureRect full_screen;     // the default area when the game runs full-screen
  CaptureRect window;          // ... and when it runs in a window (below its title bar)
  int32_t threshold;           // binarisation defaults
  int32_t mask;
  PatternDim glyph;  // the game's glyph size; Width is the number of codes in each pattern
  // The game's digit glyphs (0..9) and the delimiter that ends a number (index 10), as column
  // codes: one 4-digit hexadecimal code per pixel column, bit j = pixel row j from the top.
  std::array<const char*, kGlyphCount> patterns;
  AreaNumber number;
};

inline constexpr std::array kAreas = {
    AreaRow{"Lv",
            "Lv→",
            "Capture Area 1",
            " Lv capture area(1).  Beginning coordinates and size.",
            {35, 578, 50, 9},
            {38, 600, 50, 9},
            188,
            34,
            {7, 9},
            {"007C00FE00820082008200FE007C", "00000000000400FE00FE00000000",
             "00C400E600B200920092009E008C", "004400C600920092009200FE006C",
             "00300038002C002600FE00FE0020", "004E00DE00920092009200F20062",
             "007C00FE00920092009200F60064", "0002000200C200F2003A000E0006",
             "006C00FE00920092009200FE006C", "004C00DE00920092009200FE007C",
             "01FF01FF01FF0000000000000000"},
            AreaNumber::kLevel},
    AreaRow{"Exp",
            "Exp→",
            "Capture Area 2",
            " Exp capture area(2). Beginning coordinates and size.",
            {463, 570, 90, 9},
            {466, 592, 90, 9},
            133,
            -1,
            {5, 9},
            {"007C008200820082007C", "0000000400FE00000000", "008400C200A20092008C",
             "0044008200920092006C", "00300028002400FE0020", "004E0092009200920062",
             "007C0092009200920064", "0002000200C20022001E", "006C009200920092006C",
             "004C009200920092007C", "000001FF010100000000"},
            AreaNumber::kExperience},
    // In the money area the digit strokes are the clear bits.
    AreaRow{"MMO Money",
            "MMO M→",
            "Capture Area 3",
            " MMO Money capture area(3). StartPosition and size.",
            {0, 269, 146, 9},
            {3, 291, 146, 9},
            223,
            -1,
            {7, 9},
            {"01FF010100FE00FE00FE00FE0101", "01FF01FF00FD00FD000000FF00FF",
             "01FF007D00BE00DE00DE00EE00F1", "01FF017D00FE00EE00EE00EE0111",
             "01FF01CF01D701DB01DD000001DF", "01FF017000F600F600F600F6010E",
             "01FF010300F500F600F600F6010F", "01FF01FE00FE013E01CE01F201FC",
             "01FF011100EE00EE00EE00EE0111", "01FF01E100DE00DE00DE015E0181",
             "01FF01FF01FF01FF01FF00000000"},
            AreaNumber::kMoney},
};

inline constexpr int kAreaCount = static_cast<int>(kAreas.size());
// The areas the cycle, the watch and the money watch name. A capture given kAllAreas takes all.
inline constexpr int kLvArea = 0;
inline constexpr int kExpArea = 1;
inline constexpr int kMoneyArea = 2;
inline constexpr int kAllAreas = -1;
static_assert(kAreas[kLvArea].number == AreaNumber::kLevel);
static_assert(kAreas[kExpArea].number == AreaNumber::kExperience);
static_assert(kAreas[kMoneyArea].number == AreaNumber::kMoney);

// The row of an area index that has been checked to be one.
constexpr const AreaRow& Area(int area) { return kAreas[static_cast<size_t>(area)]; }

namespace detail {
template <typename T, typename Make, size_t... I>
std::array<T, sizeof...(I)> MakeEach(Make& make, std::index_sequence<I...>) {
  return {{make(static_cast<int>(I))...}};
}
}  // namespace detail

// One object per area, made in place by make(area) (controls can be neither copied nor moved).
template <typename T, typename Make>
std::array<T, kAreaCount> PerArea(Make make) {
  return detail::MakeEach<T>(make, std::make_index_sequence<kAreaCount>{});
}

// The name of an area's control in a control array: "base(area)".
inline std::string AreaControlName(const char* base, int area) {
  return std::string(base) + "(" + std::to_string(area) + ")";
}

}  // namespace rw
