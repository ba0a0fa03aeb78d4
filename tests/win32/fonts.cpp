// The faces the real windows draw with, under Wine: chosen from what the system has installed
// (the prefix maps no face to another), they have a glyph for every character of the
// program's texts, and what they draw is those glyphs, not the box of a missing one.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <cstdint>
#include <iostream>
#include <string>
#include <utility>
#include <vector>

#include "app/win32/win32_platform.h"
#include "platform/image.h"
#include "platform/win32/wide_text.h"
#include "toolkit/font_faces.h"
#include "toolkit/win32/font_probe.h"
#include "toolkit/win32/ui_context.h"

namespace rw {
namespace {

// One character drawn black on white in a font, as pixels.
Image Drawn(HFONT font, wchar_t ch) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  const int w = tm.tmMaxCharWidth * 2 + 4, h = tm.tmHeight + 4;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
  bi.bmiHeader.biWidth = w;
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  Image out(w, h);
  if (dib == nullptr) return out;
  HGDIOBJ old_bitmap = SelectObject(dc, dib);
  const RECT area{0, 0, w, h};
  FillRect(dc, &area, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOutW(dc, 2, 2, &ch, 1);
  GdiFlush();
  const auto* px = static_cast<const uint32_t*>(bits);
  for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = px[i] & 0x00FFFFFFu;
  SelectObject(dc, old_bitmap);
  SelectObject(dc, old);
  DeleteObject(dib);
  DeleteDC(dc);
  return out;
}

// The characters whose drawing in the font is the drawing of a character it surely lacks.
std::vector<std::string> DrawnAsMissing(HFONT font, const std::wstring& chars) {
  const Image missing = Drawn(font, L'\xFFFE');
  std::vector<std::string> boxes;
  for (wchar_t ch : chars)
    if (Drawn(font, ch).pixels == missing.pixels)
      boxes.push_back(win32::Narrow(std::wstring(1, ch)));
  return boxes;
}

std::vector<std::string> WithoutGlyph(HFONT font, const std::wstring& chars) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  std::vector<WORD> glyphs(chars.size());
  GetGlyphIndicesW(dc, chars.c_str(), static_cast<int>(chars.size()), glyphs.data(),
                   GGI_MARK_NONEXISTING_GLYPHS);
  SelectObject(dc, old);
  DeleteDC(dc);
  std::vector<std::string> out;
  for (size_t i = 0; i < chars.size(); ++i)
    if (glyphs[i] == 0xFFFF) out.push_back(win32::Narrow(chars.substr(i, 1)));
  return out;
}

std::string FaceOf(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(dc, LF_FACESIZE, face);
  SelectObject(dc, old);
  DeleteDC(dc);
  return win32::Narrow(face);
}

int WidthOf(HFONT font, const std::wstring& text) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  DeleteDC(dc);
  return size.cx;
}

const std::wstring kShown = win32::Widen(kShownCharacters);

TEST(RealFonts, TheChosenFacesDrawEveryCharacterOfTheProgram) {
  Win32Platform platform;
  UiContext& ctx = platform.ui.context();
  const FontFaces faces = platform.ui.ChosenFaces();
  std::cout << "chosen: UI " << faces.ui << ", log " << faces.log << "\n";
  ASSERT_FALSE(faces.ui.empty());
  ASSERT_FALSE(faces.log.empty());
  for (const auto& [role, chosen] : {std::pair{std::string(kUiFontName), faces.ui},
                                     std::pair{std::string(kLogFontName), faces.log}}) {
    SCOPED_TRACE(role);
    Font font;
    font.name = role;
    HFONT h = ctx.FontFor(font, 96);
    // The face itself, not a stand-in the font mapper picked for a missing one.
    EXPECT_EQ(FaceOf(h), chosen);
    EXPECT_EQ(WithoutGlyph(h, kShown), std::vector<std::string>{});
    EXPECT_EQ(DrawnAsMissing(h, kShown), std::vector<std::string>{});
  }
}

// The design font's Latin width is Arial's, which Liberation Sans shares; the wide faces a
// bare Linux has are far from it.
TEST(RealFonts, LatinWidthsPlaceTheFacesAroundTheDesignFont) {
  Win32FaceProbe probe;
  const double liberation = probe.LatinWidth("Liberation Sans");
  const double dejavu = probe.LatinWidth("DejaVu Sans");
  const double mono = probe.LatinWidth("DejaVu Sans Mono");
  std::cout << "Latin widths (em): Liberation Sans " << liberation << ", DejaVu Sans " << dejavu
            << ", DejaVu Sans Mono " << mono << "\n";
  if (liberation == 0) GTEST_SKIP() << "no Liberation Sans here (fonts-liberation)";
  EXPECT_NEAR(liberation, kDesignLatinWidth, 0.003);
  if (dejavu > 0 && mono > 0) {
    EXPECT_GT(dejavu, liberation + 0.02);
    EXPECT_GT(mono, liberation + 0.02);
  }
}

TEST(RealFonts, AMissingOrIncompleteCandidateIsPassedOver) {
  Win32FaceProbe probe;
  EXPECT_FALSE(probe.Find("Ratewright Imaginary Gothic"));
  // An installed face without Japanese glyphs (Liberation Sans on Linux, Arial on Windows):
  // the drawing check sees them as boxes there, so it would see them anywhere.
  std::string western;
  for (const InstalledFace& f : probe.All())
    if (western.empty() && f.name[0] != '@' && probe.MissingGlyphs(f.name) > 40) western = f.name;
  ASSERT_FALSE(western.empty());
  HFONT font = CreateFaceFont(win32::Widen(western), 16);
  const std::vector<std::string> boxes = DrawnAsMissing(font, L"\x691C\x51FA\xFF1A");
  DeleteObject(font);
  EXPECT_EQ(boxes, (std::vector<std::string>{"検", "出", "："})) << western;

  for (FontRole role : {FontRole::kUi, FontRole::kLog}) {
    const FaceChoice c = ChooseFace(role, {"Ratewright Imaginary Gothic", western}, probe);
    SCOPED_TRACE(c.face);
    EXPECT_NE(c.face, "Ratewright Imaginary Gothic");
    EXPECT_NE(c.face, western);
    EXPECT_EQ(c.missing, 0);
    EXPECT_EQ(probe.MissingGlyphs(c.face), 0);
    if (role == FontRole::kLog) {
      EXPECT_TRUE(probe.Find(c.face)->fixed_pitch);
    }
  }
}

TEST(RealFonts, TheLogFaceKeepsItsColumns) {
  Win32Platform platform;
  Font font;
  font.name = kLogFontName;
  font.size = 9.75;
  HFONT h = platform.ui.context().FontFor(font, 96);
  const int cell = WidthOf(h, L"0");
  ASSERT_GT(cell, 0);
  // Every ASCII character one cell, the full-width ones of the log texts two.
  for (const wchar_t* text : {L"M", L"i", L" ", L","}) EXPECT_EQ(WidthOf(h, text), cell) << text;
  for (const wchar_t* text : {L"\x691C", L"\x51FA", L"\xFF1A", L"\xFF05"})
    EXPECT_EQ(WidthOf(h, text), 2 * cell) << win32::Narrow(text);
}

}  // namespace
}  // namespace rw
