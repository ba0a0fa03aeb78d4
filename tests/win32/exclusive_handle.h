#pragma once
// A file held open by "another program" that shares it with nobody, as a spreadsheet, a
// cloud-sync client or a virus scanner may hold it: the reliability tests hold the program's
// files this way to see that nothing is lost while it cannot write them.
#include "platform/win32/windows_headers.h"

#include <filesystem>
#include <string>

#include "platform/win32/wide_text.h"

namespace rw {

class ExclusiveHandle {
 public:
  explicit ExclusiveHandle(const std::filesystem::path& path) : h_(Open(path.wstring())) {}
  explicit ExclusiveHandle(const std::string& path) : h_(Open(win32::Widen(path))) {}
  ~ExclusiveHandle() { Release(); }
  ExclusiveHandle(const ExclusiveHandle&) = delete;
  ExclusiveHandle& operator=(const ExclusiveHandle&) = delete;
  bool held() const { return h_ != INVALID_HANDLE_VALUE; }
  void Release() {
    if (h_ != INVALID_HANDLE_VALUE) CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  static HANDLE Open(const std::wstring& path) {
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  HANDLE h_;
};

}  // namespace rw
