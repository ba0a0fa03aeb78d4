/*
 * Lays out the version window in pixels and paints its emblem into an image in memory, so the
 * picture needs no file or resource.
 */
#include "ui/forms/form_version.h"

namespace rw {

namespace {

// Converts at 15 twips to the pixel, dropping any remainder: 6735 twips give 449 pixels and 1560
// give 104.
constexpr int Px(int twips) { return twips / 15; }

// The emblem at the left: rising bars of earnings over a pale sky.
Image ProfilePicture(int w, int h) {
  Image img(w, h);
  for (int y = 0; y < h; ++y) {
    // The shade falls from 255 in the top row to 216 in the last of 88 rows, so shade - 30 stays
    // within a colour byte.
    const int shade = 255 - y * 40 / h;
    for (int x = 0; x < w; ++x) img.Set(x, y, PixelOf(Rgb(shade - 30, shade - 10, 255)));
  }
  const int bars = 5;
  // Five bars of two gaps' width plus six single gaps make 16 parts: a width of 88 gives gap 5,
  // bars 10 wide and left edges 5, 20, 35, 50 and 65.
  const int gap = w / (3 * bars + 1);
  const int bar_w = 2 * gap;
  for (int b = 0; b < bars; ++b) {
    const int left = gap + b * (bar_w + gap);
    // With h = 88 the tops are 68, 54, 39, 25 and 10, and each bar ends just above the base line
    // in row 82.
    const int top = h - 6 - (b + 1) * (h - 16) / bars;
    for (int y = top; y < h - 6; ++y)
      for (int x = left; x < left + bar_w && x < w; ++x)
        img.Set(x, y, PixelOf(Rgb(0, 120 + b * 20, 60)));
  }
  for (int x = 0; x < w; ++x) img.Set(x, h - 6, PixelOf(Rgb(60, 60, 60)));
  return img;
}

}  // namespace

FormVersion::FormVersion(UiBackend& ui) : Form(ui, "FormVersion") {
  SetCaption("バージョン情報");
  SetBorderStyle(FormBorderStyle::kFixedToolWindow);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  SetStartUpPosition(StartUpPosition::kCenterScreen);
  SetClientSize(Px(6735), Px(1560));

  Add(imgProfile);
  imgProfile.SetBorder(false);
  imgProfile.Move(8, 8, 88, 88);
  imgProfile.SetPicture(ProfilePicture(88, 88));

  Font title;
  title.size = 12;
  title.bold = true;
  Add(lblName);
  lblName.SetFont(title);
  lblName.SetAlignment(Alignment::kRight);
  lblName.Move(104, 8, 337, 20);
  Add(lblVer);
  lblVer.SetAlignment(Alignment::kRight);
  lblVer.Move(104, 30, 337, 14);
  for (int i = 0; i < 2; ++i) {
    Add(lblCredit[i]);
    lblCredit[i].SetAlignment(Alignment::kRight);
    lblCredit[i].Move(104, 48 + 14 * i, 337, 14);
  }
  Add(Label1);
  Label1.Move(104, 84, 80, 14);
  Font link;
  link.underline = true;
  Add(lblHomePage);
  lblHomePage.SetFont(link);
  lblHomePage.SetForeColor(Rgb(0, 0, 0xFF));
  lblHomePage.SetLinkCursor(true);
  lblHomePage.Move(190, 84, 251, 14);
}

}  // namespace rw
