#pragma once
// The screen capture that feeds the measurement: a picture of the game window, written to the
// capture file Capture.bmp in the program folder, read back and converted into CapturePixels
// for the capture areas; the screenshot watch's look at one area, which grabs only that area
// and writes no file; and the capture signal PlayBeep.
//
// The areas are measured from the game window's top-left corner (see game_window.h), and only
// the game window is grabbed: Capture.bmp never holds the rest of the desktop (other monitors,
// chat, browsers), and a capture costs the same on any screen size. The screen is grabbed
// directly (Desktop::GrabScreenRect), never through a synthesised Print Screen key and the
// clipboard: that wiped the user's clipboard at every capture, opens the snipping tool on
// current Windows, is an injected keystroke anti-cheat software may flag, and does nothing under
// Wine.
#include <optional>
#include <string>

#include "platform/image.h"

namespace rw {

class Program;

// Results of GetPictForClip and GetPictForArea.
inline constexpr int kCaptureDone = 0;
inline constexpr int kCaptureNoPicture = -1;
inline constexpr int kCaptureBadFile = -2;
// The program began to close during the wait: nothing was grabbed, written or logged.
inline constexpr int kCaptureClosed = -3;

// The capture file: program folder + "\Capture.bmp".
std::string CaptureFilePath(Program& prog);

// Captures the game window into CapturePixels for one area (0..2) or, with kAllAreas, all three.
// Handles pending events and waits Lag ms first (other handlers may run inside the wait), then
// grabs the game window's frame as it is now. No picture (no game window, a minimised one, or
// a screen that cannot be read): "PrintScreen MissTake " to the debug log, the buffer cleared,
// -1. Otherwise the picture (the window's size, black where the window lies off the screen)
// goes to the capture file, into the capture boxes in debug mode, and back from the file into
// the buffer: -2 when the file is refused. A close that began inside the wait ends it there:
// -3, and nothing else happens. A failing step is skipped and the last failure
// reported once as "Error Trap : GetPictForClip : CODE..." (an area reaching outside the game
// window is one: error 9, result 0, the cells before it filled).
int GetPictForClip(Program& prog, int area);

// The screenshot watch's look at one area (0..2): the same wait, results and debug-log lines
// as GetPictForClip, but only the part of the area that lies inside the game window is grabbed
// and converted straight into CapturePixels; no file is written. The capture box of the area
// shows it in debug mode.
int GetPictForArea(Program& prog, int area);

// The two without their lag wait: what happens once the wait is over (the benchmark times
// these). The capture writes the file from the screen's bytes in the file's own layout
// (Desktop::GrabScreenRectBmp24), so no picture is made in between.
int CaptureGameWindow(Program& prog, int area);
int LookAtArea(Program& prog, int area);

// The picture the options dialog's "Test" measures the areas in: the game window's frame as the
// screen shows it when the game window can be read, else the whole virtual screen from its
// top-left corner. Nothing when the desktop gives no picture.
std::optional<Image> CreatePictForClip(Program& prog);

// The capture signal chosen by BeepBeep: 0 none, 1 the system's default beep, 2 500 Hz 75 ms,
// 3 2000 Hz 75 ms, 4 500 Hz 200 ms, 5 2000 Hz 200 ms (tones play to their end); any other
// value nothing.
void PlayBeep(Program& prog);

}  // namespace rw
