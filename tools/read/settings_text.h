#pragma once
// The settings of a configuration file (RW2MConfig.ini) as the program itself reads them, for
// a tool that must not change the file or anything beside it.
#include <functional>
#include <string>
#include <string_view>

#include "config/settings.h"

namespace rw {

// Text of the file's narrow code page to UTF-8 (on Windows the ANSI code page; natively UTF-8
// unchanged).
using NarrowToUtf8 = std::function<std::string(std::string_view)>;
// Whether a folder exists.
using FolderTest = std::function<bool(const std::string&)>;

// Reads the bytes of a configuration file with the program's configuration reader into
// `settings`. False when the reader cannot take them (it would fall back to the defaults and
// ask the screen-mode question). Nothing is written: not the file, its backup or a debug log;
// the reader's other questions get the answers that keep the file as it is. The file's target
// window name goes to window_name when given. With folder_exists, the folders the settings name
// are looked up where it says (a record folder that does not exist becomes kToolProgramFolder,
// as the program takes its own folder then); without it, none exists.
bool ReadSettingsText(const std::string& bytes, const NarrowToUtf8& from_narrow,
                      SettingRecord& settings, std::string* window_name = nullptr,
                      const FolderTest& folder_exists = {});

}  // namespace rw
