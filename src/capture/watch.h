#pragma once
// The automatic screenshot watch: while a measurement runs, the experience display is read
// every DoHLInterval ms, and when the value falls after it has been seen rising (a level-up
// starts the counter again, a death loses experience) four screenshots of the window in front
// are taken, 300 ms apart.
//
// The watch and the capture cycle never use the screen grab and the pixel buffer at the same
// time: the watch does not start while the cycle captures (CaptureBusy), and the cycle holds a
// capture that falls due during a watch check (WatchBusy) and takes it as soon as the check ends.
namespace rw {

class Program;

// The watch timer from the settings: interval DoHLInterval, running while DoHLCheckExec is on.
// The main window's load and the options dialog's "Return" call it.
void SetUpWatchTimer(Program& prog);

// The watch timer's event: one check, when a measurement runs, the capture cycle is not
// capturing and no other check is running.
void WatchIntervalTimer(Program& prog);

// Reads the experience display once (the game window must be in front and not minimised) into
// WatchedExp and judges it. Only the experience area is grabbed; no file is written.
void DoHLCheck(Program& prog);

// The rise and fall rule on WatchedExp, with the burst of screenshots on a fall after a gain.
void DoHLJudge(Program& prog);

}  // namespace rw
