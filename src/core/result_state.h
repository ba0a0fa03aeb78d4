#pragma once
// State of the result display and the wage computation beyond the shared measurement state,
// the record rows kept while their file cannot be written, and the program's pseudo-random
// generator (reseeded by the measurement, drawn by the tools).
#include <cstdint>
#include <cstring>
#include <string>

#include "core/kept_rows.h"
#include "platform/fixed.h"

namespace rw {

// The classic 24-bit linear congruential generator of the Basic runtime:
// x' = (x * 0x43FD43FD + 0xC39EC3) mod 2^24, value x' / 2^24 in single precision. Keeping its
// exact rules means a given seed gives the sequence users of the old program saw.
class ClassicRandom {
 public:
  static constexpr uint32_t kInitialSeed = 0x50000;

  // Rnd(number): number > 0 (and the plain call) draws the next value; 0 repeats the last one;
  // a negative number restarts the generator from a seed made of the number's single-precision
  // bits, so Rnd(-1) always gives the same value (0.224007...). Always 0 <= value < 1.
  float Rnd(float number = 1.0f) {
    if (number < 0.0f) {
      uint32_t bits = 0;
      std::memcpy(&bits, &number, sizeof bits);
      seed_ = (bits + (bits >> 24)) & kMask;
    }
    if (number != 0.0f) seed_ = (seed_ * 0x43FD43FDu + 0xC39EC3u) & kMask;
    return static_cast<float>(seed_) / 16777216.0f;
  }

  // Randomize(number): mixes the high 32 bits of the number's double form into the middle 16
  // bits of the seed; the seed's top and bottom bytes stay.
  void Randomize(double number) {
    uint64_t bits = 0;
    std::memcpy(&bits, &number, sizeof bits);
    const uint32_t high = static_cast<uint32_t>(bits >> 32);
    const uint32_t mix = ((high >> 16) ^ high) & 0xFFFFu;
    seed_ = (seed_ & 0xFF0000FFu) | (mix << 8);
  }

  uint32_t seed() const { return seed_; }

 private:
  static constexpr uint32_t kMask = 0xFFFFFF;
  uint32_t seed_ = kInitialSeed;
};

// The captions of the main window's status frame: the Begin, Last and Grow rows of the time,
// the level, the experience, its in-level percentage and the money. The measurement computes
// them, reads them back for the Grow row and the closing summary, and has them shown.
struct StatusCaptions {
  std::string start_time, end_time, elapse_time;
  std::string start_lv, end_lv, elapse_lv;
  std::string start_exp, end_exp, elapse_exp;
  std::string start_exp_ps, end_exp_ps, elapse_exp_ps;
  std::string start_money, end_money, elapse_money;
};

// The money the status frame shows; -1 = none yet.
struct ShownMoney {
  Fixed begin{-1};  // the money shown as Begin
  Fixed last{-1};   // the last money value a capture read
};

struct MeasureResultState {
  // What the status frame shows (the measurement reads its own captions back from here).
  StatusCaptions status_frame;
  ShownMoney MoneyShown;

  // The generator behind the random tools; ReseedRandom seeds it from the clock.
  ClassicRandom random_generator;

  // Record rows waiting for their file to be writable again.
  KeptRecordRows kept_rows;
};

}  // namespace rw
