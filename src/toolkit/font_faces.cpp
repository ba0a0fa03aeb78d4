/*
 * Chooses the typefaces for the two text roles, preferring one that can draw every character the
 * program shows. FacePreferences builds an ordered list of names without repeats, and ChooseFace
 * walks it, asking the FaceProbe which names are installed and how many glyphs each lacks. Only
 * when no listed face is complete does it go on to the other installed families, and then to the
 * least bad face. LogPixelHeight settles the size afterwards, from cell widths the caller
 * measures, and FontChoiceText words the result for the debug log.
 */
#include "toolkit/font_faces.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace rw {

const char kShownCharacters[] =
    "´·ΣωД…→∀≡⊂⊃⌒━┃┐┗\u3000"
    "、〃いっどなの゜ゝゞイウェオクサ"
    "シジスセタチットバプマメャョリルン"
    "・ーヽヾ一三中了人停出動報始定彡"
    "影情撮時検止測監秒終給自視解開除"
    "！％＋：＜｀･ｬｰｷﾉﾌﾞﾟ";

namespace {

// Japanese Windows' UI faces, then the ones Windows 10 and 11 install everywhere (Yu Gothic UI,
// Meiryo UI), then what Linux distributions and other systems bring. A face whose name a
// Japanese Windows may give in Japanese is tried by that name too.
const char* const kUiFaces[] = {"MS UI Gothic", "Yu Gothic UI", "Meiryo UI"};
const char* const kUiFallbackFaces[] = {"MS PGothic",
                                        "ＭＳ Ｐゴシック",
                                        "Meiryo",
                                        "メイリオ",
                                        "Yu Gothic",
                                        "游ゴシック",
                                        "IPAPGothic",
                                        "IPAexGothic",
                                        "VL PGothic",
                                        "TakaoPGothic",
                                        "Noto Sans CJK JP",
                                        "Noto Sans JP",
                                        "Source Han Sans JP",
                                        "Droid Sans Japanese",
                                        "Droid Sans Fallback",
                                        "WenQuanYi Zen Hei",
                                        "Microsoft YaHei UI",
                                        "Malgun Gothic",
                                        "SimSun"};
// Fixed-pitch faces whose full-width glyphs are two half-width cells, as the log's columns
// count them.
const char* const kLogFaces[] = {"MS Gothic",          "ＭＳ ゴシック",
                                 "BIZ UDGothic",       "NSimSun",
                                 "IPAGothic",          "VL Gothic",
                                 "TakaoGothic",        "Noto Sans Mono CJK JP",
                                 "Source Han Code JP", "WenQuanYi Zen Hei Mono",
                                 "MS Mincho"};

// Keeps the first position of a name. If system_face is "Meiryo", it lands right after the three
// kUiFaces and the later "Meiryo" in the fallbacks is skipped; an empty system_face adds nothing.
void AddOnce(std::vector<std::string>& list, const std::string& name) {
  if (name.empty() || std::find(list.begin(), list.end(), name) != list.end()) return;
  list.push_back(name);
}

}  // namespace

std::vector<std::string> FacePreferences(FontRole role, const std::string& system_face) {
  std::vector<std::string> list;
  if (role == FontRole::kLog) {
    for (const char* f : kLogFaces) AddOnce(list, f);
    return list;
  }
  for (const char* f : kUiFaces) AddOnce(list, f);
  AddOnce(list, system_face);
  for (const char* f : kUiFallbackFaces) AddOnce(list, f);
  return list;
}

FaceChoice ChooseFace(FontRole role, const std::vector<std::string>& preferences,
                      FaceProbe& probe) {
  std::optional<FaceChoice> best;  // fewest missing glyphs so far, the earlier one on a tie
  struct Proportional {
    std::string face;
    int missing;
  };
  std::vector<Proportional> proportional;  // the UI's faces without every glyph, in order
  // Measures one face and returns true when it is complete, which ends the search. The strict <
  // keeps the earlier face on a tie, and a complete face always beats the incomplete ones before
  // it, so *best is then the face just measured.
  const auto consider = [&](const std::string& face, bool fixed_pitch) {
    const int missing = probe.MissingGlyphs(face);
    if (!best || missing < best->missing) best = FaceChoice{face, missing};
    if (role == FontRole::kUi && !fixed_pitch) proportional.push_back({face, missing});
    return missing == 0;
  };
  std::set<std::string> tried;
  for (const std::string& name : preferences) {
    // Names count as tried even when they are not installed, so the second pass does not measure
    // them again.
    if (!tried.insert(name).second) continue;
    const std::optional<InstalledFace> found = probe.Find(name);
    if (!found) continue;
    // Fixed pitch is not checked here, even for the log: a listed name is taken on trust, and only
    // the second pass filters by pitch.
    if (consider(name, found->fixed_pitch)) return *best;
  }
  // Every other family, in a fixed order; vertical ("@") variants are the same glyphs turned.
  std::vector<InstalledFace> others = probe.All();
  std::sort(others.begin(), others.end(),
            [](const InstalledFace& a, const InstalledFace& b) { return a.name < b.name; });
  for (const InstalledFace& face : others) {
    if (face.name.empty() || face.name[0] == '@') continue;
    if (role == FontRole::kLog && !face.fixed_pitch) continue;
    if (!tried.insert(face.name).second) continue;
    if (consider(face.name, face.fixed_pitch)) return *best;
  }
  // Reached only when no face was complete. The list is filled for the UI role alone, so the log
  // goes straight to `best`.
  if (!proportional.empty()) {
    const Proportional* pick = nullptr;
    double pick_off = 0;
    for (const Proportional& p : proportional) {
      const double width = probe.LatinWidth(p.face);
      // An unknown width counts as 1.0 em off, far behind a close match: a width of 0.6042 is only
      // 0.03 off. When no width is known, all tie and the fewest missing glyphs decide.
      const double off = width > 0 ? std::abs(width - kDesignLatinWidth) : 1.0;
      if (pick == nullptr || off < pick_off - 1e-9 ||
          (std::abs(off - pick_off) <= 1e-9 && p.missing < pick->missing)) {
        pick = &p;
        pick_off = off;
      }
    }
    return FaceChoice{pick->face, pick->missing};
  }
  if (best) return *best;
  // No face was measured at all. For the log this also happens when no candidate is found and the
  // other families are all proportional.
  return FaceChoice{preferences.empty() ? std::string() : preferences.front(), -1};
}

int LogPixelHeight(int asked, int max_cell, int (*cell_at)(void* context, int height),
                   void* context) {
  // Steps down one pixel at a time. With asked 12 and max_cell 6, a cell of 7 at height 12 and 6
  // at height 11 gives 11. A cell of 0 or less counts as not measured and is passed over.
  for (int h = asked; h >= 1; --h) {
    const int cell = cell_at(context, h);
    if (cell > 0 && cell <= max_cell) return h;
  }
  return asked;
}

std::string FontChoiceText(const FontFaces& faces) {
  if (faces.ui.empty() && faces.log.empty()) return {};
  return "Font : UI " + faces.ui + " / Log " + faces.log + " ";
}

}  // namespace rw
