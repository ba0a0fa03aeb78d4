#pragma once
// The description of the computer the program runs on, from WMI: a full report for the text
// log ("Operating Information" in the Help menu) and a compact one, with the free physical
// memory, for the debug log at program end.
#include <string>

namespace rw {

class Program;

// A size as "#,### " (thousands separators, no decimals, no digit at all for 0, one blank)
// followed by suffix: ("1048576", "/ ") gives "1,048,576 / ". The value is a number's text.
std::string FormatThousands(const std::string& value, const std::string& suffix);

// The report with one fact per line. A query that fails leaves out its lines (one error-trap
// entry in the debug log tells of it); a property an object lacks shows as empty text.
std::string EnvironmentReport(Program& prog);
// The same facts, several to a line.
std::string EnvironmentReportCompact(Program& prog);

// The end-of-program debug-log entry: "OperatingInformation", the compact report and the
// available physical memory with the share of memory free.
void WriteOperatingInformation(Program& prog);

// The Help menu's "Operating Information": the full report into the text log.
void MenuOperatingInfoClick(Program& prog);

}  // namespace rw
