#pragma once
// The hidden gesture window FormDirectX: loaded while the setting Gesture is on, it owns the
// mouse input from its load (DirectXSetUp, capture/gestures.h) to its unload (DirectXTearDown).
namespace rw {

class Program;

// Loads the gesture window (making it at its first load): its load sets the mouse up. Does
// nothing when it is loaded already.
void LoadFormDirectX(Program& prog);
// Unloads it, which releases the mouse; nothing when it is not loaded.
void UnloadFormDirectX(Program& prog);
// Whether the gesture window is loaded (gestures are active).
bool FormDirectXLoaded(Program& prog);

}  // namespace rw
