#pragma once
// Finding the capture areas on a picture of the game: each area's number is a run of its digit
// glyphs ending in its delimiter glyph, so where the current settings read nothing, the picture
// can be searched for that run and the area placed over it.
#include <array>
#include <cstddef>  // image.h uses size_t
#include <string>

#include "config/settings.h"
#include "platform/image.h"

namespace rw {

struct FoundArea {
  // The area's number was found; `area` then reads it. Otherwise `area` is the current
  // setting, unchanged.
  bool found = false;
  CaptureRect area;
  // The digits the area reads ("" when not found).
  std::string digits;
};

struct FoundAreas {
  std::array<FoundArea, kAreaCount> areas;
  bool AnyFound() const {
    for (const FoundArea& a : areas) {
      if (a.found) return true;
    }
    return false;
  }
};

// Columns left free before the first digit of a found number (fewer where the area's width or
// the picture's edge leaves fewer): a number that gains a digit at its left still fits, and the
// rest of the width lies after the number for it to grow.
int FinderLeadColumns(const SettingRecord& settings, int area);

// Searches the picture (the game window, or a whole screen with the game at its origin; the
// areas' sx, sy are measured from its top-left corner) for the three areas' numbers, each
// binarised with its own BinaryThreshold and BinaryMask and read with its own PatternCode and
// PatternSize. A found area keeps its width and height (ex, ey) and gets the sx, sy at which
// the recogniser reads the number from a capture of that rectangle: sy at the top row of the
// glyphs, sx FinderLeadColumns left of the first digit where that reads the same number (else
// nearer). A number found counts only as a run of digits, at most a glyph's width minus one
// column apart, ending in the delimiter, that fits the area's width. Of several, the one
// nearest the current setting wins; an area whose current setting already reads that number
// keeps it. An area not found keeps its setting.
FoundAreas FindCaptureAreas(const Image& image, const SettingRecord& settings);

}  // namespace rw
