/*
 * Takes a picture of the window in front and hands it to the encoder that the format text selects.
 * PrintScreenClick runs the whole path: wait, build the name, grab, save, then signal and log. A
 * missing desktop shows up as an empty picture, which the savers turn away before they reach the
 * encoder.
 */
#include "capture/screenshot.h"

#include <optional>

#include "capture/screen_capture.h"
#include "capture/screen_grab.h"
#include "config/data_folder.h"
#include "config/debug_log.h"
#include "config/paths.h"
#include "core/program.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/image_files.h"
#include "toolkit/event_loop.h"

namespace rw {

namespace {

constexpr int kPrintScreenDelayMs = 10000;

// The window in front, whole, frame and title bar included.
Image GrabWholeForegroundWindow(Program& prog) {
  // Stays 0 x 0 without a desktop or a window rectangle; the grab then returns an empty picture.
  ScreenRect r;
  if (Desktop* desk = prog.sys.desktop) {
    if (const std::optional<ScreenRect> wr = desk->WindowRect(desk->ForegroundWindow())) r = *wr;
  }
  // Only the size comes from the screen rectangle: the grab counts from the window's own corner,
  // hence 0, 0.
  return GrabForegroundWindow(prog, GrabRect{0, 0, r.Width(), r.Height()}, 0, false);
}

}  // namespace

std::string ScreenshotFolder(Program& prog) {
  std::string folder = JoinPath(prog.SettingData.SaveFolder, "\\ss\\");
  if (!PathExists(prog, folder)) CreateFolderPath(prog, folder);
  // The trailing backslash stays on, so callers append the file name directly.
  return folder;
}

std::string ScreenshotStamp(Program& prog) {
  // Minutes are "nn" in this pattern, because "mm" is the month.
  return FormatDateTime(prog.clock().Now(), "_yyyymmddhhnnss");
}

void SaveScreenShot(Program& prog, const std::string& basePath, const std::string& format) {
  const bool bmp = format == kFormatBmp, png = format == kFormatPng;
  const bool jpeg90 = format == kFormatJpeg90, jpeg70 = format == kFormatJpeg70;
  // Leaves before the grab, whose wait would handle events for nothing.
  if (!bmp && !png && !jpeg90 && !jpeg70) return;
  const Image picture = GrabWholeForegroundWindow(prog);
  if (png) {
    SavePictureAsPng(prog, picture, basePath + ".png");
  } else if (jpeg90 || jpeg70) {
    SavePictureAsJpeg(prog, picture, basePath + ".jpg", jpeg90 ? 90 : 70);
  } else if (!picture.empty() && prog.sys.images != nullptr) {
    // A picture that cannot be written is dropped without a word, like the encoders' failures.
    try {
      prog.sys.images->SaveBmp(picture, basePath + ".bmp");
    } catch (const RwError&) {
    }
  }
}

int SavePictureAsPng(Program& prog, const Image& picture, const std::string& path) {
  if (picture.empty()) return kImageSaveNoPicture;
  if (prog.sys.images == nullptr) return kImageSaveGenericError;
  return prog.sys.images->SavePng(picture, path);
}

int SavePictureAsJpeg(Program& prog, const Image& picture, const std::string& path, int quality) {
  if (picture.empty()) return kImageSaveNoPicture;
  if (prog.sys.images == nullptr) return kImageSaveGenericError;
  // A quality of 10 is saved as 25, one of 120 as 100.
  return prog.sys.images->SaveJpeg(picture, path, ClampJpegQuality(quality));
}

void PrintScreenClick(Program& prog) {
  DebugLog(prog, "Click : Print Screen ", 0);
  WaitMs(prog.ui(), kPrintScreenDelayMs);
  // Closed during the wait: showing the main window again would bring a closed window back.
  if (prog.ProgramClosing) return;
  SaveScreenShot(prog, ScreenshotFolder(prog) + "PrtScr" + ScreenshotStamp(prog),
                 prog.SettingData.SaveFormat);
  PlayBeep(prog);
  // Must follow the grab, or the main window could be the one in front and in the picture.
  prog.display().ShowMainWindow();
  prog.display().AppendLog("\r\nPrint screen execution.\r\n\r\n");
  DebugLog(prog, "Print Screen ･･･ End ", 0);
}

}  // namespace rw
