#pragma once
// Record files for the history tests, written by the program's own row writer: a row is given
// by its time and numbers, the file is the header and the rows as the program writes them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "measure/wage_record.h"
#include "platform/fixed.h"

namespace rw::test {

struct TestRow {
  std::string time;  // "mm/dd hh:mm"
  int32_t level = 50;
  int64_t exp_gain = 0;
  int64_t money_gain = 0;
  int32_t exp_tenths = 60;  // minutes x 10
  int32_t money_tenths = 0;
  int64_t exp = 1000, money = 0;
};

// The row as the program writes it, with the wages it computes from the gains and minutes.
inline std::string RecordRow(const TestRow& r, bool csv) {
  WageInterval w;
  w.time = r.time;
  w.level = r.level;
  w.exp = Fixed::FromInt64(r.exp);
  w.money = Fixed::FromInt64(r.money);
  w.exp_gain = Fixed::FromInt64(r.exp_gain);
  w.money_gain = Fixed::FromInt64(r.money_gain);
  w.exp_minutes = Fixed::FromRaw(int64_t{r.exp_tenths} * 1000);
  w.money_minutes = Fixed::FromRaw(int64_t{r.money_tenths} * 1000);
  const auto wage = [](int64_t gain, int32_t tenths) {
    return tenths == 0 ? int64_t{0}
                       : (gain * 36 >= 0 ? gain * 36 / (tenths * 60)
                                         : -((-gain * 36 + tenths * 60 - 1) / (tenths * 60)));
  };
  w.exp_wage = Fixed::FromInt64(wage(r.exp_gain, r.exp_tenths));
  w.money_wage = Fixed::FromInt64(wage(r.money_gain, r.money_tenths));
  return WageRecordRow(w, csv);
}

// The header and the rows, each ended by CR LF.
inline std::string RecordFile(const std::vector<TestRow>& rows, bool csv) {
  std::string out = std::string(csv ? kWageRecordHeaderCsv : kWageRecordHeaderTxt) + "\r\n";
  for (const TestRow& r : rows) out += RecordRow(r, csv) + "\r\n";
  return out;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace rw::test
