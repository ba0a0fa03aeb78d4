#include "measure/digit_sets.h"

#include <algorithm>
#include <utility>

namespace rw {

namespace {

// Segments a..g of the seven-segment digits 0..9: a top, b upper right, c lower right,
// d bottom, e lower left, f upper left, g middle.
constexpr std::array<const char*, 10> kSegments = {"abcdef", "bc",     "abdeg", "abcdg",
                                                   "bcfg",   "acdfg",  "acdefg", "abc",
                                                   "abcdefg", "abcdfg"};

bool Has(const char* segments, char s) {
  for (const char* p = segments; *p != '\0'; ++p) {
    if (*p == s) return true;
  }
  return false;
}

std::vector<std::string> SegmentGlyph(const char* segments, int w, int h, int stroke, int gap) {
  std::vector<std::string> rows(static_cast<size_t>(h), std::string(static_cast<size_t>(w + gap), '.'));
  const int mid = (h - stroke) / 2;
  auto fill = [&](int x0, int y0, int x1, int y1) {  // inclusive
    for (int y = std::max(y0, 0); y <= std::min(y1, h - 1); ++y)
      for (int x = std::max(x0, 0); x <= std::min(x1, w - 1); ++x)
        rows[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
  };
  if (Has(segments, 'a')) fill(0, 0, w - 1, stroke - 1);
  if (Has(segments, 'g')) fill(0, mid, w - 1, mid + stroke - 1);
  if (Has(segments, 'd')) fill(0, h - stroke, w - 1, h - 1);
  if (Has(segments, 'f')) fill(0, 0, stroke - 1, mid + stroke - 1);
  if (Has(segments, 'b')) fill(w - stroke, 0, w - 1, mid + stroke - 1);
  if (Has(segments, 'e')) fill(0, mid, stroke - 1, h - 1);
  if (Has(segments, 'c')) fill(w - stroke, mid, w - 1, h - 1);
  return rows;
}

}  // namespace

uint32_t DigitSet::PaperAt(int x, int y) const {
  if (paper == paper_texture) return paper;
  // Diagonal stripes of uneven width and a sprinkle of the second colour between them.
  const unsigned k = static_cast<unsigned>(x * 7 + y * 3) % 11u;
  const unsigned speck = (static_cast<unsigned>(x) * 2654435761u ^ static_cast<unsigned>(y) * 40503u) >> 28;
  return (k < 4 || speck == 0) ? paper_texture : paper;
}

DigitSet MakeSegmentDigits(std::string name, int ink_width, int height, int stroke, int gap,
                           uint32_t ink, uint32_t paper, uint32_t paper_texture) {
  DigitSet set;
  set.name = std::move(name);
  set.cell_width = ink_width + gap;
  set.cell_height = height;
  for (size_t d = 0; d < 10; ++d)
    set.glyphs[d] = SegmentGlyph(kSegments[d], ink_width, height, stroke, gap);
  // The end: a full column and the top and bottom rows of the next, like "[".
  std::vector<std::string> bracket(static_cast<size_t>(height),
                                   std::string(static_cast<size_t>(set.cell_width), '.'));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < std::min(stroke, set.cell_width); ++x)
      bracket[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
  }
  for (int x = 0; x < std::min(2 * stroke + 1, set.cell_width); ++x) {
    for (int y = 0; y < stroke; ++y) {
      bracket[static_cast<size_t>(y)][static_cast<size_t>(x)] = '#';
      bracket[static_cast<size_t>(height - 1 - y)][static_cast<size_t>(x)] = '#';
    }
  }
  set.glyphs[10] = bracket;
  set.ink = ink;
  set.paper = paper;
  set.paper_texture = paper_texture;
  return set;
}

const std::vector<DigitSet>& OwnDigitSets() {
  static const std::vector<DigitSet> sets = [] {
    std::vector<DigitSet> v;
    v.push_back(MakeSegmentDigits("slim", 4, 7, 1, 1, 0xFFD800, 0x101850, 0x101850));
    DigitSet tall = MakeSegmentDigits("tall", 8, 14, 2, 2, 0x302010, 0xE0E0C0, 0xC8D0F0);
    // This set ends its numbers with a solid block three columns wide.
    for (auto& row : tall.glyphs[10]) {
      for (size_t x = 0; x < row.size(); ++x) row[x] = x < 3 ? '#' : '.';
    }
    v.push_back(std::move(tall));
    return v;
  }();
  return sets;
}

const DigitSet* FindDigitSet(const std::string& name) {
  for (const DigitSet& set : OwnDigitSets()) {
    if (set.name == name) return &set;
  }
  return nullptr;
}

void PaintDigitSet(Image& image, const DigitSet& set, int paper_x, int paper_y, int paper_width,
                   int paper_height, int x, int y, const std::string& digits) {
  const int left = std::max(paper_x, 0), top = std::max(paper_y, 0);
  const int right = std::min(paper_x + std::max(paper_width, 0), image.width);
  const int bottom = std::min(paper_y + std::max(paper_height, 0), image.height);
  for (int py = top; py < bottom; ++py)
    for (int px = left; px < right; ++px) image.Set(px, py, set.PaperAt(px, py));
  auto draw = [&](const std::vector<std::string>& glyph, int gx) {
    for (int r = 0; r < static_cast<int>(glyph.size()); ++r) {
      const std::string& row = glyph[static_cast<size_t>(r)];
      for (int c = 0; c < static_cast<int>(row.size()); ++c) {
        const int px = gx + c, py = y + r;
        if (row[static_cast<size_t>(c)] != '#' || px < left || px >= right || py < top ||
            py >= bottom)
          continue;
        image.Set(px, py, set.ink);
      }
    }
  };
  int gx = x;
  for (const char c : digits) {
    if (c < '0' || c > '9') continue;
    draw(set.glyphs[static_cast<size_t>(c - '0')], gx);
    gx += set.cell_width;
  }
  draw(set.glyphs[10], gx);
}

void PaintDigitSetInArea(Image& image, const DigitSet& set, int sx, int sy, int ex,
                         const std::string& digits) {
  const int width = std::max(ex, (static_cast<int>(digits.size()) + 4) * set.cell_width + 4);
  PaintDigitSet(image, set, sx, sy - 2, width, set.cell_height + 4, sx + 4, sy + 1, digits);
}

}  // namespace rw
