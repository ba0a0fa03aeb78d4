#include "config/config_file.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "config/data_folder.h"
#include "config/debug_log.h"
#include "config/field_reader.h"
#include "config/paths.h"
#include "config/setting_table.h"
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

// Every field of the settings in file order: by line, then by field on the line.
struct PlacedField {
  int line;
  int field;
  const SettingRow* row;
  int instance;
};

const std::vector<PlacedField>& FileFields() {
  static const std::vector<PlacedField> fields = [] {
    std::vector<PlacedField> f;
    for (const SettingRow& row : SettingRows()) {
      for (int i = 0; i < row.count; ++i) f.push_back({SettingLine(row, i), row.field, &row, i});
    }
    std::sort(f.begin(), f.end(), [](const PlacedField& a, const PlacedField& b) {
      return a.line != b.line ? a.line < b.line : a.field < b.field;
    });
    return f;
  }();
  return fields;
}

// The comment that ends a line of the file (after its fields).
std::string LineComment(int line, const std::string& window_name) {
  if (line < kFirstGeneralLine) return Area(line - 2).file_comment;
  if (line < kFirstAreaBlockLine) {
    const int at = line - kFirstGeneralLine;
    static constexpr const char* kGeneral[kGeneralLines] = {
        "          Auto Start Flag.",
        "          Capture Interval. (min)",
        "          The sound is sounded at capture.",
        "Hourly wage file preservation place.",
        "          The hourly wage file is preserved with CSV.",
        "          The hourly wage record file is added for one month.",
        "          Capture adjustment time. (mSec)",
        nullptr,  // names the game window
        nullptr,  // application 1
        nullptr,  // application 2
        "          Delay time when application 2 is automatically started. (Sec)",
        "          Whether the automatic ScreenShot is executed or not?    Watch interval. (mSec)",
        "          Preservation extension of picture file.",
        "          Whether the mouse button gesture is observed or not?    Gesture input waiting "
        "time. (mSec)",
        "          Whether the hourly wage of money is observed or not?    Standby time when "
        "money is recognized. (mSec)",
        "          Whether the graph is displayed or not?    Graph time number of axis data.    "
        "Number of graphs of leveling data. ",
    };
    if (at == 7) {
      // The comment names the game window, so it is a text field like any other.
      return FieldText(
          "          It is time in the start to do the start confirmation delay as "
          "for " +
          window_name + ". (Sec)");
    }
    if (at == 8 || at == 9) {
      return "          Is application " + std::to_string(at - 7) +
             " automatically started?    The file path.";
    }
    return kGeneral[at];
  }
  const int at = (line - kFirstAreaBlockLine) % kAreaBlockLines;
  const std::string k = std::to_string((line - kFirstAreaBlockLine) / kAreaBlockLines + 1);
  if (at == 0) return " Binary making image boundary value and mask value" + k + ".";
  if (at == 1) return " Standard image size.";
  return "Standard pattern image conversion character string " + k + GlyphSuffix(at - 2);
}

// A field as the file holds it.
std::string FieldValueText(const SettingRow& row, int instance, SettingRecord& s) {
  switch (row.type) {
    case SettingType::kNumber:
      return N(row.number(s, instance));
    case SettingType::kFlag:
      return N(row.flag(s, instance));
    case SettingType::kText:
      break;
  }
  const std::string text = FieldText(row.text(s, instance));
  return row.in_column ? Column(text) : text;
}

}  // namespace

std::string ConfigText(const SettingRecord& s, const std::string& title,
                       const std::string& window_name) {
  // The rows' fields are reached through the same accessors as the reader's.
  SettingRecord copy = s;
  const std::vector<PlacedField>& fields = FileFields();
  clsStringBuffer buf;
  buf.AppendLF(TitleLine(title));
  size_t k = 0;
  for (int line = 2; line < kWindowNameLine; ++line) {
    std::string text;
    for (; k < fields.size() && fields[k].line == line; ++k)
      text += FieldValueText(*fields[k].row, fields[k].instance, copy) + fields[k].row->after;
    buf.AppendLF(text + LineComment(line, window_name));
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

// A text field of at most kTextFieldLimit characters.
std::string Text(FieldReader& r) {
  std::string t = r.ReadText();
  if (Utf16Length(t) > kTextFieldLimit) Raise(kErrOverflow);
  return t;
}

// One field into the settings, checked against its row: a value that is not what the row
// allows (a number outside its limit, a text too long, a file name that names a folder, a glyph
// pattern that is none) marks the file as damaged, like a field that does not convert.
void ReadField(FieldReader& r, const PlacedField& f, SettingRecord& s) {
  const SettingRow& row = *f.row;
  switch (row.type) {
    case SettingType::kNumber: {
      const int32_t v = r.ReadNumber();
      if (const int problem = SettingValueProblem(row, f.instance, s, v, {})) Raise(problem);
      row.number(s, f.instance) = v;
      return;
    }
    case SettingType::kFlag:
      row.flag(s, f.instance) = r.ReadFlag();
      return;
    case SettingType::kText:
      break;
  }
  std::string t = r.ReadText();
  if (Utf16Length(t) > kTextFieldLimit) Raise(kErrOverflow);
  if (row.trim) t = std::string(TrimBlanks(t));
  if (const int problem = SettingValueProblem(row, f.instance, s, 0, t)) Raise(problem);
  row.text(s, f.instance) = std::move(t);
}

// The lines [first, end) of the file. Every value goes straight into the settings as it is
// read; the first failing field ends the read.
void ReadLines(FieldReader& r, SettingRecord& s, int first, int end) {
  const std::vector<PlacedField>& fields = FileFields();
  size_t k = 0;
  while (k < fields.size() && fields[k].line < first) ++k;
  for (int line = first; line < end; ++line) {
    for (; k < fields.size() && fields[k].line == line; ++k) ReadField(r, fields[k], s);
    r.SkipField();
  }
}

}  // namespace

std::string ReadConfigText(const std::string& text, SettingRecord& s) {
  FieldReader r(text);
  r.ReadLine();
  ReadLines(r, s, 2, kWindowNameLine);
  std::string window_name(TrimBlanks(Text(r)));
  r.SkipField();
  return window_name;
}

void ReadOldConfigText(const std::string& text, SettingRecord& s) {
  // The older file's lines are the current file's lines 2 up to the area blocks.
  FieldReader r(text);
  ReadLines(r, s, 2, kFirstAreaBlockLine);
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
