/*
 * Starts and ends the programs under test as child processes and looks at them from outside,
 * through window calls and the files they leave. Paths and texts travel as UTF-8 strings, widened
 * just before a wide Win32 or filesystem call and narrowed on the way back. TopWindows and
 * ChildWindows gather handles through enumeration callbacks, and MainWindow and TextLogBox pick
 * from them by caption, class and style. Posted keys and started processes take effect later, so a
 * test waits with WaitUntil or WaitExit before it looks at a result.
 */
#include "e2e_rig.h"

#include <gtest/gtest.h>

#include "platform/win32/gdiplus_headers.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <thread>

#include "platform/text_file.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"

namespace rw::e2e {

using win32::Narrow;
using win32::Widen;

// ---- Processes -------------------------------------------------------------------------------

Process::~Process() {
  // Kill waits on the process handle, so it has to come before the handles are closed.
  Kill();
  if (info_.hThread != nullptr) CloseHandle(info_.hThread);
  if (info_.hProcess != nullptr) CloseHandle(info_.hProcess);
}

bool Process::Start(const std::string& exe, const std::string& args, const std::string& cwd) {
  // The quotes keep a path with blanks in one piece, since CreateProcessW gets no separate program
  // name and takes it from the command line.
  std::wstring command = L"\"" + Widen(exe) + L"\"";
  if (!args.empty()) command += L" " + Widen(args);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  const std::wstring dir = Widen(cwd);
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, dir.c_str(),
                      &si, &info_)) {
    ADD_FAILURE() << "cannot start " << exe << " (error " << GetLastError() << ")";
    // Null handles make Running false and WaitExit true, and leave the destructor nothing to
    // close.
    info_ = PROCESS_INFORMATION{};
    return false;
  }
  return true;
}

bool Process::Running() const {
  return info_.hProcess != nullptr && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

bool Process::WaitExit(DWORD ms) const {
  // A process that was never started counts as ended.
  return info_.hProcess == nullptr || WaitForSingleObject(info_.hProcess, ms) == WAIT_OBJECT_0;
}

DWORD Process::ExitCode() const {
  // STILL_ACTIVE comes back both for a running process and for one never started, so the code
  // means something after WaitExit returned true.
  DWORD code = STILL_ACTIVE;
  if (info_.hProcess != nullptr) GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

void Process::Kill() {
  if (!Running()) return;
  TerminateProcess(info_.hProcess, 99);
  // TerminateProcess returns before the process is gone; the wait lets its files be released
  // before a folder is used again.
  WaitForSingleObject(info_.hProcess, 10000);
}

// ---- Folders and files -----------------------------------------------------------------------

std::string EnvPath(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') {
    // ADD_FAILURE does not stop the test, so the caller goes on with an empty path.
    ADD_FAILURE() << name << " is not set: run the end-to-end tests through ctest "
                  << "(tests/e2e/run_e2e.sh sets it)";
    return {};
  }
  return value;
}

ProgramFolder::ProgramFolder(const std::string& name) {
  const std::string work = EnvPath("RW_E2E_WORK");
  const std::string program = EnvPath("RW_E2E_PROGRAM");
  path_ = work + "\\" + name;
  std::error_code error;
  const std::filesystem::path folder(Widen(path_));
  // Files left by an earlier run under the same name would otherwise be taken for this run's.
  std::filesystem::remove_all(folder, error);
  std::filesystem::create_directories(folder, error);
  EXPECT_FALSE(error) << "cannot create " << path_ << ": " << error.message();
  const std::wstring copy = Widen(Join("ratewright.exe"));
  EXPECT_TRUE(CopyFileW(Widen(program).c_str(), copy.c_str(), FALSE))
      << "cannot copy " << program << " to " << path_;
}

std::optional<std::string> ProgramFolder::Read(const std::string& relative) const {
  // Binary mode keeps CR LF pairs and any byte-order mark as stored; Lines splits on those pairs.
  std::ifstream in(std::filesystem::path(Widen(Join(relative))), std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ProgramFolder::List(const std::string& subfolder,
                                             const std::string& pattern) const {
  std::vector<std::string> names;
  WIN32_FIND_DATAW data;
  const std::wstring query = Widen(Join(subfolder + "\\" + pattern));
  HANDLE find = FindFirstFileW(query.c_str(), &data);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if ((data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0)
      names.push_back(Narrow(data.cFileName));
  } while (FindNextFileW(find, &data));
  FindClose(find);
  // The order in which files are found depends on the file system, so sorting makes the result
  // repeatable.
  std::sort(names.begin(), names.end());
  return names;
}

bool WaitUntil(const std::function<bool()>& done, double seconds, int poll_ms) {
  const auto until = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
  for (;;) {
    // The condition is tested before the clock, so it runs at least once even with 0 seconds, and
    // once more after the last sleep.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(poll_ms));
  }
}

// ---- Windows ---------------------------------------------------------------------------------

namespace {

BOOL CALLBACK CollectTop(HWND hwnd, LPARAM param) {
  auto* found = reinterpret_cast<std::pair<DWORD, std::vector<HWND>>*>(param);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid == found->first) found->second.push_back(hwnd);
  // TRUE keeps the enumeration going; FALSE would end it at this window.
  return TRUE;
}

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM param) {
  reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
  return TRUE;
}

void PostKey(HWND hwnd, UINT key) {
  PostMessageW(hwnd, WM_KEYDOWN, key, 1);
  // Bits 30 and 31 mark a key that was down and is now released; the low 1 is the repeat count.
  PostMessageW(hwnd, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u));
}

}  // namespace

std::vector<HWND> TopWindows(DWORD pid) {
  std::pair<DWORD, std::vector<HWND>> found{pid, {}};
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&found));
  return found.second;
}

std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> children;
  // EnumChildWindows also descends into children of children, so nested controls are in the list.
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&children));
  return children;
}

std::string Caption(HWND hwnd) {
  wchar_t buffer[512];
  const int n = GetWindowTextW(hwnd, buffer, 512);
  return Narrow(std::wstring_view(buffer, static_cast<size_t>(n > 0 ? n : 0)));
}

std::string ClassName(HWND hwnd) {
  wchar_t buffer[256];
  const int n = GetClassNameW(hwnd, buffer, 256);
  return Narrow(std::wstring_view(buffer, static_cast<size_t>(n > 0 ? n : 0)));
}

std::optional<std::string> ControlText(HWND hwnd) {
  DWORD_PTR length = 0;
  // The timeout keeps a hung program from blocking the test; the two messages have 2 seconds each.
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
    return std::nullopt;
  // WM_GETTEXT counts the terminating null in the buffer size but not in the length it returns,
  // hence the extra character here and the resize below.
  std::wstring buffer(static_cast<size_t>(length) + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(hwnd, WM_GETTEXT, buffer.size(), reinterpret_cast<LPARAM>(buffer.data()),
                           SMTO_ABORTIFHUNG, 2000, &copied))
    return std::nullopt;
  buffer.resize(std::min<size_t>(static_cast<size_t>(copied), buffer.size()));
  return Narrow(buffer);
}

HWND MainWindow(DWORD pid) {
  for (HWND h : TopWindows(pid)) {
    if (Caption(h).rfind("Ratewright  for ", 0) == 0) return h;
  }
  return nullptr;
}

HWND TextLogBox(HWND main) {
  for (HWND h : ChildWindows(main)) {
    if (_wcsicmp(Widen(ClassName(h)).c_str(), L"Edit") == 0 &&
        (GetWindowLongW(h, GWL_STYLE) & ES_MULTILINE) != 0)
      return h;
  }
  return nullptr;
}

void ChooseLastItemOfFirstMenu(HWND main) {
  // The menu bar opens on the first title; Down drops its menu, Up wraps to its last item.
  PostMessageW(main, WM_SYSCOMMAND, SC_KEYMENU, 0);
  // Everything is posted, not sent: a sent menu command would return only after the menu closed,
  // and these keys are what closes it.
  PostKey(main, VK_DOWN);
  PostKey(main, VK_UP);
  PostKey(main, VK_RETURN);
}

// ---- Time and text ---------------------------------------------------------------------------

SYSTEMTIME LocalNow() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return t;
}

std::set<std::string> MinuteStampsSince(const SYSTEMTIME& since) {
  auto to_ticks = [](const SYSTEMTIME& t) {
    FILETIME f;
    SystemTimeToFileTime(&t, &f);
    return (static_cast<uint64_t>(f.dwHighDateTime) << 32) | f.dwLowDateTime;
  };
  constexpr uint64_t kMinute = 60ull * 10000000ull;
  SYSTEMTIME start = since;
  // Starting on the whole minute keeps the last stamp: from 10:05:40 to 10:07:10 the steps are
  // 10:05, 10:06 and 10:07, while steps from 10:05:40 would stop at 10:06:40.
  start.wSecond = 0;
  start.wMilliseconds = 0;
  const uint64_t end = to_ticks(LocalNow());
  std::set<std::string> stamps;
  for (uint64_t t = to_ticks(start); t <= end; t += kMinute) {
    FILETIME f{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
    SYSTEMTIME s;
    FileTimeToSystemTime(&f, &s);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u/%02u %02u:%02u", s.wMonth, s.wDay, s.wHour, s.wMinute);
    stamps.insert(buf);
  }
  return stamps;
}

std::string YearMonth(const SYSTEMTIME& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04u%02u", t.wYear, t.wMonth);
  return buf;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find("\r\n", at);
    // A text ending in CR LF adds no empty last line, but an empty line between others is kept:
    // "a\r\n\r\nb" gives "a", "" and "b".
    if (end == std::string::npos) {
      lines.push_back(text.substr(at));
      break;
    }
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::vector<std::string> DebugMessages(const std::string& debug_text) {
  std::vector<std::string> messages;
  for (const std::string& line : Lines(debug_text)) {
    // "yyyy/mm/dd hh:mm:ss " then the message; lines of a multi-line entry have no stamp.
    if (line.size() >= 20 && line[4] == '/' && line[7] == '/' && line[13] == ':' &&
        line[16] == ':' && line[19] == ' ')
      messages.push_back(line.substr(20));
  }
  return messages;
}

// Overload for UTF-8 text; wide text goes to win32::Narrow through the using-declaration above.
std::string Narrow(const std::string& utf8) { return win32::ToCodePage(Widen(utf8), CP_ACP); }

std::string FileText(const std::string& bytes) {
  Win32FileSystem fs;
  return TextFromFileBytes(fs, bytes);
}

ImageProbe ProbeImage(const std::string& path, int x, int y) {
  namespace gp = Gdiplus::DllExports;
  ImageProbe probe;
  Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok) return probe;
  Gdiplus::GpBitmap* bitmap = nullptr;
  const std::wstring wide = Widen(path);
  if (gp::GdipCreateBitmapFromFile(wide.c_str(), &bitmap) == Gdiplus::Ok) {
    probe.loaded = true;
    gp::GdipGetImageWidth(bitmap, &probe.width);
    gp::GdipGetImageHeight(bitmap, &probe.height);
    Gdiplus::ARGB argb = 0;
    // The mask drops the alpha byte. A point outside the image leaves the pixel 0, the same as
    // black, while loaded stays true.
    if (gp::GdipBitmapGetPixel(bitmap, x, y, &argb) == Gdiplus::Ok) probe.pixel = argb & 0xFFFFFF;
    // The bitmap has to be released before GdiplusShutdown.
    gp::GdipDisposeImage(bitmap);
  }
  Gdiplus::GdiplusShutdown(token);
  return probe;
}

}  // namespace rw::e2e
