#pragma once
// The wage computation: turns the readings of each capture into gains since the previous
// reading and hourly rates, and hands them to the graph, the text log and the record file.
#include <cstdint>
#include <string>

#include "platform/fixed.h"

namespace rw {

class Program;

// One capture's readings (RecognizedLv, RecognizedExp, RecognizedMoney) into the measurement:
// rejects unreadable ones, restarts on a change of character, takes the first reading of a
// measurement, skips idle readings, and otherwise closes the interval into a WageInterval
// (wage_interval.h) that the wage window, the graph, the text log's line and the record row
// are made from.
void MeasureWage(Program& prog);

// Reseeds the program's random generator from the clock (the tick divided by the seconds since
// midnight), the classic way: restart with -1, then randomize.
void ReseedRandom(Program& prog);
// The generator's next value, 0 <= value < 1, in single precision.
float Rnd(Program& prog);

// Seconds of the measurement: the millisecond tick / 1000, rounded half to even.
int32_t TickSeconds(uint32_t tick_ms);
// Seconds from `start` to `now` (both TickSeconds). The tick restarts from 0 every 2^32 ms
// (49.7 days); an interval across that restart counts its true length (to the second), never
// a negative one.
int32_t ElapsedSeconds(int32_t now, int32_t start);
// Elapsed minutes cut down to tenths: (seconds div 6) / 10.
Fixed ElapsedTenths(int32_t seconds);
// Thousands per hour, rounded toward minus infinity: floor(gain / seconds x 3.6); 0 when
// seconds is 0.
Fixed HourlyWage(Fixed gain, int32_t seconds);
// The text of a rejected reading ("All NG", "Exp NG", ...) from which values were read.
std::string NgText(bool lv_read, bool exp_read, bool money_read);

}  // namespace rw
