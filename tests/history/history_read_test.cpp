// Reading the wage record files back: which names are record files, the rows of TXT and CSV
// files as the program writes them, the year of each row, and the lines that are skipped.
#include "measure/history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "record_files.h"

namespace rw {
namespace {

using test::RecordFile;
using test::RecordRow;
using test::TestRow;

// Feeds file names and file bytes to the record reader and checks what comes back.
// ParseRecordFileName splits a name into base, stamp and kind; ReadRecordFile needs that result,
// because a row's own time has no year, and adds to the rows and counters it is handed.
// ReadHistory takes whole files with their names and returns the rows of all record files merged
// by time. Most input is built with RecordRow and RecordFile, so a change of the row layout in the
// writer shows up here as a reading failure. The last test covers the day arithmetic under the
// times.
TEST(RecordFileNameTest, NamesOfRecordFiles) {
  struct Case {
    const char* name;
    bool record;
    const char* base;
    int year, month;
    bool per_start, csv;
  };
  // The digits at the end of the name decide. 202412210310 reads as 2024-12-21 03:10, a start
  // stamp. In Run123456202701 the last twelve would give month 56, so the 123456 stays in the
  // base. The fourteen digits after PayAdviceKept fit neither form: the last six give month 00,
  // the last twelve hour 30. The extension is matched in either case.
  const Case cases[] = {
      {"PayAdvice202412.txt", true, "PayAdvice", 2024, 12, false, false},
      {"PayAdvice202412.CSV", true, "PayAdvice", 2024, 12, false, true},
      {"PayAdvice202412210310.txt", true, "PayAdvice", 2024, 12, true, false},
      {"Hero2202701.csv", true, "Hero2", 2027, 1, false, true},
      // A base name ending in six digits: the twelve are no start stamp, the last six a month.
      {"Run123456202701.txt", true, "Run123456", 2027, 1, false, false},
      {"202701.txt", true, "", 2027, 1, false, false},
      {"PayAdvice202413.txt", false, "", 0, 0, false, false},
      {"PayAdvice20241.txt", false, "", 0, 0, false, false},
      {"PayAdvice202412.log", false, "", 0, 0, false, false},
      {"PayAdviceKept20270104123000.txt", false, "", 0, 0, false, false},
      {"debug.txt", false, "", 0, 0, false, false},
      {"Capture.bmp", false, "", 0, 0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto name = ParseRecordFileName(c.name);
    // An ASSERT, since the checks below look into the optional and must not run when it is empty.
    ASSERT_EQ(name.has_value(), c.record);
    if (!c.record) continue;
    EXPECT_EQ(name->base, c.base);
    EXPECT_EQ(name->year, c.year);
    EXPECT_EQ(name->month, c.month);
    EXPECT_EQ(name->per_start, c.per_start);
    EXPECT_EQ(name->csv, c.csv);
  }
}

// The rows of one file's bytes under a name.
struct Read {
  std::vector<HistoryRow> rows;
  HistoryReadStats stats;
};
// The parsed name is dereferenced unchecked, so file_name must be one that ParseRecordFileName
// accepts. Each call starts with empty rows and zeroed counters.
Read ReadOne(const std::string& file_name, const std::string& bytes) {
  Read r;
  ReadRecordFile(*ParseRecordFileName(file_name), bytes, r.rows, r.stats);
  return r;
}

TEST(HistoryReadTest, RowsOfBothKindsReadTheNumbersTheProgramWrote) {
  TestRow big;
  big.time = "12/21 03:15";
  big.level = 125;
  big.exp = 1234567;
  // Needs more than 32 bits, so a reader that narrows money on the way fails here.
  big.money = 9876543210;
  big.exp_gain = 6024300;
  big.money_gain = -421500;
  big.exp_tenths = 12345;  // 1,234.5 minutes: grouped in a text file
  big.money_tenths = 100;
  // One row goes through both kinds against one set of expectations: grouping and separators may
  // differ between the files, the values read may not.
  for (const bool csv : {false, true}) {
    SCOPED_TRACE(csv ? "csv" : "txt");
    const Read r =
        ReadOne(csv ? "PayAdvice202412.csv" : "PayAdvice202412.txt", RecordFile({big}, csv));
    ASSERT_EQ(r.rows.size(), 1u);
    EXPECT_EQ(r.stats.damaged, 0);
    const HistoryRow& row = r.rows[0];
    // The row holds just "12/21 03:15"; 2024 comes from the file name.
    EXPECT_EQ(row.time, MinuteOf(2024, 12, 21, 3, 15));
    EXPECT_EQ(row.level, 125);
    EXPECT_EQ(row.exp, 1234567);
    EXPECT_EQ(row.money, 9876543210);
    EXPECT_EQ(row.exp_gained, 6024300);
    EXPECT_EQ(row.money_gained, -421500);
    EXPECT_EQ(row.exp_tenths, 12345);
    EXPECT_EQ(row.exp_wage_k, 292);  // floor(6,024,300 / 74,070 s x 3.6)
    EXPECT_EQ(row.money_tenths, 100);
    EXPECT_EQ(row.money_wage_k, -2529);  // floor(-421500 / 600 s x 3.6)
  }
}

TEST(HistoryReadTest, TheYearOfARowComesFromItsFilesStamp) {
  struct Case {
    const char* file;
    const char* row_time;
    int year, month, day;
  };
  // A row whose month is before the stamp's month belongs to the next year: 01 in a 202612 file is
  // January 2027. A month equal to or after the stamp's keeps the year, as 04 does in a 202703
  // file. The year must be known before the day is checked, since 02/29 exists in 2024 but not in
  // 2027.
  const Case cases[] = {
      {"PayAdvice202612.txt", "12/31 23:58", 2026, 12, 31},
      // A measurement past New Year writes January into the December file.
      {"PayAdvice202612.txt", "01/01 00:04", 2027, 1, 1},
      {"PayAdvice202612312350.csv", "01/01 00:06", 2027, 1, 1},
      {"PayAdvice202701.txt", "01/04 12:55", 2027, 1, 4},
      // A month file's later month (a run past the end of the month) keeps the year.
      {"PayAdvice202703.txt", "04/01 00:10", 2027, 4, 1},
      {"PayAdvice202402.txt", "02/29 10:00", 2024, 2, 29},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.row_time);
    TestRow row;
    row.time = c.row_time;
    const std::string name = c.file;
    const Read r = ReadOne(name, RecordFile({row}, name.find(".csv") != std::string::npos));
    ASSERT_EQ(r.rows.size(), 1u);
    // Compares the date alone: the minute of the day (1440 to a day) is taken from the row itself
    // and added to the expected midnight.
    EXPECT_EQ(r.rows[0].time, MinuteOf(c.year, c.month, c.day, 0, 0) + (r.rows[0].time % 1440));
    const CivilDate d = DateOfDay(DayOfMinute(r.rows[0].time));
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.month, c.month);
    EXPECT_EQ(d.day, c.day);
  }
}

TEST(HistoryReadTest, DamagedLinesAreCountedAndSkippedHeadersAndBlankLinesAreNot) {
  TestRow a;
  a.time = "01/04 12:00";
  a.exp_gain = 1000;
  TestRow b = a;
  b.time = "01/04 12:06";
  for (const bool csv : {false, true}) {
    SCOPED_TRACE(csv ? "csv" : "txt");
    // Every damaged variant but the last two is made from this valid row, so each differs from it
    // in one respect. The replacements at position 0 rely on the row beginning with its "mm/dd"
    // time.
    const std::string good = RecordRow(a, csv);
    const std::string header = csv ? kWageRecordHeaderCsv : kWageRecordHeaderTxt;
    struct Case {
      std::string what, line;
      bool damaged;
    };
    // The added field uses the separator of its kind, a comma for CSV and two blanks for text, so
    // that it counts as an eleventh field and not as part of the tenth.
    std::string extra_field = good + (csv ? " ,  5" : "  5");
    std::string bad_month = good;
    bad_month.replace(0, 2, "13");
    std::string no_leap = good;
    no_leap.replace(0, 5, "02/29");  // 2027 has no 29 February
    std::string letters = good;
    // The text row groups its thousands and the CSV row does not, hence the two searches. The
    // first match is the exp field, which becomes "x,000" or "x000".
    letters.replace(
        letters.find("1,000") != std::string::npos ? letters.find("1,000") : letters.find("1000"),
        1, "x");
    // The binary line is given its length of 4 because it holds a zero byte, at which a plain C
    // string would end.
    const Case cases[] = {
        {"a header in the middle", header, false},
        {"a blank line", "", false},
        {"blanks only", "     ", false},
        {"a row cut short", good.substr(0, good.size() / 2), true},
        {"a field too many", extra_field, true},
        {"month 13", bad_month, true},
        {"29 February of a common year", no_leap, true},
        {"a letter in a number", letters, true},
        {"a hand-written note", "best day ever!", true},
        {"binary", std::string("\x01\x02\0\xff", 4), true},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // The line under test stands between two good rows, so finding both shows that reading goes
      // on after it.
      const std::string bytes =
          header + "\r\n" + good + "\r\n" + c.line + "\r\n" + RecordRow(b, csv) + "\r\n";
      const Read r = ReadOne(csv ? "PayAdvice202701.csv" : "PayAdvice202701.txt", bytes);
      EXPECT_EQ(r.rows.size(), 2u);
      EXPECT_EQ(r.stats.damaged, c.damaged ? 1 : 0);
    }
  }
}

TEST(HistoryReadTest, LineEndsByteOrderMarkAndATornLastRow) {
  TestRow a;
  a.time = "01/04 12:00";
  const std::string row = RecordRow(a, false);
  // LF only (a file saved by another editor), a byte-order mark, and a last row torn off by a
  // crash without its line end.
  const std::string bytes = "\xEF\xBB\xBF" + std::string(kWageRecordHeaderTxt) + "\n" + row + "\n" +
                            row + "\n" + row.substr(0, 30);
  // The mark has to be removed before the header is compared; otherwise the header line would
  // count as a second damaged line. The 30 characters of the torn row stop short of its ten
  // fields.
  const Read r = ReadOne("PayAdvice202701.txt", bytes);
  EXPECT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.stats.damaged, 1);
  EXPECT_EQ(r.stats.files, 1);

  const Read empty = ReadOne("PayAdvice202701.txt", "");
  EXPECT_TRUE(empty.rows.empty());
  EXPECT_EQ(empty.stats.damaged, 0);
  const Read header_only =
      ReadOne("PayAdvice202701.csv", std::string(kWageRecordHeaderCsv) + "\r\n");
  EXPECT_TRUE(header_only.rows.empty());
  EXPECT_EQ(header_only.stats.damaged, 0);
}

TEST(HistoryReadTest, NumbersAreReadStrictly) {
  // Thousands separators only in groups of three and only in a text file; a number longer than
  // any the program writes is no number.
  struct Case {
    const char* exp_field;
    bool csv;
    bool read;
    int64_t value;
  };
  // The program's Fixed keeps four decimals in 64 bits, so its largest whole number is
  // 9223372036854775807 / 10000, rounded down to 922337203685477. One more has the same number of
  // digits, so a check of the length alone would let it through.
  const Case cases[] = {
      {"1,234,567", false, true, 1234567},
      {"1234567", false, true, 1234567},
      {"12,34", false, false, 0},
      {"1,2345", false, false, 0},
      {",123", false, false, 0},
      {"123,", false, false, 0},
      {"1234", true, true, 1234},
      {"-0", false, true, 0},
      {"9999999999999999", false, false, 0},
      // The largest whole number the program's type holds, and one more.
      {"922337203685477", false, true, 922337203685477},
      {"922337203685478", false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.exp_field);
    const std::string sep = c.csv ? " ," : "  ";
    // Ten fields in the writer's order, of which just the third, exp, varies. There is no header
    // and no line end, and the row must be read without them.
    const std::string line = std::string("01/04 12:00") + sep + "50" + sep + c.exp_field + sep +
                             "0" + sep + "100" + sep + "0" + sep + "6.0" + sep + "1" + sep + "0.0" +
                             sep + "0";
    const Read r = ReadOne(c.csv ? "PayAdvice202701.csv" : "PayAdvice202701.txt", line);
    // One unreadable number drops the whole row; no row with a zero in its place is kept.
    ASSERT_EQ(r.rows.size(), c.read ? 1u : 0u);
    if (c.read) {
      EXPECT_EQ(r.rows[0].exp, c.value);
    }
  }
}

TEST(HistoryReadTest, EveryRecordFileOfTheFolderInTimeOrder) {
  TestRow jan;
  jan.time = "01/02 10:00";
  TestRow dec = jan;
  dec.time = "12/30 10:00";
  TestRow new_year = jan;
  new_year.time = "01/01 00:02";
  TestRow other = jan;
  other.time = "01/02 09:00";
  // The list is deliberately out of time order: the first file holds the latest row, and the last
  // record file a row that belongs before it. Joining the files as they come would fail the
  // comparison below.
  const std::vector<RecordFileBytes> files = {
      {"PayAdvice202701.txt", RecordFile({jan}, false)},
      {"debug.txt", "2027/01/02 10:00:00 Click : menuRun"},
      {"PayAdvice202612.txt", RecordFile({dec, new_year}, false)},
      // An earlier SaveFile, in CSV.
      {"Hero202701021000.csv", RecordFile({other}, true)},
      {"notes.txt", "not a record"},
  };
  const History h = ReadHistory(files);
  EXPECT_EQ(h.stats.files, 3);
  EXPECT_EQ(h.stats.rows, 4);
  // The lines of debug.txt and notes.txt are not counted as damaged, because those files are
  // passed over by name.
  EXPECT_EQ(h.stats.damaged, 0);
  std::vector<HistoryMinute> times;
  for (const HistoryRow& r : h.rows) times.push_back(r.time);
  EXPECT_EQ(times,
            (std::vector<HistoryMinute>{MinuteOf(2026, 12, 30, 10, 0), MinuteOf(2027, 1, 1, 0, 2),
                                        MinuteOf(2027, 1, 2, 9, 0), MinuteOf(2027, 1, 2, 10, 0)}));
}

TEST(HistoryCalendarTest, DayNumbersAndWeekdays) {
  // Covers the epoch and the day before it, the leap day of 2000, and 1 March 2100, a century year
  // without one.
  for (const auto& [y, m, d] :
       {std::tuple{1970, 1, 1}, std::tuple{2000, 2, 29}, std::tuple{2027, 1, 4},
        std::tuple{1969, 12, 31}, std::tuple{2100, 3, 1}}) {
    const CivilDate c = DateOfDay(DayNumber(y, m, d));
    EXPECT_EQ(std::tie(c.year, c.month, c.day), std::tie(y, m, d));
  }
  // The round trip would also accept a numbering that is consistent but shifted or with gaps; this
  // step over New Year and the weekdays pin it down.
  EXPECT_EQ(DayNumber(2027, 1, 1) - DayNumber(2026, 12, 31), 1);
  EXPECT_EQ(Weekday(DayNumber(2027, 1, 4)), 0);  // a Monday
  EXPECT_EQ(Weekday(DayNumber(2027, 1, 3)), 6);
  // The minute before the epoch belongs to day -1. Plain integer division, -1 / 1440, would give
  // day 0.
  EXPECT_EQ(DayOfMinute(-1), -1);
}

}  // namespace
}  // namespace rw
