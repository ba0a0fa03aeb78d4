#pragma once
// Screenshot files: the picture of the window in front, saved in the format SaveFormat names
// into SaveFolder\ss\, and the main window's two commands that write images, "Print Screen"
// and "Save Pattern". The level-up watch and the screenshot gesture take their shots here too.
#include <cstddef>  // image.h uses size_t
#include <string>

#include "platform/image.h"

namespace rw {

class Program;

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

}  // namespace rw
