#pragma once
// Wage.txt for streaming software: the wage window's lines, one per line (CR LF), in UTF-8,
// replaced whole at every update, so that a "read text from file" source never sees half a
// file.
#include <string>
#include <vector>

namespace rw {

class Program;

inline constexpr char kWageTextFileName[] = "Wage.txt";

// The file's bytes for the lines.
std::string WageTextFileBytes(const std::vector<std::string>& lines);
// Writes the lines to Wage.txt.tmp and puts that in place of Wage.txt. A write or a replace
// that fails (the disk, or a reader holding the file without sharing its deletion) leaves the
// last whole file and one "Error Trap : WriteWageTextFile : CODE" entry; the next update tries
// again. Returns whether Wage.txt now holds the lines.
bool WriteWageTextFile(Program& prog, const std::string& folder,
                       const std::vector<std::string>& lines);

}  // namespace rw
