// The settings table: its rows place every field of the configuration file once, a file's range
// is the options dialog's unless the row says why it is wider, the ends of every range read back
// while one beyond them is a damaged field, and the README's table says what the rows say.
#include "config/setting_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "capture/screenshot.h"
#include "config/config_file.h"
#include "config/settings.h"
#include "ui/forms/form_option.h"
#include "support/test_program.h"

namespace rw {
namespace {

SettingRecord Defaults() {
  SettingRecord s;
  ApplyGeneralDefaults(s, "C:\\Ratewright");
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  return s;
}

TEST(SettingTableTest, EveryLineOfTheFileHoldsItsFieldsOnceAndInOrder) {
  std::map<int, std::vector<int>> fields;
  std::set<std::string> names;
  for (const SettingRow& row : SettingRows()) {
    EXPECT_TRUE(names.insert(row.name).second) << row.name;
    for (int i = 0; i < row.count; ++i) fields[SettingLine(row, i)].push_back(row.field);
  }
  ASSERT_EQ(fields.begin()->first, 2);
  ASSERT_EQ(fields.rbegin()->first, kWindowNameLine - 1);
  for (int line = 2; line < kWindowNameLine; ++line) {
    SCOPED_TRACE(line);
    std::vector<int> on_line = fields[line];
    std::sort(on_line.begin(), on_line.end());
    ASSERT_FALSE(on_line.empty());
    for (size_t k = 0; k < on_line.size(); ++k) EXPECT_EQ(on_line[k], static_cast<int>(k) + 1);
  }
}

// A file may hold more than the dialog produces only where the row says why; the defaults lie
// within what the file may hold.
TEST(SettingTableTest, TheFilesRangeIsTheDialogsUnlessTheRowSaysWhy) {
  SettingRecord s = Defaults();
  for (const SettingRow& row : SettingRows()) {
    SCOPED_TRACE(row.name);
    if (row.type == SettingType::kNumber && row.dialog != nullptr && row.why_wider == nullptr) {
      EXPECT_EQ(DialogLimit(row), row.limit);
    }
    if (row.type == SettingType::kNumber && row.dialog == nullptr) {
      EXPECT_NE(row.why_wider, nullptr);
    }
    const NumberLimit dialog = DialogLimit(row);
    EXPECT_TRUE(row.limit.Holds(dialog.min) && row.limit.Holds(dialog.max));
    for (int i = 0; i < row.count; ++i) {
      const int32_t number = row.number != nullptr ? row.number(s, i) : 0;
      const std::string text = row.text != nullptr ? row.text(s, i) : std::string();
      EXPECT_EQ(SettingValueProblem(row, i, s, number, text), 0) << "instance " << i;
    }
  }
}

// Each row's field on the dialog exists: a number field is a label, every other kind the named
// control or the first of the controls that begin with that name.
TEST(SettingTableTest, TheDialogHasTheFieldOfEveryRowThatNamesOne) {
  TestProgram t;
  FormOption f(t.ui());
  std::vector<std::string> controls;
  std::vector<Container*> open = {&f};
  while (!open.empty()) {
    Container* c = open.back();
    open.pop_back();
    for (Control* child : c->children()) {
      controls.push_back(child->name());
      if (auto* inner = dynamic_cast<Container*>(child)) open.push_back(inner);
    }
  }
  for (const SettingRow& row : SettingRows()) {
    if (row.dialog == nullptr) continue;
    SCOPED_TRACE(row.name);
    const std::string name = row.dialog;
    bool found = false;
    for (const std::string& c : controls) found = found || c.rfind(name, 0) == 0;
    EXPECT_TRUE(found);
  }
}

TEST(SettingTableTest, TheScreenshotFormatsAreTheOnesTheDialogOffers) {
  const SettingRow& row = SettingNamed("SaveFormat");
  EXPECT_EQ(std::set<std::string>(std::begin(row.choices), std::end(row.choices)),
            (std::set<std::string>{kFormatBmp, kFormatPng, kFormatJpeg90, kFormatJpeg70}));
}

// Reads a file of the defaults with one instance of a row set to a number.
bool ReadsWith(const SettingRow& row, int instance, int32_t value) {
  SettingRecord s = Defaults();
  row.number(s, instance) = value;
  // Patterns as long as a glyph width asks.
  if (std::string(row.name) == "PatternSize.Width" && value > 0 && value < 1000) {
    for (std::string& pattern : s.PatternCode[static_cast<size_t>(instance)])
      pattern = std::string(4 * static_cast<size_t>(value), 'F');
  }
  SettingRecord read;
  try {
    ReadConfigText(ConfigText(s, "Ratewright  for MapleStory    Ver.2.20 I", "MapleStory"), read);
  } catch (const RwError& e) {
    EXPECT_EQ(e.code(), kErrOverflow);
    return false;
  }
  EXPECT_EQ(row.number(read, instance), value);
  return true;
}

TEST(SettingTableTest, TheEndsOfEveryNumbersRangeReadBackAndOneBeyondIsDamaged) {
  for (const SettingRow& row : SettingRows()) {
    if (row.type != SettingType::kNumber) continue;
    for (int i = 0; i < row.count; ++i) {
      SCOPED_TRACE(std::string(row.name) + " instance " + std::to_string(i));
      EXPECT_TRUE(ReadsWith(row, i, row.limit.min));
      EXPECT_TRUE(ReadsWith(row, i, row.limit.max));
      if (row.limit.min > INT32_MIN) {
        EXPECT_FALSE(ReadsWith(row, i, row.limit.min - 1));
      }
      if (row.limit.max < INT32_MAX) {
        EXPECT_FALSE(ReadsWith(row, i, row.limit.max + 1));
      }
    }
  }
}

// ---- The README's table -------------------------------------------------------------------------

std::string Grouped(int32_t v) {
  std::string digits = std::to_string(v < 0 ? -static_cast<int64_t>(v) : v);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
    digits.insert(static_cast<size_t>(at), ",");
  return v < 0 ? "\xE2\x88\x92" + digits : digits;  // U+2212 minus sign
}

std::string Range(NumberLimit l, const char* unit) {
  std::string t = Grouped(l.min) + " \xE2\x80\xA6 " + Grouped(l.max);  // U+2026 ellipsis
  if (unit[0] != '\0') t += std::string(" ") + unit;
  return t;
}

std::string FileRange(const SettingRow& row) {
  if (row.type == SettingType::kNumber) {
    if (row.limit == NumberLimit{INT32_MIN, INT32_MAX}) return "any whole number";
    return Range(row.limit, row.unit);
  }
  switch (row.rule) {
    case TextRule::kAny:
      return "at most " + Grouped(row.limit.max) + " characters";
    case TextRule::kFileName:
      return "at most " + std::to_string(kSaveFileLimit) +
             " characters, and none of `\\ / : ..` `< > \" \\| ? *` or control characters";
    case TextRule::kPattern:
      return "upper-case hexadecimal, 4 digits for each of the area's `PatternSize.Width` "
             "columns";
    case TextRule::kChoice:
      return "`.bmp`, `.png`, `.jpg90` or `.jpg70`";
  }
  return {};
}

// The README's rows for the settings table, as the rows give them.
std::vector<std::string> ExpectedReadmeRows() {
  std::vector<std::string> rows;
  for (const SettingRow& row : SettingRows()) {
    if (row.type == SettingType::kFlag) continue;
    std::string dialog = "not offered";
    if (row.dialog != nullptr && row.type == SettingType::kNumber && DialogLimit(row) != row.limit)
      dialog = Range(DialogLimit(row), row.unit);
    else if (row.dialog != nullptr)
      dialog = "the same";
    rows.push_back("| `" + std::string(row.name) + "` | " + FileRange(row) + " | " + dialog +
                   " | " + (row.why_wider != nullptr ? row.why_wider : "") + " |");
  }
  return rows;
}

std::vector<std::string> ReadmeRows() {
  std::ifstream in(std::string(RW_SOURCE_ROOT) + "/README.md");
  std::vector<std::string> rows;
  std::string line;
  bool in_table = false;
  while (std::getline(in, line)) {
    if (line.rfind("### What the settings file may hold", 0) == 0) in_table = true;
    if (!in_table) continue;
    if (line.rfind("| `", 0) == 0) rows.push_back(line);
    if (!rows.empty() && line.empty()) break;
  }
  return rows;
}

TEST(SettingTableTest, TheReadmeTableSaysWhatTheRowsSay) {
  std::vector<std::string> readme = ReadmeRows();
#ifdef _WIN32
  if (readme.empty()) GTEST_SKIP() << "the source folder is not reachable from here";
#endif
  // The window name is the file's last field, not a setting of the record.
  std::vector<std::string> expected = ExpectedReadmeRows();
  expected.push_back("| `WindowName` | at most 1,024 characters | not offered |  |");
  std::ostringstream table;
  for (const std::string& row : expected) table << row << "\n";
  EXPECT_EQ(readme, expected) << "the README's rows should read:\n" << table.str();
}

}  // namespace
}  // namespace rw
