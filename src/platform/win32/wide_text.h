#pragma once
// UTF-8 (the program's text) to UTF-16 (what the W APIs take) and back, and the ANSI code
// page of text files.
#include <string>
#include <string_view>

namespace rw::win32 {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);
// Text in the given code page (CP_ACP, CP_UTF8 ...) to UTF-16 and back. Characters the code
// page cannot hold become its default character.
std::wstring FromCodePage(std::string_view bytes, unsigned code_page);
std::string ToCodePage(std::wstring_view utf16, unsigned code_page);

}  // namespace rw::win32
