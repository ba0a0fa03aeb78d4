/*
 * Appends each sound to `played` before any clock moves.
 */
#include "platform/headless/headless_sound.h"

#include "platform/headless/headless_clock.h"

namespace rw {

void HeadlessSound::DefaultBeep() { played.push_back(kDefaultBeep); }

void HeadlessSound::Tone(int frequency_hz, int duration_ms) {
  played.push_back(Played{frequency_hz, duration_ms});
  // A negative duration would become a huge unsigned step, so it is recorded without moving the
  // clock.
  if (clock_ != nullptr && duration_ms > 0) clock_->Advance(static_cast<uint64_t>(duration_ms));
}

}  // namespace rw
