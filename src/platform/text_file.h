#pragma once
// Text files that keep every character: written in the narrow (ANSI) code page when it holds
// all of the file's text, so that the files of players whose text fits stay as they always
// were, else as UTF-8 behind a byte-order mark. A file that begins with that mark is read as
// UTF-8, any other in the narrow code page. A file is never mixed: an append in the narrow code
// page that would lose a character first turns the whole file into UTF-8.
#include <string>
#include <string_view>

namespace rw {

class FileSystem;

// The mark's bytes (as bytes, not as a text: it is no character the windows show).
inline constexpr char kUtf8ByteOrderMarkBytes[] = {'\xEF', '\xBB', '\xBF'};
inline constexpr std::string_view kUtf8ByteOrderMark(kUtf8ByteOrderMarkBytes, 3);

// The bytes of a whole file holding `utf8`.
std::string TextFileBytes(FileSystem& fs, std::string_view utf8);
// A whole file's bytes as UTF-8 text. After a byte-order mark, a byte that starts no valid
// UTF-8 character becomes U+FFFD, so the text is always valid UTF-8.
std::string TextFromFileBytes(FileSystem& fs, std::string_view bytes);
// Valid UTF-8: every byte that starts no valid character (overlong forms, surrogates, beyond
// U+10FFFF, cut short) replaced by U+FFFD.
std::string ValidUtf8(std::string_view bytes);

// Writes a whole text file from empty.
void SaveTextFile(FileSystem& fs, const std::string& path, std::string_view utf8);
// The same, on the disk before it returns (FileSystem::WriteBytesToDisk).
void SaveTextFileToDisk(FileSystem& fs, const std::string& path, std::string_view utf8);
// Appends in the file's own encoding; a missing or empty file is written as SaveTextFile does.
void AppendTextFile(FileSystem& fs, const std::string& path, std::string_view utf8);
// Reads a whole text file as UTF-8.
std::string LoadTextFile(FileSystem& fs, const std::string& path);

}  // namespace rw
