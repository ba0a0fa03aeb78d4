#pragma once
// The program's money and experience type: a signed 64-bit integer holding value x 10000.
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include "platform/error.h"

namespace rw {

class Fixed {
 public:
  static constexpr int64_t kScale = 10000;

  constexpr Fixed() = default;
  // Whole numbers convert exactly.
  constexpr Fixed(int v) : raw_(static_cast<int64_t>(v) * kScale) {}  // NOLINT(google-explicit-constructor)
  static constexpr Fixed FromRaw(int64_t raw) {
    Fixed f;
    f.raw_ = raw;
    return f;
  }
  // Whole number; raises overflow (6) when it does not fit.
  static Fixed FromInt64(int64_t v) {
    if (v > std::numeric_limits<int64_t>::max() / kScale ||
        v < std::numeric_limits<int64_t>::min() / kScale)
      Raise(kErrOverflow);
    return FromRaw(v * kScale);
  }
  // Conversion from a double rounds half to even on the fourth decimal; overflow raises 6.
  static Fixed FromDouble(double v) {
    double scaled = v * static_cast<double>(kScale);
    if (!std::isfinite(scaled) || scaled >= 9.2233720368547758e18 || scaled < -9.2233720368547758e18)
      Raise(kErrOverflow);
    return FromRaw(static_cast<int64_t>(std::nearbyint(scaled)));
  }

  constexpr int64_t raw() const { return raw_; }
  double ToDouble() const { return static_cast<double>(raw_) / static_cast<double>(kScale); }
  // Whole part rounded half to even (the classic integer conversion of this type).
  int64_t RoundToInt64() const {
    int64_t q = raw_ / kScale, r = raw_ % kScale;
    if (r < 0) { r += kScale; --q; }
    if (r > kScale / 2 || (r == kScale / 2 && (q & 1) != 0)) ++q;
    return q;
  }

  friend constexpr bool operator==(Fixed a, Fixed b) { return a.raw_ == b.raw_; }
  friend constexpr auto operator<=>(Fixed a, Fixed b) { return a.raw_ <=> b.raw_; }
  friend Fixed operator+(Fixed a, Fixed b) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    if ((b.raw_ > 0 && a.raw_ > kMax - b.raw_) || (b.raw_ < 0 && a.raw_ < kMin - b.raw_))
      Raise(kErrOverflow);
    return FromRaw(a.raw_ + b.raw_);
  }
  friend Fixed operator-(Fixed a, Fixed b) {
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    if ((b.raw_ < 0 && a.raw_ > kMax + b.raw_) || (b.raw_ > 0 && a.raw_ < kMin + b.raw_))
      Raise(kErrOverflow);
    return FromRaw(a.raw_ - b.raw_);
  }
  friend Fixed operator-(Fixed a) { return Fixed() - a; }
  Fixed& operator+=(Fixed b) { return *this = *this + b; }
  Fixed& operator-=(Fixed b) { return *this = *this - b; }

 private:
  int64_t raw_ = 0;
};

// Prints as the decimal value with its four places (also how test failures show it).
inline std::ostream& operator<<(std::ostream& os, Fixed f) {
  int64_t raw = f.raw();
  const bool neg = raw < 0;
  const uint64_t mag = neg ? 0 - static_cast<uint64_t>(raw) : static_cast<uint64_t>(raw);
  std::string frac = std::to_string(mag % 10000);
  frac.insert(0, 4 - frac.size(), '0');
  return os << (neg ? "-" : "") << mag / 10000 << '.' << frac;
}

}  // namespace rw
