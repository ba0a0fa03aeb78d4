#pragma once
// ratewright-read [--settings RW2MConfig.ini] [--find] IMAGE
// ratewright-read --learn LV,EXP,MONEY [--settings RW2MConfig.ini] --save OUT IMAGE
//
// Reads the level, the experience and the money from a picture of the game (a screenshot file)
// the way a capture reads them, and prints one line per area: its name, the number read (-1
// when not read) and the area used as sx,sy,ex,ey, tab-separated. Without --settings the areas
// are the defaults of a full-screen game; --find looks for them on the picture first. Exit code
// 0 when all three were read, 1 when any was not, 2 for a bad command line or a file that
// cannot be read (with one line on the error output): a picture is refused, before it is
// decoded, when its file is larger than 256 MB, its header promises more than 100 million
// pixels or disagrees with the file, or a PNG file's checksum is wrong; only what the header
// promises is read. A settings file is at most 1 MB. --learn learns the digits instead (see
// learn_tool.h).
//
// The program's work is here; the platform's (files, the PNG decoder, the line end of the
// output) comes in through the host, so that tests run it without starting a process.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture_file.h"
#include "settings_text.h"

namespace rw {

inline constexpr int kReadAllRead = 0;
inline constexpr int kReadSomeNotRead = 1;
inline constexpr int kReadBadInput = 2;

struct ReadToolHost {
  // The first `limit` bytes of a file named on the command line (all of a shorter one), read in
  // one block; raises RwError (53 not found, 70 permission denied, ...) when it cannot be read.
  std::function<std::string(const std::string& path, uint64_t limit)> read_file;
  // The file's length, asked before anything is read of it; nothing where the file does not
  // tell (a pipe, a device), and an empty function where the host never knows.
  std::function<std::optional<uint64_t>(const std::string& path)> file_size;
  // `length` bytes of a file from `offset` on (fewer where it ends sooner), read in one block;
  // raises RwError as read_file does. Where the host has it and the file tells its length, a
  // bitmap is read in place: after its head only the rows of the areas that are read, and of
  // those only the columns the areas cover are decoded (not with --find, which looks at the
  // whole picture). An empty function: every picture is read whole.
  std::function<std::string(const std::string& path, uint64_t offset, uint64_t length)> read_part;
  // The settings file's code page to UTF-8.
  NarrowToUtf8 from_narrow;
  // Writes a text (UTF-8) to a file in the settings file's code page, replacing it; raises
  // RwError when it cannot.
  std::function<void(const std::string& path, const std::string& text)> write_text;
  // The full path of the folder a file named on the command line is (or would be) in: a
  // settings file written without a settings file to start from records, as the program's own
  // defaults do, its program folder as the folder of the record files.
  std::function<std::string(const std::string& path)> folder_of;
  // PNG pictures; empty where the build reads none.
  PngDecoder decode_png;
  // What ends every line written: CR LF on Windows, LF elsewhere.
  const char* line_end = "\n";
};

struct ReadToolResult {
  int exit_code = kReadAllRead;
  std::string out;  // the standard output's bytes
  std::string err;  // the error output's bytes
};

// Runs the tool on the command line's arguments (without the program's name), in UTF-8.
inline constexpr char kReadToolName[] = "ratewright-read";

// The result of a refused command or input: exit 2 and the message as one line of the error
// output ("ratewright-read: " + message). Shared with --learn.
ReadToolResult Refuse(const std::string& message, const ReadToolHost& host);

// A word of either command line that none of its options took: an unknown option is refused,
// and the one IMAGE is taken. False, with `problem` set, for a word refused.
bool TakeImage(const std::string& word, bool option, bool& have_image, std::string& image,
               std::string& problem);

// The bounded reads of the tool's two kinds of input, shared with --learn. The bytes of a file
// of at most `limit` bytes, or nothing with the message's text in `problem`.
std::optional<std::string> ReadNamedFile(const std::string& path, const ReadToolHost& host,
                                         uint64_t limit, std::string& problem);
// A settings file's bytes (at most 1 MB).
std::optional<std::string> ReadSettingsFile(const std::string& path, const ReadToolHost& host,
                                            std::string& problem);
// A picture file's bytes, read no further than its header promises, or nothing with the reason
// the picture is refused.
std::optional<std::string> ReadPictureFile(const std::string& path, const ReadToolHost& host,
                                           std::string& problem);

ReadToolResult RunReadTool(const std::vector<std::string>& args, const ReadToolHost& host);

}  // namespace rw
