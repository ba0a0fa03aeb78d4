#include "measure/area_finder.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string_view>
#include <vector>

#include "measure/column_codes.h"
#include "measure/pixels_from_image.h"
#include "measure/recognition.h"

namespace rw {

namespace {

// Only the top 16 rows of an area show in its column code.
constexpr int kCodeRows = 16;
constexpr int kBrightest = 1020;
// The most digits of a number that something may hide for its visible end to be known as a
// part of it.
constexpr int kHiddenDigits = 3;

// One area's binarisation as a table over every brightness a pixel can have.
struct InkTable {
  std::array<bool, kBrightest + 1> ink{};
  InkTable(int32_t threshold, int32_t mask) {
    for (int v = 0; v <= kBrightest; ++v)
      ink[static_cast<size_t>(v)] = IsInkPixel(v, threshold, mask);
  }
  bool operator()(int v) const { return ink[static_cast<size_t>(v)]; }
};

// An area's glyphs as column masks. A pattern that is not exactly the area's glyph width of
// upper-case column codes can never equal a piece of a real code at a column boundary, so it
// takes no part in the search (the recogniser itself has the last word on every result).
struct AreaGlyphs {
  int width = 0;
  std::array<std::vector<uint16_t>, kGlyphCount> columns;
  // For every column mask, the glyphs (bit g) whose first column it is.
  std::vector<uint16_t> by_first_column;

  // The first glyph, in the recogniser's order (digits 0..9, then the delimiter), whose
  // columns equal masks[x..]; -1 when none does.
  int GlyphAt(const std::vector<uint16_t>& masks, int x) const {
    if (x < 0 || static_cast<size_t>(x) + static_cast<size_t>(width) > masks.size()) return -1;
    unsigned set = by_first_column[masks[static_cast<size_t>(x)]];
    while (set != 0) {
      const int g = std::countr_zero(set);
      set &= set - 1;
      const std::vector<uint16_t>& cols = columns[static_cast<size_t>(g)];
      if (std::equal(cols.begin() + 1, cols.end(), masks.begin() + x + 1)) return g;
    }
    return -1;
  }
};

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ParseColumns(std::string_view pattern, int width, std::vector<uint16_t>& out) {
  if (width <= 0 || pattern.size() != 4 * static_cast<size_t>(width)) return false;
  out.clear();
  for (size_t at = 0; at < pattern.size(); at += 4) {
    unsigned mask = 0;
    for (size_t i = 0; i < 4; ++i) {
      const int digit = HexDigitValue(pattern[at + i]);
      if (digit < 0) return false;
      mask = (mask << 4) | static_cast<unsigned>(digit);
    }
    out.push_back(static_cast<uint16_t>(mask));
  }
  return true;
}

// False when the area has no delimiter or no digit to search for.
bool PrepareGlyphs(const SettingRecord& s, size_t a, AreaGlyphs& glyphs) {
  glyphs.width = s.PatternSize[a].Width;
  if (glyphs.width <= 0 || glyphs.width > 4096) return false;
  glyphs.by_first_column.assign(size_t{1} << kCodeRows, 0);
  bool any_digit = false, delimiter = false;
  for (size_t g = 0; g < kGlyphCount; ++g) {
    if (!ParseColumns(s.PatternCode[a][g], glyphs.width, glyphs.columns[g])) continue;
    glyphs.by_first_column[glyphs.columns[g].front()] |= static_cast<uint16_t>(1u << g);
    if (g == kDelimiterGlyph) {
      delimiter = true;
    } else {
      any_digit = true;
    }
  }
  return any_digit && delimiter;
}

// A number seen in one band of rows: digits from column first on, the delimiter at column
// delimiter, the band's top row y.
struct Sighting {
  int first = 0;
  int delimiter = 0;
  int y = 0;
  std::string digits;
};

// Every run of digits ending in the delimiter in one band, scanned left to right the way the
// recogniser scans: a glyph moves on by its width, a column that starts none by one column;
// more than max_gap such columns in a row end the run. A run that starts within `covered`
// columns after digits that met no delimiter is the visible end of a number whose middle is
// hidden (under the mouse pointer, a window's edge): an area placed over it would read a
// different number once the middle shows again, so it is not taken.
void CollectSightings(const AreaGlyphs& glyphs, const std::vector<uint16_t>& masks, int y,
                      int max_gap, int covered, std::vector<Sighting>& out) {
  const int n = static_cast<int>(masks.size());
  // Just after the last digit of the latest run without a delimiter.
  int64_t broken_end = std::numeric_limits<int>::min();
  int x = 0;
  while (x + glyphs.width <= n) {
    const int g = glyphs.GlyphAt(masks, x);
    if (g < 0 || g == kDelimiterGlyph) {
      ++x;
      continue;
    }
    const bool hidden_middle = x - broken_end <= covered;
    Sighting run{x, 0, y, {}};
    int p = x, gap = 0, digits_end = x;
    bool ended = false;
    while (p + glyphs.width <= n) {
      const int k = glyphs.GlyphAt(masks, p);
      if (k == kDelimiterGlyph) {
        run.delimiter = p;
        if (!hidden_middle) out.push_back(run);
        ended = true;
        break;
      }
      if (k >= 0) {
        run.digits += static_cast<char>('0' + k);
        p += glyphs.width;
        digits_end = p;
        gap = 0;
        continue;
      }
      if (++gap > max_gap) break;
      ++p;
    }
    if (!ended) broken_end = digits_end;
    x = ended ? p + glyphs.width : std::max(p, run.first + 1);
  }
}

// The column code a capture of the rectangle gives under the ink table: what the pixel buffer
// and the binarisation make of it.
std::string RectCode(const BrightnessMap& map, const InkTable& ink, const CaptureRect& r) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  const int rows = std::min(r.ey, kCodeRows);
  std::string code(static_cast<size_t>(r.ex) * 4, '0');
  for (int x = 0; x < r.ex; ++x) {
    unsigned bits = 0;
    for (int y = 0; y < rows; ++y) {
      if (ink(map.At(r.sx + x, r.sy + y))) bits |= 1u << y;
    }
    char* dst = code.data() + static_cast<size_t>(x) * 4;
    dst[0] = kHex[(bits >> 12) & 0xF];
    dst[1] = kHex[(bits >> 8) & 0xF];
    dst[2] = kHex[(bits >> 4) & 0xF];
    dst[3] = kHex[bits & 0xF];
  }
  return code;
}

bool InsidePicture(const BrightnessMap& map, const CaptureRect& r) {
  return r.sx >= 0 && r.sy >= 0 && r.ex > 0 && r.ey > 0 &&
         static_cast<int64_t>(r.sx) + r.ex <= map.width &&
         static_cast<int64_t>(r.sy) + r.ey <= map.height;
}

// Where a sighting may be captured from: the rectangle's left edge `lead` columns before the
// first digit, for every lead that keeps the rectangle in the picture and the delimiter
// where the recogniser still tries it (a glyph starting in column k is tried while
// k < ex - width).
struct Placement {
  int lowest = 0;
  int highest = -1;
  int preferred = 0;
};

Placement PlaceSighting(const Sighting& s, const CaptureRect& current, int glyph_width,
                        int picture_width, int lead) {
  Placement p;
  const int64_t free_columns =
      static_cast<int64_t>(current.ex) - glyph_width - 1 - (s.delimiter - s.first);
  const int64_t lowest =
      std::max<int64_t>(0, static_cast<int64_t>(s.first) + current.ex - picture_width);
  const int64_t highest = std::min<int64_t>(free_columns, s.first);
  if (lowest > highest) return p;
  p.lowest = static_cast<int>(lowest);
  p.highest = static_cast<int>(highest);
  p.preferred = std::clamp(lead, p.lowest, p.highest);
  return p;
}

FoundArea FindArea(const BrightnessMap& map, const SettingRecord& s, int area) {
  const auto a = static_cast<size_t>(area);
  const CaptureRect current = s.CaptureArea[a];
  FoundArea result;
  result.area = current;
  if (current.ex <= 0 || current.ey <= 0 || current.ex > map.width || current.ey > map.height)
    return result;
  AreaGlyphs glyphs;
  if (!PrepareGlyphs(s, a, glyphs)) return result;
  const InkTable ink(s.BinaryThreshold[a], s.BinaryMask[a]);
  const int rows = std::min(current.ey, kCodeRows);

  // The column masks of the band of rows y .. y + rows - 1, moved down one row at a time.
  std::vector<Sighting> sightings;
  std::vector<uint16_t> masks(static_cast<size_t>(map.width), 0);
  for (int y = 0; y < rows; ++y) {
    for (int x = 0; x < map.width; ++x) {
      if (ink(map.At(x, y))) masks[static_cast<size_t>(x)] |= static_cast<uint16_t>(1u << y);
    }
  }
  // Digits may stand apart by less than a glyph (a thousands separator); up to three hidden
  // digits mark a covered number.
  const int max_gap = glyphs.width - 1;
  const int covered = kHiddenDigits * glyphs.width;
  for (int y = 0; y + current.ey <= map.height; ++y) {
    if (y > 0) {
      const int bottom = y + rows - 1;
      for (int x = 0; x < map.width; ++x) {
        const unsigned low = masks[static_cast<size_t>(x)] >> 1;
        const unsigned high = ink(map.At(x, bottom)) ? 1u << (rows - 1) : 0u;
        masks[static_cast<size_t>(x)] = static_cast<uint16_t>(low | high);
      }
    }
    CollectSightings(glyphs, masks, y, max_gap, covered, sightings);
  }
  if (sightings.empty()) return result;

  // Nearest the current setting first; at equal distances the one seen first (top to bottom,
  // left to right).
  const int lead = FinderLeadColumns(s, area);
  struct Option {
    size_t sighting;
    Placement place;
    int64_t distance;
  };
  std::vector<Option> options;
  for (size_t i = 0; i < sightings.size(); ++i) {
    const Sighting& seen = sightings[i];
    const Placement place = PlaceSighting(seen, current, glyphs.width, map.width, lead);
    if (place.lowest > place.highest) continue;
    const int64_t dx = static_cast<int64_t>(seen.first) - place.preferred - current.sx;
    const int64_t dy = static_cast<int64_t>(seen.y) - current.sy;
    options.push_back({i, place, dx * dx + dy * dy});
  }
  std::stable_sort(options.begin(), options.end(),
                   [](const Option& l, const Option& r) { return l.distance < r.distance; });

  // The first that a capture reads back as the same number: the preferred lead, then less (a
  // glyph of the same font left of the number would start the reading there), then more.
  for (const Option& option : options) {
    const Sighting& seen = sightings[option.sighting];
    std::vector<int> leads;
    for (int l = option.place.preferred; l >= option.place.lowest; --l) leads.push_back(l);
    for (int l = option.place.preferred + 1; l <= option.place.highest; ++l) leads.push_back(l);
    for (const int l : leads) {
      const CaptureRect rect{seen.first - l, seen.y, current.ex, current.ey};
      if (RecognizeCode(RectCode(map, ink, rect), s, area).text != seen.digits) continue;
      result.found = true;
      result.digits = seen.digits;
      result.area = rect;
      // A setting that already reads this number stays as it is.
      if (current.sy == seen.y && current.sx <= seen.first &&
          static_cast<int64_t>(current.sx) + current.ex > seen.first &&
          InsidePicture(map, current) &&
          RecognizeCode(RectCode(map, ink, current), s, area).text == seen.digits)
        result.area = current;
      return result;
    }
  }
  return result;
}

}  // namespace

int FinderLeadColumns(const SettingRecord& settings, int area) {
  if (area < 0 || area >= kAreaCount) return 0;
  return std::max(settings.PatternSize[static_cast<size_t>(area)].Width, 0);
}

FoundAreas FindCaptureAreas(const Image& image, const SettingRecord& settings) {
  FoundAreas found;
  const BrightnessMap map = MapBrightness(image);
  for (int a = 0; a < kAreaCount; ++a) {
    if (map.width == 0) {
      found.areas[static_cast<size_t>(a)].area = settings.CaptureArea[static_cast<size_t>(a)];
      continue;
    }
    found.areas[static_cast<size_t>(a)] = FindArea(map, settings, a);
  }
  return found;
}

}  // namespace rw
