// The wage record files: path, header and rows byte for byte, and what happens when the file
// or its folder is missing or cannot be written.
#include "measure/wage_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/settings.h"
#include "core/program.h"
#include "platform/error.h"
#include "support/test_program.h"
#include "toolkit/ui_backend.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

const std::string kTxtHeader =
    " Day  Time      Lv          Exp           MMO Money         Get Exp        Get MMO Money   "
    "ExpElapse(min)   ExpWage(k/h)   MmElapse(min)    MM Wage(k/h)\r\n";
const std::string kCsvHeader =
    " Day  Time  ,   Lv  ,       Exp     ,     MMO Money  ,      Get Exp   ,    Get MMO Money , "
    "ExpElapse(min) , ExpWage(k/h) , MmElapse(min) ,  MM Wage(k/h)\r\n";

WageInterval ExampleRow() {
  WageInterval r;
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
  WageInterval r = ExampleRow();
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
    prog.measure.LogStartStamp = "202412210310";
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
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  const std::string path = "C:\\Records\\2024\\log\\PayAdvice202412.txt";
  EXPECT_EQ(File(path), kTxtHeader);
  WriteWageRecord(prog, "row 1", WageRecordMode::kRow);
  WriteWageRecord(prog, "row 2", WageRecordMode::kRow);
  EXPECT_EQ(File(path), kTxtHeader + "row 1\r\nrow 2\r\n");

  prog.SettingData.SaveCsv = true;
  prog.measure.LogStartStamp = "202501010000";
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  EXPECT_EQ(File("C:\\Records\\2024\\log\\PayAdvice202501.csv"), kCsvHeader);
  EXPECT_EQ(t.DebugText(), "");
}

TEST_F(WageRecordTest, TwoStartsInAMonthShareOneFileAndOneHeader) {
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  WriteWageRecord(prog, "first run", WageRecordMode::kRow);
  prog.measure.LogStartStamp = "202412281800";
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  WriteWageRecord(prog, "second run", WageRecordMode::kRow);
  EXPECT_EQ(File("C:\\Ratewright\\log\\PayAdvice202412.txt"),
            kTxtHeader + "first run\r\nsecond run\r\n");
}

TEST_F(WageRecordTest, EveryStartItsOwnFileWithoutSaveDistance) {
  prog.SettingData.SaveDistance = false;
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  WriteWageRecord(prog, "first run", WageRecordMode::kRow);
  prog.measure.LogStartStamp = "202412281800";
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  WriteWageRecord(prog, "second run", WageRecordMode::kRow);
  EXPECT_EQ(File("C:\\Ratewright\\log\\PayAdvice202412210310.txt"), kTxtHeader + "first run\r\n");
  EXPECT_EQ(File("C:\\Ratewright\\log\\PayAdvice202412281800.txt"), kTxtHeader + "second run\r\n");
}

TEST_F(WageRecordTest, ARowForAMissingFileStartsItWithTheHeaderAndKeepsTheRow) {
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  WriteWageRecord(prog, "txt row", WageRecordMode::kRow);
  // Switched to CSV while logging: the new file gets its header and this row.
  prog.SettingData.SaveCsv = true;
  WriteWageRecord(prog, "csv row 1", WageRecordMode::kRow);
  WriteWageRecord(prog, "csv row 2", WageRecordMode::kRow);
  EXPECT_EQ(File("C:\\Ratewright\\log\\PayAdvice202412.txt"), kTxtHeader + "txt row\r\n");
  EXPECT_EQ(File("C:\\Ratewright\\log\\PayAdvice202412.csv"),
            kCsvHeader + "csv row 1\r\ncsv row 2\r\n");
  // Another file name, and a file deleted while logging, the same way.
  prog.SettingData.SaveFile = "Other";
  WriteWageRecord(prog, "other row", WageRecordMode::kRow);
  EXPECT_EQ(File("C:\\Ratewright\\log\\Other202412.csv"), kCsvHeader + "other row\r\n");
  fs.DeleteFile("C:\\Ratewright\\log\\Other202412.csv");
  WriteWageRecord(prog, "after delete", WageRecordMode::kRow);
  EXPECT_EQ(File("C:\\Ratewright\\log\\Other202412.csv"), kCsvHeader + "after delete\r\n");
}

TEST_F(WageRecordTest, NothingWhileLoggingIsStopped) {
  prog.measure.LogStartStamp.clear();
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  WriteWageRecord(prog, "row", WageRecordMode::kRow);
  EXPECT_FALSE(fs.FolderExists("C:\\Ratewright\\log"));
}

// ---- Rows that cannot be written ----------------------------------------------------------------

constexpr char kTxtPath[] = "C:\\Ratewright\\log\\PayAdvice202412.txt";

// The text log's lines and the debug log's entries (without their time stamps).
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    out.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

class KeptRowsTest : public WageRecordTest {
 protected:
  std::vector<std::string> TextLog() { return LinesOf(Forms(prog).form_main.txtLog.Text()); }
  std::vector<std::string> Debug() {
    std::vector<std::string> out;
    for (const std::string& line : LinesOf(t.DebugText())) out.push_back(line.substr(20));
    return out;
  }
  // A row as the measurement makes it, told apart by its level.
  static std::string Row(int level) {
    WageInterval r = ExampleRow();
    r.level = level;
    return WageRecordRow(r, false);
  }
};

struct RowFault {
  const char* what;
  std::function<void(HeadlessFileSystem&)> inject;
  std::string entry;
};

TEST_F(KeptRowsTest, RowsThatCannotBeWrittenAreKeptAndWrittenInOrderOnceTheyCan) {
  const RowFault faults[] = {
      {"record file locked by another program", [](HeadlessFileSystem& f) { f.Lock(kTxtPath); },
       "Error Trap : WriteWageRecord : CODE70  Permission denied"},
      {"record file that refuses writes",
       [](HeadlessFileSystem& f) { f.FailWrites(kTxtPath, kErrPathFileAccess); },
       "Error Trap : WriteWageRecord : CODE75  Path/File access error"},
      {"record folder read-only",
       [](HeadlessFileSystem& f) { f.SetReadOnly("C:\\Ratewright\\log"); },
       "Error Trap : WriteWageRecord : CODE70  Permission denied"},
      {"disk full",
       [](HeadlessFileSystem& f) { f.FailWrites("C:\\Ratewright\\log", kErrDiskFull); },
       "Error Trap : WriteWageRecord : CODE61  Disk full"},
  };
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  WriteWageRecord(prog, Row(1), WageRecordMode::kRow);
  std::string expected = kTxtHeader + Row(1) + "\r\n";
  int level = 1;
  for (const RowFault& c : faults) {
    SCOPED_TRACE(c.what);
    if (fs.FileExists("C:\\Ratewright\\debug.txt")) fs.DeleteFile("C:\\Ratewright\\debug.txt");
    Forms(prog).form_main.txtLog.SetText("");
    c.inject(fs);
    WriteWageRecord(prog, Row(++level), WageRecordMode::kRow);
    RetryKeptRecordRows(prog);  // a capture-timer tick: still no file, and no news
    WriteWageRecord(prog, Row(++level), WageRecordMode::kRow);
    EXPECT_EQ(File(kTxtPath), expected);
    EXPECT_EQ(prog.results.kept_rows.rows.size(), 2u);
    fs.ClearFaults();
    WriteWageRecord(prog, Row(++level), WageRecordMode::kRow);
    for (int l = level - 2; l <= level; ++l) expected += Row(l) + "\r\n";
    EXPECT_EQ(File(kTxtPath), expected);
    EXPECT_TRUE(prog.results.kept_rows.rows.empty());
    EXPECT_EQ(TextLog(), (std::vector<std::string>{kRowsKeptLine, "Kept record rows written: 2."}));
    EXPECT_EQ(Debug(),
              (std::vector<std::string>{c.entry, c.entry, "Kept record rows written: 2."}));
  }
}

TEST_F(KeptRowsTest, TheCaptureTimersRetryWritesThemWithoutWaitingForANewRow) {
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  fs.Lock(kTxtPath);
  WriteWageRecord(prog, Row(1), WageRecordMode::kRow);
  fs.Unlock(kTxtPath);
  RetryKeptRecordRows(prog);
  EXPECT_EQ(File(kTxtPath), kTxtHeader + Row(1) + "\r\n");
  EXPECT_EQ(TextLog().back(), "Kept record rows written: 1.");
  RetryKeptRecordRows(prog);  // nothing left: nothing said
  EXPECT_EQ(TextLog().size(), 2u);
}

// Disk space runs out in the middle of a row: the piece that got onto the disk is taken off
// again, so the file never holds a row with its last columns missing.
TEST_F(KeptRowsTest, ADiskThatFillsUpPartWayLeavesNoTornRow) {
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  WriteWageRecord(prog, Row(1), WageRecordMode::kRow);
  const std::string before = File(kTxtPath);
  for (const uint64_t room : {0u, 1u, 40u, 120u}) {
    SCOPED_TRACE(room);
    fs.SetFreeSpace(room);
    WriteWageRecord(prog, Row(2), WageRecordMode::kRow);
    EXPECT_EQ(File(kTxtPath), before);
    fs.ClearFaults();
    RetryKeptRecordRows(prog);
    EXPECT_EQ(File(kTxtPath), before + Row(2) + "\r\n");
    fs.PutFile(kTxtPath, before);
  }
}

// A row cut short by another program (or an older version) still gets a line end before the
// next row, so that rows never run together.
TEST_F(KeptRowsTest, AFileTornByOthersGetsALineEndBeforeTheNextRow) {
  fs.PutFile(kTxtPath, kTxtHeader + "12/21 03:05    125      ");
  WriteWageRecord(prog, Row(1), WageRecordMode::kRow);
  EXPECT_EQ(File(kTxtPath), kTxtHeader + "12/21 03:05    125      \r\n" + Row(1) + "\r\n");
  // An empty file gets its header with the row.
  fs.PutFile(kTxtPath, "");
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  WriteWageRecord(prog, Row(2), WageRecordMode::kRow);
  EXPECT_EQ(File(kTxtPath), kTxtHeader + Row(2) + "\r\n");
}

// Each kept row goes to the file it was measured for: a row of December into December's file
// after logging restarted in January, a CSV row into the CSV file; a file that is new by then
// gets its header first.
TEST_F(KeptRowsTest, EachRowGoesToItsOwnFileWithTheHeaderWhenTheFileIsNew) {
  prog.SettingData.SaveFolder = "E:\\Maple";
  fs.AddDrive('E');
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  WriteWageRecord(prog, Row(1), WageRecordMode::kRow);
  // The drive goes away.
  std::filesystem::rename(fs.HostPath("E:\\"), fs.root() / "E-away");
  WriteWageRecord(prog, Row(2), WageRecordMode::kRow);
  prog.SettingData.SaveCsv = true;
  WriteWageRecord(prog, WageRecordRow(ExampleRow(), true), WageRecordMode::kRow);
  prog.measure.LogStartStamp = "202501020800";
  prog.SettingData.SaveCsv = false;
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  WriteWageRecord(prog, Row(3), WageRecordMode::kRow);
  EXPECT_EQ(prog.results.kept_rows.rows.size(), 3u);
  EXPECT_EQ(Debug(),
            std::vector<std::string>(4, "Error Trap : WriteWageRecord : CODE76  Path not found"));
  // It comes back as it went.
  std::filesystem::rename(fs.root() / "E-away", fs.HostPath("E:\\"));
  WriteWageRecord(prog, Row(4), WageRecordMode::kRow);
  EXPECT_EQ(File("E:\\Maple\\log\\PayAdvice202412.txt"),
            kTxtHeader + Row(1) + "\r\n" + Row(2) + "\r\n");
  EXPECT_EQ(File("E:\\Maple\\log\\PayAdvice202412.csv"),
            kCsvHeader + WageRecordRow(ExampleRow(), true) + "\r\n");
  EXPECT_EQ(File("E:\\Maple\\log\\PayAdvice202501.txt"),
            kTxtHeader + Row(3) + "\r\n" + Row(4) + "\r\n");
  EXPECT_EQ(TextLog(), (std::vector<std::string>{kRowsKeptLine, "Kept record rows written: 3."}));
}

// Rows kept for two files (a TXT file locked, then logging switched to CSV, the CSV file
// locked too): each file gets its own rows in the order they were measured, a new row never
// ahead of one still kept for its file; a file still locked holds back only its own rows.
TEST_F(KeptRowsTest, EachFileKeepsItsOrderAndALockedFileHoldsBackOnlyItsOwn) {
  constexpr char kCsvPath[] = "C:\\Ratewright\\log\\PayAdvice202412.csv";
  auto csv_row = [](int level) {
    WageInterval r = ExampleRow();
    r.level = level;
    return WageRecordRow(r, true);
  };
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  fs.Lock(kTxtPath);
  WriteWageRecord(prog, Row(1), WageRecordMode::kRow);
  prog.SettingData.SaveCsv = true;
  fs.Lock(kCsvPath);
  WriteWageRecord(prog, csv_row(2), WageRecordMode::kRow);
  WriteWageRecord(prog, csv_row(3), WageRecordMode::kRow);
  EXPECT_FALSE(fs.FileExists(kCsvPath));
  fs.Unlock(kCsvPath);
  WriteWageRecord(prog, csv_row(4), WageRecordMode::kRow);
  EXPECT_EQ(File(kCsvPath),
            kCsvHeader + csv_row(2) + "\r\n" + csv_row(3) + "\r\n" + csv_row(4) + "\r\n");
  EXPECT_EQ(File(kTxtPath), kTxtHeader);
  ASSERT_EQ(prog.results.kept_rows.rows.size(), 1u);
  EXPECT_EQ(prog.results.kept_rows.rows.front().text, Row(1));
  EXPECT_EQ(TextLog(), std::vector<std::string>{kRowsKeptLine});

  // The CSV file locked again: its new row waits behind nothing of its own but its own.
  fs.Lock(kCsvPath);
  WriteWageRecord(prog, csv_row(5), WageRecordMode::kRow);
  fs.Unlock(kTxtPath);
  RetryKeptRecordRows(prog);
  EXPECT_EQ(File(kTxtPath), kTxtHeader + Row(1) + "\r\n");
  fs.Unlock(kCsvPath);
  WriteWageRecord(prog, csv_row(6), WageRecordMode::kRow);
  EXPECT_EQ(File(kCsvPath), kCsvHeader + csv_row(2) + "\r\n" + csv_row(3) + "\r\n" + csv_row(4) +
                                "\r\n" + csv_row(5) + "\r\n" + csv_row(6) + "\r\n");
  EXPECT_TRUE(prog.results.kept_rows.rows.empty());
  EXPECT_EQ(TextLog().back(), "Kept record rows written: 4.");

  // A disk with room for a short row but not for the long one kept before it: the short one
  // still waits its turn.
  const std::string before = File(kCsvPath);
  const std::string long_row = csv_row(7) + std::string(200, ' ');
  fs.SetFreeSpace(0);
  WriteWageRecord(prog, long_row, WageRecordMode::kRow);
  fs.SetFreeSpace(csv_row(8).size() + 2);
  WriteWageRecord(prog, csv_row(8), WageRecordMode::kRow);
  EXPECT_EQ(File(kCsvPath), before);
  fs.ClearFaults();
  RetryKeptRecordRows(prog);
  EXPECT_EQ(File(kCsvPath), before + long_row + "\r\n" + csv_row(8) + "\r\n");
}

TEST_F(KeptRowsTest, WhatStillCannotBeWrittenAtTheEndIsSavedInAFileOfItsOwn) {
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  fs.Lock(kTxtPath);
  WriteWageRecord(prog, Row(1), WageRecordMode::kRow);
  WriteWageRecord(prog, Row(2), WageRecordMode::kRow);
  prog.SettingData.SaveCsv = true;
  const std::string csv_row = WageRecordRow(ExampleRow(), true);
  fs.SetReadOnly("C:\\Ratewright\\log");
  WriteWageRecord(prog, csv_row, WageRecordMode::kRow);
  t.SetNow(2024, 12, 21, 9, 41, 7);
  t.ui().ExpectMsgBox("", MsgResult::kOk);
  SaveKeptRecordRowsAtEnd(prog);
  t.ui().VerifyExpectations();
  const std::string txt = "C:\\Ratewright\\PayAdviceKept20241221094107.txt";
  const std::string csv = "C:\\Ratewright\\PayAdviceKept20241221094107.csv";
  EXPECT_EQ(File(txt), kTxtHeader + Row(1) + "\r\n" + Row(2) + "\r\n");
  EXPECT_EQ(File(csv), kCsvHeader + csv_row + "\r\n");
  ASSERT_EQ(t.ui().msg_boxes.size(), 1u);
  EXPECT_EQ(t.ui().msg_boxes[0].text,
            "The wage record file could not be written.\r\nThe rows it could not take were saved "
            "in:\r\n" +
                txt + "\r\n" + csv);
  EXPECT_EQ(t.ui().msg_boxes[0].caption, "Wage record file");
  EXPECT_EQ(Debug().back(), "Kept record rows saved in " + txt + ", " + csv + ".");
  EXPECT_TRUE(prog.results.kept_rows.rows.empty());
  // The record file itself is as it was.
  EXPECT_EQ(File(kTxtPath), kTxtHeader);

  // A row kept after that (a capture that ended after the close) is saved at once.
  fs.ClearFaults();
  fs.Lock("C:\\Ratewright\\log\\PayAdvice202412.csv");
  t.SetNow(2024, 12, 21, 9, 41, 9);
  t.ui().ExpectMsgBox("PayAdviceKept20241221094109.csv", MsgResult::kOk);
  WriteWageRecord(prog, csv_row, WageRecordMode::kRow);
  t.ui().VerifyExpectations();
  EXPECT_EQ(File("C:\\Ratewright\\PayAdviceKept20241221094109.csv"), kCsvHeader + csv_row + "\r\n");
}

TEST_F(KeptRowsTest, AtTheEndTheyAreTriedOnceMoreAndWhatIsNowhereToGoIsSaid) {
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  fs.Lock(kTxtPath);
  WriteWageRecord(prog, Row(1), WageRecordMode::kRow);
  fs.Unlock(kTxtPath);
  SaveKeptRecordRowsAtEnd(prog);  // written now: no message
  EXPECT_EQ(File(kTxtPath), kTxtHeader + Row(1) + "\r\n");
  EXPECT_TRUE(t.ui().msg_boxes.empty());

  TestProgram other;
  Program& p = other.prog;
  ApplyGeneralDefaults(p.SettingData, other.fs().ProgramFolder());
  p.measure.LogStartStamp = "202412210310";
  other.fs().FailWrites("C:\\Ratewright\\log", kErrDiskFull);
  other.fs().FailWrites("C:\\Ratewright\\PayAdviceKept20240401120000.txt", kErrDiskFull);
  // Nor can the fallbacks (the local application data, Documents) take them.
  other.fs().FailWrites("C:\\Users\\Player", kErrDiskFull);
  WriteWageRecord(p, Row(1), WageRecordMode::kRow);
  WriteWageRecord(p, Row(2), WageRecordMode::kRow);
  other.ui().ExpectMsgBox("", MsgResult::kOk);
  SaveKeptRecordRowsAtEnd(p);
  other.ui().VerifyExpectations();
  EXPECT_EQ(other.ui().msg_boxes.at(0).text,
            "The wage record file could not be written.\r\n2 record rows could not be saved "
            "anywhere and are lost.");
  // The debug log is the last place to take them.
  EXPECT_NE(other.DebugText().find("2 kept record rows could not be saved:\r\n" + Row(1) + "\r\n" +
                                   Row(2) + "\r\n"),
            std::string::npos)
      << other.DebugText();
}

// Beyond the bound the rows kept so far go to a file of their own, so that memory stays bounded
// and every row is still somewhere, in order; only when even that file cannot be written is the
// oldest row given up, and that is said.
TEST_F(KeptRowsTest, PastTheBoundTheKeptRowsMoveToAFileOfTheirOwn) {
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  fs.Lock(kTxtPath);
  const int total = static_cast<int>(kMaxKeptRecordRows) + 2;
  for (int i = 1; i <= total; ++i) WriteWageRecord(prog, Row(i), WageRecordMode::kRow);
  EXPECT_EQ(prog.results.kept_rows.rows.size(), 2u);
  const std::string kept_file = "C:\\Ratewright\\PayAdviceKept20241221031500.txt";
  std::string moved = kTxtHeader;
  for (int i = 1; i <= static_cast<int>(kMaxKeptRecordRows); ++i) moved += Row(i) + "\r\n";
  EXPECT_EQ(File(kept_file), moved);
  EXPECT_EQ(TextLog(), (std::vector<std::string>{kRowsKeptLine,
                                                 "Kept record rows saved in " + kept_file + "."}));
  fs.Unlock(kTxtPath);
  RetryKeptRecordRows(prog);
  EXPECT_EQ(File(kTxtPath), kTxtHeader + Row(total - 1) + "\r\n" + Row(total) + "\r\n");

  // Nowhere to go at all: the oldest row is given up, and said.
  fs.Lock(kTxtPath);
  fs.SetReadOnly("C:\\Ratewright");
  fs.SetReadOnly("C:\\Users\\Player");
  Forms(prog).form_main.txtLog.SetText("");
  for (int i = 1; i <= total; ++i) WriteWageRecord(prog, Row(i), WageRecordMode::kRow);
  EXPECT_EQ(prog.results.kept_rows.rows.size(), kMaxKeptRecordRows);
  EXPECT_EQ(prog.results.kept_rows.rows.front().text, Row(3));
  EXPECT_EQ(TextLog(),
            (std::vector<std::string>{
                kRowsKeptLine,
                "Record file cannot be written; the oldest kept row is given up: " + Row(1),
                "Record file cannot be written; the oldest kept row is given up: " + Row(2)}));
}

}  // namespace
}  // namespace rw
