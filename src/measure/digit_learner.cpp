#include "measure/digit_learner.h"

#include <algorithm>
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

// Set bits (what the binarisation calls ink) of the region, and the strokes: the set bits, or
// the clear ones when the glyphs are drawn dark on bright paper.
struct Strokes {
  Region r;
  std::vector<uint8_t> set;
  bool bright = true;
  bool Set(int x, int y) const {
    return set[static_cast<size_t>(y - r.top) * static_cast<size_t>(r.Width()) +
               static_cast<size_t>(x - r.left)] != 0;
  }
  bool Stroke(int x, int y) const { return Set(x, y) == bright; }
  // Per pixel: 1 + the index of its piece of stroke, or 0; the pieces too large for a glyph.
  std::vector<int32_t> label;
  std::vector<uint8_t> huge;
  bool InHugePiece(int x, int y) const {
    const int32_t l = label[static_cast<size_t>(y - r.top) * static_cast<size_t>(r.Width()) +
                            static_cast<size_t>(x - r.left)];
    return l > 0 && huge[static_cast<size_t>(l - 1)] != 0;
  }
};

// The 8-connected pieces of stroke of the region, labelled in s; those too large for a glyph
// are marked and left out of the list.
std::vector<Box> Pieces(Strokes& s) {
  const int w = s.r.Width(), h = s.r.Height();
  std::vector<int32_t>& seen = s.label;
  seen.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  s.huge.clear();
  std::vector<Box> boxes;
  std::vector<std::pair<int, int>> stack;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const size_t i = static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
      if (seen[i] || !s.Stroke(s.r.left + x, s.r.top + y)) continue;
      Box b{x, y, x, y};
      const auto id = static_cast<int32_t>(s.huge.size() + 1);
      seen[i] = id;
      stack.assign(1, {x, y});
      while (!stack.empty()) {
        const auto [cx, cy] = stack.back();
        stack.pop_back();
        b.left = std::min(b.left, cx);
        b.right = std::max(b.right, cx);
        b.top = std::min(b.top, cy);
        b.bottom = std::max(b.bottom, cy);
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = cx + dx, ny = cy + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const size_t j = static_cast<size_t>(ny) * static_cast<size_t>(w) + static_cast<size_t>(nx);
            if (seen[j] || !s.Stroke(s.r.left + nx, s.r.top + ny)) continue;
            seen[j] = id;
            stack.emplace_back(nx, ny);
          }
        }
      }
      const bool huge = b.right - b.left >= kMaxPiece || b.bottom - b.top >= kMaxPiece;
      s.huge.push_back(huge ? 1 : 0);
      if (!huge)
        boxes.push_back(
            {b.left + s.r.left, b.top + s.r.top, b.right + s.r.left, b.bottom + s.r.top});
    }
  }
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
  s.set.resize(static_cast<size_t>(region.Width()) * static_cast<size_t>(region.Height()));
  size_t set_count = 0;
  for (int y = region.top; y < region.bottom; ++y) {
    for (int x = region.left; x < region.right; ++x) {
      const bool ink = IsInkPixel(pic.At(x, y), b.threshold, b.mask);
      s.set[static_cast<size_t>(y - region.top) * static_cast<size_t>(region.Width()) +
            static_cast<size_t>(x - region.left)] = ink ? 1 : 0;
      set_count += ink ? 1 : 0;
    }
  }
  if (set_count == 0 || set_count == s.set.size()) return std::nullopt;
  return s;
}

// The pieces of the strokes' polarity, by their left edge.
std::vector<Box> SortedPieces(Strokes& s) {
  std::vector<Box> pieces = Pieces(s);
  std::sort(pieces.begin(), pieces.end(),
            [](const Box& l, const Box& r) { return l.left < r.left; });
  return pieces;
}

// One way of cutting the number into glyphs.
struct Candidate {
  int x0 = 0, top = 0, width = 0, height = 0;
  std::array<std::string, kGlyphCount> patterns;  // only those of the number's digits and the end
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
  const Picture& pic;
  const SettingRecord& settings;
  int area;
  std::string number;
  int too_tall = 0;  // the tallest number seen that could not be read for its height
  int preferred_width = 0;  // the cell width other areas of the picture were learned with

  const CaptureRect& Current() const { return settings.CaptureArea[static_cast<size_t>(area)]; }

  // The band of rows a number starting with `first` takes in cells of width w: the first
  // piece and every piece among the cells that meets it. False when it is no band at all.
  bool Band(const std::vector<Box>& pieces, const Box& first, int left, int end, int& top,
            int& bottom) {
    top = first.top;
    bottom = first.bottom;
    // Pieces are sorted by their left edge and none is wider than kMaxPiece.
    const auto from = std::lower_bound(pieces.begin(), pieces.end(), left - kMaxPiece,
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

  // The cells of width w from x0 on: digits, then the end.
  void TryCut(const Strokes& s, const std::vector<Box>& pieces, int top, int bottom, int w, int x0,
              std::vector<Candidate>& out) {
    const int k = static_cast<int>(number.size());
    const int end = x0 + (k + 1) * w;  // exclusive
    if (x0 < s.r.left || end > s.r.right) return;
    auto column_stroke = [&](int x) {
      for (int y = top; y <= bottom; ++y) {
        if (s.Stroke(x, y)) return true;
      }
      return false;
    };
    // A number stands on its paper: nothing touches it from above, below or the left.
    for (int x = x0; x < end; ++x) {
      if (top > s.r.top && s.Stroke(x, top - 1)) return;
      if (bottom + 1 < s.r.bottom && s.Stroke(x, bottom + 1)) return;
    }
    if (x0 > s.r.left && column_stroke(x0 - 1)) return;
    const int h = bottom - top + 1;
    // Every digit is drawn with a stroke of at least half the glyphs' height starting in its
    // cell: specks of noise are no digits.
    {
      const int tall = std::max(3, (h + 1) / 2);
      std::vector<uint8_t> has(static_cast<size_t>(k), 0);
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
    std::vector<uint64_t> bits(static_cast<size_t>(end - x0), 0);
    std::vector<uint8_t> strokes(static_cast<size_t>(end - x0), 0);
    for (int x = x0; x < end; ++x) {
      for (int y = top; y <= bottom; ++y) {
        if (s.Set(x, y)) bits[static_cast<size_t>(x - x0)] |= uint64_t{1} << (y - top);
        if (!s.Stroke(x, y)) continue;
        if (s.InHugePiece(x, y)) return;  // part of something larger than any glyph
        strokes[static_cast<size_t>(x - x0)] = 1;
      }
    }
    const auto a = static_cast<size_t>(area);
    Candidate c;
    c.x0 = x0;
    c.top = top;
    c.width = w;
    c.height = h;
    std::vector<int> lefts, rights;
    int min_left = w;
    for (int j = 0; j <= k; ++j) {
      std::string code;
      int first_ink = -1, last_ink = -1;
      for (int i = 0; i < w; ++i) {
        const size_t col = static_cast<size_t>(j * w + i);
        // Rows past the 16th show in no code: the cell keeps them for the comparisons only.
        code += ColumnCode(static_cast<unsigned>(bits[col] & 0xFFFF));
        code += h > kMaxLearnedRows ? std::to_string(bits[col] >> 16) + "," : std::string();
        if (strokes[col]) {
          if (first_ink < 0) first_ink = i;
          last_ink = i;
        }
      }
      if (j == k) {
        c.patterns[kDelimiterGlyph] = code;
        break;
      }
      if (first_ink < 0) return;  // a digit has ink
      const size_t g = static_cast<size_t>(number[static_cast<size_t>(j)] - '0');
      if (!c.patterns[g].empty()) {
        if (c.patterns[g] != code) return;  // equal digits, equal cells
        continue;
      }
      c.patterns[g] = code;
      if (settings.PatternCode[a][g] == code) ++c.matches_old;
      if (std::find(lefts.begin(), lefts.end(), first_ink) == lefts.end()) lefts.push_back(first_ink);
      if (std::find(rights.begin(), rights.end(), last_ink) == rights.end()) rights.push_back(last_ink);
      min_left = std::min(min_left, first_ink);
    }
    // Different glyphs, different cells.
    for (size_t g = 0; g < kGlyphCount; ++g) {
      for (size_t h2 = g + 1; h2 < kGlyphCount; ++h2) {
        if (!c.patterns[g].empty() && c.patterns[g] == c.patterns[h2]) return;
      }
    }
    // A cell edge through a stroke: the columns on both sides of it hold ink.
    auto stroke_at = [&](int x) {
      if (x < x0 || x >= end) return x >= s.r.left && x < s.r.right && column_stroke(x);
      return strokes[static_cast<size_t>(x - x0)] != 0;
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
    c.spread = static_cast<int>(lefts.size() + rights.size());
    c.min_left = min_left;
    const int cur_w = preferred_width > 0 ? preferred_width : settings.PatternSize[a].Width;
    c.other_width = w == cur_w ? 0 : 1;
    const int64_t dx = static_cast<int64_t>(x0) - Current().sx;
    const int64_t dy = static_cast<int64_t>(top) - Current().sy;
    c.distance = dx * dx + dy * dy;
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
    for (size_t g = 0; g < kGlyphCount; ++g) {
      if (!c.patterns[g].empty()) {
        trial.PatternCode[a][g] = c.patterns[g];
      } else if (!same_glyphs) {
        // An old pattern of other glyphs stays; one that equals a learned glyph would be
        // read in its place, and one of another width is no pattern of these glyphs (the
        // settings file refuses it), so either is blanked out to a code no capture of these
        // rows gives.
        const std::string blank(4 * static_cast<size_t>(c.width), 'F');
        if (trial.PatternCode[a][g].size() != blank.size()) trial.PatternCode[a][g] = blank;
        for (size_t h = 0; h < kGlyphCount; ++h) {
          if (!c.patterns[h].empty() && c.patterns[h] == trial.PatternCode[a][g])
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
    for (const Box& first : pieces) {
      if (first.bottom - first.top < 2) continue;  // specks start no number
      for (int w = 2; w <= kMaxCellWidth; ++w) {
        int top = 0, bottom = 0;
        if (!Band(pieces, first, first.left - w + 1, first.left + (k + 1) * w, top, bottom))
          continue;
        for (int x0 = first.left - w + 1; x0 <= first.left; ++x0)
          TryCut(s, pieces, top, bottom, w, x0, cuts);
      }
    }
    for (size_t i = before; i < cuts.size(); ++i) {
      cuts[i].binarisation = b;
      cuts[i].other_binarisation = current ? 0 : 1;
    }
  }

  // The best of the cuts that the recogniser reads back from its placed rectangle.
  std::optional<std::pair<Candidate, SettingRecord>> Choose(std::vector<Candidate>& cuts) const {
    const bool single = number.size() == 1;
    std::stable_sort(cuts.begin(), cuts.end(), [single](const Candidate& l, const Candidate& r) {
      return l.Key(single) < r.Key(single);
    });
    for (size_t i = 0; i < cuts.size() && i < kCandidatesChecked; ++i) {
      if (auto placed = Place(cuts[i].binarisation, cuts[i]))
        return std::make_pair(cuts[i], placed->first);
    }
    return std::nullopt;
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
  std::optional<std::pair<Candidate, SettingRecord>> LearnWith(const Region& region,
                                                                const Binarisation& b,
                                                                bool current) {
    std::optional<Strokes> s = Binarise(pic, region, b);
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
    for (const Binarisation& b : ThresholdsFor(pic, region, current)) {
      const bool is_current = b == current;
      if (Settle(LearnWith(region, b, is_current), is_current, best)) break;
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
    AreaLearner learner{pic, outcome.settings, area, number};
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
      std::vector<std::vector<Candidate>> cuts(who.size());
      for (const bool bright : {true, false}) {
        s->bright = bright;
        const std::vector<Box> pieces = SortedPieces(*s);
        for (size_t j = 0; j < who.size(); ++j) {
          AreaLearner& l = pending[who[j]];
          l.CollectCuts(*s, pieces, b, l.IsCurrent(b), cuts[j]);
        }
      }
      for (size_t j = 0; j < who.size(); ++j) {
        AreaLearner& l = pending[who[j]];
        l.preferred_width = learned_width;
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
