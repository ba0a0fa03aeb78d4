// The configuration file as anything may have left it: the bytes become RW2MConfig.ini and the
// program reads it as at start (ConfigFile 16), every question answered with its first button.
// Besides surviving, the program must leave a configuration it can read back: whatever it
// wrote reads again without a failure, gives the same numbers and flags (texts may lose blanks
// at their ends once), and one more write and read changes nothing. Then the same bytes as the
// older common file RW2Config.ini.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "config/config_file.h"
#include "config/field_reader.h"
#include "toolkit/utf.h"
#include "fuzz_check.h"
#include "fuzz_program.h"

namespace rw::fuzz {
namespace {

constexpr const char* kConfigName = "RW2MConfig.ini";

bool SawBox(const FuzzProgram& f, size_t from, const std::string& part) {
  for (size_t i = from; i < f.ui.msg_boxes.size(); ++i)
    if (f.ui.msg_boxes[i].text.find(part) != std::string::npos) return true;
  return false;
}

// A text as it comes back through the file: trimmed of blanks at its ends (the writer sets a
// text without quotes unless it must, and the reader trims unquoted fields), and valid UTF-8
// (on Windows the file's code page always converts to valid UTF-8; the headless file system
// hands the bytes over as they are, and the writer makes each stray byte a U+FFFD).
std::string Trimmed(const std::string& s) {
  return Utf16ToUtf8(Utf8ToUtf16(TrimBlanks(s)));
}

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
  for (int i = 0; i < kAreaCount; ++i) {
    const auto k = static_cast<size_t>(i);
    const std::string n = std::to_string(i);
    note(!(a.CaptureArea[k] == b.CaptureArea[k]), "CaptureArea" + n);
    note(a.BinaryThreshold[k] != b.BinaryThreshold[k], "BinaryThreshold" + n);
    note(a.BinaryMask[k] != b.BinaryMask[k], "BinaryMask" + n);
    note(!(a.PatternSize[k] == b.PatternSize[k]), "PatternSize" + n);
    for (int g = 0; g < kGlyphCount; ++g) {
      const auto& pa = a.PatternCode[k][static_cast<size_t>(g)];
      const auto& pb = b.PatternCode[k][static_cast<size_t>(g)];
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
  for (int i = 0; i < 2; ++i) {
    const auto k = static_cast<size_t>(i);
    note(a.StartUp[k] != b.StartUp[k], "StartUp" + std::to_string(i));
    note(a.StartUpPath[k] != b.StartUpPath[k],
         "StartUpPath" + std::to_string(i) + "[" + a.StartUpPath[k] + "|" + b.StartUpPath[k] + "]");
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

std::string FileOrEmpty(FuzzProgram& f, const std::string& name) {
  return f.platform.fs.FileBytes(f.InProgramFolder(name)).value_or("");
}

// One later start of the program on the same folder: reads what is there and writes it back.
// Returns the file it wrote.
std::string ReadAndWrite(FuzzProgram& f, Program& p) {
  const size_t boxes = f.ui.msg_boxes.size();
  ConfigFile(p, kConfigRead);
  RW_FUZZ_CHECK(!SawBox(f, boxes, "It failed in the Read SettingFile"),
                "the program's own configuration file does not read back");
  ConfigFile(p, kConfigWrite);
  return FileOrEmpty(f, kConfigName);
}

}  // namespace
}  // namespace rw::fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace rw;
  using namespace rw::fuzz;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  FuzzProgram f;
  const std::string config = f.InProgramFolder(kConfigName);
  f.platform.fs.PutFile(config, bytes);

  ConfigFile(f.prog, kConfigRead);
  RW_FUZZ_CHECK(!f.platform.fs.FileExists(f.InProgramFolder("RW2MConfig.ini.tmp")),
                "temporary configuration file left behind");
  const bool read_failed = SawBox(f, 0, "It failed in the Read SettingFile");
  if (read_failed) {
    RW_FUZZ_CHECK(FileOrEmpty(f, "RW2MConfigBack.ini") == bytes,
                  "the unreadable file is not kept as the backup");
  }

  // What the program writes of these settings must read back as the same settings.
  ConfigFile(f.prog, kConfigWrite);
  const std::string first = FileOrEmpty(f, kConfigName);
  RW_FUZZ_CHECK(!first.empty(), "no configuration file written");
  auto second_run = f.Another();
  const std::string second = ReadAndWrite(f, *second_run);
  const SettingRecord before = Normalised(f.prog.SettingData);
  const SettingRecord after = Normalised(second_run->SettingData);
  if (!(before == after)) std::fprintf(stderr, "differing:%s\n", Differences(before, after).c_str());
  RW_FUZZ_CHECK(before == after, "settings change on the way through the file");
  RW_FUZZ_CHECK(Trimmed(second_run->WindowName) == Trimmed(f.prog.WindowName), "window name changes");
  if (second != first) {
    // The first file had texts that lose blanks or stray bytes; after that the file is stable.
    // (When it came back unchanged, the next round cannot differ.)
    auto third_run = f.Another();
    const std::string third = ReadAndWrite(f, *third_run);
    RW_FUZZ_CHECK(third == second, "the written file is not stable");
  }

  // The same bytes as the older common file, taken over at a start without RW2MConfig.ini.
  f.platform.fs.DeleteFile(config);
  f.platform.fs.PutFile(f.InProgramFolder("RW2Config.ini"), bytes);
  auto old_run = f.Another();
  ConfigFile(*old_run, kConfigRead);
  RW_FUZZ_CHECK(f.platform.fs.FileExists(config), "no configuration file after the old one");
  return 0;
}
