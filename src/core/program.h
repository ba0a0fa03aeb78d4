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

  FormMain form_main;
  // The message window (loaded when first shown).
  FormPopup form_popup;
  // The wage window (loaded when first shown), and how the player left it (RW2MView.ini).
  FormWage form_wage;
  ViewSettings view_settings;

  // The main window's unload has begun (it runs once), and it has ended the program: the main
  // loop is left, or never entered when the window closed while its load was still waiting.
  bool program_ending = false;
  bool program_ended = false;
};

// "Ratewright  for " + window name + four blanks + version.
std::string BuildProgramTitle(const std::string& window_name, const std::string& version);

}  // namespace rw
