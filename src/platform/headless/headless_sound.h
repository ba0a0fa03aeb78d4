#pragma once
// Sounds for tests: every beep and tone is recorded; a tone takes its duration of virtual time
// when the sound is given the clock, as the real tone blocks until it ends.
#include <vector>

#include "platform/sound.h"

namespace rw {

class HeadlessClock;

class HeadlessSound : public Sound {
 public:
  // One sound made: a tone, or the default beep (frequency and duration 0).
  struct Played {
    int frequency_hz = 0;
    int duration_ms = 0;
    friend bool operator==(const Played&, const Played&) = default;
  };
  static constexpr Played kDefaultBeep{0, 0};

  explicit HeadlessSound(HeadlessClock* clock = nullptr) : clock_(clock) {}

  void DefaultBeep() override;
  void Tone(int frequency_hz, int duration_ms) override;

  std::vector<Played> played;

 private:
  HeadlessClock* clock_;
};

}  // namespace rw
