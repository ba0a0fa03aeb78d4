#pragma once
// The texts of the wage window: the last interval's wages, the averages since the measurement
// began, the time to the next level, the measurement so far, and all that in one compact
// line, kept up to date by the measurement (its begin, every measurement line, its end).
#include <optional>
#include <string>

#include "measure/wage_interval.h"
#include "platform/fixed.h"

namespace rw {

class Program;

// "Exp 24,420 k/h": a title, the wage with thousands separators (or "-" for none), " k/h".
std::string WageRateText(const std::string& title, std::optional<Fixed> wage);
// "Since 03:15: Exp 24,420 k/h, Money 204,420 k/h" ("-" for an average there is none of).
std::string WageAverageText(const std::string& since, std::optional<Fixed> exp,
                            std::optional<Fixed> money);
inline constexpr char kNotMeasuringText[] = "Not measuring";

// A measurement began (the status frame has just shown its Begin row): no wages yet.
void WageViewBegin(Program& prog);
// An interval's measurement line was written: its Exp wage and its money wage (none when the
// interval had no money rate or money is not watched), and the averages from the status
// frame's Grow values over the time since the begin. Brings a shown wage window to the top.
void WageViewInterval(Program& prog, const WageInterval& interval);
// No measurement runs (before the first, or it ended): "Exp - k/h", "Money - k/h",
// "Not measuring".
void WageViewEnd(Program& prog);

}  // namespace rw
