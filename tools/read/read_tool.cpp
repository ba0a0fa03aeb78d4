#include "read_tool.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "config/settings.h"
#include "core/program.h"
#include "measure/area_finder.h"
#include "measure/column_codes.h"
#include "measure/pixels_from_image.h"
#include "measure/recognition.h"
#include "platform/error.h"
#include "platform/fixed.h"
#include "learn_tool.h"
#include "tool_program.h"

namespace rw {

namespace {

constexpr const char* kUsage = "usage: ratewright-read [--settings RW2MConfig.ini] [--find] IMAGE";

struct CommandLine {
  bool help = false;
  bool find = false;
  std::optional<std::string> settings;
  std::string image;
};

// The command line, or nothing with `problem` set.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& problem) {
  CommandLine line;
  bool have_image = false;
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool option = !options_end && a.size() > 1 && a[0] == '-';
    if (option && a == "--") {
      options_end = true;
    } else if (option && (a == "--help" || a == "-h" || a == "/?")) {
      line.help = true;
    } else if (option && a == "--find") {
      line.find = true;
    } else if (option && (a == "--settings" || a.rfind("--settings=", 0) == 0)) {
      if (line.settings) {
        problem = "--settings is given twice";
        return std::nullopt;
      }
      if (a == "--settings") {
        if (i + 1 >= args.size() || args[i + 1].empty()) {
          problem = "--settings needs the settings file's name";
          return std::nullopt;
        }
        line.settings = args[++i];
      } else {
        line.settings = a.substr(11);
        if (line.settings->empty()) {
          problem = "--settings needs the settings file's name";
          return std::nullopt;
        }
      }
    } else if (option) {
      problem = "unknown option " + a;
      return std::nullopt;
    } else if (have_image) {
      problem = "more than one IMAGE is given";
      return std::nullopt;
    } else if (a.empty()) {
      problem = "the IMAGE's name is empty";
      return std::nullopt;
    } else {
      line.image = a;
      have_image = true;
    }
  }
  if (!line.help && !have_image) {
    problem = "no IMAGE is given";
    return std::nullopt;
  }
  return line;
}

// The number an area's text stands for, -1 when not read, as the capture stores it.
int64_t ReadingOf(int area, const std::string& text) {
  if (Area(area).number == AreaNumber::kLevel) return ReadLevel(text);
  return ReadAmount(text).raw() / Fixed::kScale;
}

// Reads the three areas from the picture as a capture does: the pixel buffer filled from the
// picture, the column codes, the recogniser. An area not wholly inside the picture is not read.
std::array<int64_t, kAreaCount> ReadAreas(const SettingRecord& settings, const Image& picture) {
  ToolProgram tool;
  Program& prog = tool.prog();
  prog.SettingData = settings;
  SecurePixels(prog);

  std::array<int64_t, kAreaCount> readings{};
  for (int a = 0; a < kAreaCount; ++a) {
    const auto i = static_cast<size_t>(a);
    const CaptureRect& r = settings.CaptureArea[i];
    readings[i] = -1;
    const bool inside = r.sx >= 0 && r.sy >= 0 && r.ex > 0 && r.ey > 0 &&
                        static_cast<int64_t>(r.sx) + r.ex <= picture.width &&
                        static_cast<int64_t>(r.sy) + r.ey <= picture.height;
    if (!inside) continue;
    try {
      FillAreaPixels(prog, picture, a);
      MakeAreaCode(prog, a, r, settings.BinaryThreshold[i], settings.BinaryMask[i]);
      readings[i] = ReadingOf(a, RecognizeArea(prog, a));
    } catch (const RwError&) {
      // A buffer that could not be made for these areas: not read.
    }
  }
  return readings;
}


// The settings the program writes take a few kB; a file of more is no settings file.
constexpr uint64_t kMaxSettingsBytes = uint64_t{1} << 20;

std::string TooLarge(const std::string& path, uint64_t limit) {
  return path + " is larger than " + std::to_string(limit >> 20) + " MB";
}

}  // namespace

// The bytes of a file of at most `limit` bytes, or nothing with the message's text: a file
// whose length says it is larger is not read at all, one that does not tell is read no further
// than one byte past the limit.
std::optional<std::string> ReadNamedFile(const std::string& path, const ReadToolHost& host,
                                         uint64_t limit, std::string& problem) {
  try {
    const std::optional<uint64_t> told = host.file_size ? host.file_size(path) : std::nullopt;
    if (told.value_or(0) > limit) {
      problem = TooLarge(path, limit);
      return std::nullopt;
    }
    std::string bytes = host.read_file(path, limit + 1);
    if (bytes.size() > limit) {
      problem = TooLarge(path, limit);
      return std::nullopt;
    }
    return bytes;
  } catch (const RwError& e) {
    problem = "cannot read " + path + ": " + e.description();
  }
  return std::nullopt;
}

// A picture file's bytes: its head first, and then no more than the head promises (a bitmap's
// length, and where the file does not tell its own one byte more, which tells a file longer
// than its header says; a PNG file's up to the bound). Nothing, with the message's text, for a
// file refused on the way.
std::optional<std::string> ReadPictureFile(const std::string& path, const ReadToolHost& host,
                                           std::string& problem) {
  try {
    const std::optional<uint64_t> told = host.file_size ? host.file_size(path) : std::nullopt;
    const bool size_known = told.has_value();
    const uint64_t size = told.value_or(0);
    if (size_known && size > kMaxPictureFileBytes) {
      problem = TooLarge(path, kMaxPictureFileBytes);
      return std::nullopt;
    }
    std::string head = host.read_file(path, kPictureHeadBytes);
    std::string what;
    const std::optional<PictureHead> promised = ReadPictureHead(head, what);
    if (!promised) {
      problem = path + " " + what;
      return std::nullopt;
    }
    if (head.size() < kPictureHeadBytes) return head;  // the whole file
    uint64_t limit = kMaxPictureFileBytes + 1;
    if (promised->kind == PictureKind::kBmp) {
      if (size_known && size != promised->file_bytes) {
        problem = path + " is a damaged BMP picture";
        return std::nullopt;
      }
      if (promised->file_bytes > kMaxPictureFileBytes) {
        problem = TooLarge(path, kMaxPictureFileBytes);
        return std::nullopt;
      }
      limit = size_known ? size : promised->file_bytes + 1;
    }
    head.clear();
    std::string bytes = host.read_file(path, limit);
    if (bytes.size() > kMaxPictureFileBytes) {
      problem = TooLarge(path, kMaxPictureFileBytes);
      return std::nullopt;
    }
    return bytes;
  } catch (const RwError& e) {
    problem = "cannot read " + path + ": " + e.description();
  }
  return std::nullopt;
}

ReadToolResult Refuse(const std::string& message, const ReadToolHost& host) {
  ReadToolResult result;
  result.exit_code = kReadBadInput;
  result.err = std::string(kReadToolName) + ": " + message + host.line_end;
  return result;
}

std::optional<std::string> ReadSettingsFile(const std::string& path, const ReadToolHost& host,
                                            std::string& problem) {
  return ReadNamedFile(path, host, kMaxSettingsBytes, problem);
}

ReadToolResult RunReadTool(const std::vector<std::string>& args, const ReadToolHost& host) {
  if (IsLearnCommand(args)) return RunLearnTool(args, host);
  std::string problem;
  const std::optional<CommandLine> line = ParseCommandLine(args, problem);
  if (!line) return Refuse(problem + " (" + kUsage + ")", host);
  if (line->help) {
    ReadToolResult result;
    result.out = std::string(kUsage) + host.line_end;
    return result;
  }

  // On the heap: clang 14 (the fuzz build) crashes on a SettingRecord made on the stack.
  const auto held_settings = std::make_unique<SettingRecord>();
  SettingRecord& settings = *held_settings;
  if (line->settings) {
    const std::optional<std::string> bytes =
        ReadNamedFile(*line->settings, host, kMaxSettingsBytes, problem);
    if (!bytes) return Refuse(problem, host);
    if (!ReadSettingsText(*bytes, host.from_narrow, settings))
      return Refuse(*line->settings + " is not a settings file Ratewright can read", host);
  } else {
    ApplyAreaDefaults(settings, ScreenMode::kFullScreen);
  }

  std::optional<std::string> bytes = ReadPictureFile(line->image, host, problem);
  if (!bytes) return Refuse(problem, host);
  const std::optional<Image> picture = DecodePicture(std::move(*bytes), host.decode_png, problem);
  if (!picture) return Refuse(line->image + " " + problem, host);

  if (line->find) {
    const FoundAreas found = FindCaptureAreas(*picture, settings);
    for (size_t i = 0; i < kAreaCount; ++i) settings.CaptureArea[i] = found.areas[i].area;
  }
  const std::array<int64_t, kAreaCount> readings = ReadAreas(settings, *picture);

  ReadToolResult result;
  for (size_t i = 0; i < kAreaCount; ++i) {
    const CaptureRect& r = settings.CaptureArea[i];
    result.out += std::string(Area(static_cast<int>(i)).name) + "\t" + std::to_string(readings[i]) +
                  "\t" + std::to_string(r.sx) + "," + std::to_string(r.sy) + "," +
                  std::to_string(r.ex) + "," + std::to_string(r.ey) + host.line_end;
    if (readings[i] < 0) result.exit_code = kReadSomeNotRead;
  }
  return result;
}

}  // namespace rw
