#pragma once
// UTF-8 (the program's text) and UTF-16 (what native controls count in) conversions, plus the
// display width of characters. Portable; the Win32 code converts std::u16string to wchar_t
// text by copying code units (wchar_t is 16 bits there).
#include <cstddef>
#include <string>
#include <string_view>

namespace rw {

// The code point that starts at `pos`, advancing `pos` past it. A malformed or truncated
// sequence yields U+FFFD and advances one byte, so every input decodes.
char32_t DecodeUtf8(std::string_view text, size_t& pos);
// Appends the UTF-8 form of a code point (surrogates and values past U+10FFFF become U+FFFD).
void AppendUtf8(std::string& out, char32_t cp);

std::u16string Utf8ToUtf16(std::string_view utf8);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view utf16);
// Number of UTF-16 code units the text takes (what an edit control counts as characters).
size_t Utf16Length(std::string_view utf8);

// True for East Asian wide and full-width characters (two display cells).
bool IsWideCodePoint(char32_t cp);
// Display cells of a text: wide and full-width characters count 2, every other character 1.
int DisplayCells(std::string_view utf8);

}  // namespace rw
