#pragma once
// The main window's layout: what its resizing keeps (minimum sizes, the graph frame taking the
// space right of the fixed left column), the debug items, and the click that repaints it.
#include <string>

namespace rw {

class Program;

// The log's column header as the log is scrolled sideways by `scroll` model pixels: the whole
// cells scrolled out on the left are dropped, and the rest moves left by what is left over of
// a cell, so every title stays above its column. `left` is the header's place unscrolled,
// `cell` the log face's cell width.
struct ScrolledHeader {
  std::string caption;
  int left = 0;
};
ScrolledHeader HeaderForScroll(const std::string& header, int left, int cell, int scroll);
// The log's on_hscroll: the header label follows the log (HeaderForScroll). Its cell is
// measured on the label while it shows the whole header.
void LogHeaderFollowsScroll(Program& prog, int& cell);
// The read-outs right of their titles ("Lv→", "Exp→", "MMO M→"): each at its place of the
// layout, or further right where its title, in the face drawn, reaches closer than
// kReadoutGap to it. Called once the labels have their real sizes (the main window's load).
inline constexpr int kReadoutGap = 2;
void PlaceCaptureReadouts(Program& prog);

// Where the header label sits when the log is not scrolled (the form's layout).
inline constexpr int kLogHeaderLeft = 11;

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
