#include "measure/wage.h"

#include <cmath>
#include <limits>

#include "config/debug_log.h"
#include "config/text_log.h"
#include "core/program.h"
#include "graph/graph_buffer.h"
#include "graph/graph_display.h"
#include "measure/level_table.h"
#include "measure/result_display.h"
#include "measure/wage_record.h"
#include "measure/wage_view.h"
#include "platform/clock.h"
#include "platform/datetime.h"

namespace rw {

namespace {

constexpr int kLogLines = 512;
// The tick's period, 2^32 ms, in whole seconds.
constexpr int64_t kTickWrapSeconds = 4294967;

void AppendLog(Program& prog, const std::string& text) {
  AppendText(prog.form_main.txtLog, text, kLogLines);
}

void PushZeroSample(Program& prog) {
  if (prog.GraphBuffer)
    prog.GraphBuffer->AddGraphData(Fixed(0), Fixed(0), prog.SettingData.GraphAveNum,
                                   prog.SettingData.GraphTimeScale, 0);
}

void PushSample(Program& prog, Fixed rate_e, Fixed rate_m) {
  if (prog.GraphBuffer)
    prog.GraphBuffer->AddGraphData(rate_e, rate_m, prog.SettingData.GraphAveNum,
                                   prog.SettingData.GraphTimeScale, 0);
}

// A level that fell, or rose by more than 3 since the previous reading, is another character:
// the old measurement is summed up and this reading begins a new one.
void RestartForNewCharacter(Program& prog) {
  AppendLog(prog, std::string(kCharacterChangeLine) + "\r\n");
  DisplayResult(prog, kDisplaySummary);
  AppendLog(prog, std::string(kLogColumnHeader) + "\r\n");
  prog.ExpData[1] = Fixed(0);
  prog.ExpSeconds[1] = 0;
  prog.LvData[1] = 0;
  prog.MoneyData[1] = Fixed(0);
  prog.MoneySeconds[1] = 0;
  if (prog.RecognizedMoney < Fixed(0)) {
    prog.MoneyData[0] = Fixed(0);
    prog.MoneySeconds[0] = 0;
  }
  prog.DoHLExp[1] = Fixed(0);
  prog.DoHLExp[3] = Fixed(0);
  DisplayResult(prog, kDisplayBegin);
  DebugLog(prog, "Detect Character Change ", 0);
  ReseedRandom(prog);
  if (prog.SettingData.Graph) {
    // Zero samples clear the moving averages of the old character.
    for (int32_t i = 1; i < prog.SettingData.GraphAveNum; ++i) PushZeroSample(prog);
    prog.GraphViewIndex = 0;
    prog.GraphViewScale = 1.0f;
    GraphDataDisplay(prog, 0, 1.0f);
  }
}

// Nothing (or only the unread money) changed: a zero sample keeps the graph moving.
void IdleGraphSample(Program& prog) {
  if (!prog.SettingData.Graph) return;
  prog.GraphViewIndex = 0;
  PushZeroSample(prog);
  GraphDataDisplay(prog, prog.GraphViewIndex, prog.GraphViewScale);
}

int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if (a % b != 0 && ((a < 0) != (b < 0))) --q;
  return q;
}

}  // namespace

int32_t TickSeconds(uint32_t tick_ms) {
  uint32_t q = tick_ms / 1000;
  const uint32_t r = tick_ms % 1000;
  if (r > 500 || (r == 500 && (q & 1u) != 0)) ++q;
  return static_cast<int32_t>(q);
}

int32_t ElapsedSeconds(int32_t now, int32_t start) {
  int64_t d = static_cast<int64_t>(now) - start;
  if (d < 0) d += kTickWrapSeconds;
  return static_cast<int32_t>(d);
}

Fixed ElapsedTenths(int32_t seconds) {
  return Fixed::FromRaw(static_cast<int64_t>(seconds / 6) * 1000);
}

Fixed HourlyWage(Fixed gain, int32_t seconds) {
  if (seconds == 0) return Fixed(0);
  // floor(gain / seconds x 3.6) = floor(raw x 36 / (seconds x 10 x 10000)), exact in integers
  // so that a rate of exactly n k/h is n and not n - 1 by a binary rounding error.
  constexpr int64_t kLimit = std::numeric_limits<int64_t>::max() / 36;
  if (gain.raw() <= kLimit && gain.raw() >= -kLimit)
    return Fixed::FromInt64(
        FloorDiv(gain.raw() * 36, static_cast<int64_t>(seconds) * 10 * Fixed::kScale));
  return Fixed::FromDouble(std::floor(gain.ToDouble() / seconds * 3.6));
}

std::string NgText(bool lv_read, bool exp_read, bool money_read) {
  if (!lv_read && !exp_read) return money_read ? "Lv & Exp NG" : "All NG";
  if (!exp_read) return money_read ? "Exp NG" : "Exp & MM NG";
  if (!lv_read) return money_read ? "Lv NG" : "Lv & MM NG";
  return "";
}

void MeasureWage(Program& prog) {
  const SettingRecord& s = prog.SettingData;
  const std::string now = LineTime(prog);

  if (prog.RecognizedExp < Fixed(0) || prog.RecognizedLv < 0) {
    const std::string line =
        FailureLine(now, NgText(prog.RecognizedLv >= 0, prog.RecognizedExp >= Fixed(0),
                                prog.RecognizedMoney >= Fixed(0)));
    AppendLog(prog, line + "\r\n");
    prog.NextCaptureTime = AddSeconds(prog.clock().Now(), 15);
    DebugLog(prog, "ImageRecognition misstep :" + line, 0);
    return;
  }

  // Take the reading.
  prog.ExpSeconds[0] = TickSeconds(prog.clock().TickMs());
  prog.ExpData[0] = LevelTotalExp(prog.RecognizedLv, prog.RecognizedExp);
  prog.LvData[0] = prog.RecognizedLv;
  if (prog.RecognizedMoney > Fixed(-1)) {
    prog.MoneySeconds[0] = prog.ExpSeconds[0];
    prog.MoneyData[0] = prog.RecognizedMoney;
  }
  prog.LvData[2] = prog.LvData[0] - prog.LvData[1];

  if ((prog.LvData[2] < 0 || prog.LvData[2] > 3) && prog.LvData[1] != 0)
    RestartForNewCharacter(prog);

  if (prog.RecognizedMoney > Fixed(-1) && prog.MoneySeconds[1] == 0) {
    prog.MoneySeconds[1] = prog.MoneySeconds[0];
    prog.MoneyData[1] = prog.MoneyData[0];
  }

  if (prog.ExpSeconds[1] == 0) {
    // First reading of a measurement.
    prog.ExpData[1] = prog.ExpData[0];
    prog.ExpSeconds[1] = prog.ExpSeconds[0];
    prog.LvData[1] = prog.LvData[0];
    prog.DoHLExp[1] = prog.DoHLExp[0];
    WriteWageRecord(prog, "", kWageRecordBegin);
    AppendLog(prog, StartLine(now, prog.LvData[0], prog.RecognizedExp, prog.MoneyData[0]) + "\r\n");
    DisplayResult(prog, kDisplayBegin);
    DebugLog(prog, "Fast ImageRecognition ", 0);
    return;
  }

  // Idle readings move the start of the interval forward so that they do not dilute the next
  // rate.
  const bool exp_same = prog.ExpData[1] == prog.ExpData[0];
  const bool money_same = prog.MoneyData[1] == prog.MoneyData[0];
  const bool money_read = prog.RecognizedMoney > Fixed(-1);
  if (money_read && money_same && exp_same) {
    prog.MoneySeconds[1] = prog.MoneySeconds[0];
    prog.ExpSeconds[1] = prog.ExpSeconds[0];
    prog.RecognizedMoney = Fixed(-1);
    IdleGraphSample(prog);
    return;
  }
  if (money_read && money_same) {
    prog.MoneySeconds[1] = prog.MoneySeconds[0];
  } else if (exp_same && prog.RecognizedMoney < Fixed(0)) {
    prog.ExpSeconds[1] = prog.ExpSeconds[0];
    IdleGraphSample(prog);
    return;
  } else if (exp_same && money_read && !money_same) {
    prog.ExpSeconds[1] = prog.ExpSeconds[0];
  }

  // Differences.
  prog.ExpData[2] = prog.ExpData[0] - prog.ExpData[1];
  prog.ExpSeconds[2] = ElapsedSeconds(prog.ExpSeconds[0], prog.ExpSeconds[1]);
  prog.ExpData[1] = prog.ExpData[0];
  prog.ExpSeconds[1] = prog.ExpSeconds[0];
  prog.LvData[1] = prog.LvData[0];
  if (money_read) {
    prog.MoneyData[2] = prog.MoneyData[0] - prog.MoneyData[1];
    prog.MoneySeconds[2] = ElapsedSeconds(prog.MoneySeconds[0], prog.MoneySeconds[1]);
    prog.MoneyData[1] = prog.MoneyData[0];
    prog.MoneySeconds[1] = prog.MoneySeconds[0];
  } else {
    prog.MoneySeconds[2] = 0;
    prog.MoneyData[2] = Fixed(0);
  }

  DisplayResult(prog, kDisplayUpdate);

  // Rates: index 0 experience, 1 money.
  Fixed elapsed_minutes[2] = {Fixed(0), Fixed(0)};
  Fixed wage[2] = {Fixed(0), Fixed(0)};
  elapsed_minutes[0] = ElapsedTenths(prog.ExpSeconds[2]);
  wage[0] = HourlyWage(prog.ExpData[2], prog.ExpSeconds[2]);
  prog.LastExpWage = wage[0];
  if (prog.MoneySeconds[2] != 0) {
    elapsed_minutes[1] = ElapsedTenths(prog.MoneySeconds[2]);
    wage[1] = HourlyWage(prog.MoneyData[2], prog.MoneySeconds[2]);
  }

  if (s.Graph) {
    // -1: no money rate exists for this sample.
    PushSample(prog, wage[0], prog.MoneySeconds[2] == 0 && s.MoneyScan ? Fixed(-1) : wage[1]);
    prog.GraphViewIndex = 0;
    prog.GraphViewScale = 1.0f;
    GraphDataDisplay(prog, 0, 1.0f);
  }

  const bool money_interval = prog.MoneySeconds[2] != 0;
  AppendLog(prog, MeasurementLine(now, prog.RecognizedLv, prog.ExpData[2], prog.MoneyData[2],
                                  elapsed_minutes[0], wage[0], wage[1], s.MoneyScan, money_interval,
                                  prog.RecognizedMoney < Fixed(0)) +
                      "\r\n");
  if (s.MoneyScan && money_interval) prog.MoneySeconds[2] = 0;
  WageViewInterval(prog, wage[0],
                   s.MoneyScan && money_interval ? std::optional(wage[1]) : std::nullopt);

  WageRecordFields row;
  row.time = now;
  row.level = prog.LvData[0];
  row.exp = prog.RecognizedExp;
  row.money = prog.MoneyData[0];
  row.exp_gain = prog.ExpData[2];
  row.money_gain = prog.MoneyData[2];
  row.exp_minutes = elapsed_minutes[0];
  row.exp_wage = wage[0];
  row.money_minutes = elapsed_minutes[1];
  row.money_wage = wage[1];
  WriteWageRecord(prog, WageRecordRow(row, s.SaveCsv), kWageRecordRow);
}

void ReseedRandom(Program& prog) {
  const DateParts p = SplitDateTime(prog.clock().Now());
  const float t = static_cast<float>(p.hour * 3600 + p.minute * 60 + p.second);
  const double tick = static_cast<double>(prog.clock().TickMs());
  // At midnight there are no seconds to divide by; the tick alone seeds then.
  const double q = t == 0.0f ? tick : tick / static_cast<double>(t);
  prog.random_generator.Rnd(-1.0f);
  prog.random_generator.Randomize(static_cast<double>(static_cast<float>(q)));
}

float Rnd(Program& prog) { return prog.random_generator.Rnd(); }

}  // namespace rw
