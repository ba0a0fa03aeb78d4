#pragma once
// The screen capture that feeds the measurement: a picture of the whole screen, written to the
// capture file Capture.bmp in the program folder, read back and converted into CapturePixels
// for the capture areas; and the capture signal PlayBeep.
//
// The screen is grabbed directly (Desktop::GrabScreen), never through a synthesised Print Screen
// key and the clipboard: that wiped the user's clipboard at every capture, opens the snipping
// tool on current Windows, is an injected keystroke anti-cheat software may flag, and does
// nothing under Wine.
#include <optional>
#include <string>

#include "platform/image.h"

namespace rw {

class Program;

// Results of GetPictForClip.
inline constexpr int kCaptureDone = 0;
inline constexpr int kCaptureNoPicture = -1;
inline constexpr int kCaptureBadFile = -2;

// The capture file: program folder + "\Capture.bmp".
std::string CaptureFilePath(Program& prog);

// Captures the screen into CapturePixels for one area (0..2) or, with -1, all three. Handles
// pending events and waits Lag ms first (other handlers may run inside the wait), then grabs.
// No picture: "PrintScreen MissTake " to the debug log, the buffer cleared, -1. Otherwise the
// picture goes to the capture file, into the capture boxes in debug mode, and back from the
// file into the buffer: -2 when the file is refused. A failing step is skipped and the last
// failure reported once as "Error Trap : GetPictForClip : CODE..." (an area reaching outside
// the screen is one: error 9, result 0, the cells before it filled).
int GetPictForClip(Program& prog, int area);

// A picture of the whole virtual screen, or nothing when the desktop gives none.
std::optional<Image> CreatePictForClip(Program& prog);

// The capture signal chosen by BeepBeep: 0 none, 1 the system's default beep, 2 500 Hz 75 ms,
// 3 2000 Hz 75 ms, 4 500 Hz 200 ms, 5 2000 Hz 200 ms (tones play to their end); any other
// value nothing.
void PlayBeep(Program& prog);

}  // namespace rw
