#pragma once
// "Save Pattern" of the main window's File menu: the capture boxes (what the last capture saw
// of each area, drawn in debug mode) written as bitmap files, to make glyph patterns from.
namespace rw {

class Program;
class PictureBox;

// Writes the three capture boxes as Capture1_<mmddhhmmss>.bmp ... into the program folder,
// stopping at the first box that holds no capture.
void PatternSaveClick(Program& prog);
// Whether capture box `box` holds a capture. The boxes are drawn into only in debug mode; a
// box nobody has drawn into is its back colour throughout.
bool CaptureBoxHoldsImage(const PictureBox& box);

}  // namespace rw
