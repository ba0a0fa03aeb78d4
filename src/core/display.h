#pragma once
// What the program shows, as the logic hands it over: values, never controls. The logic
// (config/, graph/, measure/, capture/) computes a caption, a log line, a picture, and gives it
// to the Program's Display; the display layer (ui/forms/windows.h) puts it on the windows it
// owns. Nothing the logic decides on is read back from a window: what it needs again (the
// status frame's captions, whether the capture timer runs) it keeps in its own state.
#include <cstdint>
#include <memory>
#include <string>

#include "core/result_state.h"
#include "platform/image.h"
#include "platform/window_handle.h"

namespace rw {

class Program;

// What the wage window shows: its five lines (lblWageExp, lblWageMoney, lblWageAverage,
// lblWageLevel, lblWageSession) and the compact line that stands for them when the player
// chose the compact form (measure/wage_view.h makes them).
struct WageLines {
  std::string exp, money, average, level, session, compact;
  friend bool operator==(const WageLines&, const WageLines&) = default;
};

class Display {
 public:
  virtual ~Display() = default;

  // The status frame shows these captions and repaints.
  virtual void ShowStatus(const StatusCaptions& captions) = 0;
  // The status frame repaints as it is.
  virtual void RefreshStatus() = 0;
  // The recognition label of a capture area (lblCapture) shows a caption.
  virtual void ShowRecognition(int area, const std::string& caption) = 0;
  // The capture box of an area (debug mode) is cleared and shows `part` with its corner at
  // (dx, dy); an empty part leaves it clear.
  virtual void ShowCaptureArea(int area, const Image& part, int dx, int dy) = 0;
  // Text (with its own line breaks) at the end of the text log, the oldest lines cut.
  virtual void AppendLog(const std::string& text) = 0;

  // The Start and Stop menus while logging runs (true) or not.
  virtual void ShowLogging(bool logging) = 0;
  // The capture cycle's timer runs or stops.
  virtual void RunCaptureTimer(bool on) = 0;
  // The watch's timer: its interval, and whether it runs.
  virtual void SetWatchTimer(int32_t interval_ms, bool on) = 0;
  virtual void RunWatchTimer(bool on) = 0;
  // The Suspend button's look: coloured while suspended.
  virtual void ShowSuspended(bool suspended) = 0;
  // The debug buttons Capture and Recognize, usable or not, and the time of a recognition.
  virtual void EnableTestButtons(bool enabled) = 0;
  virtual void ShowRecognizeTime(const std::string& text) = 0;
  // The main window shown (and brought back when hidden).
  virtual void ShowMainWindow() = 0;
  // The graph redrawn from the buffer at a view offset and scale.
  virtual void ShowGraph(int32_t index, float scale) = 0;

  // The message window: shown with a text, a caption and a font size; hidden; its size.
  virtual void ShowPopup(const std::string& text, const std::string& title, double font_size) = 0;
  virtual void HidePopup() = 0;
  virtual void SizePopup(int width, int height) = 0;

  // The wage window's lines (measure/wage_view.h); `to_front` puts it over a window that has
  // covered it.
  virtual void ShowWage(const WageLines& lines, bool to_front) = 0;

  // The hidden gesture window's native handle, for the mouse input (0 while there is none).
  virtual WindowHandle GestureWindow() = 0;
};

// Made by the display layer (ui/forms/windows.cpp): the Program's windows and what shows values
// on them. Each Program makes its own at its construction.
std::unique_ptr<Display> MakeDisplay(Program& prog);

}  // namespace rw
