// ratewright-history.exe, the Windows console program: files and folders through the program's
// Win32 file services, CR LF line ends. See history_tool.h.
#include "platform/win32/windows_headers.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "config/paths.h"
#include "history_tool.h"
#include "platform/error.h"
#include "platform/win32/console.h"
#include "platform/win32/win32_file_system.h"

int wmain(int argc, wchar_t** argv) {
  // Comes before any output: in text mode the C runtime puts a CR before each LF, and the CR LF
  // line ends would come out as CR CR LF.
  rw::win32::UseBinaryStandardStreams();
  try {
    const std::vector<std::string> args = rw::win32::Utf8Arguments(argc, argv);
    // The host's functions hold this object by reference, so it has to outlive every call through
    // the host.
    rw::Win32FileSystem fs;
    rw::HistoryToolHost host;
    host.read_file = [&fs](const std::string& path, std::string& bytes) {
      bytes = fs.ReadBytes(path);
    };
    host.write_file = [&fs](const std::string& path, const std::string& bytes) {
      fs.WriteBytes(path, bytes, false);
    };
    host.list_files = [&fs](const std::string& folder) { return fs.FileNames(folder); };
    host.file_exists = [&fs](const std::string& path) { return fs.FileExists(path); };
    host.file_size = [&fs](const std::string& path) -> uint64_t {
      try {
        return fs.FileSize(path);
      } catch (const rw::RwError&) {
        // The size is only a hint, so a failure here must not end the run; a file that cannot be
        // read is reported when it is read.
        return 0;
      }
    };
    host.folder_exists = [&fs](const std::string& path) { return fs.FolderExists(path); };
    host.parent = [](const std::string& path) {
      const size_t cut = path.find_last_of("\\/");
      if (cut == std::string::npos) return std::string(".");
      // For "C:\a.ini" the cut is at 2 and the result keeps the separator, "C:\", because "C:"
      // alone means the current folder of that drive. "D:\rw\a.ini" gives "D:\rw".
      return cut == 2 && path[1] == ':' ? path.substr(0, 3) : path.substr(0, cut);
    };
    host.join = rw::JoinPath;
    host.from_narrow = [&fs](std::string_view narrow) { return fs.FromNarrow(narrow); };
    host.program_folder = fs.ProgramFolder();
    SYSTEMTIME now{};
    GetLocalTime(&now);
    // SYSTEMTIME holds the full year and counts months from 1, so nothing is added.
    host.today = rw::DayNumber(now.wYear, now.wMonth, now.wDay);
    host.line_end = "\r\n";
    const rw::HistoryToolResult result = rw::RunHistoryTool(args, host);
    std::fwrite(result.out.data(), 1, result.out.size(), stdout);
    std::fflush(stdout);
    rw::win32::WriteErrorText(result.err);
    return result.exit_code;
  } catch (const std::exception& e) {
    // The host is out of scope here, so the line end is written out.
    rw::win32::WriteErrorText(std::string("ratewright-history: ") + e.what() + "\r\n");
    return rw::kHistoryError;
  }
}
