#include "measure/digit_learner.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "measure/column_codes.h"
#include "measure/pixels_from_image.h"
#include "measure/recognition.h"

namespace rw {

namespace {

// Glyph cells wider than this are not looked for.
constexpr int kMaxCellWidth = 24;
// Pieces of ink larger than this are no part of a glyph.
constexpr int kMaxPiece = 64;
// How far about the current rectangle the first look reaches.
constexpr int kNearMargin = 24;
// Thresholds tried on one region besides the current one.
constexpr size_t kThresholdsTried = 10;
// Candidates handed to the recogniser per threshold.
constexpr size_t kCandidatesChecked = 64;

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // inclusive
};

struct Region {
  int left = 0, top = 0, right = 0, bottom = 0;  // right, bottom exclusive
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  friend bool operator==(const Region&, const Region&) = default;
};

using Picture = BrightnessMap;

struct Binarisation {
  int32_t threshold = 0;
  int32_t mask = -1;
  friend bool operator==(const Binarisation&, const Binarisation&) = default;
};

// The current binarisation, then single thresholds (no mask) at the widest gaps between the
// brightness levels of the region and at the best split of its histogram.
std::vector<Binarisation> ThresholdsFor(const Picture& pic, const Region& r,
                                        const Binarisation& current) {
  std::array<int64_t, 256> count{};
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) ++count[static_cast<size_t>(pic.At(x, y) / 4)];
  std::vector<Binarisation> out{current};
  auto add = [&out](int32_t t) {
    const Binarisation b{t, -1};
    if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
  };
  // Gaps between occupied levels; the threshold halfway splits them.
  struct Gap {
    int width;
    int32_t threshold;
  };
  std::vector<Gap> gaps;
  int previous = -1;
  for (int b = 0; b < 256; ++b) {
    if (count[static_cast<size_t>(b)] == 0) continue;
    if (previous >= 0) gaps.push_back({b - previous, (previous + b + 1) / 2});
    previous = b;
  }
  std::stable_sort(gaps.begin(), gaps.end(),
                   [](const Gap& a, const Gap& b) { return a.width > b.width; });
  // The split with the most variance between the two sides.
  int64_t total = 0, weighted = 0;
  for (int b = 0; b < 256; ++b) {
    total += count[static_cast<size_t>(b)];
    weighted += b * count[static_cast<size_t>(b)];
  }
  double best_var = -1;
  int32_t best_t = 0;
  int64_t below = 0, below_weighted = 0;
  for (int t = 1; t < 256; ++t) {
    below += count[static_cast<size_t>(t - 1)];
    below_weighted += (t - 1) * count[static_cast<size_t>(t - 1)];
    const int64_t above = total - below;
    if (below == 0 || above == 0) continue;
    const double m0 = static_cast<double>(below_weighted) / static_cast<double>(below);
    const double m1 = static_cast<double>(weighted - below_weighted) / static_cast<double>(above);
    const double var = static_cast<double>(below) * static_cast<double>(above) * (m1 - m0) * (m1 - m0);
    if (var > best_var) {
      best_var = var;
      best_t = t;
    }
  }
  for (size_t i = 0; i < gaps.size() && out.size() < kThresholdsTried; ++i) add(gaps[i].threshold);
  if (best_var >= 0) add(best_t);
  return out;
}

// Bits [top, top + n) of a column of rows kept as 64-bit words (n at most 64).
uint64_t RowBits(const uint64_t* column, int words, int top, int n) {
  const int word = top >> 6, shift = top & 63;
  uint64_t v = column[word] >> shift;
  if (shift != 0 && word + 1 < words) v |= column[word + 1] << (64 - shift);
  return n >= 64 ? v : v & ((uint64_t{1} << n) - 1);
}

// Set bits (what the binarisation calls ink) of the region, and the strokes: the set bits, or
// the clear ones when the glyphs are drawn dark on bright paper. Besides the pixels, each
// column and row is kept as words of bits, so that what a cut asks of a band of rows or a run
// of columns is a few words.
struct Strokes {
  Region r;
  bool bright = true;

  // Words per column (of the region's rows) and per row (of its columns).
  int column_words = 0, row_words = 0;
  // Per column: the set bits (either polarity), the strokes, the strokes of pieces too large
  // for a glyph; per row: the set bits, the strokes.
  std::vector<uint64_t> set_columns, stroke_columns, huge_columns, set_rows, stroke_rows;
  // The widest piece listed (right - left).
  int widest = 0;

  // Rows [top, top + n) of column x (all in the picture's coordinates; n at most 64).
  uint64_t SetRows(int x, int top, int n) const { return Rows(set_columns, x, top, n); }
  uint64_t StrokeRows(int x, int top, int n) const { return Rows(stroke_columns, x, top, n); }
  uint64_t HugeRows(int x, int top, int n) const { return Rows(huge_columns, x, top, n); }
  // Whether row y holds a stroke in columns [from, to).
  bool StrokeInRow(int y, int from, int to) const {
    const uint64_t* row =
        stroke_rows.data() + static_cast<size_t>(y - r.top) * static_cast<size_t>(row_words);
    const int a = from - r.left, b = to - r.left;
    for (int word = a >> 6; word <= (b - 1) >> 6; ++word) {
      uint64_t v = row[word];
      if (word == a >> 6) v &= ~uint64_t{0} << (a & 63);
      if (word == (b - 1) >> 6 && (b & 63) != 0) v &= (uint64_t{1} << (b & 63)) - 1;
      if (v != 0) return true;
    }
    return false;
  }

 private:
  uint64_t Rows(const std::vector<uint64_t>& columns, int x, int top, int n) const {
    return RowBits(columns.data() + static_cast<size_t>(x - r.left) *
                                        static_cast<size_t>(column_words),
                   column_words, top - r.top, n);
  }
};

// The 8-connected pieces of stroke of the region, in the order of their first pixel (row by
// row, each left to right); those too large for a glyph are left out of the list and marked in
// the strokes' words of bits, which this fills. Worked out on runs of stroke along the rows.
std::vector<Box> Pieces(Strokes& s) {
  const int w = s.r.Width(), h = s.r.Height();
  const size_t row_words = static_cast<size_t>(s.row_words);
  // The strokes' words: the set bits, or the clear ones inside the region.
  s.stroke_rows = s.set_rows;
  s.stroke_columns = s.set_columns;
  if (!s.bright) {
    const auto flip = [](std::vector<uint64_t>& words, size_t per, int bits) {
      const uint64_t last = bits % 64 == 0 ? ~uint64_t{0} : (uint64_t{1} << (bits % 64)) - 1;
      for (size_t i = 0; i < words.size(); ++i)
        words[i] = ~words[i] & (i % per == per - 1 ? last : ~uint64_t{0});
    };
    flip(s.stroke_rows, row_words, w);
    flip(s.stroke_columns, static_cast<size_t>(s.column_words), h);
  }
  s.huge_columns.assign(s.stroke_columns.size(), 0);

  // The runs, row by row, each joined to the runs it touches in the row above.
  struct Run {
    int y, left, right;  // inclusive
  };
  std::vector<Run> runs;
  std::vector<int32_t> parent;
  const auto root = [&parent](int32_t i) {
    while (parent[static_cast<size_t>(i)] != i) {
      parent[static_cast<size_t>(i)] = parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
      i = parent[static_cast<size_t>(i)];
    }
    return i;
  };
  size_t above_from = 0, above_to = 0;  // the runs of the row above
  for (int y = 0; y < h; ++y) {
    const uint64_t* row = s.stroke_rows.data() + static_cast<size_t>(y) * row_words;
    const size_t row_from = runs.size();
    for (int x = 0; x < w;) {
      // The next stroke at or after x, then the next gap after it.
      uint64_t v = row[static_cast<size_t>(x >> 6)] & (~uint64_t{0} << (x & 63));
      int word = x >> 6;
      while (v == 0 && ++word < s.row_words) v = row[static_cast<size_t>(word)];
      if (v == 0) break;
      const int left = word * 64 + std::countr_zero(v);
      if (left >= w) break;
      uint64_t gap = ~row[static_cast<size_t>(left >> 6)] & (~uint64_t{0} << (left & 63));
      word = left >> 6;
      while (gap == 0 && ++word < s.row_words) gap = ~row[static_cast<size_t>(word)];
      const int right = std::min(w, gap == 0 ? w : word * 64 + std::countr_zero(gap)) - 1;
      const auto id = static_cast<int32_t>(runs.size());
      runs.push_back({y, left, right});
      parent.push_back(id);
      for (size_t i = above_from; i < above_to; ++i) {
        const Run& up = runs[i];
        if (up.right < left - 1) continue;
        if (up.left > right + 1) break;
        const int32_t a = root(static_cast<int32_t>(i)), b = root(id);
        if (a != b) parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
      }
      x = right + 1;
    }
    above_from = row_from;
    above_to = runs.size();
  }

  // The pieces: a piece's first run is the one its root stands for (the earliest).
  std::vector<int32_t> piece_of(runs.size(), -1);
  std::vector<Box> all;
  for (size_t i = 0; i < runs.size(); ++i) {
    const int32_t r = root(static_cast<int32_t>(i));
    const Run& run = runs[i];
    if (piece_of[static_cast<size_t>(r)] < 0) {
      piece_of[static_cast<size_t>(r)] = static_cast<int32_t>(all.size());
      all.push_back({run.left, run.y, run.right, run.y});
    }
    piece_of[i] = piece_of[static_cast<size_t>(r)];
    Box& b = all[static_cast<size_t>(piece_of[i])];
    b.left = std::min(b.left, run.left);
    b.right = std::max(b.right, run.right);
    b.bottom = std::max(b.bottom, run.y);
  }
  std::vector<uint8_t> huge(all.size(), 0);
  std::vector<Box> boxes;
  for (size_t p = 0; p < all.size(); ++p) {
    const Box& b = all[p];
    huge[p] = b.right - b.left >= kMaxPiece || b.bottom - b.top >= kMaxPiece ? 1 : 0;
    if (!huge[p])
      boxes.push_back({b.left + s.r.left, b.top + s.r.top, b.right + s.r.left, b.bottom + s.r.top});
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    if (!huge[static_cast<size_t>(piece_of[i])]) continue;
    const Run& run = runs[i];
    for (int x = run.left; x <= run.right; ++x)
      s.huge_columns[static_cast<size_t>(x) * static_cast<size_t>(s.column_words) +
                     static_cast<size_t>(run.y >> 6)] |= uint64_t{1} << (run.y & 63);
  }
  s.widest = 0;
  for (const Box& b : boxes) s.widest = std::max(s.widest, b.right - b.left);
  return boxes;
}

std::string ColumnCode(unsigned bits) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  return {kHex[(bits >> 12) & 0xF], kHex[(bits >> 8) & 0xF], kHex[(bits >> 4) & 0xF],
          kHex[bits & 0xF]};
}

// The column code a capture of the rectangle gives.
std::string RectCode(const Picture& pic, const Binarisation& b, const CaptureRect& r) {
  std::string code;
  code.reserve(static_cast<size_t>(r.ex) * 4);
  const int rows = std::min(r.ey, 16);
  for (int x = 0; x < r.ex; ++x) {
    unsigned bits = 0;
    for (int y = 0; y < rows; ++y) {
      if (IsInkPixel(pic.At(r.sx + x, r.sy + y), b.threshold, b.mask)) bits |= 1u << y;
    }
    code += ColumnCode(bits);
  }
  return code;
}

// The region's set bits under a binarisation; nothing when all or none are set (no glyph can
// stand out).
std::optional<Strokes> Binarise(const Picture& pic, const Region& region, const Binarisation& b) {
  Strokes s;
  s.r = region;
  const int w = region.Width(), h = region.Height();
  s.column_words = (h + 63) / 64;
  s.row_words = (w + 63) / 64;
  s.set_columns.assign(static_cast<size_t>(w) * static_cast<size_t>(s.column_words), 0);
  s.set_rows.assign(static_cast<size_t>(h) * static_cast<size_t>(s.row_words), 0);
  size_t set_count = 0;
  for (int y = 0; y < h; ++y) {
    uint64_t* row = s.set_rows.data() + static_cast<size_t>(y) * static_cast<size_t>(s.row_words);
    for (int x = 0; x < w; ++x) {
      if (!IsInkPixel(pic.At(region.left + x, region.top + y), b.threshold, b.mask)) continue;
      ++set_count;
      row[x >> 6] |= uint64_t{1} << (x & 63);
      s.set_columns[static_cast<size_t>(x) * static_cast<size_t>(s.column_words) +
                    static_cast<size_t>(y >> 6)] |= uint64_t{1} << (y & 63);
    }
  }
  if (set_count == 0 || set_count == static_cast<size_t>(w) * static_cast<size_t>(h))
    return std::nullopt;
  return s;
}

// The pieces of the strokes' polarity, by their left edge.
std::vector<Box> SortedPieces(Strokes& s) {
  std::vector<Box> pieces = Pieces(s);
  std::sort(pieces.begin(), pieces.end(),
            [](const Box& l, const Box& r) { return l.left < r.left; });
  return pieces;
}

// A glyph's cell as its pattern: a column code of its first 16 rows; rows past the 16th show
// in no code, so the cell keeps them (for the comparisons only) after each column's code.
std::string CellCode(const uint64_t* columns, int w, int h) {
  std::string code;
  code.reserve(4 * static_cast<size_t>(w));
  for (int i = 0; i < w; ++i) {
    code += ColumnCode(static_cast<unsigned>(columns[i] & 0xFFFF));
    if (h > kMaxLearnedRows) code += std::to_string(columns[i] >> 16) + ",";
  }
  return code;
}

// One way of cutting the number into glyphs.
struct Candidate {
  int x0 = 0, top = 0, width = 0, height = 0;
  // The cells' columns (set bits of the glyphs' rows), and the cell of each glyph the number
  // holds (its digits and the end; -1 for the others).
  std::vector<uint64_t> columns;
  std::array<int, kGlyphCount> cell_of{};
  // The glyphs' patterns: "" for those the number does not hold.
  std::array<std::string, kGlyphCount> Patterns() const {
    std::array<std::string, kGlyphCount> out;
    for (size_t g = 0; g < kGlyphCount; ++g) {
      if (cell_of[g] >= 0)
        out[g] = CellCode(columns.data() + static_cast<size_t>(cell_of[g] * width), width, height);
    }
    return out;
  }
  int straddles = 0;
  int matches_old = 0;  // digits whose cell equals the pattern they have now
  int spread = 0;       // the places where the glyphs' ink starts and ends in their cells
  int min_left = 0;
  int other_width = 0;
  int other_binarisation = 0;  // not the area's current threshold and mask
  int64_t distance = 0;
  Binarisation binarisation;
  // Single digits say nothing of the cell's width: the width learned elsewhere counts first.
  auto Key(bool single) const {
    return std::make_tuple(-matches_old, other_binarisation, straddles, single ? other_width : 0,
                           spread, min_left, other_width, distance);
  }
};

struct AreaLearner {
  AreaLearner(const Picture& picture, const SettingRecord& given, int which, std::string digits)
      : pic(picture), settings(given), area(which), number(std::move(digits)) {
    ReadOldPatterns();
  }
  const Picture& pic;
  const SettingRecord& settings;
  int area;
  std::string number;
  int too_tall = 0;  // the tallest number seen that could not be read for its height
  int preferred_width = 0;  // the cell width other areas of the picture were learned with

  const CaptureRect& Current() const { return settings.CaptureArea[static_cast<size_t>(area)]; }

  // The band of rows a number starting with `first` takes in the columns [left, end): the
  // rows from `top` to `bottom` (on entry a band the answer holds, at least the first piece's
  // rows) grown by every piece among the columns that meets them. False when it is no band at
  // all. A wider run of columns only grows the band, so the band of one cell width is where
  // the next one starts.
  static bool Band(const Strokes& s, const std::vector<Box>& pieces, int left, int end, int& top,
                   int& bottom) {
    // Pieces are sorted by their left edge and none is wider than s.widest.
    const auto from = std::lower_bound(pieces.begin(), pieces.end(), left - s.widest,
                                       [](const Box& p, int x) { return p.left < x; });
    for (bool grew = true; grew;) {
      grew = false;
      for (auto it = from; it != pieces.end() && it->left < end; ++it) {
        const Box& p = *it;
        if (p.right < left || p.bottom < top || p.top > bottom) continue;
        if (p.top < top || p.bottom > bottom) {
          top = std::min(top, p.top);
          bottom = std::max(bottom, p.bottom);
          grew = true;
        }
      }
      if (bottom - top + 1 > kMaxPiece) return false;
    }
    return true;
  }

  // Column bits of the cut being tried: set bits and whether the column holds a stroke.
  std::vector<uint64_t> cut_bits;
  std::vector<uint8_t> cut_strokes;
  std::vector<uint8_t> cut_has;

  // What the columns of the region hold in the band of rows being tried, worked out when first
  // asked: its set bits, whether it holds a stroke, whether one of a piece too large.
  struct BandColumn {
    uint64_t set = 0;
    bool stroke = false;
    bool huge = false;
  };
  std::vector<BandColumn> band_columns;
  std::vector<uint32_t> band_stamp;  // the band a column was worked out for
  uint32_t band_id = 0;
  int band_top = 0, band_bottom = -1;

  // A new region or polarity: no column is worked out.
  void ForgetBands(const Strokes& s) {
    band_columns.assign(static_cast<size_t>(s.r.Width()), {});
    band_stamp.assign(band_columns.size(), 0);
    band_id = 0;
    band_top = 0;
    band_bottom = -1;
  }
  void UseBand(int top, int bottom) {
    if (top == band_top && bottom == band_bottom) return;
    band_top = top;
    band_bottom = bottom;
    if (++band_id == 0) {
      std::fill(band_stamp.begin(), band_stamp.end(), 0);
      band_id = 1;
    }
  }
  const BandColumn& Column(const Strokes& s, int x) {
    const auto i = static_cast<size_t>(x - s.r.left);
    BandColumn& c = band_columns[i];
    if (band_stamp[i] != band_id) {
      band_stamp[i] = band_id;
      const int h = band_bottom - band_top + 1;
      c.set = s.SetRows(x, band_top, h);
      c.stroke = s.StrokeRows(x, band_top, h) != 0;
      c.huge = s.HugeRows(x, band_top, h) != 0;
    }
    return c;
  }

  // The area's patterns as columns of bits, for those that are column codes (upper-case
  // hexadecimal in groups of four); empty for the others.
  std::array<std::vector<uint16_t>, kGlyphCount> old_columns;
  void ReadOldPatterns() {
    for (size_t g = 0; g < kGlyphCount; ++g) {
      const std::string& code = settings.PatternCode[static_cast<size_t>(area)][g];
      std::vector<uint16_t> columns;
      bool valid = code.size() % 4 == 0;
      for (size_t i = 0; valid && i < code.size(); i += 4) {
        unsigned bits = 0;
        for (size_t j = i; valid && j < i + 4; ++j) {
          const char ch = code[j];
          valid = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
          bits = bits * 16 + static_cast<unsigned>(ch <= '9' ? ch - '0' : ch - 'A' + 10);
        }
        columns.push_back(static_cast<uint16_t>(bits));
      }
      old_columns[g] = valid ? std::move(columns) : std::vector<uint16_t>();
    }
  }
  // Whether a cell of the cut is the pattern the glyph has now.
  bool MatchesOld(size_t g, int cell, int w, int h) const {
    const uint64_t* columns = cut_bits.data() + static_cast<size_t>(cell * w);
    if (h > kMaxLearnedRows) {
      // Such a cell's code has a comma after every column.
      const std::string& pattern = settings.PatternCode[static_cast<size_t>(area)][g];
      return pattern.find(',') != std::string::npos && CellCode(columns, w, h) == pattern;
    }
    const std::vector<uint16_t>& old = old_columns[g];
    if (old.size() != static_cast<size_t>(w) || old.empty()) return false;
    for (int i = 0; i < w; ++i) {
      if (old[static_cast<size_t>(i)] != columns[i]) return false;
    }
    return true;
  }

  bool SameCells(int a, int b, int w) const {
    return std::equal(cut_bits.begin() + a * w, cut_bits.begin() + (a + 1) * w,
                      cut_bits.begin() + b * w);
  }

  // The cells of width w from x0 on: digits, then the end.
  void TryCut(const Strokes& s, const std::vector<Box>& pieces, int top, int bottom, int w, int x0,
              std::vector<Candidate>& out) {
    const int k = static_cast<int>(number.size());
    const int end = x0 + (k + 1) * w;  // exclusive
    if (x0 < s.r.left || end > s.r.right) return;
    const int h = bottom - top + 1;
    UseBand(top, bottom);
    auto column_stroke = [&](int x) { return Column(s, x).stroke; };
    // A number stands on its paper: nothing touches it from the left, above or below.
    if (x0 > s.r.left && column_stroke(x0 - 1)) return;
    if (top > s.r.top && s.StrokeInRow(top - 1, x0, end)) return;
    if (bottom + 1 < s.r.bottom && s.StrokeInRow(bottom + 1, x0, end)) return;
    // Every digit is drawn with a stroke of at least half the glyphs' height starting in its
    // cell: specks of noise are no digits.
    {
      const int tall = std::max(3, (h + 1) / 2);
      std::vector<uint8_t>& has = cut_has;
      has.assign(static_cast<size_t>(k), 0);
      const auto from = std::lower_bound(pieces.begin(), pieces.end(), x0,
                                         [](const Box& p, int x) { return p.left < x; });
      for (auto it = from; it != pieces.end() && it->left < x0 + k * w; ++it) {
        if (it->top < top || it->bottom > bottom || it->bottom - it->top + 1 < tall) continue;
        // Glyphs that touch make one piece: it counts for every cell it reaches into.
        const int last = std::min(k - 1, (it->right - x0) / w);
        for (int j = (it->left - x0) / w; j <= last; ++j) has[static_cast<size_t>(j)] = 1;
      }
      for (int j = 0; j < k; ++j) {
        if (!has[static_cast<size_t>(j)]) return;
      }
    }
    // Columns: their set bits and whether they hold a stroke.
    cut_bits.resize(static_cast<size_t>(end - x0));
    cut_strokes.resize(static_cast<size_t>(end - x0));
    for (int x = x0; x < end; ++x) {
      const BandColumn& column = Column(s, x);
      if (column.huge) return;  // part of something larger than any glyph
      cut_bits[static_cast<size_t>(x - x0)] = column.set;
      cut_strokes[static_cast<size_t>(x - x0)] = column.stroke ? 1 : 0;
    }
    // The cell of each glyph the number holds (digits, then the end), at its first place.
    std::array<int, kGlyphCount> cell_of;
    cell_of.fill(-1);
    cell_of[kDelimiterGlyph] = k;
    // The places in their cells where the glyphs' ink starts and ends.
    uint32_t lefts = 0, rights = 0;
    int min_left = w;
    for (int j = 0; j < k; ++j) {
      int first_ink = -1, last_ink = -1;
      for (int i = 0; i < w; ++i) {
        if (cut_strokes[static_cast<size_t>(j * w + i)]) {
          if (first_ink < 0) first_ink = i;
          last_ink = i;
        }
      }
      if (first_ink < 0) return;  // a digit has ink
      const size_t g = static_cast<size_t>(number[static_cast<size_t>(j)] - '0');
      if (cell_of[g] >= 0) {
        if (!SameCells(cell_of[g], j, w)) return;  // equal digits, equal cells
        continue;
      }
      cell_of[g] = j;
      lefts |= uint32_t{1} << first_ink;
      rights |= uint32_t{1} << last_ink;
      min_left = std::min(min_left, first_ink);
    }
    // Different glyphs, different cells.
    std::array<int, kGlyphCount> cells{};
    size_t glyphs = 0;
    for (const int cell : cell_of) {
      if (cell >= 0) cells[glyphs++] = cell;
    }
    for (size_t i = 0; i < glyphs; ++i) {
      for (size_t j = i + 1; j < glyphs; ++j) {
        if (SameCells(cells[i], cells[j], w)) return;
      }
    }
    const auto a = static_cast<size_t>(area);
    Candidate c;
    c.x0 = x0;
    c.top = top;
    c.width = w;
    c.height = h;
    for (size_t g = 0; g < kDelimiterGlyph; ++g) {
      if (cell_of[g] >= 0 && MatchesOld(g, cell_of[g], w, h)) ++c.matches_old;
    }
    // A cell edge through a stroke: the columns on both sides of it hold ink.
    auto stroke_at = [&](int x) {
      if (x < x0 || x >= end) return x >= s.r.left && x < s.r.right && column_stroke(x);
      return cut_strokes[static_cast<size_t>(x - x0)] != 0;
    };
    for (int j = 1; j <= k; ++j) {
      const int edge = x0 + j * w;
      if (stroke_at(edge - 1) && stroke_at(edge)) ++c.straddles;
    }
    // Cut through every glyph edge, the cells are slices of a larger glyph, unless they are
    // the very glyphs the area knows (the game's own touch each other).
    if (c.straddles == k && c.matches_old == 0) return;
    if (h > kMaxLearnedRows) {
      // A number in glyphs too tall for a column code.
      too_tall = std::max(too_tall, h);
      return;
    }
    // In the right cut the glyphs' ink starts and ends at few places of their cells, and the
    // cell starts at the leftmost ink.
    c.spread = std::popcount(lefts) + std::popcount(rights);
    c.min_left = min_left;
    const int cur_w = preferred_width > 0 ? preferred_width : settings.PatternSize[a].Width;
    c.other_width = w == cur_w ? 0 : 1;
    const int64_t dx = static_cast<int64_t>(x0) - Current().sx;
    const int64_t dy = static_cast<int64_t>(top) - Current().sy;
    c.distance = dx * dx + dy * dy;
    c.columns = cut_bits;
    c.cell_of = cell_of;
    out.push_back(std::move(c));
  }

  // The rectangle for a cut, as Find places a found number: the glyphs' rows, a glyph's width
  // of room left of the first digit and the rest after it; the recogniser must read the
  // number from it.
  std::optional<std::pair<SettingRecord, CaptureRect>> Place(const Binarisation& b,
                                                             const Candidate& c) const {
    const auto a = static_cast<size_t>(area);
    const int k = static_cast<int>(number.size());
    SettingRecord trial = settings;
    trial.BinaryThreshold[a] = b.threshold;
    trial.BinaryMask[a] = b.mask;
    trial.PatternSize[a] = {c.width, c.height};
    const bool same_glyphs = settings.PatternSize[a] == trial.PatternSize[a] &&
                             settings.BinaryThreshold[a] == b.threshold &&
                             settings.BinaryMask[a] == b.mask;
    const std::array<std::string, kGlyphCount> patterns = c.Patterns();
    for (size_t g = 0; g < kGlyphCount; ++g) {
      if (!patterns[g].empty()) {
        trial.PatternCode[a][g] = patterns[g];
      } else if (!same_glyphs) {
        // An old pattern of other glyphs stays; one that equals a learned glyph would be
        // read in its place, and one of another width is no pattern of these glyphs (the
        // settings file refuses it), so either is blanked out to a code no capture of these
        // rows gives.
        const std::string blank(4 * static_cast<size_t>(c.width), 'F');
        if (trial.PatternCode[a][g].size() != blank.size()) trial.PatternCode[a][g] = blank;
        for (size_t h = 0; h < kGlyphCount; ++h) {
          if (!patterns[h].empty() && patterns[h] == trial.PatternCode[a][g])
            trial.PatternCode[a][g] = blank;
        }
      }
    }
    // Room for as many glyphs as the current area has, and at least this number and its end.
    const CaptureRect cur = Current();
    const int old_w = std::max(settings.PatternSize[a].Width, 1);
    const int cells = std::max(k + 1, std::max(cur.ex, 0) / old_w);
    const int lead = c.width;
    int ex = lead + cells * c.width + 1;
    const int need = (k + 1) * c.width + 1;  // the end is tried while its column < ex - width
    for (int l = std::min(lead, c.x0); l >= 0; --l) {
      const int sx = c.x0 - l;
      const int width = std::min(ex, pic.width - sx);
      if (width < l + need) continue;
      const CaptureRect rect{sx, c.top, width, c.height};
      trial.CaptureArea[a] = rect;
      if (RecognizeCode(RectCode(pic, b, rect), trial, area).text == number)
        return std::make_pair(trial, rect);
    }
    return std::nullopt;
  }

  // The cuts of the number among the pieces of one polarity of a binarisation.
  void CollectCuts(const Strokes& s, const std::vector<Box>& pieces, const Binarisation& b,
                   bool current, std::vector<Candidate>& cuts) {
    const int k = static_cast<int>(number.size());
    const size_t before = cuts.size();
    ForgetBands(s);
    for (const Box& first : pieces) {
      if (first.bottom - first.top < 2) continue;  // specks start no number
      int top = first.top, bottom = first.bottom;
      for (int w = 2; w <= kMaxCellWidth; ++w) {
        // The cuts start at first.left - w + 1 at the earliest; where even that one ends past
        // the region, so do all wider ones.
        if (first.left + 1 + k * w > s.r.right) break;
        if (!Band(s, pieces, first.left - w + 1, first.left + (k + 1) * w, top, bottom)) break;
        const int from = std::max(first.left - w + 1, s.r.left);
        const int to = std::min(first.left, s.r.right - (k + 1) * w);
        for (int x0 = from; x0 <= to; ++x0) TryCut(s, pieces, top, bottom, w, x0, cuts);
      }
    }
    for (size_t i = before; i < cuts.size(); ++i) {
      cuts[i].binarisation = b;
      cuts[i].other_binarisation = current ? 0 : 1;
    }
  }

  // The best of the cuts that the recogniser reads back from its placed rectangle.
  std::optional<std::pair<Candidate, SettingRecord>> Choose(const std::vector<Candidate>& cuts) const {
    const bool single = number.size() == 1;
    // In order of their keys, the earlier of equal ones first; the cuts themselves stay put.
    std::vector<size_t> order(cuts.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&cuts, single](size_t l, size_t r) {
      return cuts[l].Key(single) < cuts[r].Key(single);
    });
    for (size_t i = 0; i < order.size() && i < kCandidatesChecked; ++i) {
      const Candidate& c = cuts[order[i]];
      if (auto placed = Place(c.binarisation, c)) return std::make_pair(c, placed->first);
    }
    return std::nullopt;
  }

  // The look in and about the current rectangle: its region, the binarisations it tried and
  // the cell width preferred then. When it found nothing, a look of the same region under one
  // of them, with the same width preferred, finds nothing either.
  Region looked;
  std::vector<Binarisation> looked_with;
  int looked_width = 0;
  bool Repeats(const Region& region, const Binarisation& b) const {
    return region == looked && preferred_width == looked_width &&
           std::find(looked_with.begin(), looked_with.end(), b) != looked_with.end();
  }
  // Over the whole picture, a threshold other than the current one that sets the very bits an
  // earlier such threshold set finds what that one found (under its own threshold), with the
  // same cell width preferred: nothing better. The bits of those looks: of the first look's
  // (when it was of the whole picture), and of the later ones (an index into the bits kept,
  // with the width preferred then).
  std::vector<std::vector<uint64_t>> looked_bits;
  std::vector<std::pair<size_t, int>> later_bits;
  bool SameBitsLooked(const std::vector<uint64_t>& bits,
                      const std::vector<std::vector<uint64_t>>& kept) const {
    if (preferred_width == looked_width &&
        std::find(looked_bits.begin(), looked_bits.end(), bits) != looked_bits.end())
      return true;
    for (const auto& [index, width] : later_bits) {
      if (width == preferred_width && kept[index] == bits) return true;
    }
    return false;
  }

  bool IsCurrent(const Binarisation& b) const {
    const auto a = static_cast<size_t>(area);
    return b == Binarisation{settings.BinaryThreshold[a], settings.BinaryMask[a]};
  }

  // Whether a result under one binarisation ends the look: one under the current binarisation
  // wins, as does a clean cut; otherwise the best so far is kept and the look goes on.
  bool Settle(std::optional<std::pair<Candidate, SettingRecord>> found, bool current,
              std::optional<std::pair<Candidate, SettingRecord>>& best) const {
    if (!found) return false;
    const bool single = number.size() == 1;
    if (current || found->first.straddles == 0) {
      best = std::move(found);
      return true;
    }
    if (!best || found->first.Key(single) < best->first.Key(single)) best = std::move(found);
    return false;
  }

  // The best cut of the region under one binarisation that the recogniser reads back.
  std::optional<std::pair<Candidate, SettingRecord>> LearnWith(std::optional<Strokes>& s,
                                                                const Binarisation& b,
                                                                bool current) {
    if (!s) return std::nullopt;
    std::vector<Candidate> cuts;
    for (const bool bright : {true, false}) {
      s->bright = bright;
      CollectCuts(*s, SortedPieces(*s), b, current, cuts);
    }
    return Choose(cuts);
  }

  // The current binarisation first: what it reads wins. Then the other thresholds, widest gap
  // first, until one cuts the number cleanly; else the best of them.
  std::optional<SettingRecord> LearnIn(const Region& region) {
    const auto a = static_cast<size_t>(area);
    const Binarisation current{settings.BinaryThreshold[a], settings.BinaryMask[a]};
    std::optional<std::pair<Candidate, SettingRecord>> best;
    looked = region;
    looked_width = preferred_width;
    const bool whole = region == Region{0, 0, pic.width, pic.height};
    for (const Binarisation& b : ThresholdsFor(pic, region, current)) {
      looked_with.push_back(b);
      const bool is_current = b == current;
      std::optional<Strokes> s = Binarise(pic, region, b);
      if (s && whole && !is_current) {
        if (SameBitsLooked(s->set_rows, {})) continue;
        looked_bits.push_back(s->set_rows);
      }
      if (Settle(LearnWith(s, b, is_current), is_current, best)) break;
    }
    if (best) return std::move(best->second);
    return std::nullopt;
  }
};

}  // namespace

bool LearnOutcome::AllLearned() const {
  for (const LearnedArea& a : areas) {
    if (a.asked && !a.learned) return false;
  }
  return true;
}

LearnOutcome LearnDigits(const Image& picture, const SettingRecord& settings,
                         const std::array<std::optional<std::string>, kAreaCount>& numbers) {
  LearnOutcome outcome(settings);
  const Picture pic = MapBrightness(picture);
  // The longest numbers first: their glyph width is the best guess for a single digit.
  std::array<int, kAreaCount> order{0, 1, 2};
  std::stable_sort(order.begin(), order.end(), [&numbers](int l, int r) {
    return (numbers[static_cast<size_t>(l)] ? numbers[static_cast<size_t>(l)]->size() : 0) >
           (numbers[static_cast<size_t>(r)] ? numbers[static_cast<size_t>(r)]->size() : 0);
  });
  int learned_width = 0;
  // Puts what was learned for an area into the outcome.
  const auto apply = [&](int area, const std::string& number, const SettingRecord& learned) {
    const auto a = static_cast<size_t>(area);
    LearnedArea& result = outcome.areas[a];
    const bool same_glyphs = outcome.settings.PatternSize[a] == learned.PatternSize[a] &&
                             outcome.settings.BinaryThreshold[a] == learned.BinaryThreshold[a] &&
                             outcome.settings.BinaryMask[a] == learned.BinaryMask[a];
    // Copy the area's part only: the other areas stay as they were given.
    outcome.settings.CaptureArea[a] = learned.CaptureArea[a];
    outcome.settings.BinaryThreshold[a] = learned.BinaryThreshold[a];
    outcome.settings.BinaryMask[a] = learned.BinaryMask[a];
    outcome.settings.PatternSize[a] = learned.PatternSize[a];
    outcome.settings.PatternCode[a] = learned.PatternCode[a];
    result.learned = true;
    if (number.size() > 1 && learned_width == 0) learned_width = learned.PatternSize[a].Width;
    for (char d = '0'; d <= '9'; ++d) {
      if (number.find(d) != std::string::npos) {
        result.digits += d;
        continue;
      }
      // A pattern kept from before counts when it was learned with the same glyphs: of their
      // width, and not blanked out.
      const std::string& kept = learned.PatternCode[a][static_cast<size_t>(d - '0')];
      const size_t length = 4 * static_cast<size_t>(learned.PatternSize[a].Width);
      const bool known = same_glyphs && kept.size() == length &&
                         kept.find_first_not_of('F') != std::string::npos;
      if (!known) result.not_yet_seen += d;
    }
  };

  // First each area in and about its current rectangle.
  std::vector<AreaLearner> pending;
  for (const int area : order) {
    const auto a = static_cast<size_t>(area);
    LearnedArea& result = outcome.areas[a];
    if (!numbers[a]) continue;
    result.asked = true;
    const std::string& number = *numbers[a];
    if (number.empty() ||
        !std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      result.problem = kLearnNotDigits;
      continue;
    }
    if (pic.width == 0) {
      result.problem = kLearnNotFound;
      continue;
    }
    AreaLearner learner(pic, outcome.settings, area, number);
    learner.preferred_width = learned_width;
    const CaptureRect& cur = outcome.settings.CaptureArea[a];
    // In 64 bits: a rectangle from the settings may lie anywhere.
    const auto clamped = [](int64_t v, int limit) {
      return static_cast<int>(std::clamp<int64_t>(v, 0, limit));
    };
    const Region near{clamped(static_cast<int64_t>(cur.sx) - kNearMargin, pic.width),
                      clamped(static_cast<int64_t>(cur.sy) - kNearMargin, pic.height),
                      clamped(static_cast<int64_t>(cur.sx) + std::max(cur.ex, 0) + kNearMargin,
                              pic.width),
                      clamped(static_cast<int64_t>(cur.sy) + std::max(cur.ey, 0) + kNearMargin,
                              pic.height)};
    std::optional<SettingRecord> learned;
    if (near.Width() > 0 && near.Height() > 0) learned = learner.LearnIn(near);
    if (learned) {
      apply(area, number, *learned);
    } else {
      pending.push_back(std::move(learner));
    }
  }

  // Then the areas not found there over the whole picture, all of them under each binarisation
  // in turn, so that each is worked out once: the areas' current ones first, then the
  // picture's thresholds.
  if (!pending.empty()) {
    const Region whole{0, 0, pic.width, pic.height};
    std::vector<Binarisation> tried;
    for (const AreaLearner& l : pending) {
      const auto a = static_cast<size_t>(l.area);
      const Binarisation current{outcome.settings.BinaryThreshold[a],
                                 outcome.settings.BinaryMask[a]};
      if (std::find(tried.begin(), tried.end(), current) == tried.end()) tried.push_back(current);
    }
    const size_t currents = tried.size();
    for (const Binarisation& b : ThresholdsFor(pic, whole, tried.front())) {
      if (std::find(tried.begin(), tried.end(), b) == tried.end()) tried.push_back(b);
    }
    std::vector<std::optional<std::pair<Candidate, SettingRecord>>> best(pending.size());
    std::vector<uint8_t> done(pending.size(), 0);
    std::vector<std::vector<uint64_t>> bits;  // of the binarisations looked under
    for (size_t bi = 0; bi < tried.size(); ++bi) {
      const Binarisation& b = tried[bi];
      // An area tries its own current binarisation and the picture's thresholds.
      std::vector<size_t> who;
      for (size_t i = 0; i < pending.size(); ++i) {
        if (!done[i] && (bi >= currents || pending[i].IsCurrent(b))) who.push_back(i);
      }
      if (who.empty()) continue;
      std::optional<Strokes> s = Binarise(pic, whole, b);
      if (!s) continue;
      // An area whose first look was of the whole picture already, under this binarisation,
      // would only find again the nothing it found then (a small picture); one that looked
      // under another threshold setting the same bits, what it found then.
      std::vector<uint8_t> repeats(who.size(), 0);
      bool any_new = false;
      for (size_t j = 0; j < who.size(); ++j) {
        const AreaLearner& l = pending[who[j]];
        repeats[j] = l.Repeats(whole, b) || (!l.IsCurrent(b) && l.SameBitsLooked(s->set_rows, bits))
                         ? 1
                         : 0;
        any_new = any_new || !repeats[j];
      }
      if (any_new) bits.push_back(s->set_rows);
      std::vector<std::vector<Candidate>> cuts(who.size());
      for (const bool bright : {true, false}) {
        if (!any_new) break;
        s->bright = bright;
        const std::vector<Box> pieces = SortedPieces(*s);
        for (size_t j = 0; j < who.size(); ++j) {
          AreaLearner& l = pending[who[j]];
          if (repeats[j]) continue;
          if (bright && !l.IsCurrent(b)) l.later_bits.emplace_back(bits.size() - 1, l.preferred_width);
          l.CollectCuts(*s, pieces, b, l.IsCurrent(b), cuts[j]);
        }
      }
      for (size_t j = 0; j < who.size(); ++j) {
        AreaLearner& l = pending[who[j]];
        l.preferred_width = learned_width;
        if (repeats[j]) continue;
        const bool current = l.IsCurrent(b);
        if (!l.Settle(l.Choose(cuts[j]), current, best[who[j]])) continue;
        done[who[j]] = 1;
        apply(l.area, l.number, best[who[j]]->second);
      }
    }
    for (size_t i = 0; i < pending.size(); ++i) {
      const AreaLearner& l = pending[i];
      if (done[i]) continue;
      if (best[i]) {
        apply(l.area, l.number, best[i]->second);
        continue;
      }
      outcome.areas[static_cast<size_t>(l.area)].problem =
          l.too_tall > 0 ? "the digits are " + std::to_string(l.too_tall) + " rows high; at most " +
                               std::to_string(kMaxLearnedRows) + " can be read"
                         : std::string(kLearnNotFound);
    }
  }
  return outcome;
}

}  // namespace rw
