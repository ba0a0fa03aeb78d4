/*
 * Plays the default system beep, or a tone that blocks its caller until it has ended.
 */
#include "platform/win32/win32_sound.h"

#include "platform/win32/windows_headers.h"

namespace rw {

void Win32Sound::DefaultBeep() { MessageBeep(MB_OK); }

void Win32Sound::Tone(int frequency_hz, int duration_ms) {
  if (duration_ms <= 0) return;
  Beep(static_cast<DWORD>(frequency_hz), static_cast<DWORD>(duration_ms));
}

}  // namespace rw
