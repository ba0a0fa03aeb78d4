#pragma once
// The console programs beside the tests (ratewright-read.exe, ratewright-history.exe), started
// as a console starts them: in a folder, with their standard output and error output read
// through pipes.
#include "platform/win32/windows_headers.h"

#include <filesystem>
#include <string>

#include "platform/win32/wide_text.h"

namespace rw::test {

struct ConsoleOutcome {
  DWORD exit_code = 0xFFFFFFFF;
  std::string out;
  std::string err;
};

// A program in the test program's own folder.
inline std::filesystem::path ProgramBesideTest(const wchar_t* name) {
  wchar_t self[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return std::filesystem::path(self).parent_path() / name;
}

inline std::string ReadWholePipe(HANDLE pipe) {
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(pipe, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  return bytes;
}

// Runs `exe args` in `folder` and waits (at most a minute) for its end. The error output is
// read after the standard output: both must be small. `started` is false for a program that
// could not be started.
inline ConsoleOutcome RunConsoleProgram(const std::filesystem::path& exe, const std::wstring& args,
                                        const std::string& folder, bool& started) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out_read, out_write, err_read, err_write;
  CreatePipe(&out_read, &out_write, &inherit, 1 << 16);
  CreatePipe(&err_read, &err_write, &inherit, 1 << 16);
  SetHandleInformation(out_read, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(err_read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = out_write;
  si.hStdError = err_write;
  std::wstring command = L"\"" + exe.wstring() + L"\" " + args;
  PROCESS_INFORMATION pi{};
  ConsoleOutcome r;
  const std::wstring wide_folder = win32::Widen(folder);
  started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                           nullptr, wide_folder.c_str(), &si, &pi) != FALSE;
  CloseHandle(out_write);
  CloseHandle(err_write);
  if (started) {
    r.out = ReadWholePipe(out_read);
    r.err = ReadWholePipe(err_read);
    WaitForSingleObject(pi.hProcess, 60000);
    GetExitCodeProcess(pi.hProcess, &r.exit_code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
  }
  CloseHandle(out_read);
  CloseHandle(err_read);
  return r;
}

}  // namespace rw::test
