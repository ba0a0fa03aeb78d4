#include "capture/screen_capture.h"

#include <algorithm>

#include "capture/capture_file.h"
#include "config/debug_log.h"
#include "config/paths.h"
#include "config/settings.h"
#include "core/program.h"
#include "measure/column_codes.h"
#include "platform/bitmap_file.h"
#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/sound.h"
#include "toolkit/event_loop.h"

namespace rw {

std::string CaptureFilePath(Program& prog) {
  return JoinPath(prog.fs().ProgramFolder(), "\\Capture.bmp");
}

std::optional<Image> CreatePictForClip(Program& prog) {
  if (prog.sys.desktop == nullptr) return std::nullopt;
  Image picture = prog.sys.desktop->GrabScreen();
  if (picture.empty()) return std::nullopt;
  return picture;
}

int GetPictForClip(Program& prog, int area) {
  DoEvents(prog.ui());
  WaitMs(prog.ui(), prog.SettingData.Lag);
  const std::optional<Image> picture = CreatePictForClip(prog);
  if (!picture) {
    DebugLog(prog, "PrintScreen MissTake ", 0);
    SecurePixels(prog);
    return kCaptureNoPicture;
  }

  int result = kCaptureDone;
  ErrorTrap trap(prog, "GetPictForClip");
  const std::string path = CaptureFilePath(prog);
  std::string bitmap;
  trap.Run([&] { bitmap = EncodeBmp24(*picture); });
  const bool written = trap.Run([&] { prog.fs().WriteBytes(path, bitmap, false); });
  if (prog.DebugMode) {
    // What was captured, in the main window's capture boxes.
    const int first = area == -1 ? 0 : area;
    const int last = area == -1 ? kAreaCount - 1 : area;
    for (int i = first; i <= last; ++i) {
      trap.Run([&] {
        if (i < 0 || i >= kAreaCount) Raise(kErrSubscript);
        const CaptureRect& r = prog.SettingData.CaptureArea[static_cast<size_t>(i)];
        PictureBox& box = prog.form_main.picCapture[static_cast<size_t>(i)];
        box.Cls();
        box.PaintImage(*picture, 0, 0, r.sx, r.sy, std::max(r.ex, 0), std::max(r.ey, 0));
      });
    }
  }
  trap.Run([&] {
    // A capture file that could not be written (a full disk, a locked file) is read from the
    // bytes that were meant for it, so the measurement goes on.
    const int loaded = written ? LoadCaptureFile(prog, path, area)
                               : LoadCaptureBytes(prog, std::move(bitmap), area);
    if (loaded != 0) result = kCaptureBadFile;
  });
  trap.Finish();
  return result;
}

void PlayBeep(Program& prog) {
  Sound* sound = prog.sys.sound;
  if (sound == nullptr) return;
  switch (prog.SettingData.BeepBeep) {
    case 1:
      sound->DefaultBeep();
      break;
    case 2:
      sound->Tone(500, 75);
      break;
    case 3:
      sound->Tone(2000, 75);
      break;
    case 4:
      sound->Tone(500, 200);
      break;
    case 5:
      sound->Tone(2000, 200);
      break;
    default:
      break;
  }
}

}  // namespace rw
