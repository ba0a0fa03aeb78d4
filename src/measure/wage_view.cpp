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
std::optional<Fixed> GrowValue(const Label& label) {
  if (label.Caption().empty()) return std::nullopt;
  return Fixed::FromDouble(LeadingNumber(label.Caption()));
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
    prog.wage_begin_seconds = prog.ExpSeconds.now;
    prog.wage_since = FormatDateTime(prog.clock().Now(), "hh:nn");
    // Money shown at the begin begins with it; otherwise its first reading begins it later.
    prog.wage_money_begun = !prog.form_main.lblElapseMoney.Caption().empty();
    prog.wage_money_begin_seconds = prog.wage_begin_seconds;
    FormWage& w = prog.form_wage;
    w.lblWageExp.SetCaption(WageRateText("Exp", std::nullopt));
    w.lblWageMoney.SetCaption(WageRateText("Money", std::nullopt));
    w.lblWageAverage.SetCaption(WageAverageText(prog.wage_since, std::nullopt, std::nullopt));
  });
}

void WageViewInterval(Program& prog, const WageInterval& interval) {
  Quietly([&] {
    FormMain& f = prog.form_main;
    FormWage& w = prog.form_wage;
    const std::optional<Fixed> money_wage = interval.money_kind == IntervalMoney::kRate
                                                ? std::optional(interval.money_wage)
                                                : std::nullopt;
    // The averages: the Grow values over the seconds since their begin, with the same exact
    // floor as the wages. Money that first showed at this reading begins here.
    const int32_t now = interval.seconds;
    std::optional<Fixed> average_exp = GrowValue(f.lblElapseExp);
    std::optional<Fixed> average_money = GrowValue(f.lblElapseMoney);
    if (average_money && !prog.wage_money_begun) {
      prog.wage_money_begun = true;
      prog.wage_money_begin_seconds = now;
    }
    if (average_exp)
      average_exp = HourlyWage(*average_exp, ElapsedSeconds(now, prog.wage_begin_seconds));
    if (average_money)
      average_money =
          HourlyWage(*average_money, ElapsedSeconds(now, prog.wage_money_begin_seconds));
    w.lblWageExp.SetCaption(WageRateText("Exp", interval.exp_wage));
    w.lblWageMoney.SetCaption(WageRateText("Money", money_wage));
    w.lblWageAverage.SetCaption(WageAverageText(prog.wage_since, average_exp, average_money));
    // Over a game (or another tool) that has put itself on top since, the new wage shows.
    w.ZOrder();
  });
}

void WageViewEnd(Program& prog) {
  Quietly([&] {
    FormWage& w = prog.form_wage;
    w.lblWageExp.SetCaption(WageRateText("Exp", std::nullopt));
    w.lblWageMoney.SetCaption(WageRateText("Money", std::nullopt));
    w.lblWageAverage.SetCaption(kNotMeasuringText);
  });
}

}  // namespace rw
