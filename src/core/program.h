#pragma once
// The one object that holds what lives as long as the process: the settings, the program
// texts, the measurement and control state, the capture buffers, the display (the windows,
// which the display layer owns), and the platform services. Every subsystem routine takes a
// Program&. Tests make a fresh one per test.
//
// Each state record is a named member, so that a routine says whose state it uses:
// prog.measure.measure.RecognizedLv, prog.capture.capture.CapturePixels,
// prog.SettingData.CaptureInterval.
#include <memory>
#include <string>

#include "core/capture_data.h"
#include "core/display.h"
#include "core/graph_state.h"
#include "core/measure_state.h"
#include "core/result_state.h"
#include "core/services.h"
#include "core/setting_record.h"
#include "core/shots_state.h"
#include "core/tools_state.h"
#include "core/view_settings.h"
#include "core/wage_view_state.h"

namespace rw {

class Program {
 public:
  // All of clock, fs and ui must be set; the other services may be null.
  explicit Program(const Services& services);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  // The state records (first, so that they outlive the display and the services' users).
  // The readings, the measurement's intervals and the capture cycle's control state.
  MeasureState measure;
  // The pixel buffer of the capture areas and their column codes.
  CaptureData capture;
  // The graph's buffer and its view.
  GraphState graph;
  // The status frame's captions, the money shown, the random generator, the kept record rows.
  MeasureResultState results;
  // The number input's guide text and result.
  ToolsState tools;
  // The screenshot watch and the mouse gestures.
  ShotsState shots;
  // The wage window's begin of the measurement.
  WageViewState wage_view;

  Clock& clock() const { return *sys.clock; }
  FileSystem& fs() const { return *sys.fs; }
  UiBackend& ui() const { return *sys.ui; }
  // The windows, as the logic shows values on them.
  Display& display() const { return *display_; }

  Services sys;

  SettingRecord SettingData;
  std::string WindowName = "MapleStory";
  std::string ProgramVersion = "Ver.2.20 I";
  std::string ProgramTitle;
  bool DebugMode = false;
  // Where the program keeps what it writes beside itself, chosen at the start (the program
  // folder, or %LOCALAPPDATA%\Ratewright when that cannot be written); empty until then.
  std::string DataFolderPath;

  // How the player left the wage window (RW2MView.ini).
  ViewSettings view_settings;

  // The program's end, in the order it comes. ProgramClosing: the main window has begun to
  // close (set once, never cleared); captures, starts of logging, watch checks and waits that
  // come after it do nothing. ProgramEnding: its unload has begun (it runs once). ProgramEnded:
  // the program has ended: the main loop is left, or never entered when the window closed while
  // its load was still waiting.
  bool ProgramClosing = false;
  bool ProgramEnding = false;
  bool ProgramEnded = false;

 private:
  std::unique_ptr<Display> display_;
};

// "Ratewright  for " + window name + four blanks + version.
std::string BuildProgramTitle(const std::string& window_name, const std::string& version);

}  // namespace rw
