#pragma once
// ratewright-history [--settings FILE | --folder DIR] [--sessions | --rows | --days] [--csv]
//                    [--html OUT]
//
// Reads every wage record file of the record folder (SaveFolder\log\ of the settings file, or
// DIR) and prints the sessions (the default), the rows or the days as tab-separated lines with
// a header line of plain names; --csv prints the tidy CSV instead (UTF-8 with a byte-order mark,
// CR LF). --html OUT writes one self-contained page (charts of the last 30 days and of the
// sessions' Exp/h, the sessions table); the table then goes to the output only when one of
// --sessions, --rows, --days or --csv asks for it. Without --settings and --folder the settings
// are RW2MConfig.ini of the program's own folder (the folder of ratewright.exe it was unzipped
// with), and without that file the record folder is that folder's log\.
// Exit code 0; 1 when there is no record row; 2 for a bad command line or a file or folder that
// cannot be read or written (with one line on the error output).
//
// The work is here; files, folders, today's date and the line end come in through the host, so
// that tests run it without starting a process.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "measure/history.h"

namespace rw {

inline constexpr int kHistoryOk = 0;
inline constexpr int kHistoryNoRows = 1;
inline constexpr int kHistoryError = 2;

struct HistoryToolHost {
  // The bytes of a file into `bytes` (whose room is used again from file to file); raises
  // RwError (53 not found, 70 permission denied, ...).
  std::function<void(const std::string& path, std::string& bytes)> read_file;
  // Writes (replaces) a file; raises RwError.
  std::function<void(const std::string& path, const std::string& bytes)> write_file;
  // The names of the files directly in a folder; raises RwError (76 path not found) when it
  // is no folder.
  std::function<std::vector<std::string>(const std::string& folder)> list_files;
  // The size of a file in bytes, 0 when unknown (only a hint for the room the rows take).
  std::function<uint64_t(const std::string& path)> file_size;
  // Whether a file, or a folder, exists.
  std::function<bool(const std::string& path)> file_exists;
  std::function<bool(const std::string& path)> folder_exists;
  // The folder of a path ("." for a bare name).
  std::function<std::string(const std::string& path)> parent;
  // A folder and a name in it.
  std::function<std::string(const std::string& folder, const std::string& name)> join;
  // The settings file's code page to UTF-8.
  std::function<std::string(std::string_view)> from_narrow;
  std::string program_folder;
  HistoryDayNumber today = 0;
  // What ends the tab-separated lines and the error line: CR LF on Windows, LF elsewhere.
  const char* line_end = "\n";
};

struct HistoryToolResult {
  int exit_code = kHistoryOk;
  std::string out;
  std::string err;
};

HistoryToolResult RunHistoryTool(const std::vector<std::string>& args, const HistoryToolHost& host);

}  // namespace rw
