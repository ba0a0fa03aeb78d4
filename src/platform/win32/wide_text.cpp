/*
 * Converts text between UTF-16 and a code page in two system calls, one to measure and one to
 * fill, with Widen and Narrow fixing the code page to UTF-8.
 */
#include "platform/win32/wide_text.h"

#include <climits>

#include "platform/win32/windows_headers.h"

namespace rw::win32 {

std::wstring FromCodePage(std::string_view bytes, unsigned code_page) {
  // The system calls take int lengths and fail on zero, so empty or oversized input gives empty
  // text.
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX)) return {};
  const int in_len = static_cast<int>(bytes.size());
  // With an explicit length no terminator is counted: the UTF-8 bytes C3 A9 give n = 1.
  const int n = MultiByteToWideChar(code_page, 0, bytes.data(), in_len, nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(code_page, 0, bytes.data(), in_len, out.data(), n);
  return out;
}

std::string ToCodePage(std::wstring_view utf16, unsigned code_page) {
  if (utf16.empty() || utf16.size() > static_cast<size_t>(INT_MAX)) return {};
  const int in_len = static_cast<int>(utf16.size());
  const int n =
      WideCharToMultiByte(code_page, 0, utf16.data(), in_len, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(code_page, 0, utf16.data(), in_len, out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring Widen(std::string_view utf8) { return FromCodePage(utf8, CP_UTF8); }
std::string Narrow(std::wstring_view utf16) { return ToCodePage(utf16, CP_UTF8); }

}  // namespace rw::win32
