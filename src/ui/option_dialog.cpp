// The behaviour of the options dialog: the refresh from the settings, the number fields, the
// check boxes and options with their effects, the save-folder and file-name boxes, the top
// buttons, the area page's "Find", "Learn" and "Test", and the opening from the main window.
#include "ui/option_dialog.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "capture/game_window.h"
#include "capture/gestures.h"
#include "capture/screen_capture.h"
#include "capture/screenshot.h"
#include "capture/watch.h"
#include "config/config_file.h"
#include "config/data_folder.h"
#include "config/debug_log.h"
#include "config/launch.h"
#include "config/paths.h"
#include "config/setting_table.h"
#include "config/settings.h"
#include "core/program.h"
#include "measure/area_finder.h"
#include "measure/column_codes.h"
#include "measure/digit_learner.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/desktop.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/image_files.h"
#include "toolkit/event_loop.h"
#include "toolkit/utf.h"
#include "ui/forms/form_direct_x.h"
#include "ui/forms/form_option.h"
#include "ui/forms/windows.h"
#include "ui/gesture_window.h"
#include "ui/graph_display.h"
#include "ui/input_check.h"
#include "ui/main_layout.h"
#include "ui/forms/form_learn_digits.h"
#include "ui/option_start_up.h"

namespace rw {

namespace {

constexpr char kInputTitle[] = "Set value input";

// The main window's widths (outer, pixels) when the graph is switched: 9000 twips without it;
// with it, 12000 twips when it is narrower than 10650.
constexpr int kWidthWithoutGraph = 600;
constexpr int kNarrowestWithGraph = 710;
constexpr int kWidthWithGraph = 800;

// The number that a confirmed input becomes in a 32-bit setting: rounded half to even, like
// the classic integer conversion; beyond the type's range it overflows (error 6).
int32_t ToInt32(double v) {
  const double r = std::nearbyint(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) Raise(kErrOverflow);
  return static_cast<int32_t>(r);
}

// The row's setting is a number the dialog offers in a field of its own (BeepBeep's options are
// option buttons).
bool IsNumberField(const SettingRow& row) {
  return row.type == SettingType::kNumber && row.dialog != nullptr && row.guide[0] != '\0';
}

Control* FindControl(Container& c, const std::string& name) {
  for (Control* child : c.children()) {
    if (child->name() == name) return child;
    if (auto* inner = dynamic_cast<Container*>(child)) {
      if (Control* found = FindControl(*inner, name)) return found;
    }
  }
  return nullptr;
}

// The field that shows an instance of the row: the control the row names, of an array of
// controls the instance's one ("lblCapture_sx(1)").
Label& NumberLabel(FormOption& f, const SettingRow& row, int instance) {
  const std::string name =
      row.count > 1 ? AreaControlName(row.dialog, instance) : std::string(row.dialog);
  Control* c = FindControl(f, name);
  if (c == nullptr || c->kind() != ControlKind::kLabel) Raise(kErrObjectRequired);
  return static_cast<Label&>(*c);
}

// Click of a number field: the input dialog with the field's bounds, starting from the current
// value. A confirmed number goes into the setting and the field at once; a cancel changes
// nothing. (The refresh that follows the dialog's return shows the same value again.)
void AskNumber(Program& prog, Label& field, const SettingRow& row, int instance) {
  int32_t& setting = row.number(prog.SettingData, instance);
  const NumberLimit bounds = DialogLimit(row);
  prog.tools.InputCheckMsg = row.guide;
  prog.tools.InputCheckValue =
      InputCheckBox(prog, std::to_string(bounds.min), std::to_string(bounds.max), setting,
                    std::to_string(row.step), prog.tools.InputCheckMsg, kInputTitle);
  // The dialog tells a cancel apart from a confirmed 19999, which is kept.
  if (prog.tools.InputCheckCancelled) return;
  setting = ToInt32(prog.tools.InputCheckValue);
  field.SetCaption(std::to_string(setting));
}

// Every number field of the settings table gets its click.
void WireNumbers(Program& prog, FormOption& f) {
  for (const SettingRow& row : SettingRows()) {
    if (!IsNumberField(row)) continue;
    for (int i = 0; i < row.count; ++i) {
      Label& field = NumberLabel(f, row, i);
      field.on_click = [&prog, &field, &row, i] { AskNumber(prog, field, row, i); };
    }
  }
}

// The number fields from the settings: the capture areas' (per_area) or the others.
void ShowNumbers(Program& prog, FormOption& f, bool per_area) {
  for (const SettingRow& row : SettingRows()) {
    if (!IsNumberField(row) || (row.count > 1) != per_area) continue;
    for (int i = 0; i < row.count; ++i)
      NumberLabel(f, row, i).SetCaption(std::to_string(row.number(prog.SettingData, i)));
  }
}

// Selects option `on` when it is not selected yet (its Click runs), and clears it otherwise.
void FillOption(OptionButton& option, bool on) {
  if (!on) {
    option.SetValue(false);
  } else if (!option.Value()) {
    option.SetValue(true);
  }
}

void SaveCsvClick(Program& prog, FormOption& f) {
  prog.SettingData.SaveCsv = f.chkSaveCsv.Checked();
  f.lblSaveCsv.SetCaption(prog.SettingData.SaveCsv ? ".CSV" : ".TXT");
}

void SaveDistanceClick(Program& prog, FormOption& f) {
  prog.SettingData.SaveDistance = f.chkSaveDistance.Checked();
  f.lblSaveFile_u.SetCaption(prog.SettingData.SaveDistance ? "＋ [StartYYYYMM]"
                                                           : "+ [StartYYYYMMDDhhmm]");
}

void DebugClick(Program& prog, FormOption& f) {
  prog.DebugMode = f.chkDebug.Checked();
  DebugItemDisplay(prog, prog.DebugMode);
  DebugLog(prog, "Change DebugMode ･･･ End ", 0);
}

void GestureClick(Program& prog, FormOption& f) {
  if (f.chkGesture.Checked()) {
    prog.SettingData.Gesture = true;
    LoadFormDirectX(prog);
  } else {
    prog.SettingData.Gesture = false;
    UnloadFormDirectX(prog);
  }
}

// Without the graph its samples go and the main window narrows; with it a fresh buffer starts
// (when there is none) and the window widens when it is too narrow for the graph. The main
// window's resize handling then lays it out.
void GraphClick(Program& prog, FormOption& f) {
  prog.SettingData.Graph = f.chkGraph.Checked();
  FormMain& m = Forms(prog).form_main;
  if (!prog.SettingData.Graph) {
    prog.graph.GraphBuffer.reset();
    m.SetWidth(kWidthWithoutGraph);
  } else {
    if (!prog.graph.GraphBuffer) prog.graph.GraphBuffer = CreateGraphBuffer(prog);
    if (m.Width() < kNarrowestWithGraph) m.SetWidth(kWidthWithGraph);
  }
}

void BeepBeepClick(Program& prog, int i) {
  prog.SettingData.BeepBeep = i;
  PlayBeep(prog);
}

// Leaving the save-folder box: a text of 3 characters or more that names no folder (nothing, or
// a file) is refused and the program folder taken instead; shorter texts are taken as they are.
void SaveFolderLostFocus(Program& prog, FormOption& f) {
  const std::string t = f.txtSaveFolder.Text();
  if (!prog.fs().FolderExists(t) && Utf16Length(t) > 2) {
    prog.ui().MsgBox("The folder name is illegal.", MsgButtons::kOk, MsgIcon::kNone,
                     "Access error");
    prog.SettingData.SaveFolder = DataFolder(prog);
  } else {
    prog.SettingData.SaveFolder = t;
  }
}

// Leaving the file-name box: a name the records could not be written under (one that names a
// folder, holds a character Windows refuses, or is too long) is refused with the reason; the
// name in use stays, and the box shows it again.
void SaveFileLostFocus(Program& prog, FormOption& f) {
  const std::string t = f.txtSaveFile.Text();
  const std::string problem = SaveFileProblem(t);
  if (problem.empty()) {
    prog.SettingData.SaveFile = t;
    return;
  }
  prog.ui().MsgBox("The file name is illegal.\r\n" + problem, MsgButtons::kOk, MsgIcon::kNone,
                   "Access error");
  f.txtSaveFile.SetText(prog.SettingData.SaveFile);
}

void SaveFolderReferClick(Program& prog, FormOption& f) {
  const std::string folder = BrowseFolder(prog, f.NativeWindow());
  if (folder.empty() || !PathExists(prog, folder)) return;
  prog.SettingData.SaveFolder = folder;
  f.txtSaveFolder.SetText(folder);
}

void InitClick(Program& prog) {
  DebugLog(prog, "Click : Setting Initialize ", 0);
  if (prog.ui().MsgBox("May I initialize the setting?", MsgButtons::kYesNo, MsgIcon::kNone,
                       "SettingChange") != MsgResult::kYes)
    return;
  ConfigFile(prog, ConfigMode::kInitialise);
  RefreshOptions(prog);
  DebugLog(prog, "Initializing ConfigFile ･･･ End ", 0);
}

void LoadClick(Program& prog) {
  DebugLog(prog, "Click : Setting Load ", 0);
  ConfigFile(prog, ConfigMode::kRead);
  RefreshOptions(prog);
  DebugLog(prog, "Loading ConfigFile ･･･ End ", 0);
}

void SaveClick(Program& prog) {
  DebugLog(prog, "Click : Setting Save ", 0);
  ConfigFile(prog, ConfigMode::kWrite);
  DebugLog(prog, "Saving ConfigFile ･･･ End ", 0);
}

// "Return": the dialog goes, the main window comes back, and what the settings decide takes
// shape: the pixel buffer for the capture areas, the screenshot watch's timer.
void ReturnClick(Program& prog, FormOption& f) {
  f.Hide();
  Forms(prog).form_main.Show();
  SecurePixels(prog);
  SetUpWatchTimer(prog);
}

// "Test": ten seconds for the user to bring the game to the front, then the screen; each
// capture area goes into its preview and into Capture<n>_mmddhhmmss.bmp in the program
// folder. The screen is grabbed directly, without the clipboard.
void CaptureTestClick(Program& prog, FormOption& f) {
  WaitMs(prog.ui(), 10000);
  DoEvents(prog.ui());
  WaitMs(prog.ui(), 500);
  // Measured from the game window's corner as the captures are (from the virtual screen's
  // corner when there is no game window to read).
  const std::optional<Image> screen = CreatePictForClip(prog);
  if (!screen) return;
  {
    ErrorTrap trap(prog, ErrorTrap::EntryPrefix{"Error Trap : cmdCapture_Click: :CODE"});
    for (size_t i = 0; i < f.picCapture.size(); ++i) {
      PictureBox& box = f.picCapture[i];
      const CaptureRect& r = prog.SettingData.CaptureArea[i];
      trap.Run([&] { box.Cls(); });
      trap.Run(
          [&] { box.PaintImage(*screen, 0, 0, r.sx, r.sy, std::max(r.ex, 0), std::max(r.ey, 0)); });
      trap.Run([&] {
        const std::string path = JoinPath(
            DataFolder(prog), "\\Capture" + std::to_string(i + 1) +
                                  FormatDateTime(prog.clock().Now(), "_mmddhhnnss") + ".bmp");
        if (prog.sys.images == nullptr) Raise(kErrObjectRequired);
        prog.sys.images->SaveBmp(box.drawing(), path);
      });
    }
  }
  DebugLog(prog, "Pattern Capture and Save ･･･ End ", 0);
  if (f.Visible()) f.SetFocus();
}

constexpr char kFindCaption[] = "Find Area";
constexpr char kLearnCaption[] = "Learn Digits";
// How long "Find" gives the player to bring the game to the front (as long as "Test" waits),
// and how often it looks whether the game is there.
constexpr uint32_t kFindWaitMs = 10000;
constexpr uint32_t kFindLookMs = 100;

void GameNotFound(Program& prog, const char* caption) {
  prog.ui().MsgBox("The game window is not found.", MsgButtons::kOk, MsgIcon::kNone, caption);
}

enum class GameGrab { kNoGame, kClosing, kGrabbed };

// The picture "Find" and "Learn" work on: the game window, grabbed as a capture takes it (its
// visible frame from the screen). The player has just clicked this dialog, which may cover the
// game, so the game gets up to ten seconds to come to the front and is grabbed as soon as it
// is there, after the capture's own Lag for it to repaint; after ten seconds it is grabbed
// wherever it is (a game beside the dialog reads all the same). The button is off while it
// waits, so that a second click cannot start another. A minimised game or a screen that cannot
// be read gives an empty picture.
GameGrab GrabGame(Program& prog, Button& button, Image& picture) {
  Desktop* desktop = prog.sys.desktop;
  const auto game_window = [&]() -> WindowHandle {
    return desktop != nullptr ? desktop->FindTopWindow(prog.WindowName) : 0;
  };
  if (game_window() == 0) return GameGrab::kNoGame;
  struct ButtonOff {
    Button& button;
    explicit ButtonOff(Button& b) : button(b) { button.SetEnabled(false); }
    ~ButtonOff() { button.SetEnabled(true); }
    ButtonOff(const ButtonOff&) = delete;
    ButtonOff& operator=(const ButtonOff&) = delete;
  } off(button);

  const uint32_t start = prog.clock().TickMs();
  while (!prog.ProgramClosing) {
    const WindowHandle game = game_window();
    if (game == 0 || GameReadable(*desktop, game)) break;
    // Modulo 2^32, across the tick's wrap.
    const uint32_t waited = prog.clock().TickMs() - start;
    if (waited >= kFindWaitMs) break;
    WaitMs(prog.ui(), static_cast<int>(std::min<uint32_t>(kFindLookMs, kFindWaitMs - waited)));
  }
  if (prog.ProgramClosing) return GameGrab::kClosing;
  DoEvents(prog.ui());
  WaitMs(prog.ui(), prog.SettingData.Lag);
  if (prog.ProgramClosing) return GameGrab::kClosing;

  // Closed meanwhile: nothing changes.
  const WindowHandle game = game_window();
  if (game == 0) return GameGrab::kNoGame;
  const std::optional<ScreenRect> frame = GameFrame(*desktop, game);
  picture = frame ? desktop->GrabScreenRect(*frame) : Image();
  return GameGrab::kGrabbed;
}

// The areas' fields for the areas changed, and every preview showing what its area holds on
// the picture, as after "Test" (without its files).
void ShowAreas(Program& prog, FormOption& f, const Image& picture,
               const std::array<bool, kAreaCount>& changed, const char* trap_name) {
  ErrorTrap trap(prog, trap_name);
  for (size_t i = 0; i < f.picCapture.size(); ++i) {
    const CaptureRect& r = prog.SettingData.CaptureArea[i];
    if (changed[i]) {
      f.lblCapture_sx[i].SetCaption(std::to_string(r.sx));
      f.lblCapture_sy[i].SetCaption(std::to_string(r.sy));
      f.lblCapture_ex[i].SetCaption(std::to_string(r.ex));
      f.lblCapture_ey[i].SetCaption(std::to_string(r.ey));
    }
    PictureBox& box = f.picCapture[i];
    trap.Run([&] { box.Cls(); });
    trap.Run(
        [&] { box.PaintImage(picture, 0, 0, r.sx, r.sy, std::max(r.ex, 0), std::max(r.ey, 0)); });
  }
}

// "Find": the capture areas looked for on a picture of the game window (GrabGame). Found areas
// go into the settings and their fields at once, as confirmed numbers do; they reach the
// configuration file only through "Save". The previews then show what the areas hold.
void FindAreaClick(Program& prog, FormOption& f) {
  DebugLog(prog, "Click : Find Area ", 0);
  Image picture;
  const GameGrab grab = GrabGame(prog, f.cmdFindArea, picture);
  if (grab == GameGrab::kClosing) return;
  if (grab == GameGrab::kNoGame) {
    GameNotFound(prog, kFindCaption);
    return;
  }
  bool any_found = false;
  if (!picture.empty()) {
    const FoundAreas found = FindCaptureAreas(picture, prog.SettingData);
    any_found = found.AnyFound();
    std::array<bool, kAreaCount> changed{};
    for (size_t i = 0; i < kAreaCount; ++i) {
      changed[i] = found.areas[i].found;
      if (changed[i]) prog.SettingData.CaptureArea[i] = found.areas[i].area;
    }
    ShowAreas(prog, f, picture, changed, "cmdFindArea_Click");
  }
  if (f.Visible()) f.SetFocus();
  if (!any_found) {
    prog.ui().MsgBox(
        "The capture areas could not be found.\r\nShow the game with its level, experience and "
        "money on screen, then try again.",
        MsgButtons::kOk, MsgIcon::kNone, kFindCaption);
  }
  DebugLog(prog, "Find Area ･･･ End ", 0);
}

// The last readings as the dialog starts from them: a number once a capture has read one.
std::array<std::string, kAreaCount> LastReadings(const Program& prog) {
  std::array<std::string, kAreaCount> out;
  const bool level_read = prog.measure.RecognizedLv > 0;
  if (level_read) out[0] = std::to_string(prog.measure.RecognizedLv);
  const std::array<Fixed, 2> amounts{prog.measure.RecognizedExp, prog.measure.RecognizedMoney};
  for (size_t i = 0; i < amounts.size(); ++i) {
    const int64_t whole = amounts[i].raw() / Fixed::kScale;
    if (whole > 0 || (level_read && whole == 0)) out[i + 1] = std::to_string(whole);
  }
  return out;
}

// What "Learn" tells the player: per area asked the digits learned or why not, then the
// digits not yet seen.
std::string LearnMessage(const LearnOutcome& outcome) {
  static constexpr std::array<const char*, kAreaCount> kNames = {"Lv", "Exp", "MMO Money"};
  std::string text = "Learned digits:";
  std::string missing;
  for (size_t i = 0; i < kAreaCount; ++i) {
    const LearnedArea& a = outcome.areas[i];
    if (!a.asked) continue;
    text += "\r\n" + std::string(kNames[i]) + ": ";
    text += a.learned ? a.digits : a.problem + ".";
    if (a.learned && !a.not_yet_seen.empty()) {
      if (!missing.empty()) missing += ", ";
      missing += std::string(kNames[i]) + " " + a.not_yet_seen;
    }
  }
  if (!missing.empty())
    text += "\r\nNot yet seen: " + missing + "\r\nLearn again when other numbers are on screen.";
  return text;
}

// "Learn": the player types the numbers the game shows; the digits are learned from a picture
// of the game window (GrabGame) and the learned areas, glyph sizes, thresholds, masks and
// patterns go into the settings and the fields at once, reaching the configuration file only
// through "Save". The previews then show what the areas hold, and a message what was learned.
void LearnAreaClick(Program& prog, FormOption& f) {
  DebugLog(prog, "Click : Learn Area ", 0);
  std::array<std::optional<std::string>, kAreaCount> numbers;
  {
    FormLearnDigits dialog(prog.ui());
    dialog.SetOwner(&f);
    PrepareLearnDigits(dialog, LastReadings(prog));
    dialog.ShowModal();
    if (!dialog.accepted) {
      DebugLog(prog, "Learn Area ･･･ End ", 0);
      return;
    }
    numbers = LearnNumbers(dialog);
  }
  if (std::none_of(numbers.begin(), numbers.end(), [](const auto& n) { return n.has_value(); })) {
    DebugLog(prog, "Learn Area ･･･ End ", 0);
    return;
  }
  Image picture;
  const GameGrab grab = GrabGame(prog, f.cmdLearnArea, picture);
  if (grab == GameGrab::kClosing) return;
  if (grab == GameGrab::kNoGame) {
    GameNotFound(prog, kLearnCaption);
    return;
  }
  const LearnOutcome outcome = LearnDigits(picture, prog.SettingData, numbers);
  std::array<bool, kAreaCount> changed{};
  for (size_t i = 0; i < kAreaCount; ++i) changed[i] = outcome.areas[i].learned;
  prog.SettingData = outcome.settings;
  // The capture buffer follows the areas, as after any change of them.
  SecurePixels(prog);
  ShowAreas(prog, f, picture, changed, "cmdLearnArea_Click");
  if (f.Visible()) f.SetFocus();
  prog.ui().MsgBox(LearnMessage(outcome), MsgButtons::kOk, MsgIcon::kNone, kLearnCaption);
  DebugLog(prog, "Learn Area ･･･ End ", 0);
}

void Refresh(Program& prog, FormOption& f) {
  SettingRecord& s = prog.SettingData;
  ShowNumbers(prog, f, true);
  for (size_t i = 0; i < f.optBeepBeep.size(); ++i)
    FillOption(f.optBeepBeep[i], static_cast<int32_t>(i) == s.BeepBeep);

  // The settings are read as each box is filled: a Click may change what the next box shows.
  f.chkSaveCsv.SetValue(s.SaveCsv ? 1 : 0);
  f.chkSaveDistance.SetValue(s.SaveDistance ? 1 : 0);
  f.chkAutoStart.SetValue(s.AutoStart ? 1 : 0);
  f.chkStartUp[0].SetValue(s.StartUp[0] ? 1 : 0);
  f.chkStartUp[1].SetValue(s.StartUp[1] ? 1 : 0);
  f.chkDebug.SetValue(prog.DebugMode ? 1 : 0);
  f.chkDoHLCheckExec.SetValue(s.DoHLCheckExec ? 1 : 0);
  f.chkGesture.SetValue(s.Gesture ? 1 : 0);
  f.chkMoneyScan.SetValue(s.MoneyScan ? 1 : 0);
  f.chkGraph.SetValue(s.Graph ? 1 : 0);

  ShowNumbers(prog, f, false);

  f.txtSaveFolder.SetText(s.SaveFolder);
  f.txtSaveFile.SetText(s.SaveFile);
  f.txtStartUp[0].SetText(s.StartUpPath[0]);
  f.txtStartUp[1].SetText(s.StartUpPath[1]);

  FillOption(f.optSaveFormatB, s.SaveFormat == kFormatBmp);
  FillOption(f.optSaveFormatP, s.SaveFormat == kFormatPng);
  FillOption(f.optSaveFormatJ9, s.SaveFormat == kFormatJpeg90);
  FillOption(f.optSaveFormatJ7, s.SaveFormat == kFormatJpeg70);

  f.lblSaveCsv.SetCaption(s.SaveCsv ? ".CSV" : ".TXT");
  f.lblSaveFile_u.SetCaption(s.SaveDistance ? "+ [StartYYYYMM]" : "+ [StartYYYYMMDDhhmm]");

  f.lblGesture[0].SetToolTipText(" L-R-L-L：ON        L-R-L-R：OFF ");
  f.lblGesture[1].SetToolTipText(" L-R-R-L：ON        L-R-R-R：OFF ");
  f.lblGesture[2].SetToolTipText(" R-L-L-L：ON        R-L-L-R：OFF ");
  f.lblGesture[3].SetToolTipText(" R-R-R-R：Reset at measurement cycle. ");
  f.lblGesture[4].SetToolTipText(" LRW-LRW：Automatic ScreenShot.");
}

// Every handler of the options dialog, set once when it is made.
void WireHandlers(Program& prog, FormOption& f) {
  SettingRecord& s = prog.SettingData;
  f.on_load = [&f] { f.LayPages(); };
  f.on_activate = [&prog, &f] { Refresh(prog, f); };

  WireNumbers(prog, f);

  f.chkAutoStart.on_click = [&s, &f] { s.AutoStart = f.chkAutoStart.Checked(); };
  f.chkMoneyScan.on_click = [&s, &f] { s.MoneyScan = f.chkMoneyScan.Checked(); };
  f.chkDoHLCheckExec.on_click = [&s, &f] { s.DoHLCheckExec = f.chkDoHLCheckExec.Checked(); };
  f.chkSaveCsv.on_click = [&prog, &f] { SaveCsvClick(prog, f); };
  f.chkSaveDistance.on_click = [&prog, &f] { SaveDistanceClick(prog, f); };
  f.chkDebug.on_click = [&prog, &f] { DebugClick(prog, f); };
  f.chkGesture.on_click = [&prog, &f] { GestureClick(prog, f); };
  f.chkGraph.on_click = [&prog, &f] { GraphClick(prog, f); };
  for (size_t i = 0; i < f.optBeepBeep.size(); ++i) {
    f.optBeepBeep[i].on_click = [&prog, i] { BeepBeepClick(prog, static_cast<int>(i)); };
  }
  f.optSaveFormatB.on_click = [&s] { s.SaveFormat = kFormatBmp; };
  f.optSaveFormatP.on_click = [&s] { s.SaveFormat = kFormatPng; };
  f.optSaveFormatJ9.on_click = [&s] { s.SaveFormat = kFormatJpeg90; };
  f.optSaveFormatJ7.on_click = [&s] { s.SaveFormat = kFormatJpeg70; };

  f.txtSaveFolder.on_lost_focus = [&prog, &f] { SaveFolderLostFocus(prog, f); };
  f.txtSaveFile.on_lost_focus = [&prog, &f] { SaveFileLostFocus(prog, f); };
  f.cmdSaveFolder.on_click = [&prog, &f] { SaveFolderReferClick(prog, f); };
  for (int i = 0; i < 2; ++i) {
    const size_t k = static_cast<size_t>(i);
    f.chkStartUp[k].on_click = [&prog, &f, i] { StartUpClick(prog, f, i); };
    f.txtStartUp[k].on_change = [&prog, &f, i] { StartUpPathChange(prog, f, i); };
    f.cmdStartUp[k].on_click = [&prog, &f, i] { StartUpReferClick(prog, f, i); };
  }

  f.cmdInit.on_click = [&prog] { InitClick(prog); };
  f.cmdLoad.on_click = [&prog] { LoadClick(prog); };
  f.cmdSave.on_click = [&prog] { SaveClick(prog); };
  f.cmdEnd.on_click = [&prog, &f] { ReturnClick(prog, f); };
  f.cmdCapture.on_click = [&prog, &f] { CaptureTestClick(prog, f); };
  f.cmdFindArea.on_click = [&prog, &f] { FindAreaClick(prog, f); };
  f.cmdLearnArea.on_click = [&prog, &f] { LearnAreaClick(prog, f); };
}

}  // namespace

FormOption& OptionWindow(Program& prog) {
  if (Forms(prog).form_option) return *Forms(prog).form_option;
  auto form = std::make_unique<FormOption>(prog.ui());
  WireHandlers(prog, *form);
  Forms(prog).form_option = std::move(form);
  return *Forms(prog).form_option;
}

FormOption* ExistingOptionWindow(Program& prog) { return Forms(prog).form_option.get(); }

void MenuOptionClick(Program& prog) {
  DebugLog(prog, "Click : Option ", 0);
  FormOption& f = OptionWindow(prog);
  // It opens centred on the main window, off the game beside it.
  f.SetOwner(&Forms(prog).form_main);
  f.SetStartUpPosition(StartUpPosition::kCenterOwner);
  for (PictureBox& box : f.picCapture) {
    box.SetPicture(Image{});
    box.Cls();
  }
  f.Show();
}

void RefreshOptions(Program& prog) { Refresh(prog, OptionWindow(prog)); }

}  // namespace rw
