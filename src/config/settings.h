#pragma once
// Everything the user can adjust, in one record the whole program reads and writes in place.
// Area index: 0 = level ("Lv"), 1 = experience ("Exp"), 2 = money ("MMO Money").
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace rw {

struct CaptureRect {
  int32_t sx = 0;  // left of the area in the captured screen image
  int32_t sy = 0;  // top
  int32_t ex = 0;  // width in pixel columns
  int32_t ey = 0;  // height in pixel rows
  friend bool operator==(const CaptureRect&, const CaptureRect&) = default;
};

struct PatternDim {
  int32_t Width = 0;
  int32_t Height = 0;
  friend bool operator==(const PatternDim&, const PatternDim&) = default;
};

// The capture areas: the level ("Lv"), the experience ("Exp") and the money ("MMO Money").
// A capture given kAllAreas takes all three.
inline constexpr int kAreaCount = 3;
inline constexpr int kLvArea = 0;
inline constexpr int kExpArea = 1;
inline constexpr int kMoneyArea = 2;
inline constexpr int kAllAreas = -1;
inline constexpr int kGlyphCount = 11;  // digits 0..9 and the delimiter (index 10)
inline constexpr int kDelimiterGlyph = 10;

struct SettingRecord {
  std::array<CaptureRect, kAreaCount> CaptureArea{};
  std::array<int32_t, kAreaCount> BinaryThreshold{};
  std::array<int32_t, kAreaCount> BinaryMask{};
  std::array<PatternDim, kAreaCount> PatternSize{};
  std::array<std::array<std::string, kGlyphCount>, kAreaCount> PatternCode{};

  int32_t CaptureInterval = 0;  // minutes
  int32_t BeepBeep = 0;         // 0..5
  std::string SaveFolder;
  std::string SaveFile;
  bool SaveCsv = false;
  bool SaveDistance = false;
  bool AutoStart = false;
  int32_t StartDelay = 0;  // seconds
  int32_t Lag = 0;         // milliseconds
  std::array<bool, 2> StartUp{};
  std::array<std::string, 2> StartUpPath{};
  int32_t StartUpDelay = 0;  // seconds
  bool DoHLCheckExec = false;
  int32_t DoHLInterval = 0;  // milliseconds
  std::string SaveFormat;
  bool Gesture = false;
  int32_t GestureTime = 0;  // milliseconds
  bool MoneyScan = false;
  int32_t MoneyWait = 0;  // milliseconds
  bool Graph = false;
  int32_t GraphTimeScale = 0;  // data points
  int32_t GraphAveNum = 0;     // samples

  friend bool operator==(const SettingRecord&, const SettingRecord&) = default;
};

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

// Characters (UTF-16 units, as Windows counts them) a text read from the settings file may
// hold: the paths, the file name, the screenshot format, the patterns and the window name.
inline constexpr size_t kTextFieldLimit = 1024;
// SaveFile is the start of a file name: with the 12-digit start stamp and ".txt" it must stay
// within the 255 characters a name may have.
inline constexpr size_t kSaveFileLimit = 239;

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
// "Ratewright  for " + window name + four blanks + version.
std::string BuildProgramTitle(const std::string& window_name, const std::string& version);

}  // namespace rw
