#include "measure/wage_view.h"

#include "core/program.h"
#include "measure/result_display.h"
#include "measure/wage.h"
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
    prog.display().ShowWage(WageRateText("Exp", std::nullopt), WageRateText("Money", std::nullopt),
                            WageAverageText(prog.wage_view.wage_since, std::nullopt, std::nullopt),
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
    // Over a game (or another tool) that has put itself on top since, the new wage shows.
    prog.display().ShowWage(
        WageRateText("Exp", interval.exp_wage), WageRateText("Money", money_wage),
        WageAverageText(prog.wage_view.wage_since, average_exp, average_money), true);
  });
}

void WageViewEnd(Program& prog) {
  Quietly([&] {
    prog.display().ShowWage(WageRateText("Exp", std::nullopt), WageRateText("Money", std::nullopt),
                            kNotMeasuringText, false);
  });
}

}  // namespace rw
