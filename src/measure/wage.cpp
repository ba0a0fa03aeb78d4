#include "measure/wage.h"

#include <cmath>
#include <limits>

#include "config/debug_log.h"
#include "core/program.h"
#include "graph/graph_buffer.h"
#include "measure/level_table.h"
#include "measure/result_display.h"
#include "measure/wage_record.h"
#include "measure/wage_view.h"
#include "platform/clock.h"
#include "platform/datetime.h"

namespace rw {

namespace {

// The tick's period, 2^32 ms, in whole seconds.
constexpr int64_t kTickWrapSeconds = 4294967;

void AppendLog(Program& prog, const std::string& text) { prog.display().AppendLog(text); }

void PushZeroSample(Program& prog) {
  if (prog.graph.GraphBuffer)
    prog.graph.GraphBuffer->AddGraphData(Fixed(0), Fixed(0), prog.SettingData.GraphAveNum,
                                         prog.SettingData.GraphTimeScale, 0);
}

void PushSample(Program& prog, Fixed rate_e, Fixed rate_m) {
  if (prog.graph.GraphBuffer)
    prog.graph.GraphBuffer->AddGraphData(rate_e, rate_m, prog.SettingData.GraphAveNum,
                                         prog.SettingData.GraphTimeScale, 0);
}

// A level that fell, or rose by more than 3 since the previous reading, is another character:
// the old measurement is summed up and this reading begins a new one.
void RestartForNewCharacter(Program& prog) {
  AppendLog(prog, std::string(kCharacterChangeLine) + "\r\n");
  DisplayResult(prog, DisplayMode::kSummary);
  AppendLog(prog, std::string(kLogColumnHeader) + "\r\n");
  prog.measure.ExpData.start = Fixed(0);
  prog.measure.ExpSeconds.start = 0;
  prog.measure.LvData.start = 0;
  prog.measure.MoneyData.start = Fixed(0);
  prog.measure.MoneySeconds.start = 0;
  if (prog.measure.RecognizedMoney < Fixed(0)) {
    prog.measure.MoneyData.now = Fixed(0);
    prog.measure.MoneySeconds.now = 0;
  }
  prog.measure.DoHLExp[kWatchPrevious] = Fixed(0);
  prog.measure.DoHLExp[kWatchLastGain] = Fixed(0);
  DisplayResult(prog, DisplayMode::kBegin);
  DebugLog(prog, "Detect Character Change ", 0);
  ReseedRandom(prog);
  if (prog.SettingData.Graph) {
    // Zero samples clear the moving averages of the old character.
    for (int32_t i = 1; i < prog.SettingData.GraphAveNum; ++i) PushZeroSample(prog);
    prog.graph.GraphViewIndex = 0;
    prog.graph.GraphViewScale = 1.0f;
    prog.display().ShowGraph(0, 1.0f);
  }
}

// Nothing (or only the unread money) changed: a zero sample keeps the graph moving.
void IdleGraphSample(Program& prog) {
  if (!prog.SettingData.Graph) return;
  prog.graph.GraphViewIndex = 0;
  PushZeroSample(prog);
  prog.display().ShowGraph(prog.graph.GraphViewIndex, prog.graph.GraphViewScale);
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

namespace {

// A reading without level or experience: the failure line, and a retry in 15 seconds.
void RejectReading(Program& prog, const std::string& now) {
  const std::string line = FailureLine(
      now, NgText(prog.measure.RecognizedLv >= 0, prog.measure.RecognizedExp >= Fixed(0),
                  prog.measure.RecognizedMoney >= Fixed(0)));
  AppendLog(prog, line + "\r\n");
  prog.measure.NextCaptureTime = AddSeconds(prog.clock().Now(), 15);
  DebugLog(prog, "ImageRecognition misstep :" + line, 0);
}

// The reading becomes the measurement's current values (the money's only when it was read).
void TakeReading(Program& prog) {
  prog.measure.ExpSeconds.now = TickSeconds(prog.clock().TickMs());
  prog.measure.ExpData.now = LevelTotalExp(prog.measure.RecognizedLv, prog.measure.RecognizedExp);
  prog.measure.LvData.now = prog.measure.RecognizedLv;
  if (prog.measure.RecognizedMoney > Fixed(-1)) {
    prog.measure.MoneySeconds.now = prog.measure.ExpSeconds.now;
    prog.measure.MoneyData.now = prog.measure.RecognizedMoney;
  }
  prog.measure.LvData.diff = prog.measure.LvData.now - prog.measure.LvData.start;
}

// The level fell, or rose by more than 3, since the previous reading of a running measurement.
bool CharacterChanged(const Program& prog) {
  return (prog.measure.LvData.diff < 0 || prog.measure.LvData.diff > 3) &&
         prog.measure.LvData.start != 0;
}

// The first reading of a measurement: the start of its interval, the record file's header,
// the start line and the Begin row.
void BeginMeasurement(Program& prog, const std::string& now) {
  prog.measure.ExpData.start = prog.measure.ExpData.now;
  prog.measure.ExpSeconds.start = prog.measure.ExpSeconds.now;
  prog.measure.LvData.start = prog.measure.LvData.now;
  prog.measure.DoHLExp[kWatchPrevious] = prog.measure.DoHLExp[kWatchCurrent];
  WriteWageRecord(prog, "", WageRecordMode::kBegin);
  AppendLog(prog, StartLine(now, prog.measure.LvData.now, prog.measure.RecognizedExp,
                            prog.measure.MoneyData.now) +
                      "\r\n");
  DisplayResult(prog, DisplayMode::kBegin);
  DebugLog(prog, "Fast ImageRecognition ", 0);
}

// Idle readings move the start of the interval forward so that they do not dilute the next
// rate. True when the reading ends there: nothing changed, or only the experience was read and
// it did not change (a zero sample keeps the graph moving).
bool SkipIdleReading(Program& prog, bool money_read) {
  const bool exp_same = prog.measure.ExpData.start == prog.measure.ExpData.now;
  const bool money_same = prog.measure.MoneyData.start == prog.measure.MoneyData.now;
  if (money_read && money_same && exp_same) {
    prog.measure.MoneySeconds.start = prog.measure.MoneySeconds.now;
    prog.measure.ExpSeconds.start = prog.measure.ExpSeconds.now;
    // The money reading is consumed here, as the status frame consumes it otherwise.
    prog.measure.RecognizedMoney = Fixed(-1);
    IdleGraphSample(prog);
    return true;
  }
  if (money_read && money_same) {
    prog.measure.MoneySeconds.start = prog.measure.MoneySeconds.now;
  } else if (exp_same && prog.measure.RecognizedMoney < Fixed(0)) {
    prog.measure.ExpSeconds.start = prog.measure.ExpSeconds.now;
    IdleGraphSample(prog);
    return true;
  } else if (exp_same && money_read && !money_same) {
    prog.measure.ExpSeconds.start = prog.measure.ExpSeconds.now;
  }
  return false;
}

// Ends the running interval at this reading: its differences go to the measurement state, the
// reading becomes the start of the next interval, and the interval comes back as a value with
// its minutes and wages.
WageInterval CloseInterval(Program& prog, const std::string& now, bool money_read) {
  prog.measure.ExpData.diff = prog.measure.ExpData.now - prog.measure.ExpData.start;
  prog.measure.ExpSeconds.diff =
      ElapsedSeconds(prog.measure.ExpSeconds.now, prog.measure.ExpSeconds.start);
  prog.measure.ExpData.start = prog.measure.ExpData.now;
  prog.measure.ExpSeconds.start = prog.measure.ExpSeconds.now;
  prog.measure.LvData.start = prog.measure.LvData.now;
  if (money_read) {
    prog.measure.MoneyData.diff = prog.measure.MoneyData.now - prog.measure.MoneyData.start;
    prog.measure.MoneySeconds.diff =
        ElapsedSeconds(prog.measure.MoneySeconds.now, prog.measure.MoneySeconds.start);
    prog.measure.MoneyData.start = prog.measure.MoneyData.now;
    prog.measure.MoneySeconds.start = prog.measure.MoneySeconds.now;
  } else {
    prog.measure.MoneySeconds.diff = 0;
    prog.measure.MoneyData.diff = Fixed(0);
  }

  WageInterval interval;
  interval.time = now;
  interval.seconds = prog.measure.ExpSeconds.now;
  interval.level = prog.measure.LvData.now;
  interval.exp = prog.measure.RecognizedExp;
  interval.money = prog.measure.MoneyData.now;
  interval.exp_gain = prog.measure.ExpData.diff;
  interval.money_gain = prog.measure.MoneyData.diff;
  interval.exp_minutes = ElapsedTenths(prog.measure.ExpSeconds.diff);
  interval.exp_wage = HourlyWage(prog.measure.ExpData.diff, prog.measure.ExpSeconds.diff);
  const bool money_rate = prog.measure.MoneySeconds.diff != 0;
  if (money_rate) {
    interval.money_minutes = ElapsedTenths(prog.measure.MoneySeconds.diff);
    interval.money_wage = HourlyWage(prog.measure.MoneyData.diff, prog.measure.MoneySeconds.diff);
  }
  if (!prog.SettingData.MoneyScan)
    interval.money_kind = IntervalMoney::kNotWatched;
  else
    interval.money_kind = money_rate ? IntervalMoney::kRate : IntervalMoney::kNoRate;
  return interval;
}

// The graph's sample of an interval; -1 as the money rate when there is none to draw.
void AddIntervalSample(Program& prog, const WageInterval& interval) {
  if (!prog.SettingData.Graph) return;
  PushSample(prog, interval.exp_wage,
             interval.money_kind == IntervalMoney::kNoRate ? Fixed(-1) : interval.money_wage);
  prog.graph.GraphViewIndex = 0;
  prog.graph.GraphViewScale = 1.0f;
  prog.display().ShowGraph(0, 1.0f);
}

// An interval to everything that shows or keeps it, in this order: the status frame, the last
// wage, the graph, the text log, the wage window, the record file.
void HandOnInterval(Program& prog, const WageInterval& interval) {
  // The status frame consumes the money reading (MoneyScan on): the line's " NoRecognition"
  // counts on that (IntervalMoney::kNoRate). A frame without a Begin row yet begins one, which
  // clears LastExpWage, so the wage is kept only after it.
  DisplayResult(prog, DisplayMode::kUpdate);
  prog.measure.LastExpWage = interval.exp_wage;
  AddIntervalSample(prog, interval);
  AppendLog(prog, MeasurementLine(interval) + "\r\n");
  // A money wage written to the log leaves no elapsed money seconds behind.
  if (interval.money_kind == IntervalMoney::kRate) prog.measure.MoneySeconds.diff = 0;
  WageViewInterval(prog, interval);
  WriteWageRecord(prog, WageRecordRow(interval, prog.SettingData.SaveCsv), WageRecordMode::kRow);
}

}  // namespace

void MeasureWage(Program& prog) {
  const std::string now = LineTime(prog);
  if (prog.measure.RecognizedExp < Fixed(0) || prog.measure.RecognizedLv < 0) {
    RejectReading(prog, now);
    return;
  }

  TakeReading(prog);
  bool money_read = prog.measure.RecognizedMoney > Fixed(-1);
  if (CharacterChanged(prog)) {
    RestartForNewCharacter(prog);
    // Its Begin row has consumed the money reading when MoneyScan is on: the new character's
    // money interval then starts at its next reading with money.
    money_read = prog.measure.RecognizedMoney > Fixed(-1);
  }
  if (money_read && prog.measure.MoneySeconds.start == 0) {
    prog.measure.MoneySeconds.start = prog.measure.MoneySeconds.now;
    prog.measure.MoneyData.start = prog.measure.MoneyData.now;
  }

  if (prog.measure.ExpSeconds.start == 0) {
    BeginMeasurement(prog, now);
    return;
  }
  if (SkipIdleReading(prog, money_read)) return;
  HandOnInterval(prog, CloseInterval(prog, now, money_read));
}

void ReseedRandom(Program& prog) {
  const DateParts p = SplitDateTime(prog.clock().Now());
  const float t = static_cast<float>(p.hour * 3600 + p.minute * 60 + p.second);
  const double tick = static_cast<double>(prog.clock().TickMs());
  // At midnight there are no seconds to divide by; the tick alone seeds then.
  const double q = t == 0.0f ? tick : tick / static_cast<double>(t);
  prog.results.random_generator.Rnd(-1.0f);
  prog.results.random_generator.Randomize(static_cast<double>(static_cast<float>(q)));
}

float Rnd(Program& prog) { return prog.results.random_generator.Rnd(); }

}  // namespace rw
