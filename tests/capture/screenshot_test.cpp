// Screenshot files: the Print Screen command in every format, the window grab behind it, the
// JPEG quality clamp, silent failures, and Save Pattern's stop at the first empty box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "capture/screenshot.h"
#include "platform/bitmap_file.h"
#include "platform/datetime.h"
#include "shots_rig.h"
#include "ui/forms/windows.h"

namespace rw {
namespace {

// The outer rectangle, 200 by 150 pixels. The test gives the window a smaller client area inside
// it, so a grab without the frame would differ in size.
constexpr ScreenRect kNotepad{100, 50, 300, 200};

// A screen whose every pixel differs from its neighbours, so a grab shows where it came from.
void PaintGradient(Image& screen) {
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x)
      screen.Set(x, y,
                 static_cast<uint32_t>((x & 0xFF) << 16 | (y & 0xFF) << 8 | ((x + y) & 0xFF)));
}

// Builds the expected picture straight from the screen's pixels, without the grab code under test.
// The rectangle must lie within the screen.
Image Region(const Image& screen, const ScreenRect& r) {
  Image out(r.Width(), r.Height());
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.Set(x, y, screen.At(r.left + x, r.top + y));
  return out;
}

// Matches a whole message, including its trailing space, not a part of one.
bool HasMessage(const std::vector<std::string>& messages, const std::string& m) {
  return std::find(messages.begin(), messages.end(), m) != messages.end();
}

// A row with an empty file name expects nothing to be saved, and its kind and quality are then not
// looked at. Quality is 0 for the formats that have none.
struct PrintScreenCase {
  const char* format;
  const char* file;  // expected name in the ss folder, "" for none
  HeadlessImageFiles::Kind kind;
  int quality;
};

class PrintScreenTest : public ::testing::TestWithParam<PrintScreenCase> {};

TEST_P(PrintScreenTest, WritesTheWindowInFrontNamedByTheTimeAfterTheWait) {
  const PrintScreenCase& c = GetParam();
  ShotsRig rig;
  PaintGradient(rig.desktop.screen);
  // The game exists but is not in front. Notepad is, so the test shows that the command takes
  // whichever window has the foreground.
  rig.AddGame(false);
  rig.desktop.SetForeground(
      rig.desktop.AddWindow("Notepad", kNotepad, ScreenRect{108, 80, 292, 192}));
  rig.prog.SettingData.SaveFormat = c.format;
  // The stamp is taken after the ten seconds' wait.
  rig.clock().SetNow(MakeDateTime(2024, 1, 31, 23, 59, 49));
  // Hidden first, so that finding the window visible at the end proves that the command brought it
  // back.
  Forms(rig.prog).form_main.Hide();
  const uint64_t start = rig.Elapsed();

  Forms(rig.prog).form_main.menuPrtScr.Click();

  const Image expected = Region(rig.desktop.screen, kNotepad);  // frame and title bar included
  if (*c.file == '\0') {
    EXPECT_TRUE(rig.images.saved.empty());
    EXPECT_TRUE(rig.ScreenshotFiles().empty());
  } else {
    EXPECT_EQ(rig.ScreenshotFiles(), std::vector<std::string>{c.file});
    // Stops the test here if nothing was saved, since the next line takes the first entry.
    ASSERT_EQ(rig.images.saved.size(), 1u);
    const auto& saved = rig.images.saved[0];
    EXPECT_EQ(saved.kind, c.kind);
    EXPECT_EQ(saved.path, std::string("C:\\Ratewright\\ss\\") + c.file);
    EXPECT_EQ(saved.quality, c.quality);
    EXPECT_EQ(saved.image, expected);
    EXPECT_GE(saved.at_ms - start, 10000u);  // the user's ten seconds to bring the game up
    // Only the bitmap's bytes are compared with an encoder's output. For the other kinds the
    // picture handed to the image backend is the evidence.
    if (c.kind == HeadlessImageFiles::Kind::kBmp) {
      EXPECT_EQ(rig.fs().FileBytes(saved.path), EncodeBmp24(expected));
    }
  }
  // Whatever was written: the beep, the main window back in front, the log lines.
  EXPECT_EQ(rig.beeps.at.size(), 1u);
  EXPECT_TRUE(Forms(rig.prog).form_main.Visible());
  EXPECT_EQ(rig.LogText(), "\r\nPrint screen execution.\r\n\r\n");
  const std::vector<std::string> debug = rig.DebugMessages();
  ASSERT_GE(debug.size(), 2u);
  EXPECT_EQ(debug.front(), "Click : Print Screen ");
  EXPECT_EQ(debug.back(), "Print Screen ･･･ End ");
}

using Kind = HeadlessImageFiles::Kind;
// The format must match exactly. ".jpg" without a quality and ".PNG" in capitals both save
// nothing, just like the empty format.
INSTANTIATE_TEST_SUITE_P(
    Formats, PrintScreenTest,
    ::testing::Values(PrintScreenCase{".bmp", "PrtScr_20240131235959.bmp", Kind::kBmp, 0},
                      PrintScreenCase{".png", "PrtScr_20240131235959.png", Kind::kPng, 0},
                      PrintScreenCase{".jpg90", "PrtScr_20240131235959.jpg", Kind::kJpeg, 90},
                      PrintScreenCase{".jpg70", "PrtScr_20240131235959.jpg", Kind::kJpeg, 70},
                      PrintScreenCase{".jpg", "", Kind::kJpeg, 0},
                      PrintScreenCase{".PNG", "", Kind::kPng, 0},
                      PrintScreenCase{"", "", Kind::kBmp, 0}),
    [](const ::testing::TestParamInfo<PrintScreenCase>& param_info) {
      // ".jpg90" -> "jpg90", ".PNG" -> "PNG"; the empty format -> "none"
      std::string name;
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique. Dropping the dot while keeping the case leaves "png" and "PNG" apart.
      for (const char* p = param_info.param.format; *p != '\0'; ++p)
        if (*p != '.') name += *p;
      return name.empty() ? std::string("none") : name;
    });

TEST(SaveScreenShot, UnknownFormatNeitherGrabsNorWaits) {
  ShotsRig rig;
  rig.AddGame();
  const uint64_t before = rig.Elapsed();
  SaveScreenShot(rig.prog, "C:\\Ratewright\\x", ".gif");
  // The virtual clock has not moved at all, so the format is judged before the wait and not after
  // it.
  EXPECT_EQ(rig.Elapsed(), before);
  EXPECT_TRUE(rig.images.saved.empty());
}

TEST(SaveScreenShot, NoWindowInFrontWritesNothingInAnyFormat) {
  ShotsRig rig;
  rig.AddGame(false);
  rig.desktop.SetForeground(0);
  // The folder is made beforehand, so a missing folder cannot be the reason that no file appears.
  rig.fs().MakeFolders("C:\\Ratewright\\ss");
  for (const char* format : {".bmp", ".png", ".jpg90", ".jpg70"})
    SaveScreenShot(rig.prog, "C:\\Ratewright\\ss\\shot", format);
  EXPECT_TRUE(rig.ScreenshotFiles().empty());
}

TEST(SaveScreenShot, FailuresAreSilentAndTheCommandGoesOn) {
  ShotsRig rig;
  rig.AddGame();
  rig.fs().MakeFolders("C:\\Ratewright\\ss");
  // The two clicks fail in different places: the first in the file system while writing the
  // bitmap, the second through the status that the image backend returns.
  rig.fs().FailWrites("C:\\Ratewright\\ss", 61);
  rig.prog.SettingData.SaveFormat = ".bmp";
  Forms(rig.prog).form_main.menuPrtScr.Click();
  rig.prog.SettingData.SaveFormat = ".png";
  rig.images.fail_status = kImageSaveWin32Error;
  Forms(rig.prog).form_main.menuPrtScr.Click();

  EXPECT_TRUE(rig.ScreenshotFiles().empty());
  // The backend records a save even when it fails, so two entries mean that both attempts got that
  // far. The empty folder above shows that neither left a file.
  EXPECT_EQ(rig.images.saved.size(), 2u);
  EXPECT_EQ(rig.beeps.at.size(), 2u);
  EXPECT_EQ(rig.LogText(),
            "\r\nPrint screen execution.\r\n\r\n\r\nPrint screen execution.\r\n\r\n");
  EXPECT_EQ(rig.DebugMessages().back(), "Print Screen ･･･ End ");
}

TEST(SaveScreenShot, ProgramClosedDuringTheWaitTakesNoShotAndLeavesTheWindowClosed) {
  ShotsRig rig;
  rig.AddGame();
  // Five seconds falls in the middle of the ten seconds' wait. Hiding the window stands for the
  // close, and since a finished command shows the window again, it must still be hidden
  // afterwards.
  rig.ui().PostAfter(5000, [&] {
    rig.prog.ProgramClosing = true;
    Forms(rig.prog).form_main.Hide();
  });
  Forms(rig.prog).form_main.menuPrtScr.Click();
  EXPECT_TRUE(rig.images.saved.empty());
  EXPECT_FALSE(Forms(rig.prog).form_main.Visible());
  EXPECT_FALSE(HasMessage(rig.DebugMessages(), "Print Screen ･･･ End "));
}

TEST(SavePictureAsJpeg, ClampsTheQualityInto25To100) {
  ShotsRig rig;
  const Image picture(4, 3, 0x808080);
  // Both limits are tested from each side: 24 becomes 25 and 25 stays, 100 stays and 101 becomes
  // 100. The call reports success even when it changed the quality.
  const std::pair<int, int> cases[] = {{10, 25}, {24, 25},   {25, 25},   {70, 70},
                                       {90, 90}, {100, 100}, {101, 100}, {120, 100}};
  for (const auto& [asked, used] : cases) {
    EXPECT_EQ(SavePictureAsJpeg(rig.prog, picture, "C:\\Ratewright\\q.jpg", asked), kImageSaveOk);
    EXPECT_EQ(rig.images.saved.back().quality, used) << "asked " << asked;
  }
}

TEST(SavePictureAsPng, NoPictureIsStatus13AndNoFile) {
  ShotsRig rig;
  EXPECT_EQ(SavePictureAsPng(rig.prog, Image(), "C:\\Ratewright\\p.png"), 13);
  EXPECT_EQ(SavePictureAsJpeg(rig.prog, Image(), "C:\\Ratewright\\p.jpg", 90), 13);
  // Nothing is recorded, although failed saves are recorded too, so an empty picture is turned
  // away before it reaches the backend.
  EXPECT_TRUE(rig.images.saved.empty());
  EXPECT_FALSE(rig.fs().FileExists("C:\\Ratewright\\p.png"));
}

struct PatternCase {
  std::vector<int> drawn;          // capture boxes drawn into
  std::vector<std::string> files;  // pattern files written, in order
  bool end_line;
};

TEST(PatternSave, WritesTheBoxesUpToTheFirstEmptyOne) {
  // Saving stops at the first empty box and does not skip over it. With boxes 0 and 2 drawn only
  // Capture1 is written, and with 1 and 2 drawn there is no file at all. The closing log line
  // appears only when all three were saved.
  const PatternCase cases[] = {
      {{}, {}, false},
      {{1, 2}, {}, false},
      {{0}, {"Capture1_0131235959.bmp"}, false},
      {{0, 2}, {"Capture1_0131235959.bmp"}, false},
      {{0, 1}, {"Capture1_0131235959.bmp", "Capture2_0131235959.bmp"}, false},
      {{0, 1, 2},
       {"Capture1_0131235959.bmp", "Capture2_0131235959.bmp", "Capture3_0131235959.bmp"},
       true},
  };
  for (const PatternCase& c : cases) {
    ShotsRig rig;
    rig.clock().SetNow(MakeDateTime(2024, 1, 31, 23, 59, 59));
    for (int i : c.drawn) {
      PictureBox& box = Forms(rig.prog).form_main.picCapture[static_cast<size_t>(i)];
      box.Cls();
      // Each box gets its own colour, 0x102030, 0x204060 and 0x306090, so a file holding the wrong
      // box's picture fails the byte comparison.
      box.PaintImage(Image(5, 4, 0x102030 * static_cast<uint32_t>(i + 1)), 0, 0);
    }
    Forms(rig.prog).form_main.menuPatternSave.Click();

    std::vector<std::string> written;
    for (const auto& s : rig.images.saved) {
      written.push_back(s.path.substr(s.path.rfind('\\') + 1));
      // rfind with position 0 can only match at the start, which makes this a test for the prefix.
      EXPECT_EQ(s.path.rfind("C:\\Ratewright\\Capture", 0), 0u) << s.path;
      // "Capture" has seven letters, so character 7 is the box number counted from one: the '2' of
      // "Capture2_0131235959.bmp" leads to box 1. This works for a single digit only.
      const size_t box = static_cast<size_t>(written.back()[7] - '1');
      EXPECT_EQ(rig.fs().FileBytes(s.path),
                EncodeBmp24(Forms(rig.prog).form_main.picCapture[box].drawing()));
    }
    EXPECT_EQ(written, c.files);
    const std::vector<std::string> debug = rig.DebugMessages();
    EXPECT_TRUE(HasMessage(debug, "Click : Pattern Save "));
    EXPECT_EQ(HasMessage(debug, "Pattern Save ･･･ End "), c.end_line);
  }
}

TEST(ScreenshotFolder, IsMadeBelowTheSaveFolder) {
  ShotsRig rig;
  rig.prog.SettingData.SaveFolder = "C:\\Records\\Maple";
  EXPECT_EQ(ScreenshotFolder(rig.prog), "C:\\Records\\Maple\\ss\\");
  // Asking for the path also creates the folder, so callers can write into it straight away.
  EXPECT_TRUE(rig.fs().FolderExists("C:\\Records\\Maple\\ss"));
  // A drive root already ends in a backslash, and the result must not contain a second one.
  rig.prog.SettingData.SaveFolder = "C:\\";
  EXPECT_EQ(ScreenshotFolder(rig.prog), "C:\\ss\\");
}

}  // namespace
}  // namespace rw
