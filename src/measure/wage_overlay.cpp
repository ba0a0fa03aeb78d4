/*
 * Turns the facts of the running measurement into the overlay's strings, without touching any
 * program state. The level line runs from the experience totals through MinutesToNextLevel, whose
 * scaled division rounds up, to OverlayDuration. The session line shares OverlayDuration but feeds
 * it elapsed minutes cut down. A missing value travels as an empty optional and becomes "-" only
 * when the text is built.
 */
#include "measure/wage_overlay.h"

#include <algorithm>
#include <limits>

#include "measure/level_table.h"

namespace rw {

namespace {

// Whole units of a value with thousands separators (the fraction cut toward zero).
std::string GroupedWhole(int64_t v) {
  const bool negative = v < 0;
  // The magnitude as unsigned, so that the smallest int64 has one too.
  uint64_t m = negative ? uint64_t{0} - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  std::string digits = std::to_string(m);
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    out += digits[i];
    const size_t left = n - 1 - i;
    // A comma follows a digit when a multiple of three digits remains: in 1234567 after the 1 (6
    // left) and the 4 (3 left), giving 1,234,567.
    if (left > 0 && left % 3 == 0) out += ',';
  }
  return negative ? "-" + out : out;
}

// ceil(a * b / c) for c > 0 without overflow (the product in two 64-bit halves, divided bit
// by bit); the largest int64 when the quotient does not fit.
int64_t MulDivUp(uint64_t a, uint64_t b, uint64_t c) {
  const uint64_t a_lo = a & 0xFFFFFFFFu, a_hi = a >> 32, b_lo = b & 0xFFFFFFFFu, b_hi = b >> 32;
  const uint64_t lo_lo = a_lo * b_lo, hi_lo = a_hi * b_lo, lo_hi = a_lo * b_hi;
  // Three terms below 2^32 each, so this sum cannot overflow; its upper half carries into hi.
  const uint64_t cross = (lo_lo >> 32) + (hi_lo & 0xFFFFFFFFu) + (lo_hi & 0xFFFFFFFFu);
  uint64_t hi = a_hi * b_hi + (hi_lo >> 32) + (lo_hi >> 32) + (cross >> 32);
  const uint64_t lo = (cross << 32) | (lo_lo & 0xFFFFFFFFu);
  constexpr auto kMost = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  // With hi >= c the quotient needs more than 64 bits. Past this check r starts below c, which the
  // division loop relies on.
  if (hi >= c) return static_cast<int64_t>(kMost);
  uint64_t q = 0, r = hi;
  for (int bit = 63; bit >= 0; --bit) {
    const bool carry = (r >> 63) != 0;
    r = (r << 1) | ((lo >> bit) & 1u);
    // The shift may push out r's top bit. The true remainder then exceeds c, and the unsigned
    // subtraction wraps to the right value.
    if (carry || r >= c) {
      r -= c;
      q |= uint64_t{1} << bit;
    }
  }
  if (r != 0 && q < kMost) ++q;
  return static_cast<int64_t>(std::min(q, kMost));
}

}  // namespace

std::string OverlayDuration(int64_t minutes) {
  if (minutes < 0) minutes = 0;
  if (minutes < 60) return std::to_string(minutes) + " min";
  if (minutes < 24 * 60) {
    const int64_t m = minutes % 60;
    return std::to_string(minutes / 60) + " h " + (m < 10 ? "0" : "") + std::to_string(m) +
           " min";
  }
  return std::to_string(minutes / (24 * 60)) + " d " + std::to_string(minutes % (24 * 60) / 60) +
         " h";
}

std::optional<int64_t> MinutesToNextLevel(const OverlayFacts& facts) {
  if (facts.level < 1 || facts.level >= kMaxLevel) return std::nullopt;
  // A positive gain also keeps the divisor below from being zero.
  if (facts.intervals <= 0 || facts.seconds <= 0 || facts.grow_exp <= Fixed(0))
    return std::nullopt;
  const Fixed here = LevelTotalExp(facts.level, facts.exp);
  const Fixed next = LevelTotalExp(facts.level + 1, Fixed(0));
  // The subtraction below is cast to unsigned, so it must be positive. Example: 945,000 needed at
  // 540,000 per 3600 s gives 945,000 x 3600 / (540,000 x 60) = 105 minutes.
  if (next <= here) return 0;
  // needed / (grow / seconds) seconds, in fixed-point units that cancel.
  return MulDivUp(static_cast<uint64_t>(next.raw() - here.raw()),
                  static_cast<uint64_t>(facts.seconds),
                  static_cast<uint64_t>(facts.grow_exp.raw()) * 60u);
}

std::string WageLevelText(const OverlayFacts& facts) {
  // Tested first, so that level + 1 below stays within the table.
  if (facts.level >= kMaxLevel) return "Max level";
  if (facts.level < 1) return "Lv -";
  const std::string head = "Lv " + std::to_string(facts.level + 1) + " in ";
  const std::optional<int64_t> minutes = MinutesToNextLevel(facts);
  return head + (minutes ? OverlayDuration(*minutes) : "-");
}

std::string SignedGrouped(Fixed v) {
  const int64_t whole = v.raw() / Fixed::kScale;
  // The sign is written here, so GroupedWhole gets the magnitude and adds no second minus.
  return (v.raw() < 0 ? "-" : "+") + GroupedWhole(whole < 0 ? -whole : whole);
}

std::string WageSessionText(const OverlayFacts& facts) {
  if (!facts.measuring) return "Not measuring";
  // Whole minutes, cut down: 3899 s gives 64, shown as "1 h 04 min".
  return OverlayDuration(std::max(0, facts.seconds) / 60) + ": Exp " +
         SignedGrouped(facts.grow_exp) + ", Money " +
         (facts.grow_money ? SignedGrouped(*facts.grow_money) : std::string("-"));
}

std::string WageCompactText(const std::string& exp_text, const std::string& money_text,
                            const std::string& level_text) {
  // The two escaped bytes are the middle dot in UTF-8.
  return exp_text + " \xC2\xB7 " + money_text + " \xC2\xB7 " + level_text;
}

}  // namespace rw
