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

// Characters (UTF-16 units, as Windows counts them) a text read from the settings file may
// hold: the paths, the file name, the screenshot format, the patterns and the window name.
inline constexpr size_t kTextFieldLimit = 1024;
// SaveFile is the start of a file name: with the 12-digit start stamp and ".txt" it must stay
// within the 255 characters a name may have.
inline constexpr size_t kSaveFileLimit = 239;

}  // namespace rw
