/*
 * Lays out the main window and keeps its log header and read-outs aligned. A resize first enforces
 * the minimum sizes, then places the graph frame and separators, and last hands the remaining
 * height to the debug items and the text log. That last step also runs on its own when debug mode
 * changes, so it reads the client height afresh. Scrolling the log sideways takes a separate path,
 * which recomputes the header label from the full header text and a cell width kept by the caller.
 */
#include "ui/main_layout.h"

#include <algorithm>

#include "config/debug_log.h"
#include "core/program.h"
#include "measure/result_display.h"
#include "ui/forms/windows.h"
#include "ui/graph_display.h"

namespace rw {

namespace {

// The width is read here, after the resize has applied its minimums, so the two-pixel line (shadow
// at y 0, highlight at y 1) spans the corrected window.
void DrawSeparator(ErrorTrap& trap, FormMain& f) {
  const int w = f.ClientWidth();
  trap.Run([&] {
    f.linEtched[0].SetBorderColor(syscolor::kButtonShadow);
    f.linEtched[0].SetPoints(0, 0, w, 0);
  });
  trap.Run([&] {
    f.linEtched[1].SetBorderColor(syscolor::k3DHighlight);
    f.linEtched[1].SetPoints(0, 1, w, 1);
  });
  trap.Run([&] { f.Line1.SetBorderColor(syscolor::kButtonShadow); });
  trap.Run([&] { f.Line3.SetBorderColor(syscolor::kButtonShadow); });
  trap.Run([&] { f.Line2.SetBorderColor(syscolor::k3DHighlight); });
  trap.Run([&] { f.Line4.SetBorderColor(syscolor::k3DHighlight); });
}

}  // namespace

void FormMainResize(Program& prog) {
  FormMain& f = Forms(prog).form_main;
  if (f.window_state() == WindowState::kMinimized) return;
  {
    ErrorTrap trap(prog, "Form_Resize");
    int h = f.ClientHeight();
    int w = f.ClientWidth();
    if (h < kMinClientHeight) {
      h = kMinClientHeight;
      trap.Run([&] { f.SetClientSize(f.ClientWidth(), kMinClientHeight); });
    }
    if (prog.SettingData.Graph) {
      if (w < kMinGraphWidth) {
        w = kMinGraphWidth;
        trap.Run([&] { f.SetClientSize(kMinGraphWidth, f.ClientHeight()); });
      }
      // The fixed left column takes 490 pixels, so the minimum client width of 710 leaves the
      // graph frame 220.
      trap.Run([&] { f.frmGraph.SetWidth(w - 490); });
      trap.Run([&] { f.frmGraph.SetHeight(h - 6); });
      trap.Run([&] { f.frmGraph.SetBorder(false); });
      trap.Run([&] { f.frmGraph.SetVisible(true); });
      trap.Run([&] { GraphFrameDisplay(prog); });
    } else {
      if (w != kNoGraphWidth) trap.Run([&] { f.SetWidth(kNoGraphWidth); });
      trap.Run([&] { f.frmGraph.SetVisible(false); });
    }
    DrawSeparator(trap, f);
    trap.Run([&] { f.txtLog.SetWidth(465); });
  }
  DebugItemDisplay(prog, prog.DebugMode);
  DebugLog(prog, "Resaizing Form ･･･ End ", 0);
}

void DebugItemDisplay(Program& prog, bool DispMode) {
  FormMain& f = Forms(prog).form_main;
  ErrorTrap trap(prog, "DebugItemDisplay");
  const int h = f.ClientHeight();
  if (DispMode) {
    trap.Run([&] { f.frmDebug.SetVisible(true); });
    for (PictureBox& p : f.picCapture) trap.Run([&] { p.SetVisible(true); });
    trap.Run([&] { f.frmDebug.SetTop(h - f.frmDebug.Height() - 8); });
    // The 16 is two gaps of 8. With h 300 and a debug frame 80 high, the frame starts at 212 and
    // the log ends at 204.
    trap.Run([&] { f.txtLog.SetHeight(h - f.txtLog.Top() - f.frmDebug.Height() - 16); });
  } else {
    trap.Run([&] { f.frmDebug.SetVisible(false); });
    for (PictureBox& p : f.picCapture) trap.Run([&] { p.SetVisible(false); });
    trap.Run([&] { f.txtLog.SetHeight(h - f.txtLog.Top() - 8); });
  }
  trap.Run([&] { f.frmDebug.Refresh(); });
}

void FormMainClick(Program& prog) {
  FormMain& form = Forms(prog).form_main;
  DebugLog(prog, "Click : Window Refresh ", 0);
  form.Frame1.Refresh();
  form.frmGraph.Refresh();
  form.Refresh();
}

ScrolledHeader HeaderForScroll(const std::string& header, int left, int cell, int scroll) {
  if (cell <= 0 || scroll <= 0) return {header, left};
  // Capped at the header's length, because substr throws when it starts past the end; a far scroll
  // gives an empty caption. With cell 8, scroll 20 and left 11, two characters go and the label
  // moves to 7.
  const size_t cells = std::min(header.size(), static_cast<size_t>(scroll / cell));
  return {header.substr(cells), left - (scroll - static_cast<int>(cells) * cell)};
}

void LogHeaderFollowsScroll(Program& prog, int& cell) {
  FormMain& f = Forms(prog).form_main;
  const std::string& header = kLogColumnHeader;
  if (cell <= 0) {
    // Measured on the whole header, which the label shows before the log first scrolls.
    if (f.lblLog_t.Caption() != header || header.empty()) return;
    // Rounds to the nearest pixel: 40 characters in 323 pixels give (323 + 20) / 40 = 8. The
    // result stays in the caller's variable, since a shortened caption can't be measured later.
    cell = (f.lblLog_t.Width() + static_cast<int>(header.size()) / 2) /
           static_cast<int>(header.size());
    if (cell <= 0) return;
  }
  const ScrolledHeader shown = HeaderForScroll(header, kLogHeaderLeft, cell, f.txtLog.HScroll());
  f.lblLog_t.SetCaption(shown.caption);
  f.lblLog_t.SetLeft(shown.left);
}

void PlaceCaptureReadouts(Program& prog) {
  FormMain& f = Forms(prog).form_main;
  for (int i = 0; i < 3; ++i) {
    const int title_right = f.lblCapture_t[i].Left() + f.lblCapture_t[i].Width();
    // Taking the larger value means a read-out only ever moves right, and a repeated call with
    // unchanged titles moves nothing.
    f.lblCapture[i].SetLeft(std::max(f.lblCapture[i].Left(), title_right + kReadoutGap));
  }
}

}  // namespace rw
