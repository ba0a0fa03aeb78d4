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

// `settings` stays unset when the option is absent, which selects the default areas. `image` can
// be empty only when `help` is set.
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
    } else if (!TakeImage(a, option, have_image, line.image, problem)) {
      return std::nullopt;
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

// Whether an area lies wholly inside a picture of width x height: the areas that are read.
bool Inside(const CaptureRect& r, int64_t width, int64_t height) {
  return r.sx >= 0 && r.sy >= 0 && r.ex > 0 && r.ey > 0 &&
         static_cast<int64_t>(r.sx) + r.ex <= width && static_cast<int64_t>(r.sy) + r.ey <= height;
}

// Reads the three areas as a capture does: the pixel buffer filled (by `fill`, for one area),
// the column codes, the recogniser. An area not wholly inside the picture is not read.
template <typename Fill>
std::array<int64_t, kAreaCount> ReadAreasWith(const SettingRecord& settings, int64_t width,
                                              int64_t height, const Fill& fill) {
  ToolProgram tool;
  Program& prog = tool.prog();
  prog.SettingData = settings;
  SecurePixels(prog);

  std::array<int64_t, kAreaCount> readings{};
  for (int a = 0; a < kAreaCount; ++a) {
    const auto i = static_cast<size_t>(a);
    const CaptureRect& r = settings.CaptureArea[i];
    readings[i] = -1;
    if (!Inside(r, width, height)) continue;
    try {
      fill(prog, a);
      MakeAreaCode(prog, a, r, settings.BinaryThreshold[i], settings.BinaryMask[i]);
      readings[i] = ReadingOf(a, RecognizeArea(prog, a));
    } catch (const RwError&) {
      // A buffer that could not be made for these areas: not read.
    }
  }
  return readings;
}

// The areas read from the whole picture.
std::array<int64_t, kAreaCount> ReadAreas(const SettingRecord& settings, const Image& picture) {
  return ReadAreasWith(settings, picture.width, picture.height,
                       [&picture](Program& prog, int a) { FillAreaPixels(prog, picture, a); });
}

// The areas read from the parts of the picture they cover: parts[a] holds area a's pixels, its
// origin the area's, for every area inside a picture of width x height.
std::array<int64_t, kAreaCount> ReadAreasOfParts(const SettingRecord& settings, int width,
                                                 int height,
                                                 const std::array<Image, kAreaCount>& parts) {
  return ReadAreasWith(settings, width, height, [&parts](Program& prog, int a) {
    // The part is filled as the picture would be with the area at the part's origin.
    CaptureRect& area = prog.SettingData.CaptureArea[static_cast<size_t>(a)];
    const CaptureRect on_picture = area;
    area = {0, 0, on_picture.ex, on_picture.ey};
    try {
      FillAreaPixels(prog, parts[static_cast<size_t>(a)], a);
    } catch (...) {
      area = on_picture;
      throw;
    }
    area = on_picture;
  });
}

// The settings the program writes take a few kB; a file of more is no settings file.
constexpr uint64_t kMaxSettingsBytes = uint64_t{1} << 20;

std::string TooLarge(const std::string& path, uint64_t limit) {
  return path + " is larger than " + std::to_string(limit >> 20) + " MB";
}

std::string CannotRead(const std::string& path, const RwError& e) {
  return "cannot read " + path + ": " + e.description();
}

}  // namespace

bool TakeImage(const std::string& word, bool option, bool& have_image, std::string& image,
               std::string& problem) {
  if (option) {
    problem = "unknown option " + word;
  } else if (have_image) {
    problem = "more than one IMAGE is given";
  } else if (word.empty()) {
    problem = "the IMAGE's name is empty";
  } else {
    image = word;
    have_image = true;
    return true;
  }
  return false;
}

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
    problem = CannotRead(path, e);
  }
  return std::nullopt;
}

namespace {

// A picture file as far as its head: the head (all of a shorter file), what it promises and the
// file's length where the host tells it.
struct PictureStart {
  std::optional<uint64_t> told;
  std::string head;
  PictureHead promised;
  bool whole = false;  // the head is the whole file
};

// The head of a picture file and what it promises, checked against the file's length: nothing,
// with the message's text, for a file refused from them. Raises RwError where a read fails.
std::optional<PictureStart> StartPicture(const std::string& path, const ReadToolHost& host,
                                         std::string& problem) {
  PictureStart start;
  start.told = host.file_size ? host.file_size(path) : std::nullopt;
  if (start.told && *start.told > kMaxPictureFileBytes) {
    problem = TooLarge(path, kMaxPictureFileBytes);
    return std::nullopt;
  }
  start.head = host.read_file(path, kPictureHeadBytes);
  std::string what;
  const std::optional<PictureHead> promised = ReadPictureHead(start.head, what);
  if (!promised) {
    problem = path + " " + what;
    return std::nullopt;
  }
  start.promised = *promised;
  start.whole = start.head.size() < kPictureHeadBytes;
  if (!start.whole && promised->kind == PictureKind::kBmp) {
    if (start.told && *start.told != promised->file_bytes) {
      problem = path + " is a damaged BMP picture";
      return std::nullopt;
    }
    if (promised->file_bytes > kMaxPictureFileBytes) {
      problem = TooLarge(path, kMaxPictureFileBytes);
      return std::nullopt;
    }
  }
  return start;
}

// The rest of a picture file begun with StartPicture: all its bytes, read no further than the
// head promises (a bitmap's length, and where the file does not tell its own one byte more,
// which tells a file longer than its header says; a PNG file's up to the bound).
std::optional<std::string> ReadPictureRest(const std::string& path, const ReadToolHost& host,
                                           PictureStart& start, std::string& problem) {
  if (start.whole) return std::move(start.head);
  uint64_t limit = kMaxPictureFileBytes + 1;
  if (start.promised.kind == PictureKind::kBmp)
    limit = start.told ? *start.told : start.promised.file_bytes + 1;
  start.head.clear();
  std::string bytes = host.read_file(path, limit);
  if (bytes.size() > kMaxPictureFileBytes) {
    problem = TooLarge(path, kMaxPictureFileBytes);
    return std::nullopt;
  }
  return bytes;
}

// Whether a picture is read in place (ReadPartsInPlace) rather than whole: a bitmap whose
// length is known, by a host that reads parts of files, without --find.
bool ReadsInPlace(const PictureStart& start, const ReadToolHost& host, bool find) {
  return !find && host.read_part && start.promised.kind == PictureKind::kBmp &&
         (start.whole || start.told);
}

// The parts of a bitmap that the areas inside it cover, read in place: the checks DecodeBmp
// makes, from the head and the file's length, then for each area inside the picture the block of
// its rows, and the columns it covers decoded (parts[a], at its origin the area's). False, with
// the message's text, for a file refused. Raises RwError where a read fails.
bool ReadPartsInPlace(const std::string& path, const ReadToolHost& host, const PictureStart& start,
                      const SettingRecord& settings, BmpLayout& layout,
                      std::array<Image, kAreaCount>& parts, std::string& problem) {
  const uint64_t length = start.whole ? start.head.size() : *start.told;
  std::string what;
  const std::optional<BmpLayout> checked = CheckBmp(start.head, length, what);
  if (!checked) {
    problem = path + " " + what;
    return false;
  }
  layout = *checked;
  for (size_t i = 0; i < kAreaCount; ++i) {
    const CaptureRect& r = settings.CaptureArea[i];
    if (!Inside(r, layout.width, layout.height)) continue;
    const FileBlock block = BmpRowsBlock(layout, r.sy, r.ey);
    const std::string rows = block.offset + block.length <= start.head.size()
                                 ? start.head.substr(block.offset, block.length)
                                 : host.read_part(path, block.offset, block.length);
    if (rows.size() != block.length) {
      // The file was cut short since its length was told.
      problem = path + " is a damaged BMP picture";
      return false;
    }
    parts[i] = DecodeBmpPart(layout, rows, r.sx, r.ex, r.ey);
  }
  return true;
}

}  // namespace

// A picture file's bytes: its head first, and then no more than the head promises. Nothing,
// with the message's text, for a file refused on the way.
std::optional<std::string> ReadPictureFile(const std::string& path, const ReadToolHost& host,
                                           std::string& problem) {
  try {
    std::optional<PictureStart> start = StartPicture(path, host, problem);
    if (!start) return std::nullopt;
    return ReadPictureRest(path, host, *start, problem);
  } catch (const RwError& e) {
    problem = CannotRead(path, e);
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

  // Only the reads of the picture's file are refused as "cannot read".
  std::optional<PictureStart> start;
  try {
    start = StartPicture(line->image, host, problem);
  } catch (const RwError& e) {
    return Refuse(CannotRead(line->image, e), host);
  }
  if (!start) return Refuse(problem, host);
  std::array<int64_t, kAreaCount> readings{};
  if (ReadsInPlace(*start, host, line->find)) {
    BmpLayout layout;
    std::array<Image, kAreaCount> parts;
    try {
      if (!ReadPartsInPlace(line->image, host, *start, settings, layout, parts, problem))
        return Refuse(problem, host);
    } catch (const RwError& e) {
      return Refuse(CannotRead(line->image, e), host);
    }
    readings = ReadAreasOfParts(settings, layout.width, layout.height, parts);
  } else {
    std::optional<std::string> bytes;
    try {
      bytes = ReadPictureRest(line->image, host, *start, problem);
    } catch (const RwError& e) {
      return Refuse(CannotRead(line->image, e), host);
    }
    if (!bytes) return Refuse(problem, host);
    const std::optional<Image> picture = DecodePicture(std::move(*bytes), host.decode_png, problem);
    if (!picture) return Refuse(line->image + " " + problem, host);
    if (line->find) {
      const FoundAreas found = FindCaptureAreas(*picture, settings);
      for (size_t i = 0; i < kAreaCount; ++i) settings.CaptureArea[i] = found.areas[i].area;
    }
    readings = ReadAreas(settings, *picture);
  }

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
