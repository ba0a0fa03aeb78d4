/*
 * Keeps the wage window's view settings in a small text file of "Key=value" lines in the data
 * folder. ReadViewFile loads the text and ParseViewFile lays its values over a default
 * ViewSettings; WriteViewFile saves what ViewFileText builds. The small helpers turn a word into a
 * value or into nothing, and nothing means the line is passed over or the place is left unset.
 * Reading therefore always yields usable settings, while a failed write goes through an ErrorTrap.
 */
#include "config/view_file.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "config/data_folder.h"
#include "config/debug_log.h"
#include "config/paths.h"
#include "core/program.h"
#include "platform/file_system.h"
#include "platform/text_file.h"

namespace rw {

namespace {

// A place farther out than this is no screen's.
constexpr int32_t kFarthest = 1000000;

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// The size test must come first, because std::equal reads as many characters from w as a has. The
// casts keep bytes above 127 from reaching tolower as negative numbers, which is undefined.
bool SameWord(const std::string& a, const char* b) {
  const std::string w(b);
  return a.size() == w.size() && std::equal(a.begin(), a.end(), w.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::optional<bool> Flag(const std::string& v) {
  if (SameWord(v, "True")) return true;
  if (SameWord(v, "False")) return false;
  return std::nullopt;
}

// The whole text must be a number: "12px", "+5" and an empty value give nothing, and so does a
// number too large for int32_t.
std::optional<int32_t> Coordinate(const std::string& v) {
  int32_t n = 0;
  const char* end = v.data() + v.size();
  const auto r = std::from_chars(v.data(), end, n);
  if (r.ec != std::errc() || r.ptr != end || n < -kFarthest || n > kFarthest) return std::nullopt;
  return n;
}

std::string FlagText(bool v) { return v ? "True" : "False"; }

// The order must follow the values of WageTextSize, since TextSize casts an index to the enum and
// ViewFileText casts back.
constexpr const char* kTextSizeNames[] = {"Small", "Medium", "Large"};

std::optional<WageTextSize> TextSize(const std::string& v) {
  for (int i = 0; i < 3; ++i)
    if (SameWord(v, kTextSizeNames[i])) return static_cast<WageTextSize>(i);
  return std::nullopt;
}

std::optional<int32_t> Opacity(const std::string& v) {
  const std::optional<int32_t> n = Coordinate(v);
  if (n && (*n == 100 || *n == 80 || *n == 60 || *n == 40)) return n;
  return std::nullopt;
}

std::string ViewFilePath(Program& prog) { return JoinPath(DataFolder(prog), kViewFileName); }

}  // namespace

ViewSettings ParseViewFile(const std::string& text) {
  ViewSettings v;
  std::optional<int32_t> right, top;
  size_t pos = 0;
  // A "\r\n" is split at both characters, which leaves an empty line between them that is skipped
  // for want of "=". After the last line pos is size + 1, which ends the loop.
  while (pos <= text.size()) {
    size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(pos, end - pos);
    pos = end + 1;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trimmed(line.substr(0, eq));
    const std::string value = Trimmed(line.substr(eq + 1));
    if (SameWord(key, "WageWindow")) {
      if (auto f = Flag(value)) v.wage_window = *f;
    } else if (SameWord(key, "WageRight")) {
      // Unlike the flags, a later bad value clears an earlier good one.
      right = Coordinate(value);
    } else if (SameWord(key, "WageTop")) {
      top = Coordinate(value);
    } else if (SameWord(key, "WageOpacity")) {
      if (auto n = Opacity(value)) v.wage_opacity = *n;
    } else if (SameWord(key, "WageClickThrough")) {
      if (auto f = Flag(value)) v.wage_click_through = *f;
    } else if (SameWord(key, "WageCompact")) {
      if (auto f = Flag(value)) v.wage_compact = *f;
    } else if (SameWord(key, "WageTextSize")) {
      if (auto t = TextSize(value)) v.wage_text_size = *t;
    } else if (SameWord(key, "WageTextFile")) {
      if (auto f = Flag(value)) v.wage_text_file = *f;
    }
  }
  // Half a position is no position: WageRight without a valid WageTop leaves the window unplaced.
  if (right && top) {
    v.wage_placed = true;
    v.wage_right = *right;
    v.wage_top = *top;
  }
  return v;
}

std::string ViewFileText(const ViewSettings& v) {
  std::string text = "WageWindow=" + FlagText(v.wage_window) + "\r\n";
  if (v.wage_placed) {
    text += "WageRight=" + std::to_string(v.wage_right) + "\r\n";
    text += "WageTop=" + std::to_string(v.wage_top) + "\r\n";
  }
  // Opacity and text size are written just when they differ from the defaults, so a file without
  // them follows whatever ViewSettings starts with.
  const ViewSettings defaults;
  if (v.wage_opacity != defaults.wage_opacity)
    text += "WageOpacity=" + std::to_string(v.wage_opacity) + "\r\n";
  if (v.wage_click_through) text += "WageClickThrough=True\r\n";
  if (v.wage_compact) text += "WageCompact=True\r\n";
  if (v.wage_text_size != defaults.wage_text_size)
    text += std::string("WageTextSize=") + kTextSizeNames[static_cast<int>(v.wage_text_size)] +
            "\r\n";
  if (v.wage_text_file) text += "WageTextFile=True\r\n";
  return text;
}

ViewSettings ReadViewFile(Program& prog) {
  try {
    FileSystem& fs = prog.fs();
    const std::string path = ViewFilePath(prog);
    if (!fs.FileExists(path)) return {};
    return ParseViewFile(LoadTextFile(fs, path));
  } catch (...) {
    return {};
  }
}

void WriteViewFile(Program& prog, const ViewSettings& v) {
  ErrorTrap trap(prog, "WriteViewFile");
  trap.Run([&] { SaveTextFile(prog.fs(), ViewFilePath(prog), ViewFileText(v)); });
}

}  // namespace rw
