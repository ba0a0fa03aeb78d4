#include "platform/win32/win32_instance.h"

#include <utility>

#include "platform/win32/wide_text.h"
#include "platform/win32/windows_headers.h"

namespace rw {

Win32Instance::Win32Instance(std::string mutex_name) : mutex_name_(std::move(mutex_name)) {}

Win32Instance::~Win32Instance() { ReleaseInstance(); }

bool Win32Instance::PreviousInstance() {
  // The answer stays the same for the life of the process: only the first call claims.
  if (checked_) return previous_;
  checked_ = true;
  const std::wstring name = win32::Widen(mutex_name_);
  HANDLE h = CreateMutexW(nullptr, FALSE, name.c_str());
  const DWORD error = GetLastError();
  if (h == nullptr) {
    // A mutex of that name that we may not open (another user's copy in this session, or an
    // object of another kind) still means the name is taken.
    previous_ = error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_HANDLE;
    return previous_;
  }
  if (error == ERROR_ALREADY_EXISTS) {
    CloseHandle(h);
    previous_ = true;
    return true;
  }
  mutex_ = h;
  return false;
}

void Win32Instance::ReleaseInstance() {
  if (mutex_ != nullptr) CloseHandle(static_cast<HANDLE>(mutex_));
  mutex_ = nullptr;
}

bool Win32Instance::LibraryLoads(const std::string& file_name) {
  const std::wstring name = win32::Widen(file_name);
  // No error box of the system for a library that is missing or broken: the program reports it.
  const UINT old_mode = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  HMODULE module = LoadLibraryW(name.c_str());
  SetErrorMode(old_mode);
  if (module == nullptr) return false;
  FreeLibrary(module);
  return true;
}

}  // namespace rw
