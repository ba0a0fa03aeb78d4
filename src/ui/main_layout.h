#pragma once
// The main window's layout: what its resizing keeps (minimum sizes, the graph frame taking the
// space right of the fixed left column), the debug items, and the click that repaints it.
namespace rw {

class Program;

// The main window's client area is at least this tall (pixels). The minimums are kept on the
// client area itself, so they hold whatever the window frame and menu bar measure.
inline constexpr int kMinClientHeight = 300;
// With the graph the client is at least this wide; without it, the outer width is pinned at
// kNoGraphWidth.
inline constexpr int kMinGraphWidth = 710;
inline constexpr int kNoGraphWidth = 488;

// The Resize of FormMain (does nothing while minimised): the minimum sizes, the graph frame,
// the separators, the debug items.
void FormMainResize(Program& prog);
// The Click of FormMain: repaints the status frame, the graph frame and the window.
void FormMainClick(Program& prog);
// Shows or hides the debug items (debug frame, capture pictures) and gives the text log the
// height that is left.
void DebugItemDisplay(Program& prog, bool DispMode);

}  // namespace rw
