#pragma once
// The capture signal: the system's default beep and plain tones.
namespace rw {

class Sound {
 public:
  virtual ~Sound() = default;
  // The system's default beep; returns at once.
  virtual void DefaultBeep() = 0;
  // A tone of frequency_hz for duration_ms; returns when it has finished.
  virtual void Tone(int frequency_hz, int duration_ms) = 0;
};

}  // namespace rw
