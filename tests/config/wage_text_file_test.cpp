// Wage.txt: the lines as the file holds them, replaced whole, and a replace that fails keeping
// the last whole file.
#include "config/wage_text_file.h"

#include <gtest/gtest.h>

#include "support/test_program.h"

namespace rw {
namespace {

constexpr char kPath[] = "C:\\Ratewright\\Wage.txt";

TEST(WageTextFileTest, HoldsTheLinesInUtf8AndIsReplacedWhole) {
  TestProgram t;
  EXPECT_TRUE(WriteWageTextFile(t.prog, "C:\\Ratewright",
                                {"Exp 540 k/h", "Money - k/h", "Lv 52 in 1 h 45 min"}));
  EXPECT_EQ(t.ReadFile(kPath), "Exp 540 k/h\r\nMoney - k/h\r\nLv 52 in 1 h 45 min\r\n");
  // A shorter text leaves nothing of the longer one.
  EXPECT_TRUE(WriteWageTextFile(t.prog, "C:\\Ratewright", {"Exp 1 k/h \xC2\xB7 Money 2 k/h"}));
  EXPECT_EQ(t.ReadFile(kPath), "Exp 1 k/h \xC2\xB7 Money 2 k/h\r\n");
  EXPECT_FALSE(t.fs().FileExists("C:\\Ratewright\\Wage.txt.tmp"));
  EXPECT_EQ(t.DebugText(), "");
}

TEST(WageTextFileTest, AFailedReplaceKeepsTheLastWholeFileAndSaysSo) {
  TestProgram t;
  ASSERT_TRUE(WriteWageTextFile(t.prog, "C:\\Ratewright", {"first"}));
  // A streaming program holding the file: the replace is refused.
  t.fs().Lock(kPath);
  EXPECT_FALSE(WriteWageTextFile(t.prog, "C:\\Ratewright", {"second"}));
  EXPECT_EQ(t.ReadFile(kPath), "first\r\n");
  EXPECT_NE(t.DebugText().find("Error Trap : WriteWageTextFile : "), std::string::npos);
  // A full disk for the temporary file: the same.
  t.fs().Unlock(kPath);
  t.fs().FailWrites("C:\\Ratewright\\Wage.txt.tmp", 61);
  EXPECT_FALSE(WriteWageTextFile(t.prog, "C:\\Ratewright", {"third"}));
  EXPECT_EQ(t.ReadFile(kPath), "first\r\n");
}

}  // namespace
}  // namespace rw
