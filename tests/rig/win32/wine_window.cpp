// The Windows test rig itself: a test executable built by MinGW runs under Wine on the X display
// that ./test.sh provides, can create, paint and destroy a real top-level window there, and
// sees the fixed ANSI code page that the emulator's locale gives. (UNICODE, NOMINMAX,
// WIN32_LEAN_AND_MEAN and _WIN32_WINNT come from the build, for every Windows target.)
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// What the emulator (cmake/wine-emulator.sh, LC_ALL=C.UTF-8) gives every program.
constexpr UINT kRigAnsiCodePage = 1252;

// Registration, creation and unregistration all go by this name, so the three calls have to use
// the same one.
constexpr wchar_t kClassName[] = L"RatewrightRigWindow";
constexpr int kClientWidth = 320;
constexpr int kClientHeight = 200;
constexpr COLORREF kFill = RGB(12, 34, 56);

// Counts the messages that RigWindowProc handles. It lives on the test's stack and the window
// holds a plain pointer to it, so it has to outlive the window.
struct WindowLog {
  int created = 0;
  int painted = 0;
  int destroyed = 0;
  int nc_destroyed = 0;
};

// The log is null until WM_NCCREATE has stored it, and a top-level window can get WM_GETMINMAXINFO
// before that, hence the null checks.
LRESULT CALLBACK RigWindowProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
    // WM_NCCREATE carries the last argument of CreateWindowExW. It still goes on to DefWindowProcW
    // below, which stores the title and returns the TRUE that lets creation continue.
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* log = reinterpret_cast<WindowLog*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  switch (message) {
    case WM_CREATE:
      if (log != nullptr) ++log->created;
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint clears the update region. Without it Windows would go on producing WM_PAINT and
      // the inner loop of PumpMessages would not run dry.
      HDC dc = BeginPaint(hwnd, &ps);
      HBRUSH brush = CreateSolidBrush(kFill);
      RECT client;
      GetClientRect(hwnd, &client);
      FillRect(dc, &client, brush);
      DeleteObject(brush);
      EndPaint(hwnd, &ps);
      if (log != nullptr) ++log->painted;
      return 0;
    }
    case WM_DESTROY:
      if (log != nullptr) ++log->destroyed;
      return 0;
    case WM_NCDESTROY:
      if (log != nullptr) ++log->nc_destroyed;
      // This is the window's last message, so the pointer to the log is dropped here; the default
      // procedure still gets the message for its own cleanup.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      break;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Dispatches messages for about the given time, emptying the queue and then sleeping 10 ms per
// round. The unsigned subtraction survives a tick wrap: from 0xFFFFFFF0 to 0x10 it gives 32.
void PumpMessages(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  MSG msg;
  while (GetTickCount() - start < milliseconds) {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(10);
  }
}

TEST(WineRig, RunsUnderWine) {
  // Not an assertion on purpose: the same test binary must also pass on real Windows.
  using WineGetVersion = const char*(CDECL*)();
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  ASSERT_NE(ntdll, nullptr);
  FARPROC proc = GetProcAddress(ntdll, "wine_get_version");
  if (proc != nullptr) {
    // The step through void (*)() keeps GCC from warning about a cast between unlike function
    // types.
    auto wine_get_version = reinterpret_cast<WineGetVersion>(reinterpret_cast<void (*)()>(proc));
    std::printf("running under Wine %s\n", wine_get_version());
    RecordProperty("wine_version", wine_get_version());
  } else {
    std::printf("running on Windows (no wine_get_version)\n");
  }
}

TEST(WineRig, CreatesPaintsAndDestroysAWindowOnTheDisplay) {
  ASSERT_GT(GetSystemMetrics(SM_CXSCREEN), kClientWidth);
  ASSERT_GT(GetSystemMetrics(SM_CYSCREEN), kClientHeight);

  HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = RigWindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kClassName;
  ASSERT_NE(RegisterClassExW(&wc), 0) << "RegisterClassExW failed: " << GetLastError();

  const DWORD style = WS_OVERLAPPEDWINDOW;
  // The call moves left and top below zero to make room for the frame, so the outer size is right
  // - left and bottom - top, not right and bottom alone.
  RECT frame{0, 0, kClientWidth, kClientHeight};
  ASSERT_TRUE(AdjustWindowRectEx(&frame, style, FALSE, 0));

  WindowLog log;
  HWND hwnd = CreateWindowExW(0, kClassName, L"Ratewright rig", style, 40, 40,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              instance, &log);
  ASSERT_NE(hwnd, nullptr) << "CreateWindowExW failed: " << GetLastError();
  // WM_CREATE is delivered inside CreateWindowExW, so no message has to be pumped before this
  // check.
  EXPECT_EQ(log.created, 1);
  EXPECT_TRUE(IsWindow(hwnd));

  ShowWindow(hwnd, SW_SHOWNORMAL);
  // Sends WM_PAINT at once if an area is waiting to be painted. Further repaints may follow while
  // pumping, so the count below is only a minimum.
  UpdateWindow(hwnd);
  PumpMessages(300);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_GE(log.painted, 1);

  RECT client{};
  ASSERT_TRUE(GetClientRect(hwnd, &client));
  EXPECT_EQ(client.right - client.left, kClientWidth);
  EXPECT_EQ(client.bottom - client.top, kClientHeight);

  // What was painted is what the window shows.
  HDC dc = GetDC(hwnd);
  ASSERT_NE(dc, nullptr);
  // Points near two opposite corners, (10, 10) and (315, 195), show that the fill covered the
  // whole client area.
  EXPECT_EQ(GetPixel(dc, 10, 10), kFill);
  EXPECT_EQ(GetPixel(dc, kClientWidth - 5, kClientHeight - 5), kFill);
  ReleaseDC(hwnd, dc);

  wchar_t title[64] = {};
  GetWindowTextW(hwnd, title, 64);
  EXPECT_EQ(std::wstring(title), L"Ratewright rig");

  // WM_DESTROY and WM_NCDESTROY are both sent before DestroyWindow returns, so the counts are
  // final without pumping.
  ASSERT_TRUE(DestroyWindow(hwnd));
  EXPECT_EQ(log.destroyed, 1);
  EXPECT_EQ(log.nc_destroyed, 1);
  EXPECT_FALSE(IsWindow(hwnd));
  // A class can be unregistered only when no window of it is left, so this has to follow
  // DestroyWindow.
  EXPECT_TRUE(UnregisterClassW(kClassName, instance)) << GetLastError();
}

TEST(WineRig, AnsiCodePageIsTheFixedOneAndConverts) {
  const UINT acp = GetACP();
  EXPECT_EQ(acp, kRigAnsiCodePage) << "the emulator's locale changed the ANSI code page";
  EXPECT_TRUE(IsValidCodePage(acp));

  // "Caf\xE9" in Windows-1252 is U+00E9; it must convert both ways through CP_ACP.
  const char ansi[] = "Caf\xE9 100%";
  // A zero output size only measures. The length -1 includes the terminator: 9 characters and the
  // null make 10.
  const int wide_len = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi, -1, nullptr, 0);
  ASSERT_EQ(wide_len, 10);
  std::vector<wchar_t> wide(static_cast<size_t>(wide_len));
  ASSERT_EQ(MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi, -1, wide.data(), wide_len),
            wide_len);
  EXPECT_EQ(std::wstring(wide.data()), std::wstring(L"Caf\u00E9 100%"));

  char back[16] = {};
  BOOL lossy = FALSE;
  // Each character is one byte in this code page, so the count is 10 again. The last argument is
  // set when a character had to be replaced by the default one.
  ASSERT_EQ(WideCharToMultiByte(CP_ACP, 0, wide.data(), -1, back, sizeof(back), nullptr, &lossy),
            wide_len);
  EXPECT_FALSE(lossy);
  EXPECT_STREQ(back, ansi);
}

}  // namespace
