/*
 * Writes what the capture boxes hold to bitmap files, in index order. A box counts as filled as
 * soon as one pixel differs from its back colour, and the first unfilled one ends the whole run.
 */
#include "ui/pattern_save.h"

#include <string>

#include "config/data_folder.h"
#include "config/debug_log.h"
#include "config/paths.h"
#include "core/program.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/image_files.h"
#include "ui/forms/windows.h"

namespace rw {

bool CaptureBoxHoldsImage(const PictureBox& box) {
  const Image& drawing = box.drawing();
  if (drawing.empty()) return false;
  const uint32_t blank = PixelOf(ResolveColor(box.BackColor()));
  for (uint32_t p : drawing.pixels)
    if ((p & 0xFFFFFFu) != blank) return true;
  return false;
}

void PatternSaveClick(Program& prog) {
  DebugLog(prog, "Click : Pattern Save ", 0);
  for (int i = 0; i < kAreaCount; ++i) {
    // The clock is read anew for each box, so the time parts of one run's names can differ.
    const std::string path =
        JoinPath(DataFolder(prog), "\\Capture" + std::to_string(i + 1) +
                                       FormatDateTime(prog.clock().Now(), "_mmddhhnnss") + ".bmp");
    const PictureBox& box = Forms(prog).form_main.picCapture[static_cast<size_t>(i)];
    // Leaves the loop and the function: later boxes are not tried and the End line is not logged.
    if (!CaptureBoxHoldsImage(box)) return;
    if (prog.sys.images == nullptr) Raise(kErrObjectRequired);
    prog.sys.images->SaveBmp(box.drawing(), path);
  }
  DebugLog(prog, "Pattern Save ･･･ End ", 0);
}

}  // namespace rw
