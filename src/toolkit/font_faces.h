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
};

struct FaceChoice {
  std::string face;
  int missing = 0;  // characters the face has no glyph for; -1: nothing is installed
};

// The face for a role: the first installed candidate with every glyph; else the first other
// installed family with every glyph (names in alphabetical order; for the log only fixed-pitch
// ones); else the installed face missing the fewest glyphs, candidates first. Nothing
// installed at all: the first candidate, for the system's own font mapper.
FaceChoice ChooseFace(FontRole role, const std::vector<std::string>& preferences, FaceProbe& probe);

// The debug log's line about the faces a backend chose ("" when it chose none).
std::string FontChoiceText(const FontFaces& faces);

}  // namespace rw
