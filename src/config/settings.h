#pragma once
// The settings' defaults and the capture pixel buffer sized to the capture areas. The record
// itself, SettingRecord, is the Program's (core/setting_record.h); what each setting may hold is
// in its row (config/setting_table.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/setting_record.h"

namespace rw {

enum class ScreenMode { kFullScreen, kWindow };

// Why a text cannot be SaveFile, the start of the record files' names, or empty when it can:
// it must name no folder ("\", "/", ":", ".."), hold no character Windows refuses in a name
// (< > " | ? * and control characters) and fit kSaveFileLimit.
std::string SaveFileProblem(const std::string& name);

class Program;

// The general defaults: every general field to its default, areas and patterns untouched.
void ApplyGeneralDefaults(SettingRecord& s, const std::string& program_folder);
// The area defaults for a screen mode: capture areas, binarisation values, pattern sizes and
// the built-in glyph table.
void ApplyAreaDefaults(SettingRecord& s, ScreenMode mode);

// Gives CapturePixels the shape [kAreaCount][largest ex + 1][largest ey + 1] with every cell 0.
// Must run whenever CaptureArea has changed, before the next capture or conversion. A buffer that
// cannot be made is reported to the debug log ("Error Trap : SecurePixels : ...").
void SecurePixels(Program& prog);

}  // namespace rw
