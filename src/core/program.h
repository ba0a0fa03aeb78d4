#pragma once
// The one object that holds what lives as long as the process: the settings, the program
// texts, the measurement and control state, the capture buffers, the forms, and the platform
// services. Every subsystem routine takes a Program&. Tests make a fresh one per test.
//
// The state records are bases so that the routines read the way the program's names go:
// prog.RecognizedLv, prog.CapturePixels, prog.SettingData.CaptureInterval.
#include <memory>
#include <string>

#include "core/capture_data.h"
#include "core/form_main.h"
#include "core/form_popup.h"
#include "core/form_wage.h"
#include "core/graph_state.h"
#include "core/measure_state.h"
#include "core/option_state.h"
#include "core/result_state.h"
#include "core/services.h"
#include "core/shots_state.h"
#include "core/setting_record.h"
#include "core/tools_state.h"
#include "core/view_settings.h"
#include "core/wage_view_state.h"

namespace rw {

class Program : public MeasureState,
                public CaptureData,
                public GraphState,
                public MeasureResultState,
                public ToolsState,
                public ShotsState,
                public OptionState,
                public WageViewState {
 public:
  // All of clock, fs and ui must be set; the other services may be null.
  explicit Program(const Services& services);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Clock& clock() const { return *sys.clock; }
  FileSystem& fs() const { return *sys.fs; }
  UiBackend& ui() const { return *sys.ui; }

  Services sys;

  SettingRecord SettingData;
  std::string WindowName = "MapleStory";
  std::string ProgramVersion = "Ver.2.20 I";
  std::string ProgramTitle;
  bool DebugMode = false;
  // Where the program keeps what it writes beside itself, chosen at the start (the program
  // folder, or %LOCALAPPDATA%\Ratewright when that cannot be written); empty until then.
  std::string DataFolderPath;

  FormMain form_main;
  // The message window (loaded when first shown).
  FormPopup form_popup;
  // The wage window (loaded when first shown), and how the player left it (RW2MView.ini).
  FormWage form_wage;
  ViewSettings view_settings;

  // The program's end, in the order it comes. ProgramClosing: the main window has begun to
  // close (set once, never cleared); captures, starts of logging, watch checks and waits that
  // come after it do nothing. ProgramEnding: its unload has begun (it runs once). ProgramEnded:
  // the program has ended: the main loop is left, or never entered when the window closed while
  // its load was still waiting.
  bool ProgramClosing = false;
  bool ProgramEnding = false;
  bool ProgramEnded = false;
};

// "Ratewright  for " + window name + four blanks + version.
std::string BuildProgramTitle(const std::string& window_name, const std::string& version);

}  // namespace rw
