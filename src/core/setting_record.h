#pragma once
// Everything the user can adjust, in one record the whole program reads and writes in place.
// Every per-area array is indexed by the capture area, its row in kAreas (core/capture_areas.h).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/capture_areas.h"

namespace rw {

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
