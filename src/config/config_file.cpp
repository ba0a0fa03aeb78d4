#include "config/config_file.h"

#include <string>
#include <string_view>

#include "config/data_folder.h"
#include "config/debug_log.h"
#include "config/field_reader.h"
#include "config/paths.h"
#include "config/settings.h"
#include "config/string_buffer.h"
#include "core/program.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/text_file.h"
#include "toolkit/ui_backend.h"
#include "toolkit/utf.h"

namespace rw {

namespace {

constexpr const char* kConfigName = "RW2MConfig.ini";
constexpr const char* kBackupName = "RW2MConfigBack.ini";
// The steps ConfigFile chains, beginning with its mode: the modes themselves, defaults for
// this run without writing the file (a read failed and its backup too), and the end.
enum class ConfigStep {
  kDone = 0,
  kInitialise = static_cast<int>(ConfigMode::kInitialise),
  kAreaDefaults = static_cast<int>(ConfigMode::kAreaDefaults),
  kRead = static_cast<int>(ConfigMode::kRead),
  kWrite = static_cast<int>(ConfigMode::kWrite),
  kInitialiseKeepingFile = -16,
};
constexpr const char* kOldConfigName = "RW2Config.ini";
// The new text is written here first and then put in place of the configuration file in one
// step, so a failed write never leaves a half-written configuration behind.
constexpr const char* kTempName = "RW2MConfig.ini.tmp";

constexpr const char* kReadCaption = "Configuration file reading";
constexpr const char* kWriteCaption = "Configuration file writing";
constexpr const char* kAreaCaption = "Inspection area follow selection";
constexpr const char* kTargetCaption = "Target change selection";

std::string InProgramFolder(Program& prog, const char* name) {
  return JoinPath(prog.fs().ProgramFolder(), name);
}

// The settings are written to the data folder (the program folder when it can be written).
std::string InDataFolder(Program& prog, const char* name) {
  return JoinPath(DataFolder(prog), name);
}

MsgResult Ask(Program& prog, const std::string& text, MsgButtons buttons, const char* caption) {
  return prog.ui().MsgBox(text, buttons, MsgIcon::kNone, caption);
}

// ---- Writing ---------------------------------------------------------------------------------

// A text set into the file's eight-character column: a blank, the text right-aligned in six
// cells, a blank; a longer text is written whole with (cells - 5) blanks after it. The same
// column the fixed-width number formatter gives for width 8, pad 1 and no grouping.
std::string Column(std::string_view text) {
  constexpr int kWidth = 8;
  constexpr int kPad = 1;
  const int chars = static_cast<int>(Utf16Length(text));
  const int cells = DisplayCells(text);
  const int field = cells > chars ? kWidth - kPad - (cells - chars) : kWidth - kPad;
  std::string t = " ";
  if (field - 1 > chars) t.append(static_cast<size_t>(field - 1 - chars), ' ');
  t.append(text);
  const int diff = (kWidth - kPad) - DisplayCells(t);
  int trailing = diff == 0 ? kPad : kPad - diff;
  if (trailing < 1) trailing = 1;
  t.append(static_cast<size_t>(trailing), ' ');
  return t;
}

std::string N(int32_t value) { return Column(std::to_string(value)); }
std::string N(bool flag) { return Column(flag ? "True" : "False"); }

// The title line is read whole and thrown away; it only must not break into two lines.
std::string TitleLine(const std::string& title) {
  std::string line;
  for (char c : title) {
    if (c != '\r' && c != '\n') line.push_back(c);
  }
  return line;
}

// The last three characters of "00." + glyph: 0.0 .. 0.9, then .10.
std::string GlyphSuffix(int glyph) {
  std::string s = "00." + std::to_string(glyph);
  return s.substr(s.size() - 3);
}

}  // namespace

std::string ConfigText(const SettingRecord& s, const std::string& title,
                       const std::string& window_name) {
  static constexpr const char* kAreaComments[kAreaCount] = {
      " Lv capture area(1).  Beginning coordinates and size.",
      " Exp capture area(2). Beginning coordinates and size.",
      " MMO Money capture area(3). StartPosition and size.",
  };

  clsStringBuffer buf;
  buf.AppendLF(TitleLine(title));
  for (int a = 0; a < kAreaCount; ++a) {
    const CaptureRect& r = s.CaptureArea[a];
    buf.AppendLF(N(r.sx) + "," + N(r.sy) + "," + N(r.ex) + "," + N(r.ey) + "," + kAreaComments[a]);
  }
  buf.AppendLF(N(s.AutoStart) + ",          Auto Start Flag.");
  buf.AppendLF(N(s.CaptureInterval) + ",          Capture Interval. (min)");
  buf.AppendLF(N(s.BeepBeep) + ",          The sound is sounded at capture.");
  buf.AppendLF(FieldText(s.SaveFolder) + " , " + FieldText(s.SaveFile) +
               " , Hourly wage file preservation place.");
  buf.AppendLF(N(s.SaveCsv) + ",          The hourly wage file is preserved with CSV.");
  buf.AppendLF(N(s.SaveDistance) +
               ",          The hourly wage record file is added for one month.");
  buf.AppendLF(N(s.Lag) + ",          Capture adjustment time. (mSec)");
  // The comment names the game window, so it is a text field like any other.
  buf.AppendLF(N(s.StartDelay) + "," +
               FieldText("          It is time in the start to do the start confirmation delay "
                         "as for " +
                         window_name + ". (Sec)"));
  for (int i = 0; i < 2; ++i) {
    buf.AppendLF(N(s.StartUp[i]) + ", " + FieldText(s.StartUpPath[i]) +
                 " ,          Is application " + std::to_string(i + 1) +
                 " automatically started?    The file path.");
  }
  buf.AppendLF(N(s.StartUpDelay) +
               ",          Delay time when application 2 is automatically started. (Sec)");
  buf.AppendLF(N(s.DoHLCheckExec) + "," + N(s.DoHLInterval) +
               ",          Whether the automatic ScreenShot is executed or not?    Watch "
               "interval. (mSec)");
  buf.AppendLF(Column(FieldText(s.SaveFormat)) +
               ",          Preservation extension of picture file.");
  buf.AppendLF(N(s.Gesture) + "," + N(s.GestureTime) +
               ",          Whether the mouse button gesture is observed or not?    Gesture "
               "input waiting time. (mSec)");
  buf.AppendLF(N(s.MoneyScan) + "," + N(s.MoneyWait) +
               ",          Whether the hourly wage of money is observed or not?    Standby "
               "time when money is recognized. (mSec)");
  buf.AppendLF(N(s.Graph) + "," + N(s.GraphTimeScale) + "," + N(s.GraphAveNum) +
               ",          Whether the graph is displayed or not?    Graph time number of axis "
               "data.    Number of graphs of leveling data. ");
  for (int a = 0; a < kAreaCount; ++a) {
    const std::string k = std::to_string(a + 1);
    buf.AppendLF(N(s.BinaryThreshold[a]) + "," + N(s.BinaryMask[a]) +
                 ", Binary making image boundary value and mask value" + k + ".");
    buf.AppendLF(N(s.PatternSize[a].Width) + "," + N(s.PatternSize[a].Height) +
                 ", Standard image size.");
    for (int g = 0; g < kGlyphCount; ++g) {
      buf.AppendLF(FieldText(s.PatternCode[a][g]) +
                   "  , Standard pattern image conversion character string " + k + GlyphSuffix(g));
    }
  }
  buf.AppendLF(FieldText(window_name) + "     , Retrieval window name.");
  return buf.Text();
}

namespace {

// Mode 32. On failure the settings in memory stay as they are. The temporary file is on the disk
// before it takes the configuration's place, so not even a power cut leaves a short file behind.
void WriteConfig(Program& prog) {
  FileSystem& fs = prog.fs();
  const std::string target = InDataFolder(prog, kConfigName);
  const std::string temp = InDataFolder(prog, kTempName);
  ErrorTrap trap(prog, "ConfigFile 2");
  std::string text;
  bool ok = trap.Run(
      [&] { text = ConfigText(prog.SettingData, prog.ProgramTitle, prog.WindowName) + "\r\n"; });
  ok = ok && trap.Run([&] { SaveTextFileToDisk(fs, temp, text); });
  ok = ok && trap.Run([&] { fs.ReplaceFile(temp, target); });
  if (ok) return;
  try {
    if (fs.FileExists(temp)) fs.DeleteFile(temp);
  } catch (const RwError&) {
    // A leftover temporary file is harmless: the next write truncates it.
  }
  Ask(prog, "The setting was not able to be preserved in the file.", MsgButtons::kOk,
      kWriteCaption);
  trap.Finish();
}

// ---- Reading ---------------------------------------------------------------------------------

// A number field within its limit: a value no program run ever writes (a wait of weeks, a graph
// of billions of points) marks the file as damaged, like a field that does not convert.
int32_t Number(FieldReader& r, NumberLimit limit) {
  const int32_t v = r.ReadNumber();
  if (!limit.Holds(v)) Raise(kErrOverflow);
  return v;
}

// A text field of at most kTextFieldLimit characters.
std::string Text(FieldReader& r) {
  std::string t = r.ReadText();
  if (Utf16Length(t) > kTextFieldLimit) Raise(kErrOverflow);
  return t;
}

// The general records (the current file's lines 2 to 20, the whole of the older file). Every
// value goes straight into the settings as it is read; the first failing field ends the read.
void ReadGeneralRecords(FieldReader& r, SettingRecord& s) {
  for (CaptureRect& area : s.CaptureArea) {
    area.sx = Number(r, kAreaPositionLimit);
    area.sy = Number(r, kAreaPositionLimit);
    area.ex = Number(r, kAreaSizeLimit);
    area.ey = Number(r, kAreaSizeLimit);
    r.SkipField();
  }
  s.AutoStart = r.ReadFlag();
  r.SkipField();
  s.CaptureInterval = Number(r, kCaptureIntervalLimit);
  r.SkipField();
  s.BeepBeep = r.ReadNumber();
  r.SkipField();
  s.SaveFolder = Text(r);
  s.SaveFile = Text(r);
  // The start of a file name: one that names a folder, or cannot be a name at all, would put
  // the records elsewhere or nowhere.
  if (!SaveFileProblem(s.SaveFile).empty()) Raise(kErrBadFileName);
  r.SkipField();
  s.SaveCsv = r.ReadFlag();
  r.SkipField();
  s.SaveDistance = r.ReadFlag();
  r.SkipField();
  s.Lag = Number(r, kWaitMsLimit);
  r.SkipField();
  s.StartDelay = Number(r, kDelaySecondsLimit);
  r.SkipField();
  for (int i = 0; i < 2; ++i) {
    s.StartUp[i] = r.ReadFlag();
    s.StartUpPath[i] = Text(r);
    r.SkipField();
  }
  s.StartUpDelay = Number(r, kDelaySecondsLimit);
  r.SkipField();
  s.DoHLCheckExec = r.ReadFlag();
  s.DoHLInterval = Number(r, kWaitMsLimit);
  r.SkipField();
  s.SaveFormat = Text(r);
  r.SkipField();
  s.Gesture = r.ReadFlag();
  s.GestureTime = Number(r, kWaitMsLimit);
  r.SkipField();
  s.MoneyScan = r.ReadFlag();
  s.MoneyWait = Number(r, kWaitMsLimit);
  r.SkipField();
  s.Graph = r.ReadFlag();
  s.GraphTimeScale = Number(r, kGraphTimeScaleLimit);
  s.GraphAveNum = Number(r, kGraphAveNumLimit);
  r.SkipField();
}

void ReadAreaBlocks(FieldReader& r, SettingRecord& s) {
  for (int a = 0; a < kAreaCount; ++a) {
    s.BinaryThreshold[a] = r.ReadNumber();
    s.BinaryMask[a] = r.ReadNumber();
    r.SkipField();
    s.PatternSize[a].Width = Number(r, kPatternSizeLimit);
    s.PatternSize[a].Height = Number(r, kPatternSizeLimit);
    r.SkipField();
    for (int g = 0; g < kGlyphCount; ++g) {
      s.PatternCode[a][g] = std::string(TrimBlanks(Text(r)));
      r.SkipField();
    }
  }
}

}  // namespace

std::string ReadConfigText(const std::string& text, SettingRecord& s) {
  FieldReader r(text);
  r.ReadLine();
  ReadGeneralRecords(r, s);
  ReadAreaBlocks(r, s);
  std::string window_name(TrimBlanks(Text(r)));
  r.SkipField();
  return window_name;
}

void ReadOldConfigText(const std::string& text, SettingRecord& s) {
  FieldReader r(text);
  ReadGeneralRecords(r, s);
}

namespace {

// Mode 16. Returns the step to go on with (kDone when reading ends here).
ConfigStep ReadConfig(Program& prog) {
  FileSystem& fs = prog.fs();
  SettingRecord& s = prog.SettingData;
  const std::string config = SettingsFileToRead(prog, kConfigName);

  if (!PathExists(prog, config)) {
    const std::string old_config = InProgramFolder(prog, kOldConfigName);
    if (!PathExists(prog, old_config)) return ConfigStep::kInitialise;
    if (Ask(prog, "The configuration file before was found.\r\n    Is a common setting succeeded?",
            MsgButtons::kYesNo, kReadCaption) != MsgResult::kYes) {
      return ConfigStep::kInitialise;
    }
    // The areas of the older file give way to the screen-mode question's defaults; the other
    // settings taken over stay.
    if (ConfigFileOld(prog, old_config) != -1) return ConfigStep::kAreaDefaults;
    Ask(prog,
        "It is a configuration file that cannot be read.\r\n    The configuration file is made "
        "again by an initial value.",
        MsgButtons::kOk, kReadCaption);
    return ConfigStep::kInitialise;
  }

  ErrorTrap read_trap(prog, "ConfigFile");
  std::string text;
  std::string window_name;
  const bool read_ok = read_trap.Run([&] {
    text = LoadTextFile(fs, config);
    window_name = ReadConfigText(text, s);
  });

  if (!read_ok) {
    // The copy comes first, so that the message says what became of the file.
    ErrorTrap copy_trap(prog, "ConfigFile");
    const bool backed_up =
        copy_trap.Run([&] { fs.CopyFile(config, InDataFolder(prog, kBackupName), true); });
    // Without its backup the unreadable file is the only copy of the player's settings: the
    // defaults are used for this run, but the file is not overwritten.
    const bool keep_file = !backed_up && fs.FileExists(config);
    std::string message = "It failed in the Read SettingFile.\r\n";
    if (backed_up) {
      message +=
          "    The configuration file is made again by an initial value.\r\n    The file before "
          "is preserved by [RW2MConfigBack.ini].\r\n";
    } else if (keep_file) {
      message +=
          "    The initial values are used for this run.\r\n    No copy of the file could be "
          "made, so it was left as it was.\r\n";
    } else {
      message += "    The configuration file is made again by an initial value.\r\n";
    }
    Ask(prog, message, MsgButtons::kOk, kReadCaption);
    read_trap.Finish();
    return keep_file ? ConfigStep::kInitialiseKeepingFile : ConfigStep::kInitialise;
  }

  bool rewrite = false;
  if (Utf16Length(window_name) > 4) {
    if (window_name != prog.WindowName &&
        Ask(prog, "Is the target done in " + window_name + " by being good ?", MsgButtons::kYesNo,
            kTargetCaption) == MsgResult::kYes) {
      prog.WindowName = window_name;
      DebugLog(prog, "Target Change : " + prog.WindowName, 0);
      rewrite = true;
    }
  } else {
    // Too short to be a window title: the file gets the current name.
    rewrite = true;
  }

  // Records kept beside a program whose folder cannot be written go to the data folder.
  if (!SameFolder(DataFolder(prog), fs.ProgramFolder()) &&
      SameFolder(s.SaveFolder, fs.ProgramFolder()))
    s.SaveFolder = DataFolder(prog);
  // A file of that name is no folder for the records either.
  if (s.SaveFolder.empty() || !fs.FolderExists(s.SaveFolder)) {
    s.SaveFolder = DataFolder(prog);
    Ask(prog,
        "The hourly wage record folder changed\r\nto the default folder because of injustice.",
        MsgButtons::kOk, kReadCaption);
    rewrite = true;
  }
  return rewrite ? ConfigStep::kWrite : ConfigStep::kDone;
}

// Mode 2's question: Yes then OK is full-screen, Yes then Cancel window mode; No then OK is
// window mode, No then Cancel full-screen.
ScreenMode AskScreenMode(Program& prog) {
  const bool yes = Ask(prog,
                       "Please select [Yes] when playing by full-screen Mode,\r\n[No] when "
                       "playing by window mode.",
                       MsgButtons::kYesNo, kAreaCaption) == MsgResult::kYes;
  if (yes) {
    const bool ok = Ask(prog, "Do you want to play Full-Screen mode ?", MsgButtons::kOkCancel,
                        kAreaCaption) == MsgResult::kOk;
    return ok ? ScreenMode::kFullScreen : ScreenMode::kWindow;
  }
  const bool ok = Ask(prog, "Do you want to play Window mode ?", MsgButtons::kOkCancel,
                      kAreaCaption) == MsgResult::kOk;
  return ok ? ScreenMode::kWindow : ScreenMode::kFullScreen;
}

}  // namespace

void ConfigFile(Program& prog, ConfigMode mode) {
  ConfigStep next = static_cast<ConfigStep>(mode);
  while (next != ConfigStep::kDone) {
    switch (next) {
      case ConfigStep::kRead:
        next = ReadConfig(prog);
        break;
      case ConfigStep::kInitialise:
        ApplyGeneralDefaults(prog.SettingData, DataFolder(prog));
        next = ConfigStep::kAreaDefaults;
        break;
      case ConfigStep::kAreaDefaults:
        ApplyAreaDefaults(prog.SettingData, AskScreenMode(prog));
        next = ConfigStep::kWrite;
        break;
      case ConfigStep::kInitialiseKeepingFile:
        ApplyGeneralDefaults(prog.SettingData, DataFolder(prog));
        ApplyAreaDefaults(prog.SettingData, AskScreenMode(prog));
        next = ConfigStep::kDone;
        break;
      case ConfigStep::kWrite:
        WriteConfig(prog);
        next = ConfigStep::kDone;
        break;
      default:
        next = ConfigStep::kDone;
        break;
    }
  }
  SecurePixels(prog);
}

int ConfigFileOld(Program& prog, const std::string& path) {
  if (!PathExists(prog, path)) return -1;
  ErrorTrap trap(prog, "ConfigFileOld");
  const bool ok =
      trap.Run([&] { ReadOldConfigText(LoadTextFile(prog.fs(), path), prog.SettingData); });
  trap.Finish();
  return ok ? 0 : -1;
}

}  // namespace rw
