// The real desktop: windows found by their exact title, the foreground window, rectangles,
// and grabs of a window and of the whole screen that return the pixels on screen.
//
// The windows sit right of and below the 800 x 600 game area at the screen origin, where the
// capture tests running beside these put their game windows.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <string>

#include "platform/bitmap_file.h"
#include "platform/win32/win32_desktop.h"
#include "platform/win32/win32_sound.h"
#include "win32/capture_test_window.h"

namespace rw {
namespace {

constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0x0000FF;
constexpr uint32_t kWhite = 0xFFFFFF;

// 200 x 100 in four quarters: red, green / blue, white; one grey pixel at (7, 5).
Image Quarters() {
  Image img(200, 100);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      img.Set(x, y, y < 50 ? (x < 100 ? kRed : kGreen) : (x < 100 ? kBlue : kWhite));
  img.Set(7, 5, 0x336699);
  return img;
}

void ExpectQuarters(const Image& got, int dx, int dy) {
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.At(dx + 10, dy + 10), kRed);
  EXPECT_EQ(got.At(dx + 150, dy + 10), kGreen);
  EXPECT_EQ(got.At(dx + 10, dy + 90), kBlue);
  EXPECT_EQ(got.At(dx + 199, dy + 99), kWhite);
  EXPECT_EQ(got.At(dx + 7, dy + 5), 0x336699u);
  EXPECT_EQ(got.At(dx + 0, dy + 0), kRed);
}

// Where the test windows go.
constexpr int kLeft = 880;
constexpr int kTop = 660;

TEST(Win32Desktop, FindsATopLevelWindowByItsExactTitle) {
  Win32Desktop desktop;
  const std::string title = UniqueTitle("find");
  CaptureTestWindow w(title, kLeft, kTop, Quarters());
  EXPECT_EQ(desktop.FindTopWindow(title), reinterpret_cast<WindowHandle>(w.hwnd()));
  EXPECT_EQ(desktop.FindTopWindow(title.substr(0, title.size() - 1)), 0u);
  EXPECT_EQ(desktop.FindTopWindow(title + " "), 0u);
  EXPECT_EQ(desktop.FindTopWindow("x" + title), 0u);
  w.Destroy();
  EXPECT_EQ(desktop.FindTopWindow(title), 0u);
}

TEST(Win32Desktop, ForegroundWindowAndRectangles) {
  ForegroundLock lock;
  Win32Desktop desktop;
  CaptureTestWindow w(UniqueTitle("front"), kLeft + 30, kTop + 20, Quarters());
  const auto handle = reinterpret_cast<WindowHandle>(w.hwnd());
  bool seen_in_front = false;
  for (int attempt = 0; attempt < 5 && !seen_in_front; ++attempt) {
    w.EnsureInFront();
    seen_in_front = desktop.ForegroundWindow() == handle;
  }
  EXPECT_TRUE(seen_in_front);
  // A frameless window: its client area is the whole window.
  const ScreenRect expected{kLeft + 30, kTop + 20, kLeft + 230, kTop + 120};
  EXPECT_EQ(desktop.WindowRect(handle), expected);
  EXPECT_EQ(desktop.ClientRect(handle), expected);
  EXPECT_FALSE(desktop.WindowRect(0).has_value());
}

TEST(Win32Desktop, WindowGrabReturnsThePaintedPixels) {
  Win32Desktop desktop;
  CaptureTestWindow w(UniqueTitle("grab"), kLeft, kTop, Quarters());
  const auto handle = reinterpret_cast<WindowHandle>(w.hwnd());
  const Image client = desktop.GrabWindow(handle, true, 0, 0, 200, 100);
  ASSERT_EQ(client.width, 200);
  ASSERT_EQ(client.height, 100);
  ExpectQuarters(client, 0, 0);
  // A rectangle from inside the window.
  const Image part = desktop.GrabWindow(handle, true, 100, 50, 10, 10);
  EXPECT_EQ(part, Image(10, 10, kWhite));
  EXPECT_TRUE(desktop.GrabWindow(handle, true, 0, 0, 0, 10).empty());
}

TEST(Win32Desktop, FramedGrabIsTheClientGrabShiftedByTheFrame) {
  Win32Desktop desktop;
  CaptureTestWindow w(UniqueTitle("frame"), 100, 100, Quarters(),
                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU);
  const auto handle = reinterpret_cast<WindowHandle>(w.hwnd());
  const auto outer = desktop.WindowRect(handle);
  const auto inner = desktop.ClientRect(handle);
  ASSERT_TRUE(outer && inner);
  const int dx = inner->left - outer->left;
  const int dy = inner->top - outer->top;
  EXPECT_GT(dy, 0);  // the title bar
  EXPECT_EQ(inner->Width(), 200);
  EXPECT_EQ(inner->Height(), 100);
  const Image framed = desktop.GrabWindow(handle, false, 0, 0, outer->Width(), outer->Height());
  ExpectQuarters(framed, dx, dy);
}

TEST(Win32Desktop, ScreenGrabCoversTheVirtualScreen) {
  Win32Desktop desktop;
  CaptureTestWindow w(UniqueTitle("screen"), kLeft, kTop, Quarters());
  const Image screen = desktop.GrabScreen();
  EXPECT_EQ(screen.width, GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(screen.height, GetSystemMetrics(SM_CYVIRTUALSCREEN));
  // The picture's (0, 0) is the virtual screen's top-left corner.
  ExpectQuarters(screen, kLeft - GetSystemMetrics(SM_XVIRTUALSCREEN),
                 kTop - GetSystemMetrics(SM_YVIRTUALSCREEN));
}

TEST(Win32Desktop, RectangleGrabReadsTheScreenAndIsBlackOutsideIt) {
  Win32Desktop desktop;
  CaptureTestWindow w(UniqueTitle("rect"), kLeft, kTop, Quarters());
  const ScreenRect screen = desktop.VirtualScreen();
  EXPECT_EQ(screen.Width(), GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(screen.Height(), GetSystemMetrics(SM_CYVIRTUALSCREEN));
  // The window's own rectangle, then one reaching 40 px beyond the screen's right edge.
  ExpectQuarters(desktop.GrabScreenRect({kLeft, kTop, kLeft + 200, kTop + 100}), 0, 0);
  const ScreenRect beyond{screen.right - 60, kTop, screen.right + 40, kTop + 10};
  const Image edge = desktop.GrabScreenRect(beyond);
  ASSERT_EQ(edge.width, 100);
  for (int x = 60; x < 100; ++x) EXPECT_EQ(edge.At(x, 5), 0u) << x;
  EXPECT_TRUE(desktop.GrabScreenRect({10, 10, 10, 20}).empty());
}

// The capture file is written from the screen's bytes in the file's layout: they are exactly
// the bitmap file of the rectangle's picture, black beyond the screen's edge included.
TEST(Win32Desktop, RectangleGrabAsABitmapFileIsThePictureEncoded) {
  Win32Desktop desktop;
  CaptureTestWindow w(UniqueTitle("rect bmp"), kLeft, kTop, Quarters());
  const ScreenRect screen = desktop.VirtualScreen();
  for (const ScreenRect& r : {ScreenRect{kLeft, kTop, kLeft + 200, kTop + 100},
                              ScreenRect{kLeft + 3, kTop + 1, kLeft + 150, kTop + 98},
                              ScreenRect{screen.right - 60, kTop, screen.right + 41, kTop + 10}}) {
    const Image picture = desktop.GrabScreenRect(r);
    ASSERT_FALSE(picture.empty());
    EXPECT_EQ(desktop.GrabScreenRectBmp24(r), EncodeBmp24(picture))
        << r.left << "," << r.top << " " << r.Width() << " x " << r.Height();
  }
  EXPECT_EQ(desktop.GrabScreenRectBmp24({10, 10, 10, 20}), "");
}

TEST(Win32Desktop, VisibleFrameWorkAreaAndMinimisedState) {
  Win32Desktop desktop;
  CaptureTestWindow w(UniqueTitle("frame2"), 120, 90, Quarters(),
                      WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX);
  const auto handle = reinterpret_cast<WindowHandle>(w.hwnd());
  const auto outer = desktop.WindowRect(handle);
  const auto frame = desktop.VisibleFrame(handle);
  ASSERT_TRUE(outer && frame);
  // The visible frame lies within the window rectangle (equal where there is no DWM).
  EXPECT_GE(frame->left, outer->left);
  EXPECT_GE(frame->top, outer->top);
  EXPECT_LE(frame->right, outer->right);
  EXPECT_LE(frame->bottom, outer->bottom);
  EXPECT_GE(frame->Width(), 200);
  EXPECT_FALSE(desktop.VisibleFrame(0).has_value());

  const ScreenRect work = desktop.WorkArea(*frame);
  EXPECT_FALSE(work.Empty());
  EXPECT_FALSE(Intersect(work, desktop.VirtualScreen()).Empty());

  EXPECT_FALSE(desktop.IsMinimized(handle));
  ShowWindow(w.hwnd(), SW_MINIMIZE);
  EXPECT_TRUE(desktop.IsMinimized(handle));
  ShowWindow(w.hwnd(), SW_RESTORE);
  EXPECT_FALSE(desktop.IsMinimized(handle));
}

TEST(Win32Desktop, ClipboardIsLeftAlone) {
  // What the user copied survives a grab.
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  const char text[] = "keep me";
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, sizeof text);
  ASSERT_NE(mem, nullptr);
  memcpy(GlobalLock(mem), text, sizeof text);
  GlobalUnlock(mem);
  SetClipboardData(CF_TEXT, mem);
  CloseClipboard();
  const DWORD sequence = GetClipboardSequenceNumber();

  Win32Desktop desktop;
  EXPECT_FALSE(desktop.GrabScreen().empty());
  EXPECT_EQ(GetClipboardSequenceNumber(), sequence);
  EXPECT_FALSE(IsClipboardFormatAvailable(CF_BITMAP));
  ASSERT_TRUE(OpenClipboard(nullptr));
  HANDLE data = GetClipboardData(CF_TEXT);
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(static_cast<const char*>(GlobalLock(data)), "keep me");
  GlobalUnlock(data);
  CloseClipboard();
}

TEST(Win32Sound, BeepsReturn) {
  // Nothing to hear under Wine; the calls must come back, the tone after its time.
  Win32Sound sound;
  sound.DefaultBeep();
  const DWORD start = GetTickCount();
  sound.Tone(500, 75);
  EXPECT_LT(GetTickCount() - start, 5000u);
  sound.Tone(500, 0);
}

}  // namespace
}  // namespace rw
