/*
 * Checks the screen capture, the window grabs and the beep against a simulated desktop, file
 * system, sound device and virtual clock. Each test builds its own CaptureRig, changes the screen
 * or the settings, makes the call and then looks at what it left behind. A full capture leaves
 * three traces that the tests compare: the bitmap file, the brightness cells in CapturePixels, and
 * the debug messages. The return value alone is not enough, because a capture that logs an error
 * can still return 0. Waits are measured as differences of rig.Elapsed().
 */
#include "capture/screen_capture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/capture_file.h"
#include "capture/screen_grab.h"
#include "capture_rig.h"
#include "config/settings.h"
#include "measure/column_codes.h"
#include "measure/glyph_painter.h"
#include "platform/bitmap_file.h"
#include "platform/error.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

const std::string kCapturePath = "C:\\Ratewright\\Capture.bmp";

bool AllZero(const PixelArray3& p) {
  for (int a = 0; a < p.Areas(); ++a)
    for (int x = 0; x < p.SizeX(); ++x)
      for (int y = 0; y < p.SizeY(); ++y)
        if (p.At(a, x, y) != 0) return false;
  return true;
}

// The tests prefill with 5 before a capture. Their white screen gives 1020 and a cleared buffer
// gives 0, so a cell still holding 5 was never touched.
void Fill(PixelArray3& p, int32_t v) {
  for (int a = 0; a < p.Areas(); ++a)
    for (int x = 0; x < p.SizeX(); ++x)
      for (int y = 0; y < p.SizeY(); ++y) p.At(a, x, y) = v;
}

TEST(GetPictForClip, WritesTheCaptureFileAndFillsTheAreasAfterTheLagWait) {
  CaptureRig rig;
  rig.AddGame();
  Image& screen = rig.desktop.screen;
  // The grey level rises by 7 per column and 3 per row, modulo 256, so an area read one column or
  // one row off gives wrong cells.
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x)
      screen.Set(x, y, static_cast<uint32_t>((x * 7 + y * 3) & 0xFF) * 0x010101u);
  uint64_t grabbed_at = 0;
  // The hook runs just before the grab, so grabbed_at marks the end of the lag wait and not the
  // end of the whole call.
  rig.desktop.before_screen_grab = [&](int) { grabbed_at = rig.Elapsed(); };
  rig.prog.SettingData.Lag = 750;
  const uint64_t start = rig.Elapsed();

  EXPECT_EQ(GetPictForClip(rig.prog, -1), 0);
  EXPECT_TRUE(WaitedAbout(grabbed_at - start, 750));
  EXPECT_EQ(rig.desktop.screen_grabs, 1);

  // The file is the screen as a 24-bit bottom-up bitmap.
  const auto file = rig.fs().FileBytes(kCapturePath);
  // This must be an ASSERT, since the next line dereferences the optional.
  ASSERT_TRUE(file.has_value());
  EXPECT_EQ(*file, EncodeBmp24(screen));
  // Every cell of every area is the brightness of its screen pixel.
  for (int a = 0; a < kAreaCount; ++a) {
    // ex and ey are the area's width and height, not its end coordinates. Cells count from the
    // area's own corner, so cell (x, y) belongs to screen pixel (sx + x, sy + y). A grey pixel of
    // level v gives 4 * v.
    const CaptureRect& r = rig.prog.SettingData.CaptureArea[static_cast<size_t>(a)];
    for (int y = 0; y < r.ey; ++y)
      for (int x = 0; x < r.ex; ++x)
        ASSERT_EQ(rig.prog.capture.CapturePixels.At(a, x, y),
                  4 * static_cast<int32_t>(((r.sx + x) * 7 + (r.sy + y) * 3) & 0xFF))
            << a << " " << x << "," << y;
  }
  EXPECT_TRUE(rig.DebugMessages().empty());
}

TEST(GetPictForClip, ASmallerScreenReplacesTheWholeCaptureFile) {
  // The file is rewritten in place; a smaller picture must leave nothing of the larger one.
  // A full-screen game follows the screen's size.
  CaptureRig rig;
  const WindowHandle game = rig.AddGame();
  auto screen_of = [&](int width, int height, uint32_t colour) {
    rig.desktop.screen = Image(width, height, colour);
    // The game window has to change along with the screen, or it would keep the rectangle of the
    // earlier size.
    rig.desktop.Edit(game)->rect = {0, 0, width, height};
  };
  screen_of(1024, 768, 0xFFFFFF);
  EXPECT_EQ(GetPictForClip(rig.prog, -1), 0);
  screen_of(800, 600, 0x00FF00);
  EXPECT_EQ(GetPictForClip(rig.prog, -1), 0);
  EXPECT_EQ(rig.fs().FileBytes(kCapturePath), EncodeBmp24(rig.desktop.screen));
  // Pure green counts double: 2 * 255 = 510. The low colour byte counts once, which gives the 255
  // expected after the third capture, and white adds up to 4 * 255 = 1020.
  EXPECT_EQ(rig.prog.capture.CapturePixels.At(2, 0, 0), 510);
  screen_of(1024, 768, 0x0000FF);
  EXPECT_EQ(GetPictForClip(rig.prog, -1), 0);
  EXPECT_EQ(rig.fs().FileBytes(kCapturePath), EncodeBmp24(rig.desktop.screen));
  EXPECT_EQ(rig.prog.capture.CapturePixels.At(0, 0, 0), 255);
  EXPECT_TRUE(rig.DebugMessages().empty());
}

TEST(GetPictForClip, NoPictureClearsTheBuffer) {
  CaptureRig rig;
  rig.AddGame();
  rig.desktop.screen_unavailable = true;
  // The buffer starts out non-zero, so finding only zeros afterwards proves that the failed
  // capture cleared it.
  Fill(rig.prog.capture.CapturePixels, 5);
  EXPECT_EQ(GetPictForClip(rig.prog, -1), -1);
  EXPECT_TRUE(AllZero(rig.prog.capture.CapturePixels));
  EXPECT_EQ(rig.DebugMessages(), std::vector<std::string>{"PrintScreen MissTake "});
  EXPECT_FALSE(rig.fs().FileBytes(kCapturePath).has_value());
}

TEST(GetPictForClip, NoDesktopIsNoPicture) {
  CaptureRig rig;
  // A null desktop must give the same result and the same message as a desktop that cannot deliver
  // a picture.
  rig.prog.sys.desktop = nullptr;
  EXPECT_EQ(GetPictForClip(rig.prog, 2), -1);
  EXPECT_EQ(rig.DebugMessages(), std::vector<std::string>{"PrintScreen MissTake "});
}

// A capture file that cannot be written (a full disk) does not stop the measurement: the
// areas are read from the bytes meant for the file, and the failure is logged.
TEST(GetPictForClip, AFailedWriteIsReadFromMemory) {
  CaptureRig rig;
  rig.AddGame();
  rig.desktop.screen = Image(800, 600, 0xFFFFFF);
  rig.fs().FailWrites(kCapturePath, kErrDiskFull);
  Fill(rig.prog.capture.CapturePixels, 5);
  EXPECT_EQ(GetPictForClip(rig.prog, -1), 0);
  // White reaches the cells although the file write failed. The stale 5 would show here if the
  // areas depended on reading the file back.
  EXPECT_EQ(rig.prog.capture.CapturePixels.At(0, 0, 0), 1020);
  EXPECT_EQ(rig.prog.capture.CapturePixels.At(2, 145, 8), 1020);
  EXPECT_EQ(rig.DebugMessages(),
            (std::vector<std::string>{
                "Error Trap : GetPictForClip : CODE61  " + ErrorDescription(kErrDiskFull),
            }));
}

TEST(GetPictForClip, AnAreaOutsideTheScreenIsReportedAndTheCallStillSucceeds) {
  CaptureRig rig;
  rig.AddGame();
  rig.desktop.screen = Image(800, 600, 0xFFFFFF);
  // The money area reaches past the right edge by one column.
  rig.prog.SettingData.CaptureArea[2] = {700, 10, 101, 9};
  // Comes after the area change and before Fill, so that the prefill lands in the buffer prepared
  // for the wider area.
  SecurePixels(rig.prog);
  Fill(rig.prog.capture.CapturePixels, 5);
  EXPECT_EQ(GetPictForClip(rig.prog, -1), 0);
  EXPECT_EQ(
      rig.DebugMessages(),
      std::vector<std::string>{"Error Trap : GetPictForClip : CODE9  Subscript out of range"});
  // Areas 0 and 1 were converted; area 2 up to its first row's last column inside.
  EXPECT_EQ(rig.prog.capture.CapturePixels.At(0, 0, 0), 1020);
  EXPECT_EQ(rig.prog.capture.CapturePixels.At(1, 89, 8), 1020);
  EXPECT_EQ(rig.prog.capture.CapturePixels.At(2, 99, 0), 1020);
  // Conversion runs along a row before it goes to the next, and stops at the first cell outside.
  // Cell (100, 0) and the whole of row 1 therefore keep the 5.
  EXPECT_EQ(rig.prog.capture.CapturePixels.At(2, 100, 0), 5);
  EXPECT_EQ(rig.prog.capture.CapturePixels.At(2, 0, 1), 5);
}

TEST(GetPictForClip, DebugModeShowsTheRequestedAreasInTheCaptureBoxes) {
  CaptureRig rig;
  rig.AddGame();
  rig.prog.DebugMode = true;
  // Both areas get a number, so box 0 would visibly change if the capture drew into it as well.
  PaintNumber(rig.desktop.screen, rig.prog.SettingData, 0, "77");
  PaintNumber(rig.desktop.screen, rig.prog.SettingData, 1, "12");
  FormMain& f = Forms(rig.prog).form_main;
  f.picCapture[0].Cls();
  // A copy, not a reference: it has to hold the state from before the capture.
  const Image before0 = f.picCapture[0].drawing();
  EXPECT_EQ(GetPictForClip(rig.prog, 1), 0);
  // Only box 1 was drawn: its top-left shows the area's top-left screen pixels.
  EXPECT_EQ(f.picCapture[0].drawing(), before0);
  const CaptureRect& r = rig.prog.SettingData.CaptureArea[1];
  const Image& box = f.picCapture[1].drawing();
  // Box and area may differ in size, so only the part they share is compared.
  for (int y = 0; y < std::min(box.height, r.ey); ++y)
    for (int x = 0; x < std::min(box.width, r.ex); ++x)
      ASSERT_EQ(box.At(x, y), rig.desktop.screen.At(r.sx + x, r.sy + y)) << x << "," << y;
}

// Settings 1 to 5 make a sound and the values on either side, 0, 6 and -1, are silent. A tone
// holds the caller for its length, so setting 4 moves the clock by 200 ms, while the default beep
// takes no time.
TEST(PlayBeep, SoundsByTheBeepSetting) {
  struct Case {
    int beep;
    std::vector<HeadlessSound::Played> played;
    uint64_t takes_ms;
  } const cases[] = {
      {0, {}, 0},
      {1, {HeadlessSound::kDefaultBeep}, 0},
      {2, {{500, 75}}, 75},
      {3, {{2000, 75}}, 75},
      {4, {{500, 200}}, 200},
      {5, {{2000, 200}}, 200},
      {6, {}, 0},
      {-1, {}, 0},
  };
  for (const Case& c : cases) {
    CaptureRig rig;
    rig.prog.SettingData.BeepBeep = c.beep;
    const uint64_t start = rig.Elapsed();
    PlayBeep(rig.prog);
    EXPECT_EQ(rig.sound.played, c.played) << c.beep;
    EXPECT_EQ(rig.Elapsed() - start, c.takes_ms) << c.beep;
  }
  // Without a sound device the call only has to return, so there is nothing to compare. Setting 5
  // is one that would otherwise play a tone.
  CaptureRig silent;
  silent.prog.sys.sound = nullptr;
  silent.prog.SettingData.BeepBeep = 5;
  PlayBeep(silent.prog);
}

TEST(GrabWindow, ReadsTheWindowWithOrWithoutItsFrame) {
  CaptureRig rig;
  Image& screen = rig.desktop.screen;
  // With x in the low 12 bits and y above them, a pixel's colour states its own position, as long
  // as the width stays within 4096.
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x) screen.Set(x, y, static_cast<uint32_t>(x | (y << 12)));
  // A framed window: outer (100, 50)-(300, 250), client from (104, 80).
  const WindowHandle w =
      rig.desktop.AddWindow("Notepad", {100, 50, 300, 250}, ScreenRect{104, 80, 296, 246});
  // The sizes leave room for the comparison below. The client starts 104 - 100 = 4 columns and 80
  // - 50 = 30 rows into the window, so 16 client columns reach framed column 19 and 10 client rows
  // reach framed row 39.
  const Image framed = GrabWindow(rig.prog, w, false, 0, 0, 20, 40);
  const Image client = GrabWindow(rig.prog, w, true, 0, 0, 20, 10);
  ASSERT_EQ(framed.width, 20);
  ASSERT_EQ(client.height, 10);
  // The client grab is the frame grab shifted by the frame and title bar.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 16; ++x) EXPECT_EQ(client.At(x, y), framed.At(x + 4, y + 30));
  EXPECT_EQ(framed.At(0, 0), screen.At(100, 50));
  // Beyond the window: black; a vanished window: black; bad sizes: nothing.
  const Image past = GrabWindow(rig.prog, w, false, 190, 0, 20, 1);
  EXPECT_EQ(past.At(9, 0), screen.At(299, 50));
  EXPECT_EQ(past.At(10, 0), 0u);
  rig.desktop.RemoveWindow(w);
  // A window that is gone still yields an image of the size asked for, whereas a zero or an
  // excessive size yields an empty one.
  EXPECT_EQ(GrabWindow(rig.prog, w, false, 0, 0, 3, 3), Image(3, 3, 0));
  EXPECT_TRUE(GrabWindow(rig.prog, w, false, 0, 0, 0, 3).empty());
  EXPECT_TRUE(GrabWindow(rig.prog, w, false, 0, 0, 100000, 100000).empty());
}

TEST(GrabForegroundWindow, LooksTheWindowUpAfterTheWait) {
  CaptureRig rig;
  rig.desktop.screen = Image(800, 600, 0x111111);
  // Row 300 is the top row of window B, so the colour tells which of the two windows was grabbed.
  for (int x = 0; x < 100; ++x) rig.desktop.screen.Set(x, 300, 0xABCDEF);
  const WindowHandle a = rig.desktop.AddWindow("A", {0, 0, 100, 100});
  const WindowHandle b = rig.desktop.AddWindow("B", {0, 300, 100, 400});
  rig.desktop.SetForeground(a);
  // The change of foreground comes 200 ms into the 500 ms wait. It can only happen if the wait
  // lets posted work run, and the shot shows B only if the window is looked up after the wait.
  rig.ui().PostAfter(200, [&] { rig.desktop.SetForeground(b); });
  const uint64_t start = rig.Elapsed();
  const Image shot = GrabForegroundWindow(rig.prog, GrabRect{0, 0, 100, 1}, 500, false);
  EXPECT_GE(rig.Elapsed() - start, 500u);
  EXPECT_EQ(shot, Image(100, 1, 0xABCDEF));
  // A wait of 0 still waits 1 ms.
  const uint64_t t = rig.Elapsed();
  GrabForegroundWindow(rig.prog, GrabRect{0, 0, 1, 1}, 0, true);
  EXPECT_GE(rig.Elapsed() - t, 1u);
}

}  // namespace
}  // namespace rw
