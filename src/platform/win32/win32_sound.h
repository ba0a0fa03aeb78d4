#pragma once
// The capture signal through the system: MessageBeep and Beep.
#include "platform/sound.h"

namespace rw {

class Win32Sound : public Sound {
 public:
  void DefaultBeep() override;
  void Tone(int frequency_hz, int duration_ms) override;
};

}  // namespace rw
