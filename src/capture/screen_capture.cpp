#include "capture/screen_capture.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "capture/capture_file.h"
#include "capture/game_window.h"
#include "config/data_folder.h"
#include "config/debug_log.h"
#include "config/paths.h"
#include "config/settings.h"
#include "core/program.h"
#include "measure/column_codes.h"
#include "measure/pixels_from_image.h"
#include "platform/bitmap_file.h"
#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/sound.h"
#include "toolkit/event_loop.h"

namespace rw {

std::string CaptureFilePath(Program& prog) { return JoinPath(DataFolder(prog), "\\Capture.bmp"); }

namespace {

// The areas one capture fills: all three for -1, else the one asked for (an index outside
// 0..2 is left to the fill, which raises 9 for it).
std::pair<int, int> AreaRange(int area) {
  return area == kAllAreas ? std::pair{0, kAreaCount - 1} : std::pair{area, area};
}

const CaptureRect& AreaOf(Program& prog, int area) {
  if (area < 0 || area >= kAreaCount) Raise(kErrSubscript);
  return prog.SettingData.CaptureArea[static_cast<size_t>(area)];
}

int NoPicture(Program& prog) {
  DebugLog(prog, "PrintScreen MissTake ", 0);
  SecurePixels(prog);
  return kCaptureNoPicture;
}

// What a capture saw of one area, in the main window's capture box (debug mode): `part` is the
// area's part inside the picture, whose corner lies (dx, dy) from the area's; the rest of the
// box stays clear.
void ShowInCaptureBox(Program& prog, int area, const Image& part, int64_t dx, int64_t dy) {
  // An offset beyond what a box can show leaves it clear.
  constexpr int64_t kFar = int64_t{1} << 30;
  if (!part.empty() && std::abs(dx) < kFar && std::abs(dy) < kFar)
    prog.display().ShowCaptureArea(area, part, static_cast<int>(dx), static_cast<int>(dy));
  else
    prog.display().ShowCaptureArea(area, Image(), 0, 0);
}

// The pixels of `part` (picture coordinates, inside the picture) of a 24-bit bottom-up bitmap
// file as the capture writes it.
Image PictureOfBitmapPart(const std::string& bitmap, const ScreenRect& part) {
  const BitmapInfoHeader ih = ParseBitmapInfoHeader(
      std::string_view(bitmap).substr(kBitmapFileHeaderSize, kBitmapInfoHeaderSize));
  const int64_t row = BitmapRowLength(ih.width, 24);
  if (ih.height <= 0 ||
      bitmap.size() <
          kBitmapPlainPixelOffset + static_cast<uint64_t>(row) * static_cast<uint64_t>(ih.height))
    Raise(kErrSubscript);
  Image out(part.Width(), part.Height(), 0);
  for (int y = 0; y < out.height; ++y) {
    const auto* src = reinterpret_cast<const unsigned char*>(bitmap.data()) +
                      kBitmapPlainPixelOffset +
                      static_cast<size_t>((int64_t{ih.height} - 1 - part.top - y) * row) +
                      static_cast<size_t>(3 * int64_t{part.left});
    for (int x = 0; x < out.width; ++x, src += 3)
      out.Set(x, y, static_cast<uint32_t>(src[0] | (src[1] << 8) | (src[2] << 16)));
  }
  return out;
}

// Cells x < ex, y < ey of one area from a grab of the area's part inside the frame
// (`part`, taken of `part_rect` in screen coordinates): cell (x, y) is the frame's pixel
// (sx + x, sy + y). Rows top to bottom, each left to right; the first cell whose pixel lies
// outside the frame raises 9, as a pixel outside the capture file's picture does, and the
// cells before it keep their new values.
void FillAreaFromPart(PixelArray3& pixels, int area, const CaptureRect& r, const ScreenRect& frame,
                      const Image& part, const ScreenRect& part_rect) {
  const int64_t width = frame.Width();
  const int64_t height = frame.Height();
  const int64_t part_x = int64_t{part_rect.left} - frame.left;
  const int64_t part_y = int64_t{part_rect.top} - frame.top;
  for (int32_t y = 0; y < r.ey; ++y) {
    const int64_t fy = int64_t{r.sy} + y;
    for (int32_t x = 0; x < r.ex; ++x) {
      const int64_t fx = int64_t{r.sx} + x;
      if (fx < 0 || fy < 0 || fx >= width || fy >= height) Raise(kErrSubscript);
      pixels.At(area, x, y) =
          PixelBrightness(part.At(static_cast<int>(fx - part_x), static_cast<int>(fy - part_y)));
    }
  }
}

}  // namespace

std::optional<Image> CreatePictForClip(Program& prog) {
  Desktop* desktop = prog.sys.desktop;
  if (desktop == nullptr) return std::nullopt;
  Image picture = desktop->GrabScreenRect(FindGameFrame(prog).value_or(desktop->VirtualScreen()));
  if (picture.empty()) return std::nullopt;
  return picture;
}

int GetPictForClip(Program& prog, int area) {
  DoEvents(prog.ui());
  WaitMs(prog.ui(), prog.SettingData.Lag);
  if (prog.ProgramClosing) return kCaptureClosed;
  return CaptureGameWindow(prog, area);
}

int CaptureGameWindow(Program& prog, int area) {
  Desktop* desktop = prog.sys.desktop;
  const std::optional<ScreenRect> frame = FindGameFrame(prog);
  if (desktop == nullptr || !frame) return NoPicture(prog);
  // The capture file's bytes straight from the screen.
  std::string bitmap = desktop->GrabScreenRectBmp24(*frame);
  if (bitmap.size() < kBitmapPlainPixelOffset) return NoPicture(prog);

  int result = kCaptureDone;
  ErrorTrap trap(prog, "GetPictForClip");
  const std::string path = CaptureFilePath(prog);
  const bool written = trap.Run([&] { prog.fs().WriteBytes(path, bitmap, false); });
  if (prog.DebugMode) {
    // What was captured, in the main window's capture boxes.
    const BitmapInfoHeader ih = ParseBitmapInfoHeader(
        std::string_view(bitmap).substr(kBitmapFileHeaderSize, kBitmapInfoHeaderSize));
    const ScreenRect picture{0, 0, ih.width, ih.height};
    const auto [first, last] = AreaRange(area);
    for (int i = first; i <= last; ++i) {
      trap.Run([&] {
        const CaptureRect& r = AreaOf(prog, i);
        const ScreenRect part = AreaInFrame(picture, r);
        ShowInCaptureBox(prog, i, part.Empty() ? Image() : PictureOfBitmapPart(bitmap, part),
                         int64_t{part.left} - r.sx, int64_t{part.top} - r.sy);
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

int GetPictForArea(Program& prog, int area) {
  DoEvents(prog.ui());
  WaitMs(prog.ui(), prog.SettingData.Lag);
  if (prog.ProgramClosing) return kCaptureClosed;
  return LookAtArea(prog, area);
}

int LookAtArea(Program& prog, int area) {
  Desktop* desktop = prog.sys.desktop;
  const std::optional<ScreenRect> frame = FindGameFrame(prog);
  if (desktop == nullptr || !frame) return NoPicture(prog);
  // An area index outside 0..2 grabs nothing and is reported below.
  const bool known_area = area >= 0 && area < kAreaCount;
  const ScreenRect part_rect = known_area ? AreaInFrame(*frame, AreaOf(prog, area)) : ScreenRect{};
  Image part;
  if (!part_rect.Empty()) {
    part = desktop->GrabScreenRect(part_rect);
    if (part.empty()) return NoPicture(prog);
  }

  // The look has the capture's error entry: the same failures as before, in the same words.
  ErrorTrap trap(prog, "GetPictForClip");
  if (prog.DebugMode) {
    trap.Run([&] {
      const CaptureRect& r = AreaOf(prog, area);
      ShowInCaptureBox(prog, area, part, int64_t{part_rect.left} - frame->left - r.sx,
                       int64_t{part_rect.top} - frame->top - r.sy);
    });
  }
  trap.Run([&] {
    FillAreaFromPart(prog.capture.CapturePixels, area, AreaOf(prog, area), *frame, part, part_rect);
  });
  trap.Finish();
  return kCaptureDone;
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
