#pragma once
// The configuration file RW2MConfig.ini in the data folder: reading it with its fallbacks
// (the older common file RW2Config.ini, a backup of an unreadable file, the defaults), the
// screen-mode and target-window questions, and writing it back with its comments.
#include <string>

namespace rw {

class Program;
struct SettingRecord;

// The modes of ConfigFile. They chain in one direction: read may go on to initialise, area
// defaults or write; initialise always goes on to area defaults, area defaults to write.
// Their classic numbers are kept.
enum class ConfigMode {
  kInitialise = 1,    // general defaults, then area defaults
  kAreaDefaults = 2,  // screen-mode question, area defaults, then write
  kRead = 16,         // read, with fallbacks
  kWrite = 32,        // write
};

// Runs one of the modes above; any other value does only the final step. Whatever the mode,
// the capture pixel buffer is sized to the capture areas at the end (SecurePixels).
void ConfigFile(Program& prog, ConfigMode mode);

// Takes over the records of the older common file at `path` (the general records of the
// current file, without title, area blocks or window name) straight into SettingData.
// Returns -1 when the file does not exist or a field failed, 0 after a complete read.
int ConfigFileOld(Program& prog, const std::string& path);

// The file's text as the program writes it, without the extra line end that closes the file:
// the title line, the records of the settings and the window name.
std::string ConfigText(const SettingRecord& s, const std::string& title,
                       const std::string& window_name);
// Reads a whole file's text into the settings, field by field as each is read, and returns the
// window-name field (trimmed). The first damaged field raises RwError and ends the reading: one
// that does not convert (13), is missing (62), lies outside its limit or is too long (6), a
// SaveFile that cannot start a file name (52), or a glyph pattern or screenshot format that is
// none (13). What each field may hold is its row's (config/setting_table.h).
std::string ReadConfigText(const std::string& text, SettingRecord& s);
// The same for the older common file's text (the general records only).
void ReadOldConfigText(const std::string& text, SettingRecord& s);

}  // namespace rw
