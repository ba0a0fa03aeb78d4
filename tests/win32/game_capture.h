#pragma once
// The game's screen as the capture tests paint it, and one capture of the game window with the
// window brought to the front first: other test programs share the display and may take the
// front at any moment, and a capture of a game in the background reads nothing.
#include <functional>
#include <string>

#include "capture/capture_cycle.h"
#include "config/settings.h"
#include "core/program.h"
#include "measure/glyph_painter.h"
#include "platform/image.h"

namespace rw {

// The game's screen: 800 x 600, the three numbers at their areas of the settings.
inline Image GameScreen(const SettingRecord& s, const std::string& lv, const std::string& exp,
                        const std::string& money) {
  Image img(800, 600, 0x203040);
  PaintNumber(img, s, 0, lv);
  PaintNumber(img, s, 1, exp);
  PaintNumber(img, s, 2, money);
  return img;
}

// Captures with the game window brought to the front first (`to_front`), a few times, until one
// found it there (CaptureImage moved on to read it). Returns false when none did.
inline bool CaptureInFront(Program& prog, const std::function<void()>& to_front) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    to_front();
    prog.measure.RecognizedLv = -2;
    CaptureImage(prog);
    if (prog.measure.RecognizedLv != -2) return true;
  }
  return false;
}

}  // namespace rw
