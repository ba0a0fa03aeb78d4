/*
 * Checks the system report built from WMI rows, in a full and a compact layout, and the log entry
 * written at the end of the program. The fixture points the program at a HeadlessSystemInfo and
 * fills in rows under the exact query texts; a test then changes rows or makes a query fail, runs
 * a report and compares the text. The two expected reports describe the same rows, so a change to
 * the fixture's rows has to be carried into both.
 */
#include "tools/operating_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_system_info.h"
#include "support/test_program.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

// Keys as well as queries: rows are stored under these texts and the recorded queries are compared
// with them, so they must match what the report asks letter for letter.
constexpr char kOs[] = "Select * from Win32_OperatingSystem";
constexpr char kCpu[] = "Select * from Win32_Processor";
constexpr char kCache[] = "Select * from Win32_CacheMemory";
constexpr char kVideo[] = "Select * from Win32_VideoController";
constexpr char kComputer[] = "Select * from Win32_ComputerSystem";

TEST(OperatingInfoTest, FormatThousands) {
  // A value that is empty, unreadable or rounds to 0 leaves only a blank and the suffix. 2.5 goes
  // up to 3. The largest unsigned 64-bit value comes out one higher, as 18446744073709551616 is
  // the nearest double. The suffix "/ " lets two results be joined into "1,048,576 / 2,097,152
  // Byte".
  const struct {
    const char* value;
    const char* suffix;
    const char* text;
  } cases[] = {
      {"1048576", "/ ", "1,048,576 / "},
      {"2097152", "Byte", "2,097,152 Byte"},
      {"0", "kByte", " kByte"},
      {"", "Byte", " Byte"},
      {"abc", "Byte", " Byte"},
      {"999", "kByte", "999 kByte"},
      {"1000", "kByte", "1,000 kByte"},
      {"4293918720", "Byte", "4,293,918,720 Byte"},
      {"18446744073709551615", "Byte", "18,446,744,073,709,551,616 Byte"},
      {"-1234", "Byte", "-1,234 Byte"},
      {" 12 34 ", "Byte", "1,234 Byte"},
      {"2.5", "Byte", "3 Byte"},
      {"0.4", "Byte", " Byte"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatThousands(c.value, c.suffix), c.text) << c.value;
}

struct OperatingInfo : ::testing::Test {
  OperatingInfo() {
    t.prog.sys.system_info = &info;
    // The report takes the first 14 digits of a date-time and drops the fraction and the offset:
    // 20240305070809.123000+540 becomes 20240305-070809.
    info.SetRows(kOs, {{
                          {"Caption", "Microsoft Windows 10 Pro"},
                          {"Version", "10.0.19045"},
                          {"ServicePackMajorVersion", "0"},
                          {"ServicePackMinorVersion", "0"},
                          {"LocalDateTime", "20240305070809.123000+540"},
                          {"LastBootUpTime", "20240301120000.500000+540"},
                          {"BuildType", "Multiprocessor Free"},
                          {"NumberOfUsers", "2"},
                          {"FreePhysicalMemory", "1048576"},
                          {"TotalVisibleMemorySize", "2097152"},
                          {"FreeVirtualMemory", "3000000"},
                          {"TotalVirtualMemorySize", "4194304"},
                      }});
    info.SetRows(kCpu, {
                           {{"Name", "  Intel(R) Core(TM) i5  "},
                            {"Revision", "15363"},
                            {"Description", " Intel64 Family 6 Model 60 "}},
                           {{"Name", "AMD Ryzen 5"}, {"Revision", "2"}, {"Description", "AMD64"}},
                       });
    // A purpose that is empty or reads "none", in either case of letters and with blanks around
    // it, gives way to the DeviceID. A size of 0 or no size drops the line, so of these five rows
    // the first three are shown.
    info.SetRows(
        kCache,
        {
            {{"Purpose", "L1 Cache"}, {"DeviceID", "Cache Memory 0"}, {"MaxCacheSize", "256"}},
            {{"Purpose", " none "}, {"DeviceID", " Cache Memory 1 "}, {"MaxCacheSize", "1024"}},
            {{"Purpose", ""}, {"DeviceID", "Cache Memory 2"}, {"MaxCacheSize", "8192"}},
            {{"Purpose", "L3"}, {"DeviceID", "Cache Memory 3"}, {"MaxCacheSize", "0"}},
            {{"Purpose", "NoNe"}, {"DeviceID", "Cache Memory 4"}},
        });
    // The RAM figure lies above the signed 32-bit range and must not turn negative. The second
    // adapter is there to be left out of the report.
    info.SetRows(kVideo, {
                             {{"Name", "GeForce GTX 1060 "},
                              {"AdapterRAM", "4293918720"},
                              {"DriverVersion", " 31.0.15.3623"},
                              {"VideoModeDescription", "1920 x 1080 x 4294967296 colors"}},
                             {{"Name", "Second Adapter"}, {"AdapterRAM", "1"}},
                         });
    info.SetRows(kComputer, {{{"Manufacturer", " ASUS "}, {"Model", "All Series"}}});
  }
  TestProgram t;
  HeadlessSystemInfo info;
};

const char kFullReport[] =
    "Operating Environment Information\r\n"
    "    Operating System : Microsoft Windows 10 Pro\r\n"
    "        Version : 10.0.19045\r\n"
    "        ServicePack : 0.0\r\n"
    "    NowLocalTime : 20240305-070809\r\n"
    "    LastBootTime : 20240301-120000\r\n"
    "    Multiprocessor Free\r\n"
    "        ProcessorUse : 2\r\n"
    "    Processor : Intel(R) Core(TM) i5\r\n"
    "        Revision : 15363\r\n"
    "        Intel64 Family 6 Model 60\r\n"
    "    Processor : AMD Ryzen 5\r\n"
    "        Revision : 2\r\n"
    "        AMD64\r\n"
    "    CacheMemory : L1 Cache = 256 kByte\r\n"
    "    CacheMemory : Cache Memory 1 = 1,024 kByte\r\n"
    "    CacheMemory : Cache Memory 2 = 8,192 kByte\r\n"
    "    FreePhysicalMemory : 1,048,576 / 2,097,152 Byte\r\n"
    "    FreeVirtualMemory : 3,000,000 / 4,194,304 Byte\r\n"
    "    GraphicAdapter : GeForce GTX 1060\r\n"
    "        GraphicRAM : 4,293,918,720 Byte\r\n"
    "        DriverVersion : 31.0.15.3623\r\n"
    "        GraphicMode : 1920 x 1080 x 4294967296 colors\r\n"
    "    Manufacturer : ASUS\r\n"
    "        Model : All Series\r\n";

// The same data with related items joined on one line by six blanks. Some labels differ from the
// full layout, such as OperatingSystem and AdapterRAM, so joining the lines of one text does not
// give the other.
const char kCompactReport[] =
    "Operating Environment Information\r\n"
    "    OperatingSystem : Microsoft Windows 10 Pro      Version : 10.0.19045      ServicePack : "
    "0.0\r\n"
    "    NowLocalTime : 20240305-070809      LastBootTime : 20240301-120000\r\n"
    "    Multiprocessor Free      ProcessorUse : 2\r\n"
    "    Processor : Intel(R) Core(TM) i5      Revision : 15363      Intel64 Family 6 Model 60\r\n"
    "    Processor : AMD Ryzen 5      Revision : 2      AMD64\r\n"
    "    CacheMemory : L1 Cache = 256 kByte\r\n"
    "    CacheMemory : Cache Memory 1 = 1,024 kByte\r\n"
    "    CacheMemory : Cache Memory 2 = 8,192 kByte\r\n"
    "    FreePhysicalMemory : 1,048,576 / 2,097,152 Byte      FreeVirtualMemory : 3,000,000 / "
    "4,194,304 Byte\r\n"
    "    GraphicAdapter : GeForce GTX 1060      AdapterRAM : 4,293,918,720 Byte\r\n"
    "        DriverVersion : 31.0.15.3623      GraphicMode : 1920 x 1080 x 4294967296 colors\r\n"
    "    Manufacturer : ASUS      Model : All Series\r\n";

TEST_F(OperatingInfo, BothLayoutsFromRecordedRows) {
  EXPECT_EQ(EnvironmentReport(t.prog), kFullReport);
  EXPECT_EQ(EnvironmentReportCompact(t.prog), kCompactReport);
  EXPECT_EQ(t.DebugText(), "");  // nothing failed, nothing logged
}

TEST_F(OperatingInfo, ObjectsWithoutPropertiesStillGiveEveryLine) {
  // One object without properties is not the same as no object: labels and separators stay, as in
  // "ServicePack : ." and "NowLocalTime : -". Cache memory is the exception, since a row without a
  // size gives no line.
  info.SetRows(kOs, {{}});
  info.SetRows(kCpu, {{}});
  info.SetRows(kCache, {{}});
  info.SetRows(kVideo, {{}});
  info.SetRows(kComputer, {{}});
  EXPECT_EQ(EnvironmentReport(t.prog),
            "Operating Environment Information\r\n"
            "    Operating System : \r\n"
            "        Version : \r\n"
            "        ServicePack : .\r\n"
            "    NowLocalTime : -\r\n"
            "    LastBootTime : -\r\n"
            "    \r\n"
            "        ProcessorUse : \r\n"
            "    Processor : \r\n"
            "        Revision : \r\n"
            "        \r\n"
            "    FreePhysicalMemory :  /  Byte\r\n"
            "    FreeVirtualMemory :  /  Byte\r\n"
            "    GraphicAdapter : \r\n"
            "        GraphicRAM :  Byte\r\n"
            "        DriverVersion : \r\n"
            "        GraphicMode : \r\n"
            "    Manufacturer : \r\n"
            "        Model : \r\n");
}

TEST_F(OperatingInfo, AFailedQueryLeavesOutOnlyItsLines) {
  // The processor query fails while the cache query succeeds with no rows; both leave their lines
  // out and the rest of the report goes on.
  info.FailQuery(kCpu);
  info.SetRows(kCache, {});
  const std::string report = EnvironmentReport(t.prog);
  std::string expected = kFullReport;
  // The colon keeps the search from stopping at ProcessorUse. From here up to FreePhysicalMemory
  // lie the processor lines and the cache lines, which are cut out together.
  const size_t cpu = expected.find("    Processor : ");
  const size_t memory = expected.find("    FreePhysicalMemory");
  expected.erase(cpu, memory - cpu);
  EXPECT_EQ(report, expected);
  EXPECT_NE(
      t.DebugText().find(" Error Trap : EnvironmentReport : CODE-2147217392  Invalid class\r\n"),
      std::string::npos)
      << t.DebugText();

  // Every query failing (no WMI at all) still gives the heading.
  for (const char* q : {kOs, kCpu, kCache, kVideo, kComputer})
    info.FailQuery(q, 429, "ActiveX component can't create object");
  EXPECT_EQ(EnvironmentReportCompact(t.prog), "Operating Environment Information\r\n");
  // No system information service at all: the same.
  t.prog.sys.system_info = nullptr;
  EXPECT_EQ(EnvironmentReport(t.prog), "Operating Environment Information\r\n");
}

TEST_F(OperatingInfo, OneGraphicsAdapterOnlyAndTheQueriesInOrder) {
  // Drops anything recorded earlier, so the comparison below shows that one report runs each query
  // exactly once.
  info.queries.clear();
  const std::string report = EnvironmentReport(t.prog);
  EXPECT_EQ(report.find("Second Adapter"), std::string::npos);
  EXPECT_EQ(info.queries, (std::vector<std::string>{kOs, kCpu, kCache, kVideo, kComputer}));
}

TEST_F(OperatingInfo, EndOfProgramEntry) {
  t.SetNow(2024, 3, 5, 7, 8, 9);
  // 1610612736 bytes / 1024 = 1,572,864 kByte, and the free percentage is 100 less the load: 100 -
  // 63 = 37. The figure has nine columns; 33,554,432 needs ten and pushes the rest of the line
  // along.
  const struct {
    uint64_t available;
    uint32_t load;
    const char* line;
  } cases[] = {
      {1610612736, 63, "\u3000\u3000Available Physical Memory 1,572,864 kByte    37 %\r\n"},
      // Beyond 4 GB the real figure, not a capped or wrapped one.
      {8589934592, 20, "\u3000\u3000Available Physical Memory 8,388,608 kByte    80 %\r\n"},
      // A figure one character too long for its field widens it (FormatField's rule).
      {34359738368, 0, "\u3000\u3000Available Physical Memory 33,554,432  kByte   100 %\r\n"},
  };
  // The log is appended to, so the three entries pile up and are compared in one go at the end.
  // Each ends with an empty line.
  std::string expected;
  for (const auto& c : cases) {
    info.memory.available_physical = c.available;
    info.memory.memory_load = c.load;
    WriteOperatingInformation(t.prog);
    expected += std::string("2024/03/05 07:08:09 OperatingInformation\r\n") + kCompactReport +
                c.line + "\r\n";
  }
  EXPECT_EQ(t.DebugText(), expected);
}

TEST_F(OperatingInfo, EndOfProgramEntryWithoutMemoryStatus) {
  t.SetNow(2024, 3, 5, 7, 8, 9);
  // The entry is still written: the figure falls back to 0 kByte and the load to 0, which shows as
  // 100 %. The error line stands in the log too, hence the search for parts instead of a
  // comparison of the whole.
  info.FailMemory();
  WriteOperatingInformation(t.prog);
  const std::string log = t.DebugText();
  EXPECT_NE(log.find(" Error Trap : WriteOperatingInformation : CODE5  "), std::string::npos)
      << log;
  EXPECT_NE(log.find(std::string("OperatingInformation\r\n") + kCompactReport +
                     "\u3000\u3000Available Physical Memory         0 kByte   100 %\r\n\r\n"),
            std::string::npos)
      << log;
}

TEST_F(OperatingInfo, MenuWritesTheFullReportIntoTheLog) {
  // Text already in the log is kept; the report is added after a blank line and followed by
  // another.
  Forms(t.prog).form_main.txtLog.SetText("before\r\n");
  MenuOperatingInfoClick(t.prog);
  EXPECT_EQ(Forms(t.prog).form_main.txtLog.Text(),
            std::string("before\r\n\r\n") + kFullReport + "\r\n");
}

}  // namespace
}  // namespace rw
