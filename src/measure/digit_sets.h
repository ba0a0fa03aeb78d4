#pragma once
// Digit sets of our own making, drawn the way a game draws its numbers: ten digit glyphs and a
// glyph that ends the number, in a fixed cell, in one ink on a paper that need not be flat. The
// practice target shows them (so that learning the digits can be practised) and the tests
// paint with them; the program itself has never been told their shapes.
#include <array>
#include <cstddef>  // image.h uses size_t
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image.h"

namespace rw {

struct DigitSet {
  std::string name;
  int cell_width = 0;   // columns from one glyph's left edge to the next one's
  int cell_height = 0;  // rows
  // Per glyph (0..9 the digits, 10 the end of the number), cell_height rows of cell_width
  // characters: '#' ink, anything else paper.
  std::array<std::vector<std::string>, 11> glyphs;
  uint32_t ink = 0;  // 0x00RRGGBB
  // The paper's colour at (x, y) of the picture; flat when both are equal, else a texture that
  // mixes the two.
  uint32_t paper = 0;
  uint32_t paper_texture = 0;
  uint32_t PaperAt(int x, int y) const;
};

// Seven-segment digits ink_width x height with strokes `stroke` pixels thick, `gap` blank
// columns after each glyph; the end glyph is an opening bracket. Heights above 16 rows are
// allowed (a font the program cannot read).
DigitSet MakeSegmentDigits(std::string name, int ink_width, int height, int stroke, int gap,
                           uint32_t ink, uint32_t paper, uint32_t paper_texture);

// The sets the practice target offers besides the game's own glyphs: "slim" (5 x 7, yellow on
// flat navy) and "tall" (10 x 14, dark ink on a light textured paper, a block at the end).
const std::vector<DigitSet>& OwnDigitSets();
// The set of that name, or nullptr.
const DigitSet* FindDigitSet(const std::string& name);

// Fills `paper` (clipped to the image) with the set's paper, then draws the digits (a text of
// 0..9; other characters are skipped) from (x, y) on, one cell each, and the end glyph after
// them. Everything is clipped to the paper rectangle and the image.
void PaintDigitSet(Image& image, const DigitSet& set, int paper_x, int paper_y, int paper_width,
                   int paper_height, int x, int y, const std::string& digits);

// Draws a number in a set as a game would show it in a capture area: on a strip of paper from
// two rows above the area's top, as wide as the area (or the number and room for three more
// glyphs, if that is wider), the first digit four columns in and one row down.
void PaintDigitSetInArea(Image& image, const DigitSet& set, int sx, int sy, int ex,
                         const std::string& digits);

}  // namespace rw
