#pragma once
// Learning the game's digits from one picture of it and the numbers the player sees there:
// where each number is drawn, the threshold that parts its ink from the paper, the glyph size,
// the pattern of every digit the number holds, the glyph that ends it and the area's rectangle.
// A result counts only when the recogniser, with the new settings, reads exactly the typed
// number back from the picture.
#include <array>
#include <cstddef>  // image.h uses size_t
#include <optional>
#include <string>

#include "config/settings.h"
#include "platform/image.h"

namespace rw {

// The tallest glyph a column code holds.
inline constexpr int kMaxLearnedRows = 16;

struct LearnedArea {
  bool asked = false;    // a number was given for the area
  bool learned = false;  // and it was found and learned
  // The different digits the number holds, in ascending order ("" when not learned).
  std::string digits;
  // Digits 0..9 of which the area holds no pattern of the learned glyphs yet: neither in this
  // number nor from an earlier learning of the same glyph size and threshold.
  std::string not_yet_seen;
  // Why the area was not learned ("" when it was, or was not asked).
  std::string problem;
};

struct LearnOutcome {
  explicit LearnOutcome(const SettingRecord& given) : settings(given) {}
  // The settings given, with the learned areas' CaptureArea, BinaryThreshold, BinaryMask,
  // PatternSize and patterns replaced; patterns of digits not in the number are kept.
  SettingRecord settings;
  std::array<LearnedArea, kAreaCount> areas;
  // Every area asked for was learned.
  bool AllLearned() const;
};

// The problem texts.
inline constexpr const char* kLearnNotFound = "the number was not found";
inline constexpr const char* kLearnNotDigits = "the number must be digits 0 to 9 only";

// Learns each area whose number is given (digits only) from the picture: the game window, or a
// whole screen with the game at its origin. Each number is looked for in and about the area's
// current rectangle first, then over the whole picture (the match nearest the current
// rectangle wins). Glyphs taller than kMaxLearnedRows rows are refused with their height in
// the problem text. Never fails on the picture's contents.
LearnOutcome LearnDigits(const Image& picture, const SettingRecord& settings,
                         const std::array<std::optional<std::string>, kAreaCount>& numbers);

}  // namespace rw
