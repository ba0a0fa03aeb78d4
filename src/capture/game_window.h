#pragma once
// Where the game sits on the screen. The capture areas are measured from the top-left corner of
// the game window as the screen shows it (its visible frame), in physical pixels, so reading
// works wherever the player puts the window: moved, partly off the screen, on a monitor left of
// or above the primary one (negative coordinates). A capture grabs that rectangle only.
//
// With the window at the screen's origin, or full-screen, an area's rectangle is the same screen
// rectangle it always was.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/desktop.h"

namespace rw {

class Program;
struct CaptureRect;

// The rectangle a capture reads of the game window: its visible frame, when the window exists,
// is not minimised (a minimised game shows nothing to read) and has a frame of at least one
// pixel. Nothing otherwise.
std::optional<ScreenRect> GameFrame(Desktop& desktop, WindowHandle game);

// The game window (exact title WindowName) and its frame as GameFrame gives it, looked up now;
// nothing without a desktop, a window or a readable frame.
std::optional<ScreenRect> FindGameFrame(Program& prog);

// Whether the game can be read now: it is the window in front and not minimised. The capture
// cycle treats a game that cannot be read like a game in the background.
bool GameReadable(Desktop& desktop, WindowHandle game);

// The part of a capture area that lies inside the frame, in screen coordinates: the area's
// rectangle measured from the frame's top-left corner, clipped to the frame. Empty when the
// area has no size or lies wholly outside the frame.
ScreenRect AreaInFrame(const ScreenRect& frame, const CaptureRect& area);

}  // namespace rw
