#include "expected_text.h"

#include <cstdio>
#include <map>
#include <stdexcept>

namespace rw::e2e {

namespace {

// Characters and display cells of a UTF-8 text; full-width forms (U+FF01..U+FF60, the percent
// sign among them) and CJK take two cells.
void Measure(const std::string& text, int& chars, int& cells) {
  chars = 0;
  cells = 0;
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t cp = c;
    size_t len = 1;
    if (c >= 0xF0) {
      len = 4, cp = c & 0x07;
    } else if (c >= 0xE0) {
      len = 3, cp = c & 0x0F;
    } else if (c >= 0xC0) {
      len = 2, cp = c & 0x1F;
    }
    for (size_t k = 1; k < len && i + k < text.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += len;
    ++chars;
    const bool wide = (cp >= 0xFF01 && cp <= 0xFF60) || (cp >= 0x3000 && cp <= 0x9FFF);
    cells += wide ? 2 : 1;
  }
}

std::string Grouped(int64_t value) {
  const bool negative = value < 0;
  std::string digits = std::to_string(negative ? -value : value);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return negative ? "-" + out : out;
}

}  // namespace

int64_t LevelStart(int level) {
  // Levels 28 to 33, 48 to 53 and 118 to 123 of the game's experience table.
  static const std::map<int, int64_t> kTable = {
      {28, 391837},    {29, 464917},    {30, 548637},    {31, 644337},    {32, 752817},
      {33, 875577},    {48, 5591975},   {49, 6196391},   {50, 6851591},   {51, 7561307},
      {52, 8309915},   {53, 9099546},   {118, 481270274}, {119, 507978649}, {120, 536150642},
      {121, 565866460}, {122, 597210704}, {123, 630272612}};
  const auto it = kTable.find(level);
  if (it == kTable.end()) throw std::out_of_range("level not in the test table");
  return it->second;
}

int64_t LevelSize(int level) { return LevelStart(level + 1) - LevelStart(level); }

std::string Field(const std::string& text, int width) {
  int chars = 0;
  int cells = 0;
  Measure(text, chars, cells);
  const int field = cells > chars ? width - 1 - (cells - chars) : width - 1;
  std::string t = " ";
  if (field - 1 > chars) t.append(static_cast<size_t>(field - 1 - chars), ' ');
  t += text;
  int t_chars = 0;
  int t_cells = 0;
  Measure(t, t_chars, t_cells);
  const int diff = (width - 1) - t_cells;
  int trailing = diff == 0 ? 1 : 1 - diff;
  if (trailing < 1) trailing = 1;
  t.append(static_cast<size_t>(trailing), ' ');
  return t;
}

std::string Number(int64_t value, int width, bool plain) {
  return Field(plain ? std::to_string(value) : Grouped(value), width);
}

std::string Minutes(int32_t seconds, int width) {
  const int32_t tenths = seconds / 6;
  return Field(std::to_string(tenths / 10) + "." + std::to_string(tenths % 10), width);
}

int64_t Wage(int64_t gain, int32_t seconds) {
  if (seconds == 0) return 0;
  // In whole numbers, as the program computes it: the floor of gain x 3600 / (seconds x 1000)
  // exactly, so an exact rate of n k/h is n here too (a double's gain / seconds x 3.6 can come
  // out a hair below n). Rounded toward minus infinity also for a loss. The gains of these
  // runs are far below the 2^63 / 3600 where the product would overflow.
  const int64_t num = gain * 3600;
  const int64_t den = static_cast<int64_t>(seconds) * 1000;
  int64_t q = num / den;
  if (num % den != 0 && (num < 0) != (den < 0)) --q;
  return q;
}

std::string Percent(double value) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return std::string(buf) + "\xEF\xBC\x85";  // U+FF05
}

std::string RecordRow(const Interval& v, bool csv) {
  const std::string sep = csv ? " ," : "  ";
  return v.when + sep + Number(v.level, 6, csv) + sep + Number(v.exp, 14, csv) + sep +
         Number(v.money, 15, csv) + sep + Number(v.exp_gain, 15, csv) + sep +
         Number(v.money_seconds != 0 ? v.money_gain : 0, 17, csv) + sep +
         Minutes(v.exp_seconds, 12) + sep + Number(Wage(v.exp_gain, v.exp_seconds), 13, csv) +
         sep + Minutes(v.money_seconds, 13) + sep +
         Number(Wage(v.money_gain, v.money_seconds), 14, csv);
}

std::string LogLine(const Interval& v, bool money_read) {
  const std::string money_part =
      money_read ? Number(Wage(v.money_gain, v.money_seconds), 12) : " NoRecognition";
  return v.when + Number(v.level, 6) + Number(v.exp_gain, 13) +
         Number(money_read ? v.money_gain : 0, 14) + Minutes(v.exp_seconds, 6) +
         Number(Wage(v.exp_gain, v.exp_seconds), 10) + money_part;
}

std::string StartLine(const std::string& when, int level, int64_t exp, int64_t money) {
  return when + Number(level, 6) + Number(exp, 13) + Number(money, 14);
}

std::string SummaryRow(const std::string& title, int64_t level, int64_t exp,
                       const std::string& percent, int64_t money) {
  return title + "  Lv:" + Number(level, 5) + "   Exp:" + Number(exp, 14) + Field(percent, 11) +
         "  MM:" + Number(money, 17);
}

}  // namespace rw::e2e
