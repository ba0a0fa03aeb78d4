// ratewright-history.exe, the Windows console program: files and folders through the program's
// Win32 file services, CR LF line ends. See history_tool.h.
#include "platform/win32/windows_headers.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "history_tool.h"
#include "platform/error.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "toolkit/utf.h"

namespace {

// Text for the error output: shown as it is on a console, in the ANSI code page when the
// output goes to a file or a pipe.
void WriteError(const std::string& utf8) {
  if (utf8.empty()) return;
  HANDLE handle = GetStdHandle(STD_ERROR_HANDLE);
  DWORD mode = 0;
  const std::wstring wide = rw::win32::Widen(utf8);
  DWORD written = 0;
  if (handle != nullptr && handle != INVALID_HANDLE_VALUE && GetConsoleMode(handle, &mode)) {
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  const std::string narrow = rw::win32::ToCodePage(wide, CP_ACP);
  std::fwrite(narrow.data(), 1, narrow.size(), stderr);
  std::fflush(stderr);
}

std::string Join(const std::string& folder, const std::string& name) {
  if (folder.empty() || folder.back() == '\\' || folder.back() == '/') return folder + name;
  return folder + "\\" + name;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The bytes written are the lines as they are: CR LF already, no translation.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  try {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) {
      std::u16string units;
      for (const wchar_t* c = argv[i]; *c != L'\0'; ++c) units.push_back(static_cast<char16_t>(*c));
      args.push_back(rw::Utf16ToUtf8(units));
    }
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
        return 0;
      }
    };
    host.folder_exists = [&fs](const std::string& path) { return fs.FolderExists(path); };
    host.parent = [](const std::string& path) {
      const size_t cut = path.find_last_of("\\/");
      if (cut == std::string::npos) return std::string(".");
      return cut == 2 && path[1] == ':' ? path.substr(0, 3) : path.substr(0, cut);
    };
    host.join = Join;
    host.from_narrow = [&fs](std::string_view narrow) { return fs.FromNarrow(narrow); };
    host.program_folder = fs.ProgramFolder();
    SYSTEMTIME now{};
    GetLocalTime(&now);
    host.today = rw::DayNumber(now.wYear, now.wMonth, now.wDay);
    host.line_end = "\r\n";
    const rw::HistoryToolResult result = rw::RunHistoryTool(args, host);
    std::fwrite(result.out.data(), 1, result.out.size(), stdout);
    std::fflush(stdout);
    WriteError(result.err);
    return result.exit_code;
  } catch (const std::exception& e) {
    WriteError(std::string("ratewright-history: ") + e.what() + "\r\n");
    return rw::kHistoryError;
  }
}
