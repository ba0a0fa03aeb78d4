#pragma once
// Screenshot files: the picture of the window in front, saved in the format SaveFormat names
// into SaveFolder\ss\, and the main window's two commands that write images, "Print Screen"
// and "Save Pattern". The level-up watch and the screenshot gesture take their shots here too.
//
// Also the process-wide state of the screenshots, the watch and the gestures, which the
// Program holds as one of its records.
#include <cstddef>  // image.h uses size_t
#include <memory>
#include <string>

#include "platform/fixed.h"
#include "platform/image.h"

namespace rw {

class Program;
class PictureBox;
class FormDirectX;

struct ShotsState {
  ShotsState();
  ~ShotsState();
  ShotsState(const ShotsState&) = delete;
  ShotsState& operator=(const ShotsState&) = delete;

  // The experience the watch read at its last check; -1 when nothing was recognised.
  Fixed WatchedExp = 0;
  // A watch check is running (also through its waits). One check runs at a time, and the
  // capture cycle holds a capture that falls due meanwhile until the check has finished.
  bool WatchBusy = false;
  // A capture of the cycle fell due while a watch check held the screen; it runs as soon as the
  // check ends.
  bool CapturePending = false;
  // The hidden gesture window, while it exists (made at its first load).
  std::unique_ptr<FormDirectX> form_direct_x;
};

// Formats SaveScreenShot knows, with the extension each writes.
inline constexpr char kFormatBmp[] = ".bmp";
inline constexpr char kFormatPng[] = ".png";
inline constexpr char kFormatJpeg90[] = ".jpg90";
inline constexpr char kFormatJpeg70[] = ".jpg70";

// The screenshot folder SaveFolder + "\ss\", created when it is missing (CreateFolderPath,
// which raises when a level cannot be made).
std::string ScreenshotFolder(Program& prog);
// The current local time as "_yyyymmddhhmmss", the stamp of screenshot names.
std::string ScreenshotStamp(Program& prog);

// Grabs the window in front (its whole window, frame included, after a 1 ms wait that handles
// events) and writes basePath + extension in `format` (".bmp", ".png", ".jpg90", ".jpg70").
// Any other format grabs and writes nothing. Failures leave no file and say nothing.
void SaveScreenShot(Program& prog, const std::string& basePath, const std::string& format);

// The encoders' savers: 13 without a picture (an empty image), else the encoder's status
// (0 = Ok). The JPEG quality is clamped into 25..100.
int SavePictureAsPng(Program& prog, const Image& picture, const std::string& path);
int SavePictureAsJpeg(Program& prog, const Image& picture, const std::string& path, int quality);

// "Print Screen": waits ten seconds (so the user can bring the game to the front), takes
// SaveFolder\ss\PrtScr_<stamp>, beeps, brings the main window back and notes it in the log.
void PrintScreenClick(Program& prog);
// "Save Pattern": writes the three capture boxes as Capture1_<mmddhhmmss>.bmp ... into the
// program folder, stopping at the first box that holds no capture.
void PatternSaveClick(Program& prog);
// Whether capture box `box` holds a capture. The boxes are drawn into only in debug mode; a
// box nobody has drawn into is its back colour throughout.
bool CaptureBoxHoldsImage(const PictureBox& box);

// The main window's handlers of this subsystem: the two menu commands and the watch timer.
void WireScreenshots(Program& prog);

}  // namespace rw
