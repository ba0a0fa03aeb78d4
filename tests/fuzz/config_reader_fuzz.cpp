// The configuration file as anything may have left it, read and written in memory with the
// program's own reader and writer (no file system, no program: one read is a few microseconds).
// The bytes are read as RW2MConfig.ini; whatever reads without a failure must be written so
// that it reads back without one, gives the same numbers and flags (texts may lose blanks at
// their ends once), and one more write and read changes nothing. Then the same bytes as the
// older common file RW2Config.ini, whose settings the program writes into a new file.
//
// The whole start (ConfigFile 16 on the headless file system, its questions, the backup, a
// later run reading what was written) is a unit test of its own:
// tests/config/config_file_test.cpp, AHandEditedFileGoesThroughTheProgramAsAtStart.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "config/config_file.h"
#include "config/field_reader.h"
#include "config/settings.h"
#include "core/program.h"
#include "fuzz_check.h"
#include "platform/error.h"
#include "toolkit/utf.h"

namespace rw::fuzz {
namespace {

constexpr const char* kVersion = "Ver.2.20 I";

// A text as it comes back through the file: trimmed of blanks at its ends (the writer sets a
// text without quotes unless it must, and the reader trims unquoted fields), and valid UTF-8
// (on Windows the file's code page always converts to valid UTF-8; the bytes here are handed
// over as they are, and the writer makes each stray byte a U+FFFD).
std::string Trimmed(const std::string& s) { return Utf16ToUtf8(Utf8ToUtf16(TrimBlanks(s))); }

// The settings with every text as it comes back through the file.
SettingRecord Normalised(SettingRecord s) {
  s.SaveFolder = Trimmed(s.SaveFolder);
  s.SaveFile = Trimmed(s.SaveFile);
  s.SaveFormat = Trimmed(s.SaveFormat);
  for (std::string& p : s.StartUpPath) p = Trimmed(p);
  for (auto& area : s.PatternCode)
    for (std::string& p : area) p = Trimmed(p);
  return s;
}

// The names of the fields that differ, for the report of a broken round trip.
std::string Differences(const SettingRecord& a, const SettingRecord& b) {
  std::string out;
  const auto note = [&out](bool differs, const std::string& name) {
    if (differs) out += " " + name;
  };
  for (size_t k = 0; k < kAreaCount; ++k) {
    const std::string n = std::to_string(k);
    note(!(a.CaptureArea[k] == b.CaptureArea[k]), "CaptureArea" + n);
    note(a.BinaryThreshold[k] != b.BinaryThreshold[k], "BinaryThreshold" + n);
    note(a.BinaryMask[k] != b.BinaryMask[k], "BinaryMask" + n);
    note(!(a.PatternSize[k] == b.PatternSize[k]), "PatternSize" + n);
    for (size_t g = 0; g < kGlyphCount; ++g) {
      const auto& pa = a.PatternCode[k][g];
      const auto& pb = b.PatternCode[k][g];
      note(pa != pb, "PatternCode" + n + "." + std::to_string(g) + "[" + pa + "|" + pb + "]");
    }
  }
  note(a.CaptureInterval != b.CaptureInterval, "CaptureInterval");
  note(a.BeepBeep != b.BeepBeep, "BeepBeep");
  note(a.SaveFolder != b.SaveFolder, "SaveFolder[" + a.SaveFolder + "|" + b.SaveFolder + "]");
  note(a.SaveFile != b.SaveFile, "SaveFile[" + a.SaveFile + "|" + b.SaveFile + "]");
  note(a.SaveCsv != b.SaveCsv, "SaveCsv");
  note(a.SaveDistance != b.SaveDistance, "SaveDistance");
  note(a.AutoStart != b.AutoStart, "AutoStart");
  note(a.StartDelay != b.StartDelay, "StartDelay");
  note(a.Lag != b.Lag, "Lag");
  for (size_t k = 0; k < 2; ++k) {
    note(a.StartUp[k] != b.StartUp[k], "StartUp" + std::to_string(k));
    note(a.StartUpPath[k] != b.StartUpPath[k],
         "StartUpPath" + std::to_string(k) + "[" + a.StartUpPath[k] + "|" + b.StartUpPath[k] + "]");
  }
  note(a.StartUpDelay != b.StartUpDelay, "StartUpDelay");
  note(a.DoHLCheckExec != b.DoHLCheckExec, "DoHLCheckExec");
  note(a.DoHLInterval != b.DoHLInterval, "DoHLInterval");
  note(a.SaveFormat != b.SaveFormat, "SaveFormat[" + a.SaveFormat + "|" + b.SaveFormat + "]");
  note(a.Gesture != b.Gesture, "Gesture");
  note(a.GestureTime != b.GestureTime, "GestureTime");
  note(a.MoneyScan != b.MoneyScan, "MoneyScan");
  note(a.MoneyWait != b.MoneyWait, "MoneyWait");
  note(a.Graph != b.Graph, "Graph");
  note(a.GraphTimeScale != b.GraphTimeScale, "GraphTimeScale");
  note(a.GraphAveNum != b.GraphAveNum, "GraphAveNum");
  return out;
}

// The settings a program starts the read with: all defaults, so that a field the file does not
// reach has a value the writer writes.
// (Made on the heap: clang 14 crashes on a SettingRecord default-constructed on the stack.)
SettingRecord MakeDefaults() {
  const auto s = std::make_unique<SettingRecord>();
  ApplyGeneralDefaults(*s, "C:\\Ratewright");
  ApplyAreaDefaults(*s, ScreenMode::kFullScreen);
  return *s;
}

const SettingRecord& Defaults() {
  static const SettingRecord defaults = MakeDefaults();
  return defaults;
}

// Reads a whole file's text; false when a field fails (as the program then takes the defaults,
// what was read so far does not matter).
bool Read(const std::string& text, SettingRecord& s, std::string& window_name) {
  try {
    window_name = ReadConfigText(text, s);
    return true;
  } catch (const RwError&) {
    return false;
  }
}

// The window name the program goes on with: the file's when it reads as a window title (longer
// than four characters; every question answered Yes), else the one in use.
std::string Target(const std::string& file_window_name) {
  return Utf16Length(file_window_name) > 4 ? file_window_name : "MapleStory";
}

// The file the program writes of these settings, under that window name.
std::string Written(const SettingRecord& s, const std::string& file_window_name) {
  const std::string window = Target(file_window_name);
  return ConfigText(s, BuildProgramTitle(window, kVersion), window) + "\r\n";
}

}  // namespace
}  // namespace rw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rw;
  using namespace rw::fuzz;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  SettingRecord first = Defaults();
  std::string window;
  if (Read(bytes, first, window)) {
    // What the program writes of these settings must read back as the same settings.
    const std::string text = Written(first, window);
    SettingRecord second = Defaults();
    std::string second_window;
    RW_FUZZ_CHECK(Read(text, second, second_window),
                  "the program's own configuration file does not read back");
    const SettingRecord before = Normalised(first);
    const SettingRecord after = Normalised(second);
    if (!(before == after))
      std::fprintf(stderr, "differing:%s\n", Differences(before, after).c_str());
    RW_FUZZ_CHECK(before == after, "settings change on the way through the file");
    RW_FUZZ_CHECK(Trimmed(Target(second_window)) == Trimmed(Target(window)), "window name changes");
    const std::string again = Written(second, second_window);
    if (again != text) {
      // The first file had texts that lose blanks or stray bytes; after that the file is stable.
      SettingRecord third = Defaults();
      std::string third_window;
      RW_FUZZ_CHECK(Read(again, third, third_window), "the rewritten file does not read back");
      RW_FUZZ_CHECK(Written(third, third_window) == again, "the written file is not stable");
    }
  }

  // The same bytes as the older common file: what it gives is written into a new file, which
  // must read back.
  SettingRecord old = Defaults();
  bool old_read = true;
  try {
    ReadOldConfigText(bytes, old);
  } catch (const RwError&) {
    old_read = false;
  }
  if (old_read) {
    SettingRecord taken = Defaults();
    std::string taken_window;
    RW_FUZZ_CHECK(Read(Written(old, "MapleStory"), taken, taken_window),
                  "the settings of the older file do not read back from the new one");
    RW_FUZZ_CHECK(Normalised(taken) == Normalised(old), "the older file's settings change");
  }
  return 0;
}
