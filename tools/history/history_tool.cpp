/*
 * Turns a list of arguments into an exit code, an output text and an error text, reaching files
 * and folders only through the host's functions. RunHistoryTool parses the arguments, finds the
 * record folder, adds the record files one by one to a single History, finishes it, and groups its
 * rows into sessions and days for the page and the table. The parsing and folder helpers report
 * failure through a false or empty result and a text in `problem`, which Refuse turns into the
 * error line.
 */
#include "history_tool.h"

#include <optional>

#include "config/settings.h"
#include "history_page.h"
#include "measure/history_table.h"
#include "platform/error.h"
#include "settings_text.h"
#include "tool_program.h"

namespace rw {

namespace {

constexpr const char* kTool = "ratewright-history";
constexpr const char* kUsage =
    "usage: ratewright-history [--settings FILE | --folder DIR] [--sessions | --rows | --days] "
    "[--csv] [--html OUT]";
constexpr const char* kSettingsName = "RW2MConfig.ini";

// The optionals keep "not given" apart from a given value. For the table this matters twice: it
// falls back to the sessions, and with --html it decides whether a table is printed at all.
struct CommandLine {
  bool help = false;
  std::optional<std::string> settings, folder, html;
  std::optional<HistoryTable> table;
  bool csv = false;
};

// The value of an option given as "--name VALUE" or "--name=VALUE".
bool TakeValue(const std::vector<std::string>& args, size_t& i, const std::string& name,
               std::optional<std::string>& value, std::string& problem) {
  // Callers check with HasValueForm first, so the argument is either the bare name or the name
  // followed by "=", and the substr below stays within it.
  const std::string& a = args[i];
  if (value) {
    problem = name + " is given twice";
    return false;
  }
  if (a == name) {
    if (i + 1 >= args.size() || args[i + 1].empty()) {
      problem = name + " needs a name";
      return false;
    }
    // Moving the caller's index makes its loop skip the value, which would otherwise be parsed as
    // an argument of its own.
    value = args[++i];
  } else {
    // Skips the name and the "=": for "--html=a.htm" that is 7 characters, leaving "a.htm".
    value = a.substr(name.size() + 1);
    if (value->empty()) {
      problem = name + " needs a name";
      return false;
    }
  }
  return true;
}

// Asking for the "=" keeps a longer option, such as "--htmlx", from passing as "--html".
bool HasValueForm(const std::string& a, const std::string& name) {
  return a == name || a.rfind(name + "=", 0) == 0;
}

// Help does not end the parsing, so a bad argument after it is still refused.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& problem) {
  CommandLine line;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::optional<HistoryTable> table;
    if (a == "--help" || a == "-h" || a == "/?") {
      line.help = true;
    } else if (HasValueForm(a, "--settings")) {
      if (!TakeValue(args, i, "--settings", line.settings, problem)) return std::nullopt;
    } else if (HasValueForm(a, "--folder")) {
      if (!TakeValue(args, i, "--folder", line.folder, problem)) return std::nullopt;
    } else if (HasValueForm(a, "--html")) {
      if (!TakeValue(args, i, "--html", line.html, problem)) return std::nullopt;
    } else if (a == "--csv") {
      line.csv = true;
    } else if (a == "--sessions") {
      table = HistoryTable::kSessions;
    } else if (a == "--rows") {
      table = HistoryTable::kRows;
    } else if (a == "--days") {
      table = HistoryTable::kDays;
    } else {
      problem = a.size() > 1 && a[0] == '-' ? "unknown option " + a : "unexpected argument " + a;
      return std::nullopt;
    }
    if (table) {
      // Repeating the same table option is accepted; only two different ones clash.
      if (line.table && *line.table != *table) {
        problem = "only one of --sessions, --rows and --days can be given";
        return std::nullopt;
      }
      line.table = table;
    }
  }
  // Tested after the loop so that the order of the two options makes no difference.
  if (line.settings && line.folder) {
    problem = "--settings and --folder cannot both be given";
    return std::nullopt;
  }
  return line;
}

// Starts from a fresh result, so a refusal carries no output text.
HistoryToolResult Refuse(const std::string& message, const HistoryToolHost& host) {
  HistoryToolResult result;
  result.exit_code = kHistoryError;
  result.err = std::string(kTool) + ": " + message + host.line_end;
  return result;
}

// The record folder: DIR, or the settings' SaveFolder\log\. Raises with the text of the problem
// in `problem`.
std::optional<std::string> RecordFolder(const CommandLine& line, const HistoryToolHost& host,
                                        std::string& problem) {
  // DIR is the record folder itself: no "log" is added and no settings file is read.
  if (line.folder) return *line.folder;
  std::string settings_path;
  if (line.settings) {
    settings_path = *line.settings;
  } else {
    settings_path = host.join(host.program_folder, kSettingsName);
    // Only the default settings file may be absent. One named with --settings goes on to the read
    // below, and its absence is reported as an error.
    if (!host.file_exists(settings_path)) return host.join(host.program_folder, "log");
  }
  std::string bytes;
  try {
    host.read_file(settings_path, bytes);
  } catch (const RwError& e) {
    problem = "cannot read " + settings_path + ": " + e.description();
    return std::nullopt;
  }
  SettingRecord settings;
  if (!ReadSettingsText(bytes, host.from_narrow, settings, nullptr, host.folder_exists)) {
    problem = settings_path + " is no settings file Ratewright can read";
    return std::nullopt;
  }
  // A record folder that does not exist: the program writes below its own folder then, the
  // settings file's.
  if (settings.SaveFolder == kToolProgramFolder)
    return host.join(host.parent(settings_path), "log");
  return host.join(settings.SaveFolder, "log");
}

}  // namespace

HistoryToolResult RunHistoryTool(const std::vector<std::string>& args,
                                 const HistoryToolHost& host) {
  std::string problem;
  const std::optional<CommandLine> line = ParseCommandLine(args, problem);
  if (!line) return Refuse(problem + " (" + kUsage + ")", host);
  HistoryToolResult result;
  // Comes before any folder is looked up, so help works without settings or records and exits with
  // 0.
  if (line->help) {
    result.out = std::string(kUsage) + host.line_end;
    return result;
  }
  const std::optional<std::string> folder = RecordFolder(*line, host, problem);
  if (!folder) return Refuse(problem, host);

  std::vector<std::string> names;
  try {
    // The files are added in the order RecordFilesInOrder returns, not in that of the folder
    // listing.
    names = RecordFilesInOrder(host.list_files(*folder));
  } catch (const RwError& e) {
    return Refuse("cannot read the record folder " + *folder + ": " + e.description(), host);
  }
  History history;
  // The host may leave this function unset; then the rows simply grow as they are added.
  if (host.file_size) {
    // The rows' room at once (about 150 bytes a row), so that they are never copied.
    uint64_t total = 0;
    for (const std::string& name : names) total += host.file_size(host.join(*folder, name));
    // Dividing by 120 and not by 150 makes the guess generous: 1,200,000 bytes reserve 10,016 rows
    // where about 8,000 are expected. The test is there because reserve throws when asked for more
    // than max_size.
    if (total / 120 < history.rows.max_size())
      history.rows.reserve(static_cast<size_t>(total / 120) + 16);
  }
  std::string bytes;
  for (const std::string& name : names) {
    const std::string path = host.join(*folder, name);
    try {
      host.read_file(path, bytes);
    } catch (const RwError& e) {
      // One unreadable file ends the run, so no totals are shown that silently lack its rows.
      return Refuse("cannot read " + path + ": " + e.description(), host);
    }
    AddRecordFile(history, name, bytes);
  }
  // Has to come after the last file and before the grouping, which reads the finished rows.
  FinishHistory(history);
  const std::vector<HistorySession> sessions = GroupSessions(history.rows);
  const std::vector<HistoryDay> days = GroupDays(history.rows);

  // The page is written before the table is made, so a failed write returns only the error. An
  // empty history still gets its page, with the exit code for no rows.
  if (line->html) {
    try {
      host.write_file(*line->html, HistoryPage(history, sessions, days, host.today));
    } catch (const RwError& e) {
      return Refuse("cannot write " + *line->html + ": " + e.description(), host);
    }
  }
  // With --html alone nothing is printed; "--html a.htm --csv" gives both the page and the table.
  if (!line->html || line->table || line->csv) {
    HistoryTableStyle style = kTidyCsv;
    // Only the plain form follows the host's line end; --csv keeps the fixed style.
    if (!line->csv) style = HistoryTableStyle{'\t', host.line_end, false};
    result.out = HistoryTableText(history, sessions, days,
                                  line->table.value_or(HistoryTable::kSessions), style);
  }
  if (history.rows.empty()) result.exit_code = kHistoryNoRows;
  return result;
}

}  // namespace rw
