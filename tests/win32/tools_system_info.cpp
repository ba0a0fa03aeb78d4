// System information from the real system under Wine: WMI through COM and the memory status,
// and the operating-information reports built from them.
#include <gtest/gtest.h>

#include <cstdio>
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

TEST(ToolsSystemInfo, ReportsFromTheRealSystem) {
  Win32SystemInfo info;
  TestProgram t;
  t.prog.sys.system_info = &info;
  const std::string report = EnvironmentReport(t.prog);
  std::printf("%s", report.c_str());
  for (const char* heading :
       {"Operating Environment Information\r\n",
        "\r\n    Operating System : ", "\r\n        Version : ", "\r\n    NowLocalTime : ",
        "\r\n    Processor : ", "\r\n    FreePhysicalMemory : ", "\r\n    FreeVirtualMemory : ",
        "\r\n    GraphicAdapter : ", "\r\n        GraphicRAM : ", "\r\n    Manufacturer : ",
        "\r\n        Model : "})
    EXPECT_NE(report.find(heading), std::string::npos) << heading;
  EXPECT_EQ(report.substr(report.size() - 2), "\r\n");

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
