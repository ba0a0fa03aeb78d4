// Capture follows the game window: the areas are measured from the corner of the game window's
// visible frame wherever it lies (moved, partly off the screen, on a monitor left of or above
// the primary one), only that window is grabbed and written to Capture.bmp, a minimised game is
// not read, and with the window at the screen's origin everything reads and writes as the
// whole-screen capture did.
#include "capture/game_window.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "capture/capture_cycle.h"
#include "capture/popup.h"
#include "capture/screen_capture.h"
#include "capture_rig.h"
#include "config/settings.h"
#include "measure/column_codes.h"
#include "platform/bitmap_file.h"
#include "platform/datetime.h"
#include "ui/forms/form_popup.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

const std::string kCapturePath = "C:\\Ratewright\\Capture.bmp";

// The pixels of a screen rectangle as the headless screen holds them (black outside it).
Image ScreenPart(const HeadlessDesktop& desk, const ScreenRect& r) {
  Image out(r.Width(), r.Height(), 0);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      const int sx = r.left + x - desk.screen_left;
      const int sy = r.top + y - desk.screen_top;
      if (desk.screen.Contains(sx, sy)) out.Set(x, y, desk.screen.At(sx, sy));
    }
  }
  return out;
}

// Width and height of the bitmap in the capture file; (0, 0) when there is none.
std::pair<int32_t, int32_t> CaptureFileSize(CaptureRig& rig) {
  const auto file = rig.fs().FileBytes(kCapturePath);
  if (!file || file->size() < 54) return {0, 0};
  const BitmapInfoHeader ih = ParseBitmapInfoHeader(std::string_view(*file).substr(14));
  return {ih.width, ih.height};
}

TEST(GameFrame, IsTheVisibleFrameOfAWindowThatCanBeRead) {
  struct Case {
    const char* name;
    int32_t screen_left, screen_top;
    ScreenRect rect;
    std::optional<ScreenRect> frame;
    bool minimized;
    std::optional<ScreenRect> expected;
  } const cases[] = {
      {"at the origin", 0, 0, {0, 0, 800, 600}, {}, false, ScreenRect{0, 0, 800, 600}},
      {"moved", 0, 0, {200, 120, 1000, 720}, {}, false, ScreenRect{200, 120, 1000, 720}},
      {"invisible resize borders",
       0,
       0,
       {193, 120, 1007, 727},
       ScreenRect{200, 120, 1000, 720},
       false,
       ScreenRect{200, 120, 1000, 720}},
      {"partly off the screen",
       0,
       0,
       {-300, 700, 500, 1300},
       {},
       false,
       ScreenRect{-300, 700, 500, 1300}},
      {"on a monitor left of the primary",
       -1920,
       0,
       {-1500, 200, -700, 800},
       {},
       false,
       ScreenRect{-1500, 200, -700, 800}},
      {"on a monitor above the primary",
       0,
       -1080,
       {100, -900, 900, -300},
       {},
       false,
       ScreenRect{100, -900, 900, -300}},
      {"minimised", 0, 0, {200, 120, 1000, 720}, {}, true, std::nullopt},
      {"no size", 0, 0, {200, 120, 200, 720}, {}, false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessDesktop desk;
    desk.screen = Image(3840, 2160);
    desk.screen_left = c.screen_left;
    desk.screen_top = c.screen_top;
    const WindowHandle w = desk.AddWindow("MapleStory", c.rect);
    desk.Edit(w)->frame = c.frame;
    desk.SetMinimized(w, c.minimized);
    EXPECT_EQ(GameFrame(desk, w), c.expected);
  }
  HeadlessDesktop desk;
  EXPECT_EQ(GameFrame(desk, 0), std::nullopt);
  EXPECT_EQ(GameFrame(desk, 0x4711), std::nullopt);
}

TEST(GameReadable, OnlyInFrontAndNotMinimised) {
  HeadlessDesktop desk;
  desk.screen = Image(800, 600);
  const WindowHandle game = desk.AddWindow("MapleStory", {0, 0, 800, 600});
  const WindowHandle other = desk.AddWindow("Other", {0, 0, 10, 10});
  desk.SetForeground(game);
  EXPECT_TRUE(GameReadable(desk, game));
  desk.SetMinimized(game, true);
  EXPECT_FALSE(GameReadable(desk, game));
  desk.SetMinimized(game, false);
  desk.SetForeground(other);
  EXPECT_FALSE(GameReadable(desk, game));
  EXPECT_FALSE(GameReadable(desk, 0));
}

TEST(AreaInFrame, IsTheAreaFromTheFramesCornerClippedToTheFrame) {
  const ScreenRect frame{-1500, 200, -700, 800};  // 800 x 600
  struct Case {
    const char* name;
    CaptureRect area;
    ScreenRect expected;
  } const cases[] = {
      {"inside", {463, 570, 90, 9}, {-1037, 770, -947, 779}},
      {"reaching past the right edge", {750, 10, 100, 9}, {-750, 210, -700, 219}},
      {"reaching past the bottom", {0, 595, 10, 9}, {-1500, 795, -1490, 800}},
      {"starting left of the frame", {-5, 0, 10, 2}, {-1500, 200, -1495, 202}},
      {"starting above the frame", {20, -4, 10, 9}, {-1480, 200, -1470, 205}},
      {"starting above and left of the frame", {-3, -7, 10, 9}, {-1500, 200, -1493, 202}},
      {"wholly above the frame", {20, -20, 10, 9}, {-1500, 200, -1500, 200}},
      {"wholly left of the frame", {-20, 20, 10, 9}, {-1500, 200, -1500, 200}},
      {"wholly below the frame", {0, 600, 10, 9}, {-1500, 200, -1500, 200}},
      {"wholly right of the frame", {800, 0, 10, 9}, {-1500, 200, -1500, 200}},
      {"no width", {10, 10, 0, 9}, {-1500, 200, -1500, 200}},
      {"far beyond 32 bits", {2147483647, 2147483647, 2147483647, 9}, {-1500, 200, -1500, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenRect got = AreaInFrame(frame, c.area);
    EXPECT_EQ(got, c.expected);
    if (c.expected.Empty()) {
      EXPECT_TRUE(got.Empty());
    }
  }
}

// Where the game lies, and what each capture of it must read and write.
struct Placement {
  const char* name;
  int32_t screen_left, screen_top, screen_width, screen_height;
  ScreenRect rect;
  std::optional<ScreenRect> frame;
};

const Placement kPlacements[] = {
    {"at the origin of a larger screen", 0, 0, 1280, 1024, {0, 0, 800, 600}, {}},
    {"moved to (200, 120)", 0, 0, 1280, 1024, {200, 120, 1000, 720}, {}},
    {"with invisible resize borders",
     0,
     0,
     1280,
     1024,
     {193, 113, 1007, 727},
     ScreenRect{200, 120, 1000, 720}},
    {"on a monitor left of the primary", -1920, 0, 3840, 1080, {-1500, 300, -700, 900}, {}},
    {"on a monitor above the primary", 0, -1080, 1920, 2160, {640, -900, 1440, -300}, {}},
    {"larger than 800 x 600", 0, 0, 1920, 1080, {100, 50, 1124, 818}, {}},
};

TEST(CaptureFollowsTheGameWindow, ReadsTheGameWhereverItLiesAndWritesOnlyTheWindow) {
  for (const Placement& p : kPlacements) {
    SCOPED_TRACE(p.name);
    CaptureRig rig;
    // Something else on the rest of the desktop, so that a wrong origin reads it.
    rig.desktop.screen = Image(p.screen_width, p.screen_height, 0x808080);
    rig.desktop.screen_left = p.screen_left;
    rig.desktop.screen_top = p.screen_top;
    const ScreenRect frame = p.frame.value_or(p.rect);
    for (int y = frame.top; y < frame.bottom; ++y)
      for (int x = frame.left; x < frame.right; ++x)
        rig.desktop.screen.Set(x - p.screen_left, y - p.screen_top, CaptureRig::kBackground);
    rig.AddGameAt(p.rect, p.frame);
    rig.PaintReadings("125", "1234567", "5000000");

    CaptureImage(rig.prog);
    EXPECT_EQ(rig.prog.measure.RecognizedLv, 125);
    EXPECT_EQ(rig.prog.measure.RecognizedExp, Fixed(1234567));
    EXPECT_EQ(rig.prog.measure.RecognizedMoney, Fixed(5000000));
    // One grab, of the visible frame; the file holds exactly that picture.
    EXPECT_EQ(rig.desktop.rect_grabs, std::vector<ScreenRect>{frame});
    EXPECT_EQ(CaptureFileSize(rig), std::make_pair(frame.Width(), frame.Height()));
    EXPECT_EQ(rig.fs().FileBytes(kCapturePath), EncodeBmp24(ScreenPart(rig.desktop, frame)));
  }
}

// The part of a window beyond the screen's edge is black in the capture file; what lies on the
// screen reads as before.
TEST(CaptureFollowsTheGameWindow, PartlyOffTheScreenIsBlackThere) {
  CaptureRig rig;
  rig.desktop.screen = Image(1280, 1024, 0x808080);
  // 100 columns off the left edge: the level (from x 35) and the money (from x 0) are off the
  // screen, the experience (from x 463) is on it.
  rig.AddGameAt({-100, 300, 700, 900});
  rig.PaintReadings("125", "1234567", "5000000");
  CaptureImage(rig.prog);
  EXPECT_EQ(rig.prog.measure.RecognizedExp, Fixed(1234567));
  EXPECT_EQ(rig.prog.measure.RecognizedLv, -1);
  EXPECT_EQ(rig.prog.measure.RecognizedMoney, Fixed(-1));
  EXPECT_EQ(CaptureFileSize(rig), std::make_pair(800, 600));
  const Image expected = ScreenPart(rig.desktop, {-100, 300, 700, 900});
  EXPECT_EQ(expected.At(99, 0), 0u);
  EXPECT_EQ(expected.At(100, 0), 0x808080u);
  EXPECT_EQ(rig.fs().FileBytes(kCapturePath), EncodeBmp24(expected));
}

// An area reaching beyond the game window's edge is the error it was beyond the screen's edge:
// reported once, the cells before the first pixel outside filled, the others kept.
TEST(CaptureFollowsTheGameWindow, AnAreaOutsideTheWindowIsReportedAsBefore) {
  CaptureRig rig;
  rig.desktop.screen = Image(1280, 1024, 0xFFFFFF);
  rig.AddGameAt({200, 120, 1000, 720});
  rig.prog.SettingData.CaptureArea[2] = {700, 10, 101, 9};
  SecurePixels(rig.prog);
  for (int x = 0; x < rig.prog.capture.CapturePixels.SizeX(); ++x)
    for (int y = 0; y < rig.prog.capture.CapturePixels.SizeY(); ++y)
      rig.prog.capture.CapturePixels.At(2, x, y) = 5;
  EXPECT_EQ(GetPictForClip(rig.prog, -1), 0);
  EXPECT_EQ(
      rig.DebugMessages(),
      std::vector<std::string>{"Error Trap : GetPictForClip : CODE9  Subscript out of range"});
  EXPECT_EQ(rig.prog.capture.CapturePixels.At(2, 99, 0), 1020);
  EXPECT_EQ(rig.prog.capture.CapturePixels.At(2, 100, 0), 5);
  EXPECT_EQ(rig.prog.capture.CapturePixels.At(2, 0, 1), 5);
}

TEST(CaptureFollowsTheGameWindow, AMinimisedGameWaitsLikeAGameInTheBackground) {
  CaptureRig rig;
  rig.clock().SetNow(MakeDateTime(2024, 5, 6, 10, 0, 0));
  const WindowHandle game = rig.AddGameAt({200, 120, 1000, 720});
  rig.desktop.SetMinimized(game, true);
  CaptureImage(rig.prog);
  EXPECT_EQ(rig.desktop.screen_grabs, 0);
  EXPECT_EQ(rig.prog.measure.NextCaptureTime, MakeDateTime(2024, 5, 6, 10, 0, 15));
  EXPECT_EQ(rig.prog.measure.BackgroundCount, 1);
  EXPECT_FALSE(rig.prog.measure.PopupShown);
}

// The window is taken where it is when the grab comes, after the lag wait; a game that was
// minimised or closed meanwhile gives no picture, and nothing of the desktop is written.
TEST(CaptureFollowsTheGameWindow, TheWindowIsTakenAsItIsAfterTheLagWait) {
  {
    CaptureRig rig;
    rig.desktop.screen = Image(1280, 1024, 0x808080);
    const WindowHandle game = rig.AddGameAt({0, 0, 800, 600});
    rig.game_left = 300;
    rig.game_top = 200;
    rig.PaintReadings("125", "1234567", "5000000");
    rig.ui().PostAfter(250, [&] { rig.desktop.MoveWindow(game, 300, 200); });
    EXPECT_EQ(GetPictForClip(rig.prog, -1), 0);
    EXPECT_EQ(rig.desktop.rect_grabs, (std::vector<ScreenRect>{{300, 200, 1100, 800}}));
    EXPECT_EQ(rig.fs().FileBytes(kCapturePath),
              EncodeBmp24(ScreenPart(rig.desktop, {300, 200, 1100, 800})));
  }
  for (const bool close : {false, true}) {
    SCOPED_TRACE(close ? "closed" : "minimised");
    CaptureRig rig;
    const WindowHandle game = rig.AddGame();
    rig.PaintReadings("125", "1234567", "5000000");
    rig.ui().PostAfter(250, [&] {
      if (close)
        rig.desktop.RemoveWindow(game);
      else
        rig.desktop.SetMinimized(game, true);
    });
    rig.prog.capture.CapturePixels.At(1, 0, 0) = 5;
    EXPECT_EQ(GetPictForClip(rig.prog, -1), kCaptureNoPicture);
    EXPECT_EQ(rig.DebugMessages(), std::vector<std::string>{"PrintScreen MissTake "});
    EXPECT_EQ(rig.prog.capture.CapturePixels.At(1, 0, 0), 0);
    EXPECT_EQ(rig.desktop.screen_grabs, 0);
    EXPECT_FALSE(rig.fs().FileBytes(kCapturePath).has_value());
  }
}

// The capture as it was: every grab the whole virtual screen, its picture's (0, 0) at the
// screen's corner, whatever rectangle is asked for. With it, the program is the one that read
// the whole screen.
class WholeScreenGrabs : public Desktop {
 public:
  explicit WholeScreenGrabs(HeadlessDesktop& desk) : desk_(desk) {}
  WindowHandle FindTopWindow(const std::string& title) override {
    return desk_.FindTopWindow(title);
  }
  WindowHandle ForegroundWindow() override { return desk_.ForegroundWindow(); }
  std::optional<ScreenRect> WindowRect(WindowHandle w) override { return desk_.WindowRect(w); }
  std::optional<ScreenRect> ClientRect(WindowHandle w) override { return desk_.ClientRect(w); }
  std::optional<ScreenRect> VisibleFrame(WindowHandle w) override { return desk_.VisibleFrame(w); }
  bool IsMinimized(WindowHandle w) override { return desk_.IsMinimized(w); }
  ScreenRect VirtualScreen() override { return desk_.VirtualScreen(); }
  ScreenRect WorkArea(const ScreenRect& r) override { return desk_.WorkArea(r); }
  Image GrabScreen() override { return desk_.GrabScreen(); }
  Image GrabScreenRect(const ScreenRect&) override { return desk_.GrabScreen(); }
  Image GrabWindow(WindowHandle w, bool client_only, int32_t x, int32_t y, int32_t width,
                   int32_t height) override {
    return desk_.GrabWindow(w, client_only, x, y, width, height);
  }
  void SetBusyCursor(bool busy) override { desk_.SetBusyCursor(busy); }

 private:
  HeadlessDesktop& desk_;
};

// What a run of logging leaves: the texts, the files and the last readings.
struct RunResult {
  std::string text_log;
  std::string debug_log;
  std::vector<std::string> record_files;
  std::vector<std::string> records;
  std::optional<std::string> capture_file;
  int32_t lv = 0;
  Fixed exp = 0;
  Fixed money = 0;
  std::array<std::string, kAreaCount> codes;
};

// Logging for 18 minutes: steady gains, a level-up, the money off the screen for one capture
// (the money watch looks twice more), then Stop with its summary.
RunResult LogARun(CaptureRig& rig, const ScreenRect& game) {
  rig.clock().SetNow(MakeDateTime(2023, 12, 21, 3, 14, 40));
  rig.desktop.screen = Image(1280, 1024, 0x808080);
  for (int y = 0; y < 200; ++y)
    for (int x = 900; x < 1280; ++x) rig.desktop.screen.Set(x, y, static_cast<uint32_t>(x * y));
  for (int y = game.top; y < game.bottom; ++y)
    for (int x = game.left; x < game.right; ++x)
      rig.desktop.screen.Set(x, y, CaptureRig::kBackground);
  rig.AddGameAt(game);
  rig.prog.SettingData.MoneyScan = true;
  rig.prog.SettingData.MoneyWait = 2000;
  rig.PaintReadings("125", "1234567", "5000000");
  Forms(rig.prog).form_main.menuRun.Click();
  rig.ui().RunFor(6000);
  rig.PaintReadings("125", "1334567", "5060000");
  rig.ui().RunFor(6 * 60 * 1000);
  rig.PaintReadings("126", "20000", "");
  rig.ui().RunFor(6 * 60 * 1000);
  rig.PaintReadings("126", "90000", "5200000");
  rig.ui().RunFor(6 * 60 * 1000);
  Forms(rig.prog).form_main.menuStop.Click();

  RunResult r;
  r.text_log = rig.LogText();
  r.debug_log = rig.DebugText();
  r.record_files = rig.fs().List("C:\\Ratewright\\log");
  for (const std::string& f : r.record_files)
    r.records.push_back(rig.fs().FileBytes("C:\\Ratewright\\log\\" + f).value_or(""));
  r.capture_file = rig.fs().FileBytes(kCapturePath);
  r.lv = rig.prog.measure.RecognizedLv;
  r.exp = rig.prog.measure.RecognizedExp;
  r.money = rig.prog.measure.RecognizedMoney;
  r.codes = rig.prog.capture.AreaCode;
  return r;
}

TEST(CaptureFollowsTheGameWindow, AtTheOriginEverythingIsAsWithTheWholeScreen) {
  struct Case {
    const char* name;
    ScreenRect game;
  } const cases[] = {
      {"an 800 x 600 window at the origin", {0, 0, 800, 600}},
      {"full screen", {0, 0, 1280, 1024}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CaptureRig now;
    const RunResult with = LogARun(now, c.game);
    CaptureRig before;
    WholeScreenGrabs whole(before.desktop);
    before.prog.sys.desktop = &whole;
    const RunResult without = LogARun(before, c.game);

    // Four readings, one of them without money, and the closing summary: the run did measure.
    ASSERT_EQ(with.record_files.size(), 1u);
    EXPECT_NE(with.text_log.find("Last"), std::string::npos) << with.text_log;
    EXPECT_EQ(with.lv, 126);
    EXPECT_EQ(with.text_log, without.text_log);
    EXPECT_EQ(with.debug_log, without.debug_log);
    EXPECT_EQ(with.record_files, without.record_files);
    EXPECT_EQ(with.records, without.records);
    EXPECT_EQ(with.lv, without.lv);
    EXPECT_EQ(with.exp, without.exp);
    EXPECT_EQ(with.money, without.money);
    EXPECT_EQ(with.codes, without.codes);
    // The capture file: the window's part of the whole screen's picture (all of it when the
    // game is full-screen).
    ASSERT_TRUE(with.capture_file && without.capture_file);
    EXPECT_EQ(*with.capture_file, EncodeBmp24(ScreenPart(now.desktop, c.game)));
    EXPECT_EQ(*without.capture_file, EncodeBmp24(before.desktop.screen));
    if (c.game == before.desktop.VirtualScreen()) {
      EXPECT_EQ(*with.capture_file, *without.capture_file);
    }
  }
}

// A game started after Ratewright (the usual order, and what auto-start does) is looked for
// every 15 seconds: it is read at the first attempt that finds it, and the message goes then.
TEST(MissingGame, IsLookedForEveryFifteenSecondsAndTheMessageGoesWhenItIsFound) {
  CaptureRig rig;
  rig.clock().SetNow(MakeDateTime(2023, 12, 21, 3, 14, 40));
  rig.PaintReadings("125", "1234567", "5000000");
  Forms(rig.prog).form_main.menuRun.Click();
  rig.ui().RunFor(6000);  // the first attempt, at 03:15:00
  FormPopup& popup = Forms(rig.prog).form_popup;
  ASSERT_TRUE(popup.Visible());
  EXPECT_EQ(rig.prog.measure.NextCaptureTime, MakeDateTime(2023, 12, 21, 3, 15, 15));
  // Attempts at the ticks 03:15:20, :40, 03:16:00 ... leave the message standing.
  rig.ui().RunFor(60 * 1000);
  EXPECT_TRUE(popup.Visible());
  EXPECT_EQ(rig.prog.measure.NextCaptureTime, MakeDateTime(2023, 12, 21, 3, 16, 15));
  // The game starts at 03:16:01: the tick at 03:16:20 reads it.
  std::vector<DateTime> grabbed_at;
  rig.desktop.before_screen_grab = [&](int) { grabbed_at.push_back(rig.clock().Now()); };
  rig.AddGame();
  rig.ui().RunFor(20000);
  ASSERT_EQ(grabbed_at.size(), 1u);
  EXPECT_EQ(FormatDateTime(grabbed_at[0], "hh:nn:ss"), "03:16:20");
  EXPECT_FALSE(popup.Visible());
  EXPECT_FALSE(rig.prog.measure.PopupShown);
  EXPECT_EQ(rig.prog.measure.RecognizedLv, 125);
  EXPECT_EQ(rig.prog.measure.NextCaptureTime, MakeDateTime(2023, 12, 21, 3, 22, 20));
}

// Closed by the user (activating the main window hides it), the message comes back at most once
// a capture interval, not at every 15-second attempt; after the game was found it shows at once
// again.
TEST(MissingGame, AClosedMessageComesBackOnceACaptureInterval) {
  CaptureRig rig;
  rig.clock().SetNow(MakeDateTime(2023, 12, 21, 3, 14, 40));
  Forms(rig.prog).form_main.menuRun.Click();
  rig.ui().RunFor(6000);  // shown at 03:15:00
  FormPopup& popup = Forms(rig.prog).form_popup;
  ASSERT_TRUE(popup.Visible());
  // Runs the program until the message shows again; the time it did.
  auto next_show = [&] {
    for (int s = 0; s < 20 * 60 && !popup.Visible(); ++s) rig.ui().RunFor(1000);
    return popup.Visible() ? FormatDateTime(rig.clock().Now(), "hh:nn:ss") : "never";
  };
  // The user activates the main window at about 03:15:01; the attempts every 15 seconds find
  // no game, and the message is back at the first one at or after 03:21:00.
  HidePopupMessage(rig.prog);
  EXPECT_EQ(next_show(), "03:21:00");
  HidePopupMessage(rig.prog);
  EXPECT_EQ(next_show(), "03:27:00");

  // Found, then missing again: told at once.
  const WindowHandle game = rig.AddGame();
  rig.ui().RunFor(20000);
  EXPECT_FALSE(popup.Visible());
  rig.desktop.RemoveWindow(game);
  rig.prog.measure.NextCaptureTime = rig.clock().Now();
  rig.ui().RunFor(10000);
  EXPECT_TRUE(popup.Visible());
}

}  // namespace
}  // namespace rw
