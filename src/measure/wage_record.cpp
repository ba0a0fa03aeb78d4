#include "measure/wage_record.h"

#include "config/debug_log.h"
#include "config/paths.h"
#include "core/program.h"
#include "measure/result_display.h"
#include "platform/file_system.h"

namespace rw {

namespace {

std::string RecordFolder(Program& prog) { return JoinPath(prog.SettingData.SaveFolder, "log\\"); }

}  // namespace

std::string WageRecordRow(const WageRecordFields& r, bool csv) {
  const std::string sep = csv ? kWageRecordSeparatorCsv : kWageRecordSeparatorTxt;
  auto field = [&](const FieldValue& v, int32_t width, int32_t decimals) {
    return sep + FormatField(v, width, 1, decimals, csv);
  };
  return r.time + field(r.level, 6, 0) + field(r.exp, 14, 0) + field(r.money, 15, 0) +
         field(r.exp_gain, 15, 0) + field(r.money_gain, 17, 0) + field(r.exp_minutes, 12, 1) +
         field(r.exp_wage, 13, 0) + field(r.money_minutes, 13, 1) + field(r.money_wage, 14, 0);
}

std::string WageRecordPath(Program& prog) {
  const SettingRecord& s = prog.SettingData;
  const std::string stamp = s.SaveDistance ? prog.LogStartStamp.substr(0, 6) : prog.LogStartStamp;
  return RecordFolder(prog) + s.SaveFile + stamp + (s.SaveCsv ? ".csv" : ".txt");
}

void WriteWageRecord(Program& prog, const std::string& text, int mode) {
  if (prog.LogStartStamp.empty()) return;
  // One statement: the first failure ends the row, and its code is the one reported.
  ErrorTrap trap(prog, "WriteWageRecord");
  trap.Run([&] {
    FileSystem& fs = prog.fs();
    if (!PathExists(prog, JoinPath(prog.SettingData.SaveFolder, "log"))) {
      std::string folder = RecordFolder(prog);
      CreateFolderPath(prog, folder);
    }
    const std::string path = WageRecordPath(prog);
    const bool exists = fs.FileExists(path);
    if (exists && mode != kWageRecordBegin) {
      // A row cut short by an earlier failed write (a full disk) is ended first, so that this
      // row stands on a line of its own.
      const uint64_t size = fs.FileSize(path);
      const bool ended = size < 2 || fs.ReadBytesRange(path, size - 2, 2) == "\r\n";
      WriteTextFile(fs, path, (ended ? "" : "\r\n") + text + "\r\n", true);
      return;
    }
    if (exists) return;  // a new measurement keeps the file's header and earlier rows
    std::string content =
        std::string(prog.SettingData.SaveCsv ? kWageRecordHeaderCsv : kWageRecordHeaderTxt) +
        "\r\n";
    if (mode != kWageRecordBegin) content += text + "\r\n";
    WriteTextFile(fs, path, content, false);
  });
}

}  // namespace rw
