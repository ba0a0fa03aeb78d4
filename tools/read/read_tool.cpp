#include "read_tool.h"

#include <array>
#include <optional>

#include "config/settings.h"
#include "core/program.h"
#include "measure/area_finder.h"
#include "measure/column_codes.h"
#include "measure/pixels_from_image.h"
#include "measure/recognition.h"
#include "platform/error.h"
#include "platform/fixed.h"
#include "tool_program.h"

namespace rw {

namespace {

constexpr const char* kTool = "ratewright-read";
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

ReadToolResult Refuse(const std::string& message, const ReadToolHost& host) {
  ReadToolResult result;
  result.exit_code = kReadBadInput;
  result.err = std::string(kTool) + ": " + message + host.line_end;
  return result;
}

// The bytes of a file, or nothing with the message's text.
std::optional<std::string> ReadNamedFile(const std::string& path, const ReadToolHost& host,
                                         std::string& problem) {
  try {
    return host.read_file(path);
  } catch (const RwError& e) {
    problem = "cannot read " + path + ": " + e.description();
  }
  return std::nullopt;
}

}  // namespace

ReadToolResult RunReadTool(const std::vector<std::string>& args, const ReadToolHost& host) {
  std::string problem;
  const std::optional<CommandLine> line = ParseCommandLine(args, problem);
  if (!line) return Refuse(problem + " (" + kUsage + ")", host);
  if (line->help) {
    ReadToolResult result;
    result.out = std::string(kUsage) + host.line_end;
    return result;
  }

  SettingRecord settings;
  if (line->settings) {
    const std::optional<std::string> bytes = ReadNamedFile(*line->settings, host, problem);
    if (!bytes) return Refuse(problem, host);
    if (!ReadSettingsText(*bytes, host.from_narrow, settings))
      return Refuse(*line->settings + " is not a settings file Ratewright can read", host);
  } else {
    ApplyAreaDefaults(settings, ScreenMode::kFullScreen);
  }

  const std::optional<std::string> bytes = ReadNamedFile(line->image, host, problem);
  if (!bytes) return Refuse(problem, host);
  const std::optional<Image> picture = DecodePicture(*bytes, host.decode_png, problem);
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
