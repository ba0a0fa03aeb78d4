// Japanese window titles on the screen, under Wine: Wine draws title bars with its own caption
// face (Tahoma), which has no Japanese glyphs; the project's prefixes link the Japanese faces
// to it (font linking), as Windows does. A title bar that draws boxes draws the same box for
// every missing character, so the test compares the title bar of a real title with the one of
// as many characters that no face has (private-use code points): drawn glyphs differ from the
// boxes, and differ from one title to another.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <string>
#include <vector>

namespace rw {
namespace {

constexpr wchar_t kClass[] = L"RatewrightTitleBarProbe";

LRESULT CALLBACK ProbeProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  return DefWindowProcW(h, m, w, l);
}

// A top-level window with a title bar at a fixed place, in front, painted.
class TitledWindow {
 public:
  explicit TitledWindow(const std::wstring& title) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &ProbeProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = kClass;
    RegisterClassExW(&wc);
    hwnd_ = CreateWindowExW(0, kClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                            420, 160, nullptr, nullptr, wc.hInstance, nullptr);
    SetForegroundWindow(hwnd_);
    for (int i = 0; i < 20; ++i) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      RedrawWindow(hwnd_, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
      Sleep(25);
    }
  }
  ~TitledWindow() { DestroyWindow(hwnd_); }
  TitledWindow(const TitledWindow&) = delete;
  TitledWindow& operator=(const TitledWindow&) = delete;

  // The title bar's pixels between the icon and the buttons, as the screen shows them.
  std::vector<COLORREF> TitlePixels() const {
    RECT frame;
    GetWindowRect(hwnd_, &frame);
    POINT client{0, 0};
    ClientToScreen(hwnd_, &client);
    const int icon = GetSystemMetrics(SM_CXSMICON) + 8;
    const int buttons = 3 * GetSystemMetrics(SM_CXSIZE);
    HDC screen = GetDC(nullptr);
    std::vector<COLORREF> pixels;
    for (int y = frame.top; y < client.y; ++y)
      for (int x = frame.left + icon; x < frame.right - buttons; ++x)
        pixels.push_back(GetPixel(screen, x, y));
    ReleaseDC(nullptr, screen);
    return pixels;
  }
  HWND hwnd() const { return hwnd_; }

 private:
  HWND hwnd_ = nullptr;
};

std::vector<COLORREF> TitleBarOf(const std::wstring& title) {
  TitledWindow w(title);
  EXPECT_EQ(GetForegroundWindow(), w.hwnd());
  return w.TitlePixels();
}

TEST(TitleBars, JapaneseTitlesAreDrawnNotBoxes) {
  // The titles of the options dialog and the version window.
  const std::wstring titles[] = {L"\u30AA\u30D7\u30B7\u30E7\u30F3",
                                 L"\u30D0\u30FC\u30B8\u30E7\u30F3\u60C5\u5831"};
  std::vector<std::vector<COLORREF>> drawn;
  for (const std::wstring& title : titles) {
    SCOPED_TRACE(title.size());
    const std::vector<COLORREF> shown = TitleBarOf(title);
    const std::vector<COLORREF> boxes = TitleBarOf(std::wstring(title.size(), L'\uE000'));
    ASSERT_EQ(shown.size(), boxes.size());
    EXPECT_TRUE(shown != boxes) << "the title bar draws boxes for the Japanese title";
    drawn.push_back(shown);
  }
  EXPECT_TRUE(drawn[0] != drawn[1]);
  // The test can tell boxes from glyphs at all: Latin titles draw as text.
  EXPECT_TRUE(TitleBarOf(L"Option") != TitleBarOf(std::wstring(6, L'\uE000')));
}

}  // namespace
}  // namespace rw
