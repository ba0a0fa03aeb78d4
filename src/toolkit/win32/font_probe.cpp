/*
 * Lists the font families GDI knows and measures them through one memory DC that lives as long as
 * the probe. Find and All enumerate families through the OnFamily callback and test each accepted
 * one for fixed pitch. The measuring methods each make a temporary font, select it into the shared
 * DC, then put the old font back before deleting theirs, since GDI does not delete a font that is
 * still selected.
 */
#include "toolkit/win32/font_probe.h"

#include <algorithm>
#include <set>
#include <vector>

#include "platform/win32/wide_text.h"

namespace rw {

namespace {

// The first family EnumFontFamiliesExW reports for a LOGFONT (all families for an empty name).
struct Enumerated {
  std::vector<std::wstring> names;
  bool first_only = false;
};

// Returning 0 ends the enumeration, so a first_only search stops after one name.
int CALLBACK OnFamily(const LOGFONTW* lf, const TEXTMETRICW*, DWORD, LPARAM lp) {
  auto* out = reinterpret_cast<Enumerated*>(lp);
  out->names.emplace_back(lf->lfFaceName);
  return out->first_only ? 0 : 1;
}

}  // namespace

// GDI substitutes another font for a face that is not installed, so a non-null result does not
// prove that the face exists.
HFONT CreateFaceFont(const std::wstring& face, int pixel_height) {
  LOGFONTW lf{};
  // A negative height sets the em height rather than the cell height, which LatinWidth relies on
  // when it divides by kEm.
  lf.lfHeight = -pixel_height;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lf.lfQuality = DEFAULT_QUALITY;
  // copy writes no terminator; the zeroed struct and the limit of LF_FACESIZE - 1 leave one in
  // place.
  face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

Win32FaceProbe::Win32FaceProbe()
    : dc_(CreateCompatibleDC(nullptr)), shown_(win32::Widen(kShownCharacters)) {}

Win32FaceProbe::~Win32FaceProbe() {
  if (dc_ != nullptr) DeleteDC(dc_);
}

std::optional<InstalledFace> Win32FaceProbe::Find(const std::string& name) {
  const std::wstring face = win32::Widen(name);
  // An empty name would enumerate all families and match the first; an overlong one would be cut
  // and could match another face.
  if (dc_ == nullptr || face.empty() || face.size() >= LF_FACESIZE) return std::nullopt;
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  Enumerated found;
  found.first_only = true;
  EnumFontFamiliesExW(dc_, &lf, &OnFamily, reinterpret_cast<LPARAM>(&found), 0);
  if (found.names.empty()) return std::nullopt;
  return InstalledFace{name, FixedPitch(face)};
}

std::vector<InstalledFace> Win32FaceProbe::All() {
  std::vector<InstalledFace> out;
  if (dc_ == nullptr) return out;
  LOGFONTW lf{};
  lf.lfCharSet = DEFAULT_CHARSET;
  Enumerated found;
  EnumFontFamiliesExW(dc_, &lf, &OnFamily, reinterpret_cast<LPARAM>(&found), 0);
  // One entry per family and character set: each family once.
  std::set<std::wstring> seen;
  for (const std::wstring& name : found.names) {
    if (name.empty() || !seen.insert(name).second) continue;
    // Names starting with @ are the variants for vertical text; they are listed as not fixed pitch
    // without being measured.
    out.push_back({win32::Narrow(name), name[0] != L'@' && FixedPitch(name)});
  }
  return out;
}

// Needs a non-null dc_, which both callers check first.
bool Win32FaceProbe::FixedPitch(const std::wstring& face) {
  HFONT font = CreateFaceFont(face, 16);
  if (font == nullptr) return false;
  HGDIOBJ old = SelectObject(dc_, font);
  // Fixed pitch as the log's columns need it: every ASCII character one width.
  INT widths[4] = {};
  const wchar_t probes[4] = {L'i', L'W', L'0', L' '};
  bool fixed = true;
  for (int i = 0; i < 4 && fixed; ++i) {
    fixed = GetCharWidth32W(dc_, probes[i], probes[i], &widths[i]) != FALSE;
    if (i > 0) fixed = fixed && widths[i] == widths[0];
  }
  SelectObject(dc_, old);
  DeleteObject(font);
  return fixed;
}

int Win32FaceProbe::MissingGlyphs(const std::string& face) {
  // A face that cannot be measured counts as lacking every character.
  const int all = static_cast<int>(shown_.size());
  HFONT font = CreateFaceFont(win32::Widen(face), 16);
  if (font == nullptr || dc_ == nullptr) {
    if (font != nullptr) DeleteObject(font);
    return all;
  }
  HGDIOBJ old = SelectObject(dc_, font);
  std::vector<WORD> glyphs(shown_.size());
  int missing = all;
  if (GetGlyphIndicesW(dc_, shown_.c_str(), all, glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS) !=
      GDI_ERROR) {
    missing = static_cast<int>(std::count(glyphs.begin(), glyphs.end(), WORD{0xFFFF}));
  }
  SelectObject(dc_, old);
  DeleteObject(font);
  return missing;
}

double Win32FaceProbe::LatinWidth(const std::string& face) {
  constexpr int kEm = 1000;
  HFONT font = CreateFaceFont(win32::Widen(face), kEm);
  if (font == nullptr || dc_ == nullptr) {
    if (font != nullptr) DeleteObject(font);
    return 0;
  }
  HGDIOBJ old = SelectObject(dc_, font);
  const std::wstring sample = win32::Widen(kLatinSample);
  SIZE size{};
  const bool ok =
      GetTextExtentPoint32W(dc_, sample.c_str(), static_cast<int>(sample.size()), &size) != FALSE;
  SelectObject(dc_, old);
  DeleteObject(font);
  // Average advance per UTF-16 unit in ems: 10 units spanning 5000 px give 5000 / 1000 / 10 = 0.5.
  return ok ? static_cast<double>(size.cx) / kEm / static_cast<double>(sample.size()) : 0;
}

std::string SystemMessageFace() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return {};
  return win32::Narrow(metrics.lfMessageFont.lfFaceName);
}

}  // namespace rw
