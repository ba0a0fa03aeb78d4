#pragma once
// The settings' defaults, the ranges a value read from the settings file must lie in, and the
// capture pixel buffer sized to the capture areas. The record itself, SettingRecord, is the
// Program's (core/setting_record.h).
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/setting_record.h"

namespace rw {

enum class ScreenMode { kFullScreen, kWindow };

// The range a number read from the settings file must lie in; a value outside it is nothing the
// program, its options dialog or its defaults ever write, and the file counts as damaged. The
// ranges are far wider than the dialog's, so hand-edited values that make sense still pass.
struct NumberLimit {
  int32_t min;
  int32_t max;
  bool Holds(int32_t v) const { return v >= min && v <= max; }
};
// sx, sy: a virtual screen's coordinates.
inline constexpr NumberLimit kAreaPositionLimit{-32768, 32767};
// ex, ey.
inline constexpr NumberLimit kAreaSizeLimit{0, 16384};
// PatternSize Width and Height.
inline constexpr NumberLimit kPatternSizeLimit{0, 1024};
// CaptureInterval: a week of minutes.
inline constexpr NumberLimit kCaptureIntervalLimit{0, 7 * 24 * 60};
// StartDelay, StartUpDelay: a day of seconds.
inline constexpr NumberLimit kDelaySecondsLimit{0, 24 * 60 * 60};
// Lag, MoneyWait, DoHLInterval, GestureTime: a minute of milliseconds.
inline constexpr NumberLimit kWaitMsLimit{0, 60000};
inline constexpr NumberLimit kGraphTimeScaleLimit{0, 10000};
inline constexpr NumberLimit kGraphAveNumLimit{0, 1000};
// BeepBeep, BinaryThreshold, BinaryMask: any number does no harm (no sound, every pixel or none).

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

// Gives CapturePixels the shape [kAreaCount][largest ex + 1][largest ey + 1] with every cell 0. Must run
// whenever CaptureArea has changed, before the next capture or conversion. A buffer that cannot
// be made is reported to the debug log ("Error Trap : SecurePixels : ...").
void SecurePixels(Program& prog);

}  // namespace rw
