/*
 * Describes the computer as text from WMI queries. Tables of facts pair labels with functions that
 * read a value from a WMI object, and Report walks them to build either the full or the compact
 * layout. The full report goes to the text log from the menu; the compact one goes to the debug
 * log together with the current memory status. Failed queries are caught by an error trap, so a
 * report comes out even when parts of it are unavailable.
 */
#include "tools/operating_info.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <system_error>
#include <vector>

#include "config/debug_log.h"
#include "config/string_buffer.h"
#include "core/program.h"
#include "measure/result_display.h"
#include "platform/error.h"
#include "platform/system_info.h"
#include "ui/forms/windows.h"
#include "ui/input_check.h"
#include "ui/text_log.h"

namespace rw {

namespace {

constexpr int kLogLines = 512;
constexpr char kLineEnd[] = "\r\n";

constexpr char kOsQuery[] = "Select * from Win32_OperatingSystem";
constexpr char kProcessorQuery[] = "Select * from Win32_Processor";
constexpr char kCacheQuery[] = "Select * from Win32_CacheMemory";
constexpr char kVideoQuery[] = "Select * from Win32_VideoController";
constexpr char kComputerQuery[] = "Select * from Win32_ComputerSystem";

// Blanks off both ends (tabs and other characters stay, as the classic Trim does).
std::string Trim(const std::string& s) {
  // For "  ab c " the first non-blank is at 2 and the last at 5, so 5 - 2 + 1 = 4 characters
  // remain: "ab c". Text that is empty or all blanks has no such position and must return early,
  // as substr would throw.
  const size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Changes ASCII letters only, whatever the locale; bytes of other characters pass through.
std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

// A WMI date-time "yyyymmddhhmmss.ffffff+zzz" as "yyyymmdd-hhmmss" (what there is of it).
std::string DateText(const std::string& wmi) {
  const std::string day = wmi.substr(0, 8);
  // The size test is needed because substr throws when it starts past the end.
  // "20240305142530.500000+060" gives "20240305-142530", and an empty text gives "-".
  const std::string time = wmi.size() > 8 ? wmi.substr(8, 6) : std::string();
  return day + "-" + time;
}

using ValueOf = std::function<std::string(const WmiObject&)>;

// The function keeps the pointer, not a copy of the name, so the name must live as long as the
// static tables; string literals do.
ValueOf Plain(const char* name) {
  return [name](const WmiObject& o) { return PropertyText(o, name); };
}
ValueOf Trimmed(const char* name) {
  return [name](const WmiObject& o) { return Trim(PropertyText(o, name)); };
}
ValueOf Date(const char* name) {
  return [name](const WmiObject& o) { return DateText(PropertyText(o, name)); };
}

// One fact: its label in each layout, its value, and whether the compact layout ends its line
// after it (the full layout always does).
struct Fact {
  const char* full;
  const char* compact;
  ValueOf value;
  bool compact_ends_line;
};

// Built once, on the first call. In this and the other tables the last fact ends the compact line,
// so that whatever is appended next starts on a line of its own; a new last fact must keep that
// flag set.
const std::vector<Fact>& OsFacts() {
  static const std::vector<Fact> facts = {
      {"    Operating System : ", "    OperatingSystem : ", Plain("Caption"), false},
      {"        Version : ", "      Version : ", Plain("Version"), false},
      {"        ServicePack : ", "      ServicePack : ",
       [](const WmiObject& o) {
         // Major 1 and minor 0 give "1.0".
         return PropertyText(o, "ServicePackMajorVersion") + "." +
                PropertyText(o, "ServicePackMinorVersion");
       },
       true},
      {"    NowLocalTime : ", "    NowLocalTime : ", Date("LocalDateTime"), false},
      {"    LastBootTime : ", "      LastBootTime : ", Date("LastBootUpTime"), true},
      {"    ", "    ", Plain("BuildType"), false},
      {"        ProcessorUse : ", "      ProcessorUse : ", Plain("NumberOfUsers"), true},
  };
  return facts;
}

const std::vector<Fact>& MemoryFacts() {
  static const std::vector<Fact> facts = {
      {"    FreePhysicalMemory : ", "    FreePhysicalMemory : ",
       [](const WmiObject& o) {
         return FormatThousands(PropertyText(o, "FreePhysicalMemory"), "/ ") +
                FormatThousands(PropertyText(o, "TotalVisibleMemorySize"), "Byte");
       },
       false},
      {"    FreeVirtualMemory : ", "      FreeVirtualMemory : ",
       [](const WmiObject& o) {
         return FormatThousands(PropertyText(o, "FreeVirtualMemory"), "/ ") +
                FormatThousands(PropertyText(o, "TotalVirtualMemorySize"), "Byte");
       },
       true},
  };
  return facts;
}

const std::vector<Fact>& ProcessorFacts() {
  static const std::vector<Fact> facts = {
      {"    Processor : ", "    Processor : ", Trimmed("Name"), false},
      {"        Revision : ", "      Revision : ", Plain("Revision"), false},
      {"        ", "      ", Trimmed("Description"), true},
  };
  return facts;
}

const std::vector<Fact>& VideoFacts() {
  static const std::vector<Fact> facts = {
      {"    GraphicAdapter : ", "    GraphicAdapter : ", Trimmed("Name"), false},
      {"        GraphicRAM : ", "      AdapterRAM : ",
       [](const WmiObject& o) { return FormatThousands(PropertyText(o, "AdapterRAM"), "Byte"); },
       true},
      {"        DriverVersion : ", "        DriverVersion : ", Trimmed("DriverVersion"), false},
      {"        GraphicMode : ", "      GraphicMode : ", Trimmed("VideoModeDescription"), true},
  };
  return facts;
}

const std::vector<Fact>& ComputerFacts() {
  static const std::vector<Fact> facts = {
      {"    Manufacturer : ", "    Manufacturer : ", Trimmed("Manufacturer"), false},
      {"        Model : ", "      Model : ", Trimmed("Model"), true},
  };
  return facts;
}

void AppendFacts(clsStringBuffer& out, const std::vector<Fact>& facts, const WmiObject& object,
                 bool compact) {
  for (const Fact& f : facts) {
    // In the compact layout the labels' leading blanks are what separates facts on one line:
    // operating system, version and service pack share the first, and the line end comes after the
    // third.
    out.Append2(compact ? f.compact : f.full, f.value(object));
    if (!compact || f.compact_ends_line) out.Append(kLineEnd);
  }
}

// Builds either layout. Each query runs on its own: one that fails leaves out its lines and
// the others still come, and the trap writes one entry for the last failure.
std::string Report(Program& prog, bool compact, const char* trap_name) {
  ErrorTrap trap(prog, trap_name);
  SystemInfo* info = prog.sys.system_info;
  // Gives an empty list when there is no SystemInfo or the query fails, so the loops below simply
  // add nothing.
  auto query = [&](const char* wql) {
    std::vector<WmiObject> objects;
    if (info != nullptr) trap.Run([&] { objects = info->Query(wql); });
    return objects;
  };

  clsStringBuffer out;
  out.Append2("Operating Environment Information", kLineEnd);

  // The memory figures come from the same operating system object but are shown after the
  // processors and caches. Collecting them here saves a second query.
  clsStringBuffer memory;
  for (const WmiObject& os : query(kOsQuery)) {
    AppendFacts(out, OsFacts(), os, compact);
    AppendFacts(memory, MemoryFacts(), os, compact);
  }
  for (const WmiObject& cpu : query(kProcessorQuery))
    AppendFacts(out, ProcessorFacts(), cpu, compact);
  for (const WmiObject& cache : query(kCacheQuery)) {
    const std::string size = PropertyText(cache, "MaxCacheSize");
    // Written as a negation so that a NaN is skipped along with zero and negative sizes.
    if (!(NumericReading(size) > 0)) continue;
    std::string name = Trim(PropertyText(cache, "Purpose"));
    // A purpose that is blank or reads "none" in any mix of cases says nothing, so the device id
    // names the cache instead.
    if (name.empty() || Upper(name) == "NONE") name = Trim(PropertyText(cache, "DeviceId"));
    out.Append("    CacheMemory : " + name + " = " + FormatThousands(size, "kByte") + kLineEnd);
  }
  out.Append(memory.Text());
  // Only the first graphics adapter: the one the game most likely draws on.
  const std::vector<WmiObject> video = query(kVideoQuery);
  if (!video.empty()) AppendFacts(out, VideoFacts(), video.front(), compact);
  for (const WmiObject& pc : query(kComputerQuery)) AppendFacts(out, ComputerFacts(), pc, compact);
  return out.Text();
}

}  // namespace

// Rounds to a whole number, halves away from zero, and groups the digits from the right.
// "-1234567.5" with "Byte" gives "-1,234,568 Byte"; "0.4" rounds to 0 and gives " Byte". An
// infinite or NaN reading raises an overflow error, which Report does not trap, as only its
// queries run inside the trap.
std::string FormatThousands(const std::string& value, const std::string& suffix) {
  const double r = std::round(NumericReading(value));
  std::string digits;
  if (std::isfinite(r) && r != 0) {
    // Room enough for the largest double, which has 309 digits in fixed notation.
    char buf[400];
    const auto [end, ec] =
        std::to_chars(buf, buf + sizeof buf, std::fabs(r), std::chars_format::fixed, 0);
    if (ec != std::errc()) Raise(kErrOverflow);
    const std::string whole(buf, end);
    for (size_t i = 0; i < whole.size(); ++i) {
      // A comma goes before a digit when a multiple of three digits remains. For "1048576" that is
      // at i = 1 (6 left) and i = 4 (3 left). The i > 0 test keeps "123456" from starting with a
      // comma.
      if (i > 0 && (whole.size() - i) % 3 == 0) digits += ',';
      digits += whole[i];
    }
    if (r < 0) digits = "-" + digits;
  } else if (!std::isfinite(r)) {
    Raise(kErrOverflow);
  }
  return digits + " " + suffix;
}

std::string EnvironmentReport(Program& prog) { return Report(prog, false, "EnvironmentReport"); }

std::string EnvironmentReportCompact(Program& prog) {
  return Report(prog, true, "EnvironmentReportCompact");
}

void WriteOperatingInformation(Program& prog) {
  MemoryStatus status;
  {
    ErrorTrap trap(prog, "WriteOperatingInformation");
    // When there is no SystemInfo or the call fails, status keeps its initial values and the entry
    // is still written. The trap's scope closes before the report below sets up a trap of its own.
    if (prog.sys.system_info != nullptr) trap.Run([&] { status = prog.sys.system_info->Memory(); });
  }
  std::string text =
      "OperatingInformation" + std::string(kLineEnd) + EnvironmentReportCompact(prog);
  // 64-bit sizes: machines with more than 4 GB show their real free memory.
  const int64_t available_kb = static_cast<int64_t>(status.available_physical / 1024);
  // The load is the percentage in use: a load of 37 gives 63 free.
  const int64_t free_percent = 100 - static_cast<int64_t>(status.memory_load);
  text += "\u3000\u3000Available Physical Memory" + FormatField(available_kb, 11, 1, 0, false) +
          "kByte  " + FormatField(free_percent, 5, 1, 0, false) + "%" + kLineEnd;
  DebugLog(prog, text, 0);
}

void MenuOperatingInfoClick(Program& prog) {
  TextBox& log = Forms(prog).form_main.txtLog;
  AppendText(log, kLineEnd, kLogLines);
  AppendText(log, EnvironmentReport(prog), kLogLines);
  // The full report already ends its last line, so this leaves an empty line after it.
  AppendText(log, kLineEnd, kLogLines);
}

}  // namespace rw
