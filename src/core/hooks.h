#pragma once
// The places where features of their own join the main window's life: the gesture window
// loads right after the window is first shown, the screenshot watch sets up its timer right
// after the capture timer, and the operating-information entry goes into the debug log right
// after "End of the Program ". Each feature fills its function in when it arrives.
namespace rw {

class Program;

// Load of the main window, after it is shown: loads the hidden gesture window when Gesture
// is on.
void LoadGestureWindowAtStart(Program& prog);
// Load of the main window, after the capture timer: the watch timer's interval and state.
void SetUpWatchTimerAtStart(Program& prog);
// Unload of the main window, before its last wait: the operating-information entry.
void WriteOperatingInformationAtEnd(Program& prog);

}  // namespace rw
