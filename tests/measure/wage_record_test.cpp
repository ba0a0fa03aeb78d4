// The wage record files: path, header and rows byte for byte, and what happens when the file
// or its folder is missing or cannot be written.
#include "measure/wage_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "config/settings.h"
#include "core/program.h"
#include "platform/error.h"
#include "support/test_program.h"

namespace rw {
namespace {

const std::string kTxtHeader =
    " Day  Time      Lv          Exp           MMO Money         Get Exp        Get MMO Money   "
    "ExpElapse(min)   ExpWage(k/h)   MmElapse(min)    MM Wage(k/h)\r\n";
const std::string kCsvHeader =
    " Day  Time  ,   Lv  ,       Exp     ,     MMO Money  ,      Get Exp   ,    Get MMO Money , "
    "ExpElapse(min) , ExpWage(k/h) , MmElapse(min) ,  MM Wage(k/h)\r\n";

WageRecordFields ExampleRow() {
  WageRecordFields r;
  r.time = "12/21 03:15";
  r.level = 125;
  r.exp = Fixed(1234);
  r.money = Fixed(500);
  r.exp_gain = Fixed(6000);
  r.money_gain = Fixed(-20);
  r.exp_minutes = Fixed::FromRaw(100000);
  r.exp_wage = Fixed(36);
  return r;
}

TEST(WageRecordRowTest, TxtAndCsvRows) {
  EXPECT_EQ(
      WageRecordRow(ExampleRow(), false),
      "12/21 03:15    125           1,234              500            6,000                -20  "
      "        10.0             36            0.0               0 ");
  EXPECT_EQ(
      WageRecordRow(ExampleRow(), true),
      "12/21 03:15 ,  125  ,         1234  ,           500  ,          6000  ,             -20  ,"
      "       10.0  ,          36  ,         0.0  ,            0 ");
}

TEST(WageRecordRowTest, CsvFieldsHoldNoComma) {
  WageRecordFields r = ExampleRow();
  r.exp = Fixed(123456789);
  r.money = Fixed::FromInt64(9876543210);
  r.exp_gain = Fixed(-1234567);
  r.money_wage = Fixed(1234567);
  r.money_minutes = Fixed::FromRaw(123450000);  // 12345.0 minutes
  const std::string csv = WageRecordRow(r, true);
  EXPECT_EQ(
      csv,
      "12/21 03:15 ,  125  ,    123456789  ,    9876543210  ,      -1234567  ,             -20  ,"
      "       10.0  ,          36  ,     12345.0  ,      1234567 ");
  // Ten fields, so nine separators and no other comma.
  size_t commas = 0;
  for (char c : csv) commas += c == ',' ? 1 : 0;
  EXPECT_EQ(commas, 9u);
  EXPECT_NE(WageRecordRow(r, false).find("-1,234,567"), std::string::npos);
}

class WageRecordTest : public ::testing::Test {
 protected:
  WageRecordTest() {
    ApplyGeneralDefaults(prog.SettingData, t.fs().ProgramFolder());
    t.SetNow(2024, 12, 21, 3, 15, 0);
    prog.LogStartStamp = "202412210310";
  }
  std::string File(const std::string& path) { return t.fs().FileBytes(path).value_or("<missing>"); }

  TestProgram t;
  Program& prog = t.prog;
  HeadlessFileSystem& fs = t.fs();
};

TEST_F(WageRecordTest, PathFromTheSettings) {
  EXPECT_EQ(WageRecordPath(prog), "C:\\Ratewright\\log\\PayAdvice202412.txt");
  prog.SettingData.SaveCsv = true;
  EXPECT_EQ(WageRecordPath(prog), "C:\\Ratewright\\log\\PayAdvice202412.csv");
  prog.SettingData.SaveDistance = false;
  EXPECT_EQ(WageRecordPath(prog), "C:\\Ratewright\\log\\PayAdvice202412210310.csv");
  prog.SettingData.SaveFolder = "D:\\";
  prog.SettingData.SaveFile = "Wage";
  EXPECT_EQ(WageRecordPath(prog), "D:\\log\\Wage202412210310.csv");
}

TEST_F(WageRecordTest, HeaderThenRowsInTheFolderCreatedLevelByLevel) {
  prog.SettingData.SaveFolder = "C:\\Records\\2024";
  WriteWageRecord(prog, "", kWageRecordBegin);
  const std::string path = "C:\\Records\\2024\\log\\PayAdvice202412.txt";
  EXPECT_EQ(File(path), kTxtHeader);
  WriteWageRecord(prog, "row 1", kWageRecordRow);
  WriteWageRecord(prog, "row 2", kWageRecordRow);
  EXPECT_EQ(File(path), kTxtHeader + "row 1\r\nrow 2\r\n");

  prog.SettingData.SaveCsv = true;
  prog.LogStartStamp = "202501010000";
  WriteWageRecord(prog, "", kWageRecordBegin);
  EXPECT_EQ(File("C:\\Records\\2024\\log\\PayAdvice202501.csv"), kCsvHeader);
  EXPECT_EQ(t.DebugText(), "");
}

TEST_F(WageRecordTest, TwoStartsInAMonthShareOneFileAndOneHeader) {
  WriteWageRecord(prog, "", kWageRecordBegin);
  WriteWageRecord(prog, "first run", kWageRecordRow);
  prog.LogStartStamp = "202412281800";
  WriteWageRecord(prog, "", kWageRecordBegin);
  WriteWageRecord(prog, "second run", kWageRecordRow);
  EXPECT_EQ(File("C:\\Ratewright\\log\\PayAdvice202412.txt"),
            kTxtHeader + "first run\r\nsecond run\r\n");
}

TEST_F(WageRecordTest, EveryStartItsOwnFileWithoutSaveDistance) {
  prog.SettingData.SaveDistance = false;
  WriteWageRecord(prog, "", kWageRecordBegin);
  WriteWageRecord(prog, "first run", kWageRecordRow);
  prog.LogStartStamp = "202412281800";
  WriteWageRecord(prog, "", kWageRecordBegin);
  WriteWageRecord(prog, "second run", kWageRecordRow);
  EXPECT_EQ(File("C:\\Ratewright\\log\\PayAdvice202412210310.txt"), kTxtHeader + "first run\r\n");
  EXPECT_EQ(File("C:\\Ratewright\\log\\PayAdvice202412281800.txt"), kTxtHeader + "second run\r\n");
}

TEST_F(WageRecordTest, ARowForAMissingFileStartsItWithTheHeaderAndKeepsTheRow) {
  WriteWageRecord(prog, "", kWageRecordBegin);
  WriteWageRecord(prog, "txt row", kWageRecordRow);
  // Switched to CSV while logging: the new file gets its header and this row.
  prog.SettingData.SaveCsv = true;
  WriteWageRecord(prog, "csv row 1", kWageRecordRow);
  WriteWageRecord(prog, "csv row 2", kWageRecordRow);
  EXPECT_EQ(File("C:\\Ratewright\\log\\PayAdvice202412.txt"), kTxtHeader + "txt row\r\n");
  EXPECT_EQ(File("C:\\Ratewright\\log\\PayAdvice202412.csv"),
            kCsvHeader + "csv row 1\r\ncsv row 2\r\n");
  // Another file name, and a file deleted while logging, the same way.
  prog.SettingData.SaveFile = "Other";
  WriteWageRecord(prog, "other row", kWageRecordRow);
  EXPECT_EQ(File("C:\\Ratewright\\log\\Other202412.csv"), kCsvHeader + "other row\r\n");
  fs.DeleteFile("C:\\Ratewright\\log\\Other202412.csv");
  WriteWageRecord(prog, "after delete", kWageRecordRow);
  EXPECT_EQ(File("C:\\Ratewright\\log\\Other202412.csv"), kCsvHeader + "after delete\r\n");
}

TEST_F(WageRecordTest, NothingWhileLoggingIsStopped) {
  prog.LogStartStamp.clear();
  WriteWageRecord(prog, "", kWageRecordBegin);
  WriteWageRecord(prog, "row", kWageRecordRow);
  EXPECT_FALSE(fs.FolderExists("C:\\Ratewright\\log"));
}

TEST_F(WageRecordTest, AnUnwritablePlaceSkipsTheRowAndLogsIt) {
  WriteWageRecord(prog, "", kWageRecordBegin);
  WriteWageRecord(prog, "kept", kWageRecordRow);
  const std::string path = "C:\\Ratewright\\log\\PayAdvice202412.txt";

  struct Case {
    const char* what;
    std::function<void(HeadlessFileSystem&)> fault;
    std::string entry;
  };
  const Case cases[] = {
      {"read-only folder", [](HeadlessFileSystem& f) { f.SetReadOnly("C:\\Ratewright\\log"); },
       "Error Trap : WriteWageRecord : CODE70  Permission denied"},
      {"file locked by another program",
       [&](HeadlessFileSystem& f) { f.FailWrites(path, kErrPathFileAccess); },
       "Error Trap : WriteWageRecord : CODE75  Path/File access error"},
      {"disk full",
       [](HeadlessFileSystem& f) { f.FailWrites("C:\\Ratewright\\log", kErrDiskFull); },
       "Error Trap : WriteWageRecord : CODE61  Disk full"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (fs.FileExists("C:\\Ratewright\\debug.txt")) fs.DeleteFile("C:\\Ratewright\\debug.txt");
    c.fault(fs);
    WriteWageRecord(prog, "lost", kWageRecordRow);
    fs.ClearFaults();
    EXPECT_EQ(File(path), kTxtHeader + "kept\r\n");
    EXPECT_EQ(t.DebugText(), "2024/12/21 03:15:00 " + c.entry + "\r\n");
  }
  // Once the file can be written again, rows go on.
  WriteWageRecord(prog, "next", kWageRecordRow);
  EXPECT_EQ(File(path), kTxtHeader + "kept\r\nnext\r\n");
}

TEST_F(WageRecordTest, AFolderThatCannotBeCreatedSkipsTheRow) {
  // A drive that has gone away.
  prog.SettingData.SaveFolder = "E:\\Records";
  WriteWageRecord(prog, "", kWageRecordBegin);
  WriteWageRecord(prog, "lost", kWageRecordRow);
  const std::string log = t.DebugText();
  EXPECT_NE(log.find(" Error Trap : WriteWageRecord : CODE"), std::string::npos) << log;
  EXPECT_FALSE(fs.FileExists("E:\\Records\\log\\PayAdvice202412.txt"));
}

}  // namespace
}  // namespace rw
