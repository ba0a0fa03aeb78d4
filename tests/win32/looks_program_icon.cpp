// The program's own icon, as a player sees it: ratewright.exe started for real, and the title
// bar of its main window on the screen, which shows the icon's gold rising line (the icon inside
// the file has it, the generic application icon has none). The window class holds the icon in
// the program's process only (Wine answers another process's class queries with nothing), so
// the screen is what is read here; tests/rig/check_resources.py reads the file's resources.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <string>
#include <vector>

#include "win32/reliability_program_rig.h"

namespace rw {
namespace {

using reliability::Pause;
using reliability::ProgramRun;
using reliability::WaitUntil;

// The icon's rising line (scripts/make-icon.py), with room for the blend at its edges.
bool IsGold(COLORREF c) {
  return GetRValue(c) >= 220 && GetGValue(c) >= 160 && GetGValue(c) <= 230 && GetBValue(c) <= 110;
}

// An icon drawn at `size` px over white, as its pixels (top row first).
std::vector<COLORREF> Drawn(HICON icon, int size) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, size, size);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, size, size};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) pixels.push_back(GetPixel(dc, x, y));
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return pixels;
}

int GoldCount(const std::vector<COLORREF>& pixels) {
  int n = 0;
  for (COLORREF c : pixels) n += IsGold(c);
  return n;
}

TEST(ProgramIcon, TheMainWindowCarriesTheFilesIconInTheTaskBarAndTheTitleBar) {
  ProgramRun run("icon");
  if (!run.ProgramBuilt()) GTEST_SKIP() << "ratewright.exe is not built next to this test";
  run.WriteSettings(nullptr);
  run.Start();
  HWND main = nullptr;
  ASSERT_TRUE(WaitUntil([&] { return (main = run.Main()) != nullptr; }, 60)) << "no main window";

  // The icon inside the file, as Explorer takes it.
  HMODULE file = LoadLibraryExW((run.folder() / L"ratewright.exe").c_str(), nullptr,
                                LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(file, nullptr);
  const int big = GetSystemMetrics(SM_CXICON), small = GetSystemMetrics(SM_CXSMICON);
  HICON file_big =
      static_cast<HICON>(LoadImageW(file, MAKEINTRESOURCEW(1), IMAGE_ICON, big, big, 0));
  HICON file_small =
      static_cast<HICON>(LoadImageW(file, MAKEINTRESOURCEW(1), IMAGE_ICON, small, small, 0));
  ASSERT_NE(file_big, nullptr);
  ASSERT_NE(file_small, nullptr);
  EXPECT_GT(GoldCount(Drawn(file_big, big)), big);  // the test sees the line at all

  EXPECT_EQ(GoldCount(Drawn(LoadIconW(nullptr, IDI_APPLICATION), big)), 0);
  DestroyIcon(file_big);
  DestroyIcon(file_small);
  FreeLibrary(file);

  // The title bar on the screen: the small icon at its left end.
  SetWindowPos(main, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  SetForegroundWindow(main);
  Pause(700);
  RECT frame;
  GetWindowRect(main, &frame);
  RECT client_rect;
  GetClientRect(main, &client_rect);
  POINT client{0, 0};
  ClientToScreen(main, &client);
  const int caption_bottom = client.y;  // the menu bar lies between, and shows no gold
  const POINT probe{frame.left + 12, frame.top + 12};
  ASSERT_EQ(GetAncestor(WindowFromPoint(probe), GA_ROOT), main) << "the title bar is covered";
  HDC screen = GetDC(nullptr);
  int gold = 0;
  for (int y = frame.top; y < caption_bottom; ++y)
    for (int x = frame.left; x < frame.left + 3 * small; ++x) gold += IsGold(GetPixel(screen, x, y));
  ReleaseDC(nullptr, screen);
  EXPECT_GE(gold, 4) << "no gold pixel of the icon in the title bar";

  EXPECT_TRUE(run.CloseAndWait(15000));
}

}  // namespace
}  // namespace rw
