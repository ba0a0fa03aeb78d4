#pragma once
// ratewright-read --learn LV,EXP,MONEY [--settings RW2MConfig.ini] --save OUT IMAGE
//
// Learns the game's digits from a picture of the game and the numbers shown on it: LV, EXP and
// MONEY are the three areas' numbers as the player reads them, "-" for an area to leave alone.
// Prints one tab-separated line per area asked for: its name, "learned" or "not found", the
// digits learned and the area as sx,sy,ex,ey; a reason that is not just "not found" goes to the
// error output. OUT becomes a complete configuration file, written by the program's own writer:
// the settings of RW2MConfig.ini (or the defaults of a full-screen game) with what was learned.
// Exit code 0 when every area asked for was learned, 1 when one was not, 2 for a bad command
// line or a file that cannot be read or written.
#include <string>
#include <vector>

#include "read_tool.h"

namespace rw {

// The command line asks for learning.
bool IsLearnCommand(const std::vector<std::string>& args);

ReadToolResult RunLearnTool(const std::vector<std::string>& args, const ReadToolHost& host);

}  // namespace rw
