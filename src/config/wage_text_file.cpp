#include "config/wage_text_file.h"

#include "config/debug_log.h"
#include "config/paths.h"
#include "core/program.h"
#include "platform/file_system.h"

namespace rw {

std::string WageTextFileBytes(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

bool WriteWageTextFile(Program& prog, const std::string& folder,
                       const std::vector<std::string>& lines) {
  ErrorTrap trap(prog, "WriteWageTextFile");
  const std::string target = JoinPath(folder, kWageTextFileName);
  const std::string temp = target + ".tmp";
  FileSystem& fs = prog.fs();
  // UTF-8 as it is: streaming programs read the file as UTF-8, whatever the code page.
  bool ok = trap.Run([&] { fs.WriteBytes(temp, WageTextFileBytes(lines), false); });
  ok = ok && trap.Run([&] { fs.ReplaceFile(temp, target); });
  return ok;
}

}  // namespace rw
