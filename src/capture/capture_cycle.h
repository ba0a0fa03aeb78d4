#pragma once
// The capture cycle on the main window: the 10-second capture timer, one capture and reading
// (CaptureImage), starting, stopping and suspending logging, and the debug frame's test
// buttons.
//
// Logging states: stopped (LogStartStamp empty, timer off, menuRun "Bigin"), running (stamp
// set, timer on, menuRun "Log"), suspended (stamp set, timer off, Suspended, the Suspend button
// red). After a full capture the next is due CaptureInterval minutes later; after a rejected
// reading, a game window in the background or minimised, an interrupted money watch, or a game
// window that does not exist (the message window up) 15 seconds later.
namespace rw {

class Program;

// The modes of ChangeLogging, with their classic numbers.
enum class LoggingMode { kStart = 4096, kStop = 8192 };
// Interval of the capture timer.
inline constexpr int kCaptureTimerMs = 10000;

// Runs or stops the capture timer (capture_timer_on keeps which).
void RunCaptureTimer(Program& prog, bool on);

// The capture timer's event: runs CaptureImage when the next capture is due and logging runs;
// turns the timer off when logging has stopped.
void CaptureIntervalTimer(Program& prog);

// One capture: finds the game window (exact title WindowName), goes on only when it is in
// front and not minimised, captures the game window, reads level, experience and money
// (re-reading the money when MoneyScan is on and it was not read) and hands the readings to
// MeasureWage.
void CaptureImage(Program& prog);

// 4096 starts logging, 8192 stops it (without the closing summary; menuStop writes it first);
// other modes do nothing.
void ChangeLogging(Program& prog, LoggingMode mode);

// Suspends a running measurement, or resumes a suspended one: the timer runs again, and after
// waitSeconds the timer event runs once directly (capturing when a capture is due by then).
void ChangeSuspend(Program& prog, int waitSeconds);

// The commands.
void MenuRunClick(Program& prog);
void MenuStopClick(Program& prog);
void TempStopClick(Program& prog);
// The debug frame's buttons: a full capture and measurement after 10 seconds; the recognition
// of the last capture again, timed into lblElapse.
void TestCaptureClick(Program& prog);
void TestRecognizeClick(Program& prog);

// Whether a capture that is due must wait because a check of the automatic screenshot watch
// is using the screen grab and the pixel buffer (WatchBusy); the held capture (CapturePending)
// is then taken as soon as the check ends.
bool CaptureMustWait(Program& prog);

}  // namespace rw
