/*
 * Carries out the --learn command: it takes the numbers that the user says a picture shows, lets
 * LearnDigits look for them, and saves the resulting settings to a new file. RunLearnTool parses
 * the arguments, takes the settings from a file or from defaults, decodes the picture, learns,
 * saves, and then reports on each area. A failure up to and including the save ends the run
 * through Refuse. Numbers, area names, outcomes and capture rectangles share one index, so their
 * order has to stay the same.
 */
#include "learn_tool.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "config/config_file.h"
#include "config/settings.h"
#include "core/program.h"
#include "measure/digit_learner.h"
#include "platform/error.h"
#include "tool_program.h"

namespace rw {

namespace {

constexpr const char* kUsage =
    "usage: ratewright-read --learn LV,EXP,MONEY [--settings RW2MConfig.ini] --save OUT IMAGE";
// In the order of the LV,EXP,MONEY fields; these names also appear in the output lines and the
// error texts.
constexpr std::array<const char*, kAreaCount> kAreaNames = {"Lv", "Exp", "MMO Money"};

// A number stays text, so leading zeros are kept and its length cannot overflow. An empty entry
// means that the area is left alone.
struct LearnLine {
  std::array<std::optional<std::string>, kAreaCount> numbers;
  std::optional<std::string> settings;
  std::string save;
  std::string image;
};

// "LV,EXP,MONEY": three fields of digits or "-".
bool ParseNumbers(const std::string& text, LearnLine& line, std::string& problem) {
  // Starting with one field makes the count one more than the commas: "12,,5" gives three fields,
  // and the empty middle one is refused below as not being digits.
  std::vector<std::string> fields(1);
  for (const char c : text) {
    if (c == ',') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  if (fields.size() != kAreaCount) {
    problem = "--learn needs three numbers, LV,EXP,MONEY (- for an area to leave alone)";
    return false;
  }
  bool any = false;
  for (size_t i = 0; i < kAreaCount; ++i) {
    const std::string& f = fields[i];
    if (f == "-") continue;
    if (f.empty() || f.find_first_not_of("0123456789") != std::string::npos) {
      problem = std::string("the number for ") + kAreaNames[i] + " must be digits or -: " + f;
      return false;
    }
    line.numbers[i] = f;
    any = true;
  }
  // Catches "-,-,-", which has the right form but leaves nothing to learn.
  if (!any) {
    problem = "--learn leaves every area alone";
    return false;
  }
  return true;
}

std::optional<LearnLine> ParseLearnLine(const std::vector<std::string>& args,
                                        std::string& problem) {
  // Filled while parsing and returned only when the whole command line holds up; any problem
  // returns nothing instead.
  LearnLine line;
  bool have_numbers = false, have_save = false, have_image = false, options_end = false;
  // The value of an option given as "--name VALUE" or "--name=VALUE".
  auto value = [&](size_t& i, const std::string& name, std::string& out) {
    const std::string& a = args[i];
    if (a == name) {
      if (i + 1 >= args.size() || args[i + 1].empty()) {
        problem = name + " needs a value";
        return false;
      }
      // The index belongs to the loop below, so moving it on keeps the value from being read as
      // the image.
      out = args[++i];
      return true;
    }
    out = a.substr(name.size() + 1);
    if (out.empty()) problem = name + " needs a value";
    return !out.empty();
  };
  auto is = [](const std::string& a, const std::string& name) {
    return a == name || a.rfind(name + "=", 0) == 0;
  };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" does not count as an option, and neither does anything after "--", so an image
    // name may begin with a dash there.
    const bool option = !options_end && a.size() > 1 && a[0] == '-';
    std::string v;
    if (option && a == "--") {
      options_end = true;
    } else if (option && is(a, "--learn")) {
      if (have_numbers) {
        problem = "--learn is given twice";
        return std::nullopt;
      }
      // The numbers are parsed only when a value was found, so the first problem is the one
      // reported.
      if (!value(i, "--learn", v) || !ParseNumbers(v, line, problem)) return std::nullopt;
      have_numbers = true;
    } else if (option && is(a, "--settings")) {
      if (line.settings) {
        problem = "--settings is given twice";
        return std::nullopt;
      }
      if (!value(i, "--settings", v)) return std::nullopt;
      line.settings = v;
    } else if (option && is(a, "--save")) {
      if (have_save) {
        problem = "--save is given twice";
        return std::nullopt;
      }
      if (!value(i, "--save", v)) return std::nullopt;
      line.save = v;
      // Whatever matches none of the options goes to TakeImage, which is also told whether it
      // looked like an option.
      have_save = true;
    } else if (!TakeImage(a, option, have_image, line.image, problem)) {
      return std::nullopt;
    }
  }
  if (!have_save) {
    problem = "--learn needs --save OUT, the settings file to write";
    return std::nullopt;
  }
  if (!have_image) {
    problem = "no IMAGE is given";
    return std::nullopt;
  }
  return line;
}


}  // namespace

// Looks at every argument up to "--", not just the first, so --learn may stand after other
// options.
bool IsLearnCommand(const std::vector<std::string>& args) {
  for (const std::string& a : args) {
    if (a == "--") return false;
    if (a == "--learn" || a.rfind("--learn=", 0) == 0) return true;
  }
  return false;
}

ReadToolResult RunLearnTool(const std::vector<std::string>& args, const ReadToolHost& host) {
  std::string problem;
  const std::optional<LearnLine> line = ParseLearnLine(args, problem);
  if (!line) return Refuse(problem + " (" + kUsage + ")", host);

  // On the heap: clang 14 (the fuzz build) crashes on a SettingRecord made on the stack.
  const auto held_settings = std::make_unique<SettingRecord>();
  SettingRecord& settings = *held_settings;
  std::string window_name;
  if (line->settings) {
    // Fills `problem` itself on failure, so the text is passed on without additions.
    const std::optional<std::string> bytes = ReadSettingsFile(*line->settings, host, problem);
    if (!bytes) return Refuse(problem, host);
    if (!ReadSettingsText(*bytes, host.from_narrow, settings, &window_name))
      return Refuse(*line->settings + " is not a settings file Ratewright can read", host);
    // The file's own values go on into OUT as they stand (the window name, a record folder
    // on another machine), not what the program would make of them here.
    const auto as_written = std::make_unique<SettingRecord>(settings);
    // Works on a copy, so an error halfway through leaves the settings as read above. The window
    // name is likewise replaced only when the call returns.
    try {
      window_name =
          ReadConfigText(host.from_narrow ? host.from_narrow(*bytes) : *bytes, *as_written);
      settings = *as_written;
    } catch (const RwError&) {
      // The program's reading above stands.
    }
  } else {
    // What the program starts with when it finds no settings file and the game is full screen,
    // in the folder the file goes to.
    ToolProgram fresh;
    // OUT's folder is needed for the defaults. The host's own way to find it is used if there is
    // one; otherwise the path is cut at the last separator, so "out/new.ini" gives "out" and a
    // bare name gives ".".
    std::string folder;
    if (host.folder_of) {
      folder = host.folder_of(line->save);
    } else {
      const size_t cut = line->save.find_last_of("\\/");
      folder = cut == std::string::npos ? "." : line->save.substr(0, cut);
    }
    ApplyGeneralDefaults(settings, folder);
    ApplyAreaDefaults(settings, ScreenMode::kFullScreen);
    window_name = fresh.prog().WindowName;
  }

  std::optional<std::string> bytes = ReadPictureFile(line->image, host, problem);
  if (!bytes) return Refuse(problem, host);
  // The bytes are moved into the decoder and must not be used after this line.
  const std::optional<Image> picture = DecodePicture(std::move(*bytes), host.decode_png, problem);
  if (!picture) return Refuse(line->image + " " + problem, host);

  // From here on outcome.settings counts: it is what gets saved and what the reported rectangles
  // come from.
  const LearnOutcome outcome = LearnDigits(*picture, settings, line->numbers);

  // The file as the program writes it, with its title line.
  ToolProgram writer;
  // The window name goes in twice, into the title line and into the settings text.
  const std::string text =
      ConfigText(outcome.settings, BuildProgramTitle(window_name, writer.prog().ProgramVersion),
                 window_name) +
      "\r\n";
  // The file is written even when no area was learned; the exit code and the lines below tell the
  // user about that.
  try {
    // Raised inside the try, so a host that cannot write gives the same message as a failed write.
    if (!host.write_text) Raise(kErrPathFileAccess);
    host.write_text(line->save, text);
  } catch (const RwError& e) {
    return Refuse("cannot write " + line->save + ": " + e.description(), host);
  }

  ReadToolResult result;
  for (size_t i = 0; i < kAreaCount; ++i) {
    const LearnedArea& area = outcome.areas[i];
    // Areas given as "-" get no output line and do not affect the exit code.
    if (!area.asked) continue;
    const CaptureRect& r = outcome.settings.CaptureArea[i];
    result.out += std::string(kAreaNames[i]) + "\t" + (area.learned ? "learned" : "not found") +
                  "\t" + area.digits + "\t" + std::to_string(r.sx) + "," + std::to_string(r.sy) +
                  "," + std::to_string(r.ex) + "," + std::to_string(r.ey) + host.line_end;
    if (!area.learned) {
      // One area that was not learned is enough for this exit code; the remaining areas are still
      // reported.
      result.exit_code = kReadSomeNotRead;
      // The output line already says "not found", so only other problems get a line on the error
      // output.
      if (area.problem != kLearnNotFound)
        result.err +=
            std::string(kReadToolName) + ": " + kAreaNames[i] + ": " + area.problem + host.line_end;
    }
  }
  return result;
}

}  // namespace rw
