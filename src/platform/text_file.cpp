#include "platform/text_file.h"

#include "platform/file_system.h"

namespace rw {

namespace {

// U+FFFD in UTF-8, for a byte that starts no character.
constexpr char kReplacementCharacter[] = {'\xEF', '\xBF', '\xBD'};

bool StartsWithMark(std::string_view bytes) {
  return bytes.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark;
}

// The length of the valid UTF-8 character at `pos`, or 0 when none starts there.
size_t CharLength(std::string_view s, size_t pos) {
  const auto at = [&](size_t i) { return static_cast<unsigned char>(s[pos + i]); };
  const unsigned char lead = at(0);
  if (lead < 0x80) return 1;
  size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) low = 0xA0;   // no overlong form
    if (lead == 0xED) high = 0x9F;  // no surrogate
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) low = 0x90;   // no overlong form
    if (lead == 0xF4) high = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return 0;
  }
  if (pos + n > s.size()) return 0;
  if (at(1) < low || at(1) > high) return 0;
  for (size_t i = 2; i < n; ++i)
    if ((at(i) & 0xC0) != 0x80) return 0;
  return n;
}

}  // namespace

std::string ValidUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (size_t pos = 0; pos < bytes.size();) {
    const size_t n = CharLength(bytes, pos);
    if (n == 0) {
      out.append(kReplacementCharacter, sizeof kReplacementCharacter);
      ++pos;
    } else {
      out.append(bytes.substr(pos, n));
      pos += n;
    }
  }
  return out;
}

std::string TextFileBytes(FileSystem& fs, std::string_view utf8) {
  // Narrow bytes that happen to begin like the mark would be read back as UTF-8.
  if (fs.NarrowHolds(utf8)) {
    std::string narrow = fs.ToNarrow(utf8);
    if (!StartsWithMark(narrow)) return narrow;
  }
  std::string bytes(kUtf8ByteOrderMark);
  bytes.append(utf8);
  return bytes;
}

std::string TextFromFileBytes(FileSystem& fs, std::string_view bytes) {
  if (StartsWithMark(bytes)) return ValidUtf8(bytes.substr(kUtf8ByteOrderMark.size()));
  return fs.FromNarrow(bytes);
}

void SaveTextFile(FileSystem& fs, const std::string& path, std::string_view utf8) {
  fs.WriteBytes(path, TextFileBytes(fs, utf8), false);
}

void SaveTextFileToDisk(FileSystem& fs, const std::string& path, std::string_view utf8) {
  fs.WriteBytesToDisk(path, TextFileBytes(fs, utf8));
}

void AppendTextFile(FileSystem& fs, const std::string& path, std::string_view utf8) {
  const std::string head =
      fs.FileExists(path) ? fs.ReadBytesRange(path, 0, kUtf8ByteOrderMark.size()) : std::string();
  if (head.empty()) {
    SaveTextFile(fs, path, utf8);
  } else if (StartsWithMark(head)) {
    fs.WriteBytes(path, utf8, true);
  } else if (fs.NarrowHolds(utf8)) {
    fs.WriteBytes(path, fs.ToNarrow(utf8), true);
  } else {
    // The text needs characters the file's code page lacks: the file becomes UTF-8 whole.
    std::string text = fs.FromNarrow(fs.ReadBytes(path));
    text.append(utf8);
    fs.WriteBytes(path, std::string(kUtf8ByteOrderMark) + text, false);
  }
}

std::string LoadTextFile(FileSystem& fs, const std::string& path) {
  return TextFromFileBytes(fs, fs.ReadBytes(path));
}

}  // namespace rw
