#include "measure/wage_view.h"

#include "core/program.h"
#include "measure/result_display.h"
#include "measure/wage.h"
#include "measure/wage_overlay.h"
#include "platform/clock.h"
#include "platform/datetime.h"
#include "platform/error.h"

namespace rw {

namespace {

std::string Grouped(std::optional<Fixed> v) {
  if (!v) return "-";
  // The log's number format (thousands grouped, no decimals) without the column's blanks.
  const std::string field = FormatField(*v, 1, 1, 0, false);
  const size_t first = field.find_first_not_of(' ');
  const size_t last = field.find_last_not_of(' ');
  return first == std::string::npos ? "" : field.substr(first, last - first + 1);
}

// A Grow value of the status frame as the number it shows; none while it is empty (money
// not read yet, or not watched).
std::optional<Fixed> GrowValue(const std::string& caption) {
  if (caption.empty()) return std::nullopt;
  return Fixed::FromDouble(LeadingNumber(caption));
}

// The lines from the wages and averages and what the measurement knows now.
WageLines Lines(Program& prog, std::optional<Fixed> exp_wage, std::optional<Fixed> money_wage,
                const std::string& average, bool measuring, int32_t seconds) {
  OverlayFacts facts;
  facts.measuring = measuring;
  facts.level = prog.measure.RecognizedLv;
  facts.exp = prog.measure.RecognizedExp;
  facts.seconds = seconds;
  facts.intervals = measuring ? prog.wage_view.wage_intervals : 0;
  facts.grow_exp = GrowValue(prog.results.status_frame.elapse_exp).value_or(Fixed());
  facts.grow_money = GrowValue(prog.results.status_frame.elapse_money);
  WageLines lines;
  lines.exp = WageRateText("Exp", exp_wage);
  lines.money = WageRateText("Money", money_wage);
  lines.average = average;
  lines.level = WageLevelText(facts);
  lines.session = WageSessionText(facts);
  lines.compact = WageCompactText(lines.exp, lines.money, lines.level);
  return lines;
}

}  // namespace

std::string WageRateText(const std::string& title, std::optional<Fixed> wage) {
  return title + " " + Grouped(wage) + " k/h";
}

std::string WageAverageText(const std::string& since, std::optional<Fixed> exp,
                            std::optional<Fixed> money) {
  return "Since " + since + ": Exp " + Grouped(exp) + " k/h, Money " + Grouped(money) + " k/h";
}

void WageViewBegin(Program& prog) {
  Quietly([&] {
    // The seconds of the reading the Begin row shows.
    prog.wage_view.wage_begin_seconds = prog.measure.ExpSeconds.now;
    prog.wage_view.wage_since = FormatDateTime(prog.clock().Now(), "hh:nn");
    // Money shown at the begin begins with it; otherwise its first reading begins it later.
    prog.wage_view.wage_money_begun = !prog.results.status_frame.elapse_money.empty();
    prog.wage_view.wage_money_begin_seconds = prog.wage_view.wage_begin_seconds;
    prog.wage_view.wage_intervals = 0;
    prog.display().ShowWage(
        Lines(prog, std::nullopt, std::nullopt,
              WageAverageText(prog.wage_view.wage_since, std::nullopt, std::nullopt), true, 0),
        false);
  });
}

void WageViewInterval(Program& prog, const WageInterval& interval) {
  Quietly([&] {
    const std::optional<Fixed> money_wage = interval.money_kind == IntervalMoney::kRate
                                                ? std::optional(interval.money_wage)
                                                : std::nullopt;
    // The averages: the Grow values over the seconds since their begin, with the same exact
    // floor as the wages. Money that first showed at this reading begins here.
    const int32_t now = interval.seconds;
    std::optional<Fixed> average_exp = GrowValue(prog.results.status_frame.elapse_exp);
    std::optional<Fixed> average_money = GrowValue(prog.results.status_frame.elapse_money);
    if (average_money && !prog.wage_view.wage_money_begun) {
      prog.wage_view.wage_money_begun = true;
      prog.wage_view.wage_money_begin_seconds = now;
    }
    if (average_exp)
      average_exp =
          HourlyWage(*average_exp, ElapsedSeconds(now, prog.wage_view.wage_begin_seconds));
    if (average_money)
      average_money =
          HourlyWage(*average_money, ElapsedSeconds(now, prog.wage_view.wage_money_begin_seconds));
    ++prog.wage_view.wage_intervals;
    // Over a game (or another tool) that has put itself on top since, the new wage shows.
    prog.display().ShowWage(
        Lines(prog, interval.exp_wage, money_wage,
              WageAverageText(prog.wage_view.wage_since, average_exp, average_money), true,
              ElapsedSeconds(now, prog.wage_view.wage_begin_seconds)),
        true);
  });
}

void WageViewEnd(Program& prog) {
  Quietly([&] {
    prog.display().ShowWage(
        Lines(prog, std::nullopt, std::nullopt, kNotMeasuringText, false, 0), false);
  });
}

}  // namespace rw
