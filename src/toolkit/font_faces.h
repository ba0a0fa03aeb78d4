#pragma once
// The faces the program's windows draw their texts with. A control names one of two roles by
// the classic face of that role; the backend draws each role with the first installed face of
// a list of candidates that has a glyph for every character the program shows. So no text
// comes out as boxes where the Japanese faces are missing (a Western Windows, Wine without a
// font mapping), as long as some face with those glyphs is installed.
#include <optional>
#include <string>
#include <vector>

#include "toolkit/ui_backend.h"

namespace rw {

// The two roles, named by their classic faces: every control's text, and the text log's
// fixed-pitch columns.
inline constexpr char kUiFontName[] = "MS UI Gothic";
inline constexpr char kLogFontName[] = "MS Gothic";

enum class FontRole { kUi, kLog };

// Every character beyond ASCII that the program's own texts hold (captions, messages, the log
// lines, the closing popup's frames), UTF-8, in code-point order. A test keeps it equal to the
// characters of the sources' string literals.
extern const char kShownCharacters[];

// The widest cell (model pixels) of the log role: a measurement line is 72 cells, and 72 cells
// and the vertical scroll bar fit the main window's 465-pixel log box (the classic Terminal's
// 6-pixel cell). The log's face is drawn at the largest size up to the one asked for whose
// cell is no wider.
inline constexpr int kLogCellWidth = 6;
// That size: the largest pixel height from `asked` down whose cell width (`cell_at(height)`,
// device pixels) is at most `max_cell` device pixels; `asked` when none is (or it fits).
int LogPixelHeight(int asked, int max_cell, int (*cell_at)(void* context, int height),
                   void* context);

// The candidates for a role, best first. UI: the Japanese Windows faces, then `system_face`
// (the system's message font; may be empty), then the CJK families other systems have. Log:
// fixed-pitch faces only, in the same spirit.
std::vector<std::string> FacePreferences(FontRole role, const std::string& system_face);

struct InstalledFace {
  std::string name;
  bool fixed_pitch = false;
};

// What the system can say about its faces; the Win32 backend asks GDI, tests answer from a
// table.
class FaceProbe {
 public:
  virtual ~FaceProbe() = default;
  // The installed family of that name (matched as the system matches names), or nothing.
  virtual std::optional<InstalledFace> Find(const std::string& name) = 0;
  // Every installed family.
  virtual std::vector<InstalledFace> All() = 0;
  // How many characters of kShownCharacters the face has no glyph for.
  virtual int MissingGlyphs(const std::string& face) = 0;
  // The face's mean advance width over kLatinSample, in ems (0: not known).
  virtual double LatinWidth(const std::string& face) {
    (void)face;
    return 0;
  }
};

// The Latin letters, digits and blank whose mean width compares faces with the design font.
inline constexpr char kLatinSample[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 ";
// The design font's (MS UI Gothic's) Latin width over that sample, in ems: its proportional
// Latin half follows Arial's widths, which Liberation Sans shares (measured on Liberation Sans).
inline constexpr double kDesignLatinWidth = 0.5742;

struct FaceChoice {
  std::string face;
  int missing = 0;  // characters the face has no glyph for; -1: nothing is installed
};

// The face for a role: the first installed candidate with every glyph; else the first other
// installed family with every glyph (names in alphabetical order; for the log only fixed-pitch
// ones). When no face has every glyph: for the UI, the proportional face whose Latin width is
// closest to the design font's (the layout is made for it; some characters show as boxes), on
// a tie the one missing fewer glyphs, candidates first; for the log (and a UI with no
// proportional face) the face missing the fewest glyphs, candidates first. Nothing installed at
// all: the first candidate, for the system's own font mapper.
FaceChoice ChooseFace(FontRole role, const std::vector<std::string>& preferences, FaceProbe& probe);

// The debug log's line about the faces a backend chose ("" when it chose none).
std::string FontChoiceText(const FontFaces& faces);

}  // namespace rw
