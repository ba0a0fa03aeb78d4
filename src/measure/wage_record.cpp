#include "measure/wage_record.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "config/data_folder.h"
#include "config/debug_log.h"
#include "config/paths.h"
#include "core/kept_rows.h"
#include "core/program.h"
#include "measure/result_display.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "toolkit/ui_backend.h"

namespace rw {

namespace {

constexpr char kKeptFileName[] = "PayAdviceKept";
constexpr char kKeptCaption[] = "Wage record file";

std::string RecordFolder(const std::string& save_folder) { return JoinPath(save_folder, "log\\"); }

const char* Header(bool csv) { return csv ? kWageRecordHeaderCsv : kWageRecordHeaderTxt; }

void SayInTextLog(Program& prog, const std::string& line) {
  prog.display().AppendLog(line + "\r\n");
}

// A line for the player that the debug log keeps too.
void Say(Program& prog, const std::string& line) {
  SayInTextLog(prog, line);
  DebugLog(prog, line, 0);
}

// The record folder below a save folder, made when it is missing.
void MakeRecordFolder(Program& prog, const std::string& save_folder) {
  if (PathExists(prog, JoinPath(save_folder, "log"))) return;
  std::string folder = RecordFolder(save_folder);
  CreateFolderPath(prog, folder);
}

// Appends one row to its file: a file that does not exist yet, or is empty, gets the header
// first; a file whose last line was cut short by someone else gets a line end, so that the row
// stands on a line of its own. Raises when the row could not be written; the file system cuts a
// failed append back, so the file is then as it was.
void AppendRow(Program& prog, const KeptRecordRow& row) {
  FileSystem& fs = prog.fs();
  MakeRecordFolder(prog, row.save_folder);
  const uint64_t size = fs.FileExists(row.path) ? fs.FileSize(row.path) : 0;
  std::string bytes;
  if (size == 0) {
    bytes = std::string(Header(row.csv)) + "\r\n";
  } else if (size >= 2 && fs.ReadBytesRange(row.path, size - 2, 2) != "\r\n") {
    bytes = "\r\n";
  }
  bytes += row.text + "\r\n";
  WriteTextFile(fs, row.path, bytes, true);
}

// Whether a row for this file is still kept: a new row for it must wait behind it.
bool RowsKeptFor(const KeptRecordRows& kept, const std::string& path) {
  return std::any_of(kept.rows.begin(), kept.rows.end(),
                     [&](const KeptRecordRow& row) { return row.path == path; });
}

// Writes the kept rows, each file's in the order they were measured: a row that fails stays
// kept with every later row of its file, while the rows of other files go on (a TXT file still
// open in an editor does not hold back the CSV file logging has moved on to). Raises the first
// failure once every file was tried. Once all of them are written, says how many.
void WriteKeptRows(Program& prog) {
  KeptRecordRows& kept = prog.results.kept_rows;
  std::vector<std::string> waiting;
  std::exception_ptr failure;
  for (auto row = kept.rows.begin(); row != kept.rows.end();) {
    if (std::find(waiting.begin(), waiting.end(), row->path) != waiting.end()) {
      ++row;
      continue;
    }
    try {
      AppendRow(prog, *row);
    } catch (...) {
      if (!failure) failure = std::current_exception();
      waiting.push_back(row->path);
      ++row;
      continue;
    }
    row = kept.rows.erase(row);
    ++kept.written;
  }
  if (failure) std::rethrow_exception(failure);
  if (kept.written > 0) {
    Say(prog, kKeptRowsWrittenLine + std::to_string(kept.written) + ".");
    kept.written = 0;
  }
}

// Adds `bytes` (rows) to the kept-row file `name` in the first folder that takes it: the data
// folder, %LOCALAPPDATA%\Ratewright (made when missing), the Documents folder. A new file gets
// the header first. Returns the file written; raises the last failure when none took it.
std::string WriteKeptFile(Program& prog, const std::string& name, bool csv,
                          const std::string& bytes) {
  FileSystem& fs = prog.fs();
  RwError failure(kErrPathNotFound);
  for (const std::string& folder : KeptRowFolders(prog)) {
    try {
      if (!fs.FolderExists(folder)) fs.CreateFolder(folder);
      const std::string path = JoinPath(folder, name);
      // A file of the same second (rows saved twice in it) goes on without a second header.
      const uint64_t size = fs.FileExists(path) ? fs.FileSize(path) : 0;
      WriteTextFile(fs, path, size == 0 ? std::string(Header(csv)) + "\r\n" + bytes : bytes, true);
      return path;
    } catch (const RwError& e) {
      failure = e;
    }
  }
  throw failure;
}

// Writes the kept rows to files of their own, one for the rows of text files and one for those
// of CSV files, each with its header (WriteKeptFile); the rows written leave the queue and
// their files are added to `files`. Raises when a file cannot be written anywhere (its rows
// stay kept).
void WriteKeptFiles(Program& prog, std::vector<std::string>& files) {
  KeptRecordRows& kept = prog.results.kept_rows;
  const std::string stamp = FormatDateTime(prog.clock().Now(), "yyyymmddhhmmss");
  for (const bool csv : {false, true}) {
    std::string bytes;
    for (const KeptRecordRow& row : kept.rows)
      if (row.csv == csv) bytes += row.text + "\r\n";
    if (bytes.empty()) continue;
    const std::string path =
        WriteKeptFile(prog, kKeptFileName + stamp + (csv ? ".csv" : ".txt"), csv, bytes);
    std::erase_if(kept.rows, [csv](const KeptRecordRow& row) { return row.csv == csv; });
    files.push_back(path);
  }
}

std::string Joined(const std::vector<std::string>& files) {
  std::string out;
  for (const std::string& f : files) out += (out.empty() ? "" : ", ") + f;
  return out;
}

// The memory for kept rows is used up: they go to a file of their own, so that nothing is lost
// while the record file stays unwritable; when even that fails, the oldest row is given up.
void MakeRoom(Program& prog) {
  KeptRecordRows& kept = prog.results.kept_rows;
  std::vector<std::string> files;
  try {
    WriteKeptFiles(prog, files);
  } catch (...) {
    // The oldest row goes below; the rows the file took are out of the queue already.
  }
  if (!files.empty()) Say(prog, "Kept record rows saved in " + Joined(files) + ".");
  if (kept.rows.size() < kMaxKeptRecordRows) return;
  Say(prog,
      "Record file cannot be written; the oldest kept row is given up: " + kept.rows.front().text);
  kept.rows.pop_front();
}

void KeepRow(Program& prog, KeptRecordRow row) {
  KeptRecordRows& kept = prog.results.kept_rows;
  if (kept.rows.empty()) {
    SayInTextLog(prog, kRowsKeptLine);
    kept.written = 0;
  }
  if (kept.rows.size() >= kMaxKeptRecordRows) MakeRoom(prog);
  kept.rows.push_back(std::move(row));
  // The closing has already dealt with the kept rows (a capture that was under way when it
  // began ended after it): this one is saved now, or it would go with the process.
  if (kept.closed) SaveKeptRecordRowsAtEnd(prog);
}

}  // namespace

std::string WageRecordRow(const WageInterval& r, bool csv) {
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
  const std::string stamp =
      s.SaveDistance ? prog.measure.LogStartStamp.substr(0, 6) : prog.measure.LogStartStamp;
  return RecordFolder(s.SaveFolder) + s.SaveFile + stamp + (s.SaveCsv ? ".csv" : ".txt");
}

void WriteWageRecord(Program& prog, const std::string& text, WageRecordMode mode) {
  if (prog.measure.LogStartStamp.empty()) return;
  const SettingRecord& s = prog.SettingData;
  ErrorTrap trap(prog, "WriteWageRecord");
  // The rows kept from before come first; while one of them cannot go, no later row of its
  // file may.
  trap.Run([&] { WriteKeptRows(prog); });
  if (mode == WageRecordMode::kBegin) {
    // A new measurement keeps the file's header and earlier rows; a file that is missing gets
    // its header now (or, should that fail, with the next row).
    trap.Run([&] {
      FileSystem& fs = prog.fs();
      MakeRecordFolder(prog, s.SaveFolder);
      const std::string path = WageRecordPath(prog);
      if (fs.FileExists(path)) return;
      WriteTextFile(fs, path, std::string(Header(s.SaveCsv)) + "\r\n", true);
    });
    return;
  }
  KeptRecordRow row{s.SaveFolder, WageRecordPath(prog), s.SaveCsv, text};
  if (!RowsKeptFor(prog.results.kept_rows, row.path) && trap.Run([&] { AppendRow(prog, row); })) return;
  KeepRow(prog, std::move(row));
}

void RetryKeptRecordRows(Program& prog) {
  if (prog.results.kept_rows.rows.empty()) return;
  try {
    WriteKeptRows(prog);
  } catch (...) {
    // Still not writable: the rows wait for the next chance.
  }
}

void SaveKeptRecordRowsAtEnd(Program& prog) {
  KeptRecordRows& kept = prog.results.kept_rows;
  kept.closed = true;
  if (kept.rows.empty()) return;
  ErrorTrap trap(prog, "WriteWageRecord");
  if (trap.Run([&] { WriteKeptRows(prog); })) return;
  std::vector<std::string> files;
  trap.Run([&] { WriteKeptFiles(prog, files); });
  trap.Finish();

  std::string message = "The wage record file could not be written.";
  if (!files.empty()) {
    DebugLog(prog, "Kept record rows saved in " + Joined(files) + ".", 0);
    message += "\r\nThe rows it could not take were saved in:";
    for (const std::string& f : files) message += "\r\n" + f;
  }
  if (!kept.rows.empty()) {
    // Nowhere to put them: the debug log is the last place that may still take them.
    std::string lost = std::to_string(kept.rows.size()) + " kept record rows could not be saved:";
    for (const KeptRecordRow& row : kept.rows) lost += "\r\n" + row.text;
    DebugLog(prog, lost, 0);
    message += "\r\n" + std::to_string(kept.rows.size()) +
               " record rows could not be saved anywhere and are lost.";
    kept.rows.clear();
  }
  prog.ui().MsgBox(message, MsgButtons::kOk, MsgIcon::kExclamation, kKeptCaption);
}

}  // namespace rw
