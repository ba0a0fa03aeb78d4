#include "config/debug_log.h"

#include <exception>
#include <new>
#include <utility>

#include "config/data_folder.h"
#include "config/paths.h"
#include "core/program.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/text_file.h"

namespace rw {

void DebugLog(Program& prog, const std::string& message, int newFile) {
  // Logging never makes a routine fail: an entry that cannot be written is dropped.
  try {
    FileSystem& fs = prog.fs();
    const std::string folder = DataFolder(prog);
    const std::string log_path = JoinPath(folder, "debug.txt");
    const std::string entry = NowText(prog) + " " + message + "\r\n";
    const bool exists = PathExists(prog, log_path);
    if (newFile == 1 || !exists) {
      // A failed backup copy drops the entry too, so the previous run's log is not lost.
      if (exists) fs.CopyFile(log_path, JoinPath(folder, "debugBackUp.txt"), true);
      SaveTextFile(fs, log_path, entry);
    } else {
      AppendTextFile(fs, log_path, entry);
    }
  } catch (...) {
  }
}

std::string NowText(Program& prog) {
  return FormatDateTime(prog.clock().Now(), "yyyy\\/mm\\/dd hh\\:mm\\:ss");
}

bool PathExists(Program& prog, const std::string& path) { return prog.fs().PathExists(path); }

namespace {

// A folder path as the folder functions take it: without the trailing '\', except where
// that is all there is of a root ("D:\", "\").
std::string FolderArg(const std::string& path_with_sep) {
  std::string p = path_with_sep;
  if (p.size() > 1 && p.back() == '\\' && p[p.size() - 2] != ':') p.pop_back();
  return p;
}

}  // namespace

void CreateFolderPath(Program& prog, std::string& path) {
  FileSystem& fs = prog.fs();
  if (path.empty() || path.back() != '\\') path += '\\';
  size_t scan_from = 0;
  if (path.compare(0, 2, "\\\\") == 0) {
    // A network path: exactly two leading backslashes; the share must already exist.
    const size_t extra = path.find_first_not_of('\\', 2);
    path.erase(2, (extra == std::string::npos ? path.size() : extra) - 2);
    const size_t server_end = path.find('\\', 2);
    if (server_end == std::string::npos) return;
    const size_t share_end = path.find('\\', server_end + 1);
    if (share_end == std::string::npos) return;
    if (!fs.FolderExists(FolderArg(path.substr(0, share_end + 1)))) return;
    scan_from = share_end + 1;
  }
  for (size_t sep = path.find('\\', scan_from); sep != std::string::npos;
       sep = path.find('\\', sep + 1)) {
    const std::string folder = FolderArg(path.substr(0, sep + 1));
    if (!fs.FolderExists(folder)) fs.CreateFolder(folder);
  }
}

ErrorTrap::ErrorTrap(Program& prog, std::string name)
    : prog_(prog), prefix_("Error Trap : " + name + " : CODE") {}

ErrorTrap::ErrorTrap(Program& prog, EntryPrefix prefix)
    : prog_(prog), prefix_(std::move(prefix.text)) {}

ErrorTrap::~ErrorTrap() {
  Quietly([this] { Finish(); });
}

bool ErrorTrap::Run(const std::function<void()>& statement) {
  try {
    statement();
    return true;
  } catch (const RwError& e) {
    code_ = e.code();
    description_ = e.description();
  } catch (const std::bad_alloc&) {
    code_ = kErrOutOfMemory;
    description_ = ErrorDescription(kErrOutOfMemory);
  } catch (const std::exception& e) {
    code_ = kErrInvalidCall;
    description_ = e.what();
  } catch (...) {
    code_ = kErrInvalidCall;
    description_ = ErrorDescription(kErrInvalidCall);
  }
  failed_ = true;
  return false;
}

void ErrorTrap::Finish() {
  if (finished_) return;
  finished_ = true;
  if (failed_) DebugLog(prog_, prefix_ + std::to_string(code_) + "  " + description_, 0);
}

}  // namespace rw
