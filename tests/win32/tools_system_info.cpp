// System information from the real system under Wine: WMI through COM and the memory status,
// and the operating-information reports built from them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/win32/win32_system_info.h"
#include "support/test_program.h"
#include "tools/operating_info.h"

namespace rw {
namespace {

TEST(ToolsSystemInfo, WmiQueriesReturnObjectsWithTheirProperties) {
  Win32SystemInfo info;
  const std::vector<WmiObject> os = info.Query("Select * from Win32_OperatingSystem");
  ASSERT_EQ(os.size(), 1u);
  EXPECT_FALSE(PropertyText(os[0], "Caption").empty());
  EXPECT_FALSE(PropertyText(os[0], "Version").empty());
  // Names are found whatever their letter case; sizes come as plain decimal text.
  EXPECT_EQ(PropertyText(os[0], "caption"), PropertyText(os[0], "Caption"));
  const std::string total = PropertyText(os[0], "TotalVisibleMemorySize");
  EXPECT_FALSE(total.empty());
  EXPECT_EQ(total.find_first_not_of("0123456789"), std::string::npos) << total;

  EXPECT_FALSE(info.Query("Select * from Win32_Processor").empty());
  EXPECT_FALSE(info.Query("Select * from Win32_ComputerSystem").empty());
  EXPECT_FALSE(info.Query("Select * from Win32_VideoController").empty());
  EXPECT_TRUE(PropertyText(os[0], "NoSuchProperty").empty());
}

TEST(ToolsSystemInfo, AFailingQueryRaises) {
  Win32SystemInfo info;
  // A query WMI cannot parse (an unknown class fails on Windows, but Wine answers it empty).
  EXPECT_THROW(info.Query("this is no query"), RwError);
  EXPECT_THROW(info.Query("Select from"), RwError);
  // The connection stays usable.
  EXPECT_FALSE(info.Query("Select * from Win32_OperatingSystem").empty());
}

TEST(ToolsSystemInfo, MemoryStatus) {
  Win32SystemInfo info;
  const MemoryStatus m = info.Memory();
  EXPECT_GT(m.total_physical, 0u);
  EXPECT_GT(m.available_physical, 0u);
  EXPECT_LE(m.available_physical, m.total_physical);
  EXPECT_LE(m.memory_load, 100u);
}

// One kind of object in a report layout: its lines, each given by its labels (the first one
// begins the line, the others follow on it in this order), and how often it may come.
struct Block {
  const char* what;
  std::vector<std::vector<const char*>> lines;
  size_t min = 1;
  size_t max = 1;
};

// Every heading of the full layout, one fact a line.
const std::vector<Block>& FullLayout() {
  static const std::vector<Block> layout = {
      {"heading", {{"Operating Environment Information"}}},
      {"operating system",
       {{"    Operating System : "},
        {"        Version : "},
        {"        ServicePack : "},
        {"    NowLocalTime : "},
        {"    LastBootTime : "},
        {"    "},  // the build type, after four blanks
        {"        ProcessorUse : "}}},
      {"processor", {{"    Processor : "}, {"        Revision : "}, {"        "}}, 1, 64},
      {"cache", {{"    CacheMemory : ", " = ", " kByte"}}, 0, 64},
      {"memory",
       {{"    FreePhysicalMemory : ", " / ", " Byte"},
        {"    FreeVirtualMemory : ", " / ", " Byte"}}},
      {"graphics adapter",
       {{"    GraphicAdapter : "},
        {"        GraphicRAM : ", " Byte"},
        {"        DriverVersion : "},
        {"        GraphicMode : "}}},
      {"computer", {{"    Manufacturer : "}, {"        Model : "}}},
  };
  return layout;
}

// The same facts packed into fewer lines.
const std::vector<Block>& CompactLayout() {
  static const std::vector<Block> layout = {
      {"heading", {{"Operating Environment Information"}}},
      {"operating system",
       {{"    OperatingSystem : ", "      Version : ", "      ServicePack : "},
        {"    NowLocalTime : ", "      LastBootTime : "},
        {"    ", "      ProcessorUse : "}}},
      {"processor", {{"    Processor : ", "      Revision : ", "      "}}, 1, 64},
      {"cache", {{"    CacheMemory : ", " = ", " kByte"}}, 0, 64},
      {"memory",
       {{"    FreePhysicalMemory : ", " / ", " Byte", "      FreeVirtualMemory : ", " / ",
         " Byte"}}},
      {"graphics adapter",
       {{"    GraphicAdapter : ", "      AdapterRAM : ", " Byte"},
        {"        DriverVersion : ", "      GraphicMode : "}}},
      {"computer", {{"    Manufacturer : ", "      Model : "}}},
  };
  return layout;
}

std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Whether the line begins with the first label and holds the others after it, in order.
bool LineHas(const std::string& line, const std::vector<const char*>& labels) {
  if (line.rfind(labels[0], 0) != 0) return false;
  size_t at = std::strlen(labels[0]);
  for (size_t i = 1; i < labels.size(); ++i) {
    at = line.find(labels[i], at);
    if (at == std::string::npos) return false;
    at += std::strlen(labels[i]);
  }
  return true;
}

// The report is the layout's blocks in order and nothing else: each block as often as it may
// come, every line of it with its labels.
void ExpectLayout(const std::string& report, const std::vector<Block>& layout) {
  ASSERT_GE(report.size(), 2u);
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");
  const std::vector<std::string> lines = LinesOf(report);
  size_t next = 0;
  for (const Block& block : layout) {
    size_t count = 0;
    while (count < block.max && next < lines.size() && LineHas(lines[next], block.lines[0])) {
      for (const std::vector<const char*>& labels : block.lines) {
        ASSERT_LT(next, lines.size()) << block.what << " ends the report early";
        EXPECT_TRUE(LineHas(lines[next], labels))
            << block.what << ", line " << next << ": \"" << lines[next] << "\" is not \""
            << labels[0] << "...\"";
        ++next;
      }
      ++count;
    }
    EXPECT_GE(count, block.min) << block.what << " missing at line " << next;
  }
  EXPECT_EQ(next, lines.size()) << "more lines than the layout has";
}

// A WMI date as the report writes it: yyyymmdd-hhmmss.
bool IsReportDate(const std::string& text) {
  if (text.size() != 15 || text[8] != '-') return false;
  for (size_t i = 0; i < text.size(); ++i)
    if (i != 8 && (text[i] < '0' || text[i] > '9')) return false;
  return true;
}

TEST(ToolsSystemInfo, ReportsFromTheRealSystem) {
  Win32SystemInfo info;
  TestProgram t;
  t.prog.sys.system_info = &info;
  const std::string report = EnvironmentReport(t.prog);
  std::printf("%s", report.c_str());
  ExpectLayout(report, FullLayout());
  // Values as the lines give them: the dates cut to the second, the sizes grouped by thousands.
  for (const char* label : {"\r\n    NowLocalTime : ", "\r\n    LastBootTime : "}) {
    const size_t at = report.find(label);
    ASSERT_NE(at, std::string::npos) << label;
    const size_t from = at + std::strlen(label);
    const std::string date = report.substr(from, report.find("\r\n", from) - from);
    EXPECT_TRUE(IsReportDate(date)) << label << date;
  }
  const std::vector<WmiObject> os = info.Query("Select * from Win32_OperatingSystem");
  ASSERT_FALSE(os.empty());
  EXPECT_NE(report.find("\r\n    Operating System : " + PropertyText(os[0], "Caption") + "\r\n"),
            std::string::npos);
  EXPECT_NE(report.find("\r\n    FreePhysicalMemory : " +
                        FormatThousands(PropertyText(os[0], "FreePhysicalMemory"), "/ ")),
            std::string::npos);

  const std::string compact = EnvironmentReportCompact(t.prog);
  std::printf("%s", compact.c_str());
  ExpectLayout(compact, CompactLayout());

  WriteOperatingInformation(t.prog);
  const std::string log = t.DebugText();
  std::printf("%s", log.c_str());
  EXPECT_NE(
      log.find(
          " OperatingInformation\r\nOperating Environment Information\r\n    OperatingSystem : "),
      std::string::npos);
  const size_t memory = log.find("\u3000\u3000Available Physical Memory");
  ASSERT_NE(memory, std::string::npos);
  // Some kilobytes are free: the figure before "kByte" reads above 0.
  const std::string line = log.substr(memory, log.find("\r\n", memory) - memory);
  const size_t unit = line.find("kByte  ");
  ASSERT_NE(unit, std::string::npos) << line;
  std::string digits;
  for (char c : line.substr(0, unit))
    if (c >= '0' && c <= '9') digits += c;
  ASSERT_FALSE(digits.empty()) << line;
  EXPECT_GT(std::stoull(digits), 0u) << line;
}

}  // namespace
}  // namespace rw
