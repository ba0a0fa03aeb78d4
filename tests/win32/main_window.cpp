// The real main window under Wine, read back through its native windows: the status frame after
// two captures of a game window, the graph drawn from a known set of samples (its pixels read
// from the picture box), and the minimum sizes the window snaps to when it is made smaller.
// The program's clock is a virtual one, so that the frame's time stamps are known; everything
// else (windows, timers, the screen grab, files) is the real one.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/lifecycle.h"
#include "config/settings.h"
#include "core/program.h"
#include "measure/column_codes.h"
#include "measure/result_display.h"
#include "toolkit/event_loop.h"
#include "toolkit/font_faces.h"
#include "toolkit/win32/form_window.h"
#include "toolkit/win32/ui_context.h"
#include "ui/forms/windows.h"
#include "ui/graph_display.h"
#include "win32/capture_test_window.h"
#include "win32/game_capture.h"
#include "win32/program_on_real_windows.h"
#include "win32/system_input.h"
#include "win32/test_folder.h"
#include "win32/window_probe.h"

namespace rw {
namespace {

constexpr uint32_t kBlue = PixelOf(Rgb(0, 0, 0xFF));
constexpr uint32_t kRed = PixelOf(Rgb(0xFF, 0, 0));
constexpr uint32_t kBlack = PixelOf(Rgb(0, 0, 0));
constexpr uint32_t kDarkGrey = PixelOf(Rgb(0x40, 0x40, 0x40));
constexpr uint32_t kGrey = PixelOf(Rgb(0x80, 0x80, 0x80));
constexpr uint32_t kBack = PixelOf(Rgb(0xC0, 0xC0, 0xC0));

SIZE OuterSize(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  return {r.right - r.left, r.bottom - r.top};
}

SIZE ClientSize(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  return {r.right, r.bottom};
}

// The texts of the static controls directly inside `parent` whose top edge is the one of
// `row_title` (a static found by its text), left to right: one row of a table of labels.
std::vector<std::string> RowOfStatics(HWND parent, const std::string& row_title) {
  HWND title = FindChild(parent, "Static", row_title);
  if (title == nullptr) return {"(no static \"" + row_title + "\")"};
  const LONG top = RectInParent(title).top;
  struct Search {
    HWND parent;
    LONG top;
    std::vector<std::pair<LONG, std::string>> found;
  } search{parent, top, {}};
  EnumChildWindows(
      parent,
      [](HWND h, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        if (GetParent(h) != s->parent || ClassNameOf(h) != "Static") return TRUE;
        const RECT r = RectInParent(h);
        if (r.top == s->top) s->found.emplace_back(r.left, TextOf(h));
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  std::sort(search.found.begin(), search.found.end());
  std::vector<std::string> texts;
  for (auto& [left, text] : search.found) texts.push_back(text);
  return texts;
}

// Every static directly inside `parent` whose text is wider, in the font it draws with, than
// its client area, as "text (needs, has)".
std::vector<std::string> ClippedStatics(HWND parent) {
  struct Search {
    HWND parent;
    std::vector<std::string> clipped;
  } search{parent, {}};
  EnumChildWindows(
      parent,
      [](HWND h, LPARAM lp) -> BOOL {
        auto* s = reinterpret_cast<Search*>(lp);
        if (GetParent(h) != s->parent || ClassNameOf(h) != "Static") return TRUE;
        const std::wstring text = win32::Widen(TextOf(h));
        HDC dc = GetDC(h);
        HGDIOBJ old =
            SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(h, WM_GETFONT, 0, 0)));
        SIZE needs{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &needs);
        SelectObject(dc, old);
        ReleaseDC(h, dc);
        const SIZE has = ClientSize(h);
        if (needs.cx > has.cx)
          s->clipped.push_back(TextOf(h) + " (" + std::to_string(needs.cx) + ", " +
                               std::to_string(has.cx) + ")");
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.clipped;
}

// What the window paints when asked to print its client area.
Image PrintedPixels(HWND h) {
  return CaptureClient(h, [h](HDC dc, const RECT&) { PrintWindow(h, dc, PW_CLIENTONLY); });
}

// The picture box's pixels in model pixels (one device pixel at the centre of each).
struct Picture {
  Image device;
  UINT dpi = 96;
  int width = 0, height = 0;

  uint32_t At(int x, int y) const {
    const int d = static_cast<int>(dpi);
    return device.At((2 * x + 1) * d / 192, (2 * y + 1) * d / 192);
  }
  int CountInRow(int y, uint32_t c, int x_from, int x_to) const {
    int n = 0;
    for (int x = x_from; x <= x_to; ++x) n += At(x, y) == c;
    return n;
  }
  int CountInColumn(int x, uint32_t c, int y_from, int y_to) const {
    int n = 0;
    for (int y = y_from; y <= y_to; ++y) n += At(x, y) == c;
    return n;
  }
  std::vector<int> RowsWith(uint32_t c) const {
    std::vector<int> rows;
    for (int y = 0; y < height; ++y)
      if (CountInRow(y, c, 0, width - 1) > 0) rows.push_back(y);
    return rows;
  }
  bool Any(uint32_t c) const {
    return std::find(device.pixels.begin(), device.pixels.end(), c) != device.pixels.end();
  }
};

// The main window built and loaded as the program's start does, on the real backends, with a
// virtual clock for the program (the window's timers keep the real one).
class RealMainWindow : public ::testing::Test, protected ProgramOnRealWindows {
 protected:
  RealMainWindow() : ProgramOnRealWindows("main-window", "main-window game") {}
  ~RealMainWindow() override {
    FormMain& f = Forms(*prog).form_main;
    // The closing sequence would end the program's main loop; the window simply goes.
    f.on_query_unload = nullptr;
    f.on_unload = nullptr;
    f.Unload();
    prog.reset();
    DoEvents(platform.ui);
  }

  void SetUp() override {
    LoadMainWindow(*prog);
    DoEvents(platform.ui);
    main = WindowOf(Forms(*prog).form_main);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(IsWindowVisible(main));
  }

  UINT Dpi() { return dynamic_cast<FormWindow*>(Forms(*prog).form_main.form_peer())->dpi(); }
  // The room the graph leaves beside its plot: as much as the widest label of the side takes
  // and 2 pixels more, at least 38 (model pixels).
  int LeftMargin() {
    FormMain& f = Forms(*prog).form_main;
    int w = f.lblGraph_Et.Width();
    for (const Label& l : f.lblGraph_El) w = std::max(w, l.Width());
    return std::max(38, w + 2);
  }
  int RightMargin() {
    FormMain& f = Forms(*prog).form_main;
    int w = f.lblGraph_Mt.Width();
    for (const Label& l : f.lblGraph_Ml) w = std::max(w, l.Width());
    return std::max(38, w + 2);
  }
  int Px(int model) { return ToDevice(model, Dpi()); }

  // The graph's picture as it paints itself, or as the screen shows it.
  Picture ReadGraph(bool on_screen) {
    HWND pic = WindowOf(Forms(*prog).form_main.picGraph);
    Picture p;
    p.dpi = Dpi();
    p.device = on_screen ? ShownClient(pic) : PrintedPixels(pic);
    const SIZE size = ClientSize(pic);
    p.width = ToModel(size.cx, p.dpi);
    p.height = ToModel(size.cy, p.dpi);
    return p;
  }

  // The main window in front of every other window of the display, painted.
  bool MainInFront() {
    for (int attempt = 0; attempt < 10; ++attempt) {
      SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
      SetForegroundWindow(main);
      RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      WaitMs(platform.ui, 100);
      if (GetForegroundWindow() == main) return true;
    }
    return false;
  }

  // One capture of a game window that shows these numbers at the full-screen areas, brought
  // in front until the capture found it there.
  bool CaptureGame(const std::string& lv, const std::string& exp, const std::string& money) {
    CaptureTestWindow game(prog->WindowName, 0, 0, GameScreen(prog->SettingData, lv, exp, money));
    return CaptureInFront(*prog, [&] { game.EnsureInFront(); });
  }

  HWND main = nullptr;
};

// --- The status frame ----------------------------------------------------------------------

TEST_F(RealMainWindow, StatusFrameShowsTheMeasurementInItsWindows) {
  HWND frame = FindChild(main, "RatewrightFrame", "Measure Status");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(GetParent(frame), main);
  const RECT fr = RectInParent(frame);
  EXPECT_EQ(fr.left, Px(8));
  EXPECT_EQ(fr.top, Px(4));
  EXPECT_EQ(fr.right - fr.left, Px(465));
  EXPECT_EQ(fr.bottom - fr.top, Px(85));

  using Row = std::vector<std::string>;
  EXPECT_EQ(RowOfStatics(frame, "Time"), (Row{"Time", "Lv", "Exp", "MMO Money"}));
  // The load cleared the frame and the read-outs.
  EXPECT_EQ(RowOfStatics(frame, "Begin："), (Row{"Begin：", "", "", "", "", ""}));
  EXPECT_EQ(RowOfStatics(frame, "Last："), (Row{"Last：", "", "", "", "", ""}));
  EXPECT_EQ(RowOfStatics(frame, "Grow："), (Row{"Grow：", "", "", "", "", ""}));
  EXPECT_EQ(RowOfStatics(main, "Lv→"), (Row{"Lv→", "", "Exp→", "", "MMO M→", ""}));
  // The read-outs at their places, or right of a title that reaches further in this face;
  // never under it.
  {
    const int readout_left[3] = {112, 232, 368};
    FormMain& f = Forms(*prog).form_main;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(f.lblCapture_t[i].Caption());
      const RECT title = RectInParent(WindowOf(f.lblCapture_t[i]));
      const RECT value = RectInParent(WindowOf(f.lblCapture[i]));
      EXPECT_GE(value.left, title.right + Px(2) - 1);
      if (title.right + Px(2) <= Px(readout_left[i])) {
        EXPECT_EQ(value.left, Px(readout_left[i]));
      }
    }
  }
  HWND log_header = FindChild(main, "Static", kLogColumnHeader);
  ASSERT_NE(log_header, nullptr);
  EXPECT_EQ(RectInParent(log_header).left, Px(11));
  EXPECT_EQ(RectInParent(log_header).top, Px(136));

  ForegroundLock lock;
  // Level 30 is 95,700 long, level 31 108,480: both readings are a quarter into their level.
  ASSERT_TRUE(CaptureGame("30", "23925", "5000000"));
  EXPECT_EQ(RowOfStatics(main, "Lv→"), (Row{"Lv→", "30", "Exp→", "23925", "MMO M→", "5000000"}));
  EXPECT_EQ(RowOfStatics(frame, "Begin："),
            (Row{"Begin：", "2024/12/21 03:15:00", "30", "23925", "25.00％", "5000000"}));
  EXPECT_EQ(RowOfStatics(frame, "Last："),
            (Row{"Last：", "2024/12/21 03:15:00", "30", "23925", "25.00％", "5000000"}));
  EXPECT_EQ(RowOfStatics(frame, "Grow："), (Row{"Grow：", "", "0", "0", "0.00％", "0"}));

  // 10 minutes 30 seconds later, one level up.
  clock.Advance((10 * 60 + 30) * 1000);
  ASSERT_TRUE(CaptureGame("31", "27120", "5421500"));
  EXPECT_EQ(RowOfStatics(main, "Lv→"), (Row{"Lv→", "31", "Exp→", "27120", "MMO M→", "5421500"}));
  EXPECT_EQ(RowOfStatics(frame, "Begin："),
            (Row{"Begin：", "2024/12/21 03:15:00", "30", "23925", "25.00％", "5000000"}));
  EXPECT_EQ(RowOfStatics(frame, "Last："),
            (Row{"Last：", "2024/12/21 03:25:30", "31", "27120", "25.00％", "5421500"}));
  // Experience across the level-up: 644,337 + 27,120 - (548,637 + 23,925).
  EXPECT_EQ(RowOfStatics(frame, "Grow："),
            (Row{"Grow：", "0day 0hour 10minute", "1", "98895", "100.00％", "421500"}));
  // Each text fits its label in the font the label draws with.
  EXPECT_EQ(ClippedStatics(frame), std::vector<std::string>{});
  EXPECT_EQ(ClippedStatics(main), std::vector<std::string>{});

  // The text log's window holds the start line and the line of the interval.
  const std::string log = TextOf(WindowOf(Forms(*prog).form_main.txtLog));
  EXPECT_NE(log.find("12/21 03:15   30       23,925     5,000,000 \r\n"), std::string::npos) << log;
  EXPECT_NE(
      log.find("12/21 03:25   31       98,895       421,500  10.5       565       2,408 \r\n"),
      std::string::npos)
      << log;
}

// The start names the faces it draws with (IPAPGothic and IPAGothic here, where the prefix maps
// none of the Japanese faces).
TEST_F(RealMainWindow, StartLogNamesTheFacesOfTheWindows) {
  const FontFaces faces = platform.ui.ChosenFaces();
  ASSERT_FALSE(faces.ui.empty());
  const std::string log = fs.ReadBytes(fs.ProgramFolder() + "\\debug.txt");
  EXPECT_NE(log.find(" " + FontChoiceText(faces) + "\r\n"), std::string::npos) << log;
}

// A measurement line is 72 cells: in the log's face, 72 cells fit the log's client width beside
// its vertical scroll bar, so every column shows, the money wage included. Scrolled sideways
// (its scroll bar's arrow clicked), the column header above it follows, each title above its
// column.
TEST_F(RealMainWindow, TheLogShowsEveryColumnAndItsHeaderFollowsItsScroll) {
  FormMain& f = Forms(*prog).form_main;
  HWND log = WindowOf(f.txtLog);
  HWND header = WindowOf(f.lblLog_t);
  ASSERT_NE(log, nullptr);
  ASSERT_NE(header, nullptr);
  const std::string line72 =
      "12/21 03:25   31       98,895       421,500  10.5       565       2,408 ";
  ASSERT_EQ(line72.size(), 72u);
  HDC dc = GetDC(log);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(log, WM_GETFONT, 0, 0)));
  SIZE needs{};
  const std::wstring wide = win32::Widen(line72);
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &needs);
  SelectObject(dc, old);
  ReleaseDC(log, dc);
  RECT client;
  GetClientRect(log, &client);  // without the scroll bars
  const DWORD margins = static_cast<DWORD>(SendMessageW(log, EM_GETMARGINS, 0, 0));
  EXPECT_LE(needs.cx + LOWORD(margins) + HIWORD(margins), client.right)
      << platform.ui.ChosenFaces().log;

  // A line longer than the box, so that it scrolls; then the right arrow of its scroll bar.
  const std::string header_text = kLogColumnHeader;
  f.txtLog.SetText(header_text + std::string(60, '=') + "\r\n" + line72 + "\r\n");
  DoEvents(platform.ui);
  ForegroundLock lock;
  ASSERT_TRUE(MainInFront());
  RECT box;
  GetWindowRect(log, &box);
  const UINT dpi = Dpi();
  const POINT arrow{box.right - 2 - GetSystemMetrics(SM_CXVSCROLL) -
                        GetSystemMetrics(SM_CXHSCROLL) / 2,
                    box.bottom - 2 - GetSystemMetrics(SM_CYHSCROLL) / 2};
  for (int i = 0; i < 5; ++i) {
    ClickAt(arrow);
    WaitMs(platform.ui, 80);
  }
  WaitMs(platform.ui, 200);
  ASSERT_GT(f.txtLog.HScroll(), 0) << "the arrow did not scroll the log";
  // The header's first character now stands above the log's character of the same column.
  const std::string shown = TextOf(header);
  ASSERT_LT(shown.size(), header_text.size());
  const size_t column = header_text.size() - shown.size();
  EXPECT_EQ(shown, header_text.substr(column));
  const LRESULT at = SendMessageW(log, EM_POSFROMCHAR, static_cast<WPARAM>(column), 0);
  POINT char_at{static_cast<short>(LOWORD(at)), 0};
  ClientToScreen(log, &char_at);
  RECT label;
  GetWindowRect(header, &label);
  EXPECT_NEAR(label.left, char_at.x, 1.0 * dpi / 96 + 1) << "scrolled " << f.txtLog.HScroll();
}

// --- The graph -------------------------------------------------------------------------------

class RealMainWindowGraph : public RealMainWindow {
 protected:
  // Every shown sample set to the same rates; both axis maxima come from one sample of 1000
  // added first, so both axes end at 2000.
  void FillShown(Fixed e, Fixed ave_e, Fixed m, Fixed ave_m) {
    clsGraphBuffer& buf = *prog->graph.GraphBuffer;
    buf.AddGraphData(1000, 1000, 1, prog->SettingData.GraphTimeScale, 0);
    for (int i = 0; i < prog->SettingData.GraphTimeScale; ++i) {
      clsGraphFormat& s = buf.Value(i);
      s.RateE = e, s.RateAveE = ave_e, s.RateM = m, s.RateAveM = ave_m;
    }
  }

  // The parts of the axis labels and titles that lie over the picture, in its device pixels.
  std::vector<RECT> LabelsOverPicture() {
    FormMain& f = Forms(*prog).form_main;
    HWND pic = WindowOf(f.picGraph);
    std::vector<RECT> over;
    std::vector<Label*> labels = {&f.lblGraph_Et, &f.lblGraph_Mt, &f.lblGraph_Tt, &f.lblGraph_Tl[0],
                                  &f.lblGraph_Tl[1]};
    for (Label& l : f.lblGraph_El) labels.push_back(&l);
    for (Label& l : f.lblGraph_Ml) labels.push_back(&l);
    RECT client{};
    GetClientRect(pic, &client);
    for (Label* l : labels) {
      HWND h = WindowOf(*l);
      if (h == nullptr || !IsWindowVisible(h)) continue;
      RECT r, cut;
      GetWindowRect(h, &r);
      MapWindowPoints(HWND_DESKTOP, pic, reinterpret_cast<POINT*>(&r), 2);
      if (IntersectRect(&cut, &r, &client)) over.push_back(cut);
    }
    return over;
  }
  // Device pixels of the two pictures that differ outside the given rectangles.
  static int DifferOutside(const Image& a, const Image& b, const std::vector<RECT>& skip) {
    int n = 0;
    for (int y = 0; y < a.height && y < b.height; ++y) {
      for (int x = 0; x < a.width && x < b.width; ++x) {
        const POINT pt{x, y};
        if (std::any_of(skip.begin(), skip.end(),
                        [&](const RECT& r) { return PtInRect(&r, pt) != FALSE; }))
          continue;
        n += a.At(x, y) != b.At(x, y);
      }
    }
    return n;
  }

  // The row a rate is drawn on: the bottom row less rate x (bottom row / axis maximum), the
  // factor in single precision, rounded half to even.
  static int RowOf(int h1, double rate, double axis_max) {
    const float k = static_cast<float>(h1) / static_cast<float>(axis_max);
    return static_cast<int>(std::nearbyint(h1 - rate * static_cast<double>(k)));
  }
};

TEST_F(RealMainWindowGraph, PictureShowsTheCurvesOverTheBackgroundUnderTheGrid) {
  FormMain& f = Forms(*prog).form_main;
  ASSERT_TRUE(prog->graph.GraphBuffer);
  HWND pic = WindowOf(f.picGraph);
  ASSERT_NE(pic, nullptr);
  ASSERT_TRUE(IsWindowVisible(pic));
  EXPECT_EQ(GetParent(pic), WindowOf(f.frmGraph));

  // Exp at half its axis, money at a quarter of its one; the averages at 0.6 and 0.15.
  FillShown(1000, 1200, 500, 300);
  GraphFrameDisplay(*prog);
  ForegroundLock lock;
  ASSERT_TRUE(MainInFront());

  const Picture printed = ReadGraph(false);
  const int w1 = printed.width - 1, h1 = printed.height - 1;
  ASSERT_GT(w1, 100);
  ASSERT_GT(h1, 100);
  const int row_e = RowOf(h1, 1000, 2000), row_ave_e = RowOf(h1, 1200, 2000);
  const int row_m = RowOf(h1, 500, 2000), row_ave_m = RowOf(h1, 300, 2000);
  SCOPED_TRACE("picture " + std::to_string(printed.width) + " x " + std::to_string(printed.height));

  // The curves: blue on the Exp rows only, red on the money rows only.
  EXPECT_EQ(printed.RowsWith(kBlue), (std::vector<int>{row_ave_e, row_e}));
  EXPECT_EQ(printed.RowsWith(kRed), (std::vector<int>{row_m, row_ave_m}));
  // Solid rates: inside the borders every pixel of the row is the curve's, unless a grid line
  // lies over it.
  const std::set<uint32_t> grid = {kBlack, kDarkGrey, kGrey};
  for (const auto& [row, colour] : {std::pair{row_e, kBlue}, std::pair{row_m, kRed}}) {
    SCOPED_TRACE(row);
    int curve = 0;
    for (int x = 1; x < w1; ++x) {
      const uint32_t p = printed.At(x, row);
      if (p == colour) {
        ++curve;
      } else {
        EXPECT_EQ(grid.count(p), 1u) << "x " << x << std::hex << " pixel " << p;
      }
    }
    EXPECT_GT(curve, (w1 - 1) / 3);
  }
  // Dotted averages: the curve's colour on part of the row, the background between.
  for (const auto& [row, colour] : {std::pair{row_ave_e, kBlue}, std::pair{row_ave_m, kRed}}) {
    SCOPED_TRACE(row);
    const int curve = printed.CountInRow(row, colour, 1, w1 - 1);
    EXPECT_GT(curve, w1 / 5);
    EXPECT_LT(curve, w1 * 4 / 5);
    EXPECT_GT(printed.CountInRow(row, kBack, 1, w1 - 1), w1 / 5);
  }

  // Borders solid black; vertical grid lines at quarter widths dotted dark grey; horizontal
  // ones at quarter heights dotted black, at odd eighths dotted grey.
  // A line leaves its end point unpainted, and the grid rows start over the left border.
  const int eighth = h1 / 8;
  for (int y = 0; y < h1; ++y) {
    const bool grey_row = y % eighth == 0 && (y / eighth) % 2 == 1 && y / eighth < 8;
    EXPECT_EQ(printed.At(0, y), grey_row ? kGrey : kBlack) << "y " << y;
    EXPECT_EQ(printed.At(w1, y), kBlack) << "y " << y;
  }
  for (int y : {0, h1}) EXPECT_EQ(printed.CountInRow(y, kBlack, 0, w1 - 1), w1) << "y " << y;
  const std::set<int> curve_rows = {row_e, row_ave_e, row_m, row_ave_m};
  for (int i = 1; i <= 3; ++i) {
    const int x = (w1 / 4) * i;
    SCOPED_TRACE("x " + std::to_string(x));
    int dots = 0, gaps = 0;
    for (int y = 1; y < h1; ++y) {
      if (curve_rows.count(y) != 0 || y % eighth == 0) continue;
      dots += printed.At(x, y) == kDarkGrey;
      gaps += printed.At(x, y) == kBack;
    }
    EXPECT_GT(dots, h1 / 5);
    EXPECT_GT(gaps, h1 / 5);
    EXPECT_EQ(printed.CountInColumn(x - 1, kDarkGrey, 0, h1), 0);
  }
  for (int i = 1; i <= 7; ++i) {
    const int y = eighth * i;
    const uint32_t colour = i % 2 == 0 ? kBlack : kGrey;
    SCOPED_TRACE("y " + std::to_string(y));
    const int dots = printed.CountInRow(y, colour, 1, w1 - 1);
    EXPECT_GT(dots, w1 / 5);
    EXPECT_LT(dots, w1 * 4 / 5);
  }
  // The background between the lines.
  EXPECT_EQ(printed.At(w1 / 8, h1 / 16), kBack);
  EXPECT_EQ(printed.At(w1 * 5 / 8, h1 * 9 / 16), kBack);

  // No label lies over the picture: the screen shows all it paints, the newest points at its
  // right edge too.
  const Picture shown = ReadGraph(true);
  ASSERT_EQ(shown.device.width, printed.device.width);
  ASSERT_EQ(shown.device.height, printed.device.height);
  EXPECT_EQ(LabelsOverPicture().size(), 0u);
  EXPECT_EQ(DifferOutside(shown.device, printed.device, {}), 0);

  // Without money watching the money curves go; the Exp ones stay.
  prog->SettingData.MoneyScan = false;
  GraphFrameDisplay(*prog);
  const Picture no_money = ReadGraph(false);
  EXPECT_FALSE(no_money.Any(kRed));
  EXPECT_EQ(no_money.RowsWith(kBlue), (std::vector<int>{row_ave_e, row_e}));
  ASSERT_TRUE(MainInFront());
  EXPECT_EQ(DifferOutside(ReadGraph(true).device, no_money.device, {}), 0);
}

TEST_F(RealMainWindowGraph, AxisValuesAndTitlesSitAroundThePicture) {
  FormMain& f = Forms(*prog).form_main;
  FillShown(1000, 1200, 500, 300);
  GraphFrameDisplay(*prog);
  DoEvents(platform.ui);
  HWND frame = WindowOf(f.frmGraph);
  const SIZE fr = ClientSize(frame);
  const RECT pic = RectInParent(WindowOf(f.picGraph));
  // Beside the plot as much room as the widest label of each side takes and 2 more, at least
  // 38 pixels (" k Money" takes more in today's fonts).
  EXPECT_EQ(pic.left, Px(LeftMargin()));
  EXPECT_EQ(pic.top, Px(6));
  EXPECT_EQ(fr.cx - pic.right, Px(RightMargin()));
  EXPECT_EQ(fr.cy - pic.bottom, Px(18));
  const int ph = pic.bottom - pic.top;

  // The axis values: Exp left of the picture, right-aligned in 6 characters; money right of
  // it; each at the top, 3/4, 1/2 and 1/4 heights.
  const char* exp_texts[] = {" 2,000", " 1,500", " 1,000", "   500"};
  const char* money_texts[] = {"2,000", "1,500", "1,000", "500"};
  const int tops[] = {0, ph / 4, ph / 2, ph / 4 * 3};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    HWND e = WindowOf(f.lblGraph_El[i]), m = WindowOf(f.lblGraph_Ml[i]);
    EXPECT_EQ(TextOf(e), exp_texts[i]);
    EXPECT_EQ(TextOf(m), money_texts[i]);
    const RECT er = RectInParent(e), mr = RectInParent(m);
    EXPECT_NEAR(er.top, tops[i], 1);
    EXPECT_NEAR(mr.top, tops[i], 1);
    EXPECT_EQ(er.left, 0);
    EXPECT_LE(er.right, pic.left);
    EXPECT_GE(mr.left, pic.right);
    EXPECT_LE(mr.right, fr.cx);
  }
  EXPECT_EQ(TextOf(WindowOf(f.lblGraph_Et)), " k EXP");
  EXPECT_EQ(TextOf(WindowOf(f.lblGraph_Mt)), " k Money");
  const RECT mt = RectInParent(WindowOf(f.lblGraph_Mt));
  EXPECT_EQ(mt.right, fr.cx);
  EXPECT_GE(mt.left, pic.right);
  // Every text whole in its label, and no label over the picture.
  EXPECT_EQ(ClippedStatics(frame), std::vector<std::string>{});
  EXPECT_EQ(LabelsOverPicture().size(), 0u);

  // Under the picture: the time title centred under the plot (4 pixels right of its middle),
  // "Memory" and "Now" centred on its left and right edges, all at the bottom of the frame.
  HWND title = WindowOf(f.lblGraph_Tt);
  EXPECT_EQ(TextOf(title), "Elapase Time(Interval 30min)");
  const RECT tr = RectInParent(title);
  const RECT now = RectInParent(FindChild(frame, "Static", "Now"));
  const RECT memory = RectInParent(FindChild(frame, "Static", "Memory"));
  EXPECT_NEAR(tr.left + tr.right, pic.left + pic.right + Px(8), 2);
  EXPECT_NEAR(now.left + now.right, 2 * pic.right, 2);
  EXPECT_NEAR(memory.left + memory.right, 2 * pic.left, 2);
  for (const RECT& r : {tr, now, memory}) EXPECT_EQ(r.bottom, fr.cy);
  EXPECT_LT(memory.right, tr.left);
  EXPECT_LT(tr.right, now.left);
}

// --- Minimum sizes ---------------------------------------------------------------------------

class RealMainWindowSize : public RealMainWindow {
 protected:
  // The window's frame is set to an outer size (in device pixels) as the system does at the
  // end of a drag.
  void SetOuter(int width, int height) {
    SetWindowPos(main, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    DoEvents(platform.ui);
  }
  // The user drags the window's bottom-right corner with the mouse until the corner is at
  // (width, height) from the window's top-left: pressed on the corner of the frame, moved
  // there in steps, released. The system's sizing loop runs inside the press; the moves come
  // from a thread timer, which that loop runs too. False when the press did not start a
  // drag of the corner.
  bool DragTo(int width, int height) {
    RECT r;
    GetWindowRect(main, &r);
    const POINT from{r.right - 2, r.bottom - 2};
    if (SendMessageW(main, WM_NCHITTEST, 0, MAKELPARAM(from.x, from.y)) != HTBOTTOMRIGHT)
      return false;
    if (WindowFromPoint(from) != main) return false;
    POINT before{};
    GetCursorPos(&before);
    drag_ = {from, {r.left + width - 2, r.top + height - 2}, 0, false};
    SendMoveTo(from);
    // A press where the last drag began, this soon after it, would be a double click.
    WaitMs(platform.ui, GetDoubleClickTime() + 100);
    POINT at{};
    if (!GetCursorPos(&at) || at.x != from.x || at.y != from.y) return false;
    SendButtons({MOUSEEVENTF_LEFTDOWN});
    const UINT_PTR timer = SetTimer(nullptr, 0, 30, &RealMainWindowSize::DragStep);
    for (int i = 0; i < 250 && !drag_.released; ++i) WaitMs(platform.ui, 20);
    KillTimer(nullptr, timer);
    if (!drag_.released) SendButtons({MOUSEEVENTF_LEFTUP});
    DoEvents(platform.ui);
    SendMoveTo(before);  // the mouse goes back to where it was
    DoEvents(platform.ui);
    return drag_.released;
  }

  // The graph's time labels that run into each other: "Memory", the title, "Now".
  std::vector<std::string> TimeLabelsOverlapping() {
    FormMain& f = Forms(*prog).form_main;
    const Label* row[3] = {&f.lblGraph_Tl[1], &f.lblGraph_Tt, &f.lblGraph_Tl[0]};
    std::vector<std::string> out;
    for (int i = 0; i + 1 < 3; ++i) {
      HWND a = WindowOf(*row[i]), b = WindowOf(*row[i + 1]);
      if (TextOf(b).empty()) b = WindowOf(*row[i + 2 < 3 ? i + 2 : i + 1]);
      if (a == b) continue;
      const RECT ra = RectInParent(a), rb = RectInParent(b);
      if (ra.right > rb.left) out.push_back(TextOf(a) + " | " + TextOf(b));
    }
    return out;
  }
  // A window's rectangle in the main window's client area.
  RECT RectInMain(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    MapWindowPoints(HWND_DESKTOP, main, reinterpret_cast<POINT*>(&r), 2);
    return r;
  }
  // The axis values whose place on the screen shows something else than what they paint.
  std::vector<std::string> CoveredAxisValues() {
    FormMain& f = Forms(*prog).form_main;
    const Image screen = ShownClient(main);
    std::vector<std::string> covered;
    std::vector<Label*> labels;
    for (Label& l : f.lblGraph_El) labels.push_back(&l);
    for (Label& l : f.lblGraph_Ml) labels.push_back(&l);
    for (Label* l : labels) {
      HWND h = WindowOf(*l);
      const Image own = PrintedPixels(h);
      const RECT r = RectInMain(h);
      int differ = 0;
      for (int y = 0; y < own.height; ++y)
        for (int x = 0; x < own.width; ++x)
          differ += screen.At(r.left + x, r.top + y) != own.At(x, y);
      if (differ > 0) covered.push_back(TextOf(h) + " (" + std::to_string(differ) + " pixels)");
    }
    return covered;
  }

  // The frame around the client area, in device pixels.
  SIZE Frame() {
    const SIZE outer = OuterSize(main), client = ClientSize(main);
    return {outer.cx - client.cx, outer.cy - client.cy};
  }

 private:
  struct Drag {
    POINT from, to;
    int step;
    bool released;
  };
  static constexpr int kDragSteps = 8;
  static inline Drag drag_{};

  static void CALLBACK DragStep(HWND, UINT, UINT_PTR, DWORD) {
    Drag& d = drag_;
    if (d.released) return;
    if (++d.step <= kDragSteps) {
      SendMoveTo({d.from.x + (d.to.x - d.from.x) * d.step / kDragSteps,
                  d.from.y + (d.to.y - d.from.y) * d.step / kDragSteps});
    } else {
      SendButtons({MOUSEEVENTF_LEFTUP});
      d.released = true;
    }
  }
};

TEST_F(RealMainWindowSize, WithTheGraphTheClientSnapsTo710By300) {
  ForegroundLock lock;  // the mouse drags the window: it must be in front
  ASSERT_TRUE(MainInFront());
  FormMain& f = Forms(*prog).form_main;
  HWND graph = WindowOf(f.frmGraph);
  HWND pic = WindowOf(f.picGraph);
  ASSERT_NE(graph, nullptr);
  ASSERT_NE(pic, nullptr);
  const SIZE frame = Frame();
  struct Case {
    const char* what;
    bool drag;               // by the mouse, else a plain SetWindowPos
    int client_w, client_h;  // the client size asked for (model pixels)
    int want_w, want_h;      // the client size it ends at
  };
  const Case cases[] = {
      {"roomy", false, 1000, 500, 1000, 500},
      {"too low", false, 1000, 200, 1000, 300},
      {"too narrow", false, 500, 500, 710, 500},
      {"both too small", false, 300, 150, 710, 300},
      {"dragged too small", true, 400, 100, 710, 300},
      {"dragged roomy again", true, 900, 420, 900, 420},
      {"dragged too narrow", true, 600, 420, 710, 420},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int w = Px(c.client_w) + frame.cx, h = Px(c.client_h) + frame.cy;
    if (c.drag) {
      ASSERT_TRUE(DragTo(w, h));
    } else {
      SetOuter(w, h);
    }
    const SIZE client = ClientSize(main);
    EXPECT_EQ(client.cx, Px(c.want_w));
    EXPECT_EQ(client.cy, Px(c.want_h));
    EXPECT_EQ(f.ClientWidth(), c.want_w);
    EXPECT_EQ(f.ClientHeight(), c.want_h);
    // The graph frame takes the room right of the left column, 10 pixels from the right edge
    // and 4 from the bottom, and its picture follows it.
    EXPECT_TRUE(IsWindowVisible(graph));
    const RECT g = RectInParent(graph);
    EXPECT_EQ(g.left, Px(480));
    EXPECT_EQ(g.top, Px(2));
    EXPECT_EQ(g.right - g.left, Px(c.want_w - 490));
    EXPECT_EQ(g.bottom - g.top, Px(c.want_h - 6));
    const SIZE p = ClientSize(pic);
    EXPECT_EQ(p.cx, Px(c.want_w - 490 - LeftMargin() - RightMargin()));
    EXPECT_EQ(p.cy, Px(c.want_h - 6 - 24));
    EXPECT_EQ(TimeLabelsOverlapping(), std::vector<std::string>{});
    // The text log reaches 8 pixels above the bottom.
    const RECT log = RectInParent(WindowOf(f.txtLog));
    EXPECT_EQ(log.bottom, Px(c.want_h - 8));
    EXPECT_EQ(log.right - log.left, Px(465));
  }
  // Redrawn at the smallest size: the picture's right and bottom borders are on its last
  // column and row.
  ASSERT_TRUE(DragTo(Px(300) + frame.cx, Px(100) + frame.cy));
  const Picture shown = ReadGraph(false);
  const int w = f.picGraph.Width();
  ASSERT_EQ(shown.width, w);
  ASSERT_EQ(shown.height, 270);
  EXPECT_EQ(shown.CountInColumn(w - 1, kBlack, 0, 268), 269);
  EXPECT_EQ(shown.CountInRow(269, kBlack, 0, w - 2), w - 1);
  // At this height the graph's Exp values come down beside the log's column header: each is
  // shown whole, as it paints itself (and the header, in its 6-pixel cells, ends before them).
  ASSERT_TRUE(MainInFront());
  EXPECT_EQ(CoveredAxisValues(), std::vector<std::string>{});
}

// Made as small as it goes and back, the window looks as it did: no patch of an old paint is
// left over (the status frame's corner, where the frame's caption sits, was one).
TEST_F(RealMainWindowSize, AfterTheMinimumAndBackItLooksAsItDid) {
  ForegroundLock lock;  // the mouse drags the window: it must be in front
  ASSERT_TRUE(MainInFront());
  const SIZE outer = OuterSize(main);
  const SIZE frame = Frame();
  // The status frame and what lies around it: nothing there changes while nothing is measured.
  const auto corner = [&] {
    const Image shown = ShownClient(main);
    Image part(Px(480), Px(95));
    for (int y = 0; y < part.height; ++y)
      for (int x = 0; x < part.width; ++x) part.Set(x, y, shown.At(x, y));
    return part;
  };
  const Image fresh = corner();
  ASSERT_TRUE(DragTo(Px(300) + frame.cx, Px(100) + frame.cy));
  // At the minimum: what shows is what a full repaint of it shows.
  WaitMs(platform.ui, 200);
  const Image at_minimum = corner();
  RedrawWindow(main, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  WaitMs(platform.ui, 200);
  const Image repainted = corner();
  int stale = 0, stale_x = -1, stale_y = -1;
  for (int y = 0; y < at_minimum.height; ++y)
    for (int x = 0; x < at_minimum.width; ++x)
      if (at_minimum.At(x, y) != repainted.At(x, y)) {
        if (stale++ == 0) stale_x = x, stale_y = y;
      }
  EXPECT_EQ(stale, 0) << "at the minimum, first at (" << stale_x << ", " << stale_y << ")";
  ASSERT_TRUE(DragTo(outer.cx, outer.cy));
  ASSERT_TRUE(MainInFront());
  WaitMs(platform.ui, 200);
  const Image again = corner();
  int differ = 0, first_x = -1, first_y = -1;
  for (int y = 0; y < fresh.height; ++y)
    for (int x = 0; x < fresh.width; ++x)
      if (fresh.At(x, y) != again.At(x, y)) {
        if (differ++ == 0) first_x = x, first_y = y;
      }
  EXPECT_EQ(differ, 0) << "first at (" << first_x << ", " << first_y << ")";
}

TEST_F(RealMainWindowSize, WithoutTheGraphTheWidthIsPinnedAt488) {
  ForegroundLock lock;  // the mouse drags the window: it must be in front
  ASSERT_TRUE(MainInFront());
  FormMain& f = Forms(*prog).form_main;
  prog->SettingData.Graph = false;
  const SIZE frame = Frame();
  struct Case {
    const char* what;
    bool drag;
    int outer_w, client_h;  // asked for: outer width, client height (model pixels)
    int want_h;             // client height it ends at
  };
  const Case cases[] = {
      {"wider", false, 1000, 500, 500},
      {"narrower", false, 300, 450, 450},
      {"narrower and too low", false, 200, 120, 300},
      {"dragged wider", true, 900, 400, 400},
      {"dragged narrower and too low", true, 250, 50, 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int w = Px(c.outer_w), h = Px(c.client_h) + frame.cy;
    if (c.drag) {
      ASSERT_TRUE(DragTo(w, h));
    } else {
      SetOuter(w, h);
    }
    EXPECT_EQ(OuterSize(main).cx, Px(488));
    EXPECT_EQ(ClientSize(main).cy, Px(c.want_h));
    EXPECT_EQ(f.Width(), 488);
    EXPECT_EQ(f.ClientHeight(), c.want_h);
    EXPECT_FALSE(IsWindowVisible(WindowOf(f.frmGraph)));
    const RECT log = RectInParent(WindowOf(f.txtLog));
    EXPECT_EQ(log.bottom, Px(c.want_h - 8));
  }
}

}  // namespace
}  // namespace rw
