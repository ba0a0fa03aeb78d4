// The configuration file: the written layout byte for byte, reading it back, the fallbacks for
// damaged and older files, the questions, and the failures of writing.
#include "config/config_file.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "config/field_reader.h"
#include "config/settings.h"
#include "core/program.h"
#include "support/test_program.h"
#include "toolkit/ui_backend.h"

namespace rw {
namespace {

const std::string kFolder = "C:\\Ratewright";
const std::string kConfig = "C:\\Ratewright\\RW2MConfig.ini";
const std::string kBackup = "C:\\Ratewright\\RW2MConfigBack.ini";
// Differs from kConfig only by the missing M. It holds the older, shorter layout that OldFile
// builds, and it is asked about when kConfig does not exist.
const std::string kOldConfig = "C:\\Ratewright\\RW2Config.ini";

// Compared whole through kReadFailedBox, so the indentation, the CR LF pairs and the final line
// end are part of what must match. The backup's name stands in the text as well: renaming kBackup
// means changing it here too.
const std::string kReadFailed =
    "It failed in the Read SettingFile.\r\n    The configuration file is made again by an "
    "initial value.\r\n    The file before is preserved by [RW2MConfigBack.ini].\r\n";
// When not even the backup copy can be made, the file stays as it was, and the message says so.
const std::string kReadFailedKept =
    "It failed in the Read SettingFile.\r\n    The initial values are used for this run.\r\n    "
    "No copy of the file could be made, so it was left as it was.\r\n";
const std::string kOldFound =
    "The configuration file before was found.\r\n    Is a common setting succeeded?";
const std::string kOldUnreadable =
    "It is a configuration file that cannot be read.\r\n    The configuration file is made "
    "again by an initial value.";
// Shown both for a folder that does not exist and for a path that names a file. The line break
// inside the sentence is part of the compared text.
const std::string kFolderChanged =
    "The hourly wage record folder changed\r\nto the default folder because of injustice.";
const std::string kScreenQuestion =
    "Please select [Yes] when playing by full-screen Mode,\r\n[No] when playing by window mode.";
const std::string kFullConfirm = "Do you want to play Full-Screen mode ?";
const std::string kWindowConfirm = "Do you want to play Window mode ?";
const std::string kWriteFailed = "The setting was not able to be preserved in the file.";

// One caption serves every message about reading: the failure, the changed folder and the older
// file. The two screen-mode questions carry kAreaCaption instead, even when they follow a read
// failure.
const std::string kReadCaption = "Configuration file reading";
const std::string kAreaCaption = "Inspection area follow selection";

// The built-in glyph table, one row per area, glyphs 0..9 and the delimiter.
const std::array<std::array<const char*, 11>, 3> kPatterns = {{
    {{"007C00FE00820082008200FE007C", "00000000000400FE00FE00000000",
      "00C400E600B200920092009E008C", "004400C600920092009200FE006C",
      "00300038002C002600FE00FE0020", "004E00DE00920092009200F20062",
      "007C00FE00920092009200F60064", "0002000200C200F2003A000E0006",
      "006C00FE00920092009200FE006C", "004C00DE00920092009200FE007C",
      "01FF01FF01FF0000000000000000"}},
    {{"007C008200820082007C", "0000000400FE00000000", "008400C200A20092008C",
      "0044008200920092006C", "00300028002400FE0020", "004E0092009200920062",
      "007C0092009200920064", "0002000200C20022001E", "006C009200920092006C",
      "004C009200920092007C", "000001FF010100000000"}},
    {{"01FF010100FE00FE00FE00FE0101", "01FF01FF00FD00FD000000FF00FF",
      "01FF007D00BE00DE00DE00EE00F1", "01FF017D00FE00EE00EE00EE0111",
      "01FF01CF01D701DB01DD000001DF", "01FF017000F600F600F600F6010E",
      "01FF010300F500F600F600F6010F", "01FF01FE00FE013E01CE01F201FC",
      "01FF011100EE00EE00EE00EE0111", "01FF01E100DE00DE00DE015E0181",
      "01FF01FF01FF01FF01FF00000000"}},
}};
// DefaultLines puts the area number straight in front of these, so area 1 glyph 3 is labelled
// "10.3" while the delimiter of area 1 is "1.10". The missing 0 in the last entry is what makes
// that one different.
const std::array<const char*, 11> kPatternEndings = {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5",
                                                     "0.6", "0.7", "0.8", "0.9", ".10"};

// The sixty lines of the file the defaults give, from the layout table.
// clang-format off
std::vector<std::string> DefaultLines(ScreenMode mode, const std::string& folder = kFolder) {
  // Tests replace entries of this list by 0-based index: 0 is the title, 1 to 3 the capture areas,
  // 4 to 19 the general records, then 13 entries for each area from 20, 33 and 46, and 59 the
  // window name. Adding or moving a line shifts all those indices, and OldFile's range of lines
  // with them.
  std::vector<std::string> l;
  l.push_back("Ratewright  for MapleStory    Ver.2.20 I");
  // The two modes differ only in where the areas begin: window mode lies 3 further in the first
  // number and 22 further in the second, as in 35, 578 against 38, 600. The sizes are the same, so
  // the pixel buffer comes out equal for both.
  if (mode == ScreenMode::kFullScreen) {
    l.push_back("     35 ,    578 ,     50 ,      9 , Lv capture area(1).  Beginning coordinates and size.");
    l.push_back("    463 ,    570 ,     90 ,      9 , Exp capture area(2). Beginning coordinates and size.");
    l.push_back("      0 ,    269 ,    146 ,      9 , MMO Money capture area(3). StartPosition and size.");
  } else {
    l.push_back("     38 ,    600 ,     50 ,      9 , Lv capture area(1).  Beginning coordinates and size.");
    l.push_back("    466 ,    592 ,     90 ,      9 , Exp capture area(2). Beginning coordinates and size.");
    l.push_back("      3 ,    291 ,    146 ,      9 , MMO Money capture area(3). StartPosition and size.");
  }
  l.push_back("   True ,          Auto Start Flag.");
  l.push_back("      6 ,          Capture Interval. (min)");
  l.push_back("      0 ,          The sound is sounded at capture.");
  // The folder goes in unquoted, so this helper suits only folders without a comma. An empty
  // folder gives a line starting with a blank and a comma, which is how the missing-folder test
  // writes an empty field.
  l.push_back(folder + " , PayAdvice , Hourly wage file preservation place.");
  l.push_back("  False ,          The hourly wage file is preserved with CSV.");
  l.push_back("   True ,          The hourly wage record file is added for one month.");
  l.push_back("    500 ,          Capture adjustment time. (mSec)");
  l.push_back("     15 ,          It is time in the start to do the start confirmation delay as for MapleStory. (Sec)");
  l.push_back("  False ,  ,          Is application 1 automatically started?    The file path.");
  l.push_back("  False ,  ,          Is application 2 automatically started?    The file path.");
  l.push_back("     15 ,          Delay time when application 2 is automatically started. (Sec)");
  l.push_back("  False ,   1000 ,          Whether the automatic ScreenShot is executed or not?    Watch interval. (mSec)");
  l.push_back("   .png ,          Preservation extension of picture file.");
  l.push_back("  False ,    500 ,          Whether the mouse button gesture is observed or not?    Gesture input waiting time. (mSec)");
  l.push_back("  False ,   1500 ,          Whether the hourly wage of money is observed or not?    Standby time when money is recognized. (mSec)");
  l.push_back("   True ,     20 ,     10 ,          Whether the graph is displayed or not?    Graph time number of axis data.    Number of graphs of leveling data. ");
  const char* thresholds[3] = {"    188 ,     34 ", "    133 ,     -1 ", "    223 ,     -1 "};
  const char* sizes[3] = {"      7 ,      9 ", "      5 ,      9 ", "      7 ,      9 "};
  // Each pass adds one threshold line, one size line and eleven patterns. With a = 1 the threshold
  // lands at index 33, the size at 34 and the patterns at 35 to 45, the places the pattern tests
  // overwrite.
  for (int a = 0; a < 3; ++a) {
    const std::string k = std::to_string(a + 1);
    l.push_back(std::string(thresholds[a]) + ", Binary making image boundary value and mask value" + k + ".");
    l.push_back(std::string(sizes[a]) + ", Standard image size.");
    for (int g = 0; g < 11; ++g) {
      l.push_back(std::string(kPatterns[a][g]) + "  , Standard pattern image conversion character string " + k + kPatternEndings[g]);
    }
  }
  l.push_back("MapleStory     , Retrieval window name.");
  return l;
}
// clang-format on

// Lines joined as the file holds them: each ends in CR LF, and one more CR LF closes the file.
std::string FileOf(const std::vector<std::string>& lines) {
  // The closing CR LF makes the file end in an empty line. Splitting the text at its line ends
  // therefore gives 61 pieces for 60 lines, the number AFileCutAfterAnyLineFallsBackToDefaults
  // asserts.
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "\r\n";
}

// The first n lines, each with its line end.
std::string FirstLines(const std::vector<std::string>& lines, size_t n) {
  // Leaves out the closing empty line that FileOf adds, because the result stands for a file cut
  // short. An n beyond the list gives all its lines, and 0 gives an empty text.
  std::string text;
  for (size_t i = 0; i < n && i < lines.size(); ++i) text += lines[i] + "\r\n";
  return text;
}

// Prepares the answers to both questions, so it has to be called before ConfigFile, which asks
// them during the call. The first answer decides which confirmation follows: Yes leads to the
// full-screen one, anything else to the window one.
void ExpectScreenMode(TestProgram& t, MsgResult first, MsgResult second) {
  t.ui().ExpectMsgBox(kScreenQuestion, first);
  t.ui().ExpectMsgBox(first == MsgResult::kYes ? kFullConfirm : kWindowConfirm, second);
}

// The parts of a message box the tests compare. The icon is left out because Boxes checks it for
// each box, and the defaulted comparison lets whole lists of boxes be compared in one step, which
// covers their order and number too.
struct Box {
  std::string text;
  MsgButtons buttons;
  std::string caption;
  friend bool operator==(const Box&, const Box&) = default;
};

// Lets a failed comparison print the caption, the buttons as a number and the text, where the test
// library would otherwise fall back to the raw bytes of the object.
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "[" << b.caption << "|" << static_cast<int>(b.buttons) << "] " << b.text;
}

// Every message box shown so far; each must carry no icon.
std::vector<Box> Boxes(TestProgram& t) {
  // Reads the log the headless interface keeps, not the prepared answers. Comparing the returned
  // list with an expected one, or with an empty one, therefore also catches a box that no test
  // asked for.
  std::vector<Box> boxes;
  for (const HeadlessUi::MsgBoxCall& c : t.ui().msg_boxes) {
    EXPECT_EQ(c.icon, MsgIcon::kNone) << c.text;
    boxes.push_back({c.text, c.buttons, c.caption});
  }
  return boxes;
}

// These four are the boxes that recur. The first screen-mode question offers Yes and No, the
// confirmation after it OK and Cancel, so the answers given to ExpectScreenMode must come from the
// matching pair.
const Box kScreenBox{kScreenQuestion, MsgButtons::kYesNo, kAreaCaption};
const Box kFullBox{kFullConfirm, MsgButtons::kOkCancel, kAreaCaption};
const Box kWindowBox{kWindowConfirm, MsgButtons::kOkCancel, kAreaCaption};
const Box kReadFailedBox{kReadFailed, MsgButtons::kOk, kReadCaption};

// A plain search without regard to lines. Callers that mean a whole line put "\r\n" on both sides
// of the part, otherwise a longer line containing it would pass as well.
bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Compared field by field so that a failure names the setting. A field added to SettingRecord goes
// unchecked in every round-trip and fallback test until it has a line here. The window name is not
// part of the record and has to be checked separately.
void ExpectSameSettings(const SettingRecord& a, const SettingRecord& b) {
  EXPECT_EQ(a.CaptureArea, b.CaptureArea);
  EXPECT_EQ(a.BinaryThreshold, b.BinaryThreshold);
  EXPECT_EQ(a.BinaryMask, b.BinaryMask);
  EXPECT_EQ(a.PatternSize, b.PatternSize);
  EXPECT_EQ(a.PatternCode, b.PatternCode);
  EXPECT_EQ(a.CaptureInterval, b.CaptureInterval);
  EXPECT_EQ(a.BeepBeep, b.BeepBeep);
  EXPECT_EQ(a.SaveFolder, b.SaveFolder);
  EXPECT_EQ(a.SaveFile, b.SaveFile);
  EXPECT_EQ(a.SaveCsv, b.SaveCsv);
  EXPECT_EQ(a.SaveDistance, b.SaveDistance);
  EXPECT_EQ(a.AutoStart, b.AutoStart);
  EXPECT_EQ(a.StartDelay, b.StartDelay);
  EXPECT_EQ(a.Lag, b.Lag);
  EXPECT_EQ(a.StartUp, b.StartUp);
  EXPECT_EQ(a.StartUpPath, b.StartUpPath);
  EXPECT_EQ(a.StartUpDelay, b.StartUpDelay);
  EXPECT_EQ(a.DoHLCheckExec, b.DoHLCheckExec);
  EXPECT_EQ(a.DoHLInterval, b.DoHLInterval);
  EXPECT_EQ(a.SaveFormat, b.SaveFormat);
  EXPECT_EQ(a.Gesture, b.Gesture);
  EXPECT_EQ(a.GestureTime, b.GestureTime);
  EXPECT_EQ(a.MoneyScan, b.MoneyScan);
  EXPECT_EQ(a.MoneyWait, b.MoneyWait);
  EXPECT_EQ(a.Graph, b.Graph);
  EXPECT_EQ(a.GraphTimeScale, b.GraphTimeScale);
  EXPECT_EQ(a.GraphAveNum, b.GraphAveNum);
}

// Settings with no field at its default, every flag flipped from it, numbers wider than the
// column, values at the ends of what the file may hold, and texts with blanks and commas.
SettingRecord Unusual() {
  // The area defaults have to come first: they set the capture areas, and the line after them
  // replaces one of those. Called later, they would wipe that change out.
  SettingRecord s;
  ApplyAreaDefaults(s, ScreenMode::kWindow);
  s.CaptureArea[1] = {-7, 32767, 0, 12};
  s.BinaryThreshold = {1, 2, 2147483647};
  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int, so
  // its negation would have a wider type than the element it initialises.
  s.BinaryMask = {-1, -2147483647 - 1, 255};
  // Glyph sizes at the recogniser's ends, each pattern as long as its width asks.
  s.PatternSize = {PatternDim{6, 16}, PatternDim{1, 1}, PatternDim{256, 9}};
  // A pattern needs four digits for each column, so the widths 6, 1 and 256 ask for 24, 4 and 1024
  // digits. In the second and third areas the digits change with g, so two glyphs swapped in
  // writing or reading show up: glyph 3 of the second area is 03F0, and glyph 10 of the third is
  // 1024 times the digit 5.
  for (int g = 0; g < kGlyphCount; ++g) {
    s.PatternCode[0][g] = std::string(s.PatternCode[0][g]).substr(0, 24);
    s.PatternCode[1][g] = std::string("0") + "0123456789ABCDEF"[g] + "F0";
    s.PatternCode[2][g] = std::string(1024, "0123456789ABCDEF"[15 - g]);
  }
  s.CaptureInterval = 1440;
  s.BeepBeep = 5;
  // Folder, file name and the first program path each hold a comma, which forces the writer to
  // quote them. The second path has blanks but no comma and is expected without quotes.
  s.SaveFolder = "C:\\Games, Records\\Maple Logs";
  s.SaveFile = "Pay,Advice";
  s.SaveCsv = true;
  s.SaveDistance = false;
  s.AutoStart = false;
  s.StartDelay = 300;
  // The highest value the file may hold for this setting: ValuesNoRunWritesAreDamagedFields has
  // 60001 refused. It lies well above the dialog's end of 100, so the round trip also proves that
  // the wider range is accepted.
  s.Lag = 60000;
  s.StartUp = {true, false};
  s.StartUpPath = {"C:\\Program Files\\Tool, v2\\tool.exe", "D:\\x y\\z.exe"};
  s.StartUpDelay = 0;
  s.DoHLCheckExec = true;
  s.DoHLInterval = 2000;
  s.SaveFormat = ".jpg90";
  s.Gesture = true;
  s.GestureTime = 100;
  s.MoneyScan = true;
  s.MoneyWait = 10000;
  s.Graph = false;
  s.GraphTimeScale = 250;
  s.GraphAveNum = 2;
  return s;
}

// ---- First start and the screen-mode question ---------------------------------------------------

TEST(ConfigFileTest, FirstStartAsksTheScreenModeAndWritesTheDefaults) {
  // One row for each pair of answers, with the mode that must result and the confirmation that
  // must have been shown.
  struct Case {
    MsgResult first, second;
    ScreenMode mode;
    Box confirm;
  };
  // OK keeps the mode chosen by the first answer and Cancel takes the opposite one, so Yes then
  // Cancel ends in window mode and No then Cancel in full-screen mode. Cancel does not ask again
  // and does not stop the start.
  const Case cases[] = {
      {MsgResult::kYes, MsgResult::kOk, ScreenMode::kFullScreen, kFullBox},
      {MsgResult::kYes, MsgResult::kCancel, ScreenMode::kWindow, kFullBox},
      {MsgResult::kNo, MsgResult::kOk, ScreenMode::kWindow, kWindowBox},
      {MsgResult::kNo, MsgResult::kCancel, ScreenMode::kFullScreen, kWindowBox},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.first) * 10 + static_cast<int>(c.second));
    TestProgram t;
    ExpectScreenMode(t, c.first, c.second);
    ConfigFile(t.prog, ConfigMode::kRead);
    EXPECT_EQ(t.ReadFile(kConfig), FileOf(DefaultLines(c.mode)));
    EXPECT_EQ(Boxes(t), (std::vector<Box>{kScreenBox, c.confirm}));
    // There was nothing to back up, so a backup here would mean that a missing file was treated as
    // a damaged one. The temporary file must be gone as well, since the new file is written under
    // that name and then takes the configuration's place.
    EXPECT_FALSE(t.fs().FileExists(kBackup));
    EXPECT_FALSE(t.fs().FileExists(kConfig + ".tmp"));

    // The expected record is built from the same two default functions, while the written bytes
    // are compared with literal lines above. A wrong default value therefore shows in the byte
    // comparison, and a value lost on the way into memory shows here.
    SettingRecord expected;
    ApplyGeneralDefaults(expected, kFolder);
    ApplyAreaDefaults(expected, c.mode);
    ExpectSameSettings(t.prog.SettingData, expected);
    EXPECT_EQ(t.prog.WindowName, "MapleStory");
    // The pixel buffer follows the areas: the widest is 146 columns, the highest 9 rows.
    EXPECT_EQ(t.prog.capture.CapturePixels.Areas(), 3);
    // Each side is one more than the largest extent: 146 + 1 columns and 9 + 1 rows.
    EXPECT_EQ(t.prog.capture.CapturePixels.SizeX(), 147);
    EXPECT_EQ(t.prog.capture.CapturePixels.SizeY(), 10);
    t.ui().VerifyExpectations();
  }
}

// ---- Round trip ---------------------------------------------------------------------------------

TEST(ConfigFileTest, ReadingWhatWasWrittenGivesTheSameSettingsAndBytes) {
  // The writing program lives in a scope of its own, and only its settings and its bytes leave it.
  // The second program starts fresh, so whatever it ends up with must have come from the file.
  std::string written;
  SettingRecord original = Unusual();
  {
    TestProgram t;
    t.prog.SettingData = original;
    ConfigFile(t.prog, ConfigMode::kWrite);
    written = t.ReadFile(kConfig);
    EXPECT_TRUE(Boxes(t).empty());
  }
  // Texts with commas are quoted; a number wider than the column widens it.
  // clang-format off
  const std::vector<std::string> expected_lines = {
      "     -7 ,  32767 ,      0 ,     12 , Exp capture area(2). Beginning coordinates and size.",
      "\"C:\\Games, Records\\Maple Logs\" , \"Pay,Advice\" , Hourly wage file preservation place.",
      "   True , \"C:\\Program Files\\Tool, v2\\tool.exe\" ,          Is application 1 automatically started?    The file path.",
      "  False , D:\\x y\\z.exe ,          Is application 2 automatically started?    The file path.",
      "  60000 ,          Capture adjustment time. (mSec)",
      "   True ,    100 ,          Whether the mouse button gesture is observed or not?    Gesture input waiting time. (mSec)",
      "      2 , -2147483648      , Binary making image boundary value and mask value2.",
      " 2147483647     ,    255 , Binary making image boundary value and mask value3.",
      " .jpg90 ,          Preservation extension of picture file.",
      "      6 ,     16 , Standard image size.",
      "03F0  , Standard pattern image conversion character string 20.3",
      std::string(1024, '5') + "  , Standard pattern image conversion character string 3.10",
  };
  // clang-format on
  for (const std::string& line : expected_lines) {
    // The line ends on both sides pin the whole line, so a missing quote or a wrong column width
    // at either edge fails. This also means that neither the first line of the file nor a line
    // without an end could be checked this way.
    EXPECT_TRUE(Contains(written, "\r\n" + line + "\r\n")) << line;
  }

  TestProgram t;
  // The folder must exist in the second program's file system. Without it the read would show the
  // folder message, put the program folder in its place and rewrite the file, and the three checks
  // below would all fail.
  t.fs().MakeFolders(original.SaveFolder);
  t.fs().PutFile(kConfig, written);
  ConfigFile(t.prog, ConfigMode::kRead);
  EXPECT_TRUE(Boxes(t).empty());
  ExpectSameSettings(t.prog.SettingData, original);
  EXPECT_EQ(t.ReadFile(kConfig), written);  // nothing asked for a rewrite

  // The comparison before this only shows that reading left the file alone. Writing again from the
  // values that were read shows that they give the same bytes.
  ConfigFile(t.prog, ConfigMode::kWrite);
  EXPECT_EQ(t.ReadFile(kConfig), written);
}

// The whole start on a hand-edited file, as the program meets it (the fuzz target reads and
// writes in memory; this is the same round trip through the file system and the questions): it
// is read with the target question and the folder check, written back, and a later run reads
// the same settings from what was written and writes the same bytes again.
TEST(ConfigFileTest, AHandEditedFileGoesThroughTheProgramAsAtStart) {
  // The replaced lines differ from the program's own layout in every harmless way at once: quoted
  // texts with commas, other column widths, flags in other cases, shortened comments. Only the
  // drive D: and the new window name should lead to a message.
  std::vector<std::string> lines = DefaultLines(ScreenMode::kWindow);
  lines[7] = "\"D:\\Maple, logs\" , \"Wage, night\" , Hourly wage file preservation place.";
  lines[10] = "  60000 ,Capture adjustment time. (mSec)";
  lines[12] = "   TRUE , \"C:\\Tools\\x,y.exe\" ,  application 1";
  lines[19] = "  false , 250 ,   20 ,  graph";
  lines[20] = "  -1 , 2147483647 , Binary making image boundary value and mask value1.";
  lines[59] = "  \"MapleStory, Reboot\"     , Retrieval window name.";
  const std::string target_question = "Is the target done in MapleStory, Reboot by being good ?";

  TestProgram t;
  t.fs().PutFile(kConfig, FileOf(lines));
  t.ui().ExpectMsgBox(target_question, MsgResult::kYes);
  t.ui().ExpectMsgBox(kFolderChanged, MsgResult::kOk);  // there is no drive D:
  ConfigFile(t.prog, ConfigMode::kRead);
  t.ui().VerifyExpectations();
  const SettingRecord& s = t.prog.SettingData;
  EXPECT_EQ(t.prog.WindowName, "MapleStory, Reboot");
  EXPECT_EQ(s.SaveFolder, kFolder);
  EXPECT_EQ(s.SaveFile, "Wage, night");
  EXPECT_EQ(s.Lag, 60000);
  EXPECT_TRUE(s.StartUp[0]);
  EXPECT_EQ(s.StartUpPath[0], "C:\\Tools\\x,y.exe");
  EXPECT_FALSE(s.Graph);
  EXPECT_EQ(s.GraphTimeScale, 250);
  EXPECT_EQ(s.GraphAveNum, 20);
  EXPECT_EQ(s.BinaryMask[0], 2147483647);
  EXPECT_FALSE(t.fs().FileExists(kConfig + ".tmp"));
  EXPECT_FALSE(t.fs().FileExists(kBackup));
  // Taken after both messages, so it already holds the accepted name and the replaced folder.
  const std::string written = t.ReadFile(kConfig);

  TestProgram later;
  later.fs().PutFile(kConfig, written);
  // A new program starts with the name MapleStory again, so the name in the file still differs and
  // the question comes back. The folder message does not, because the file now names the existing
  // program folder.
  later.ui().ExpectMsgBox(target_question, MsgResult::kYes);
  ConfigFile(later.prog, ConfigMode::kRead);
  later.ui().VerifyExpectations();
  ExpectSameSettings(later.prog.SettingData, s);
  EXPECT_EQ(later.ReadFile(kConfig), written);
}

// The window name appears twice in the file: in its own line and inside the comment of the
// start-delay line. A comma in it therefore affects both lines, and both must be quoted for the
// fields after them to stay in step.
TEST(ConfigFileTest, AWindowNameWithACommaSurvives) {
  TestProgram t;
  ApplyGeneralDefaults(t.prog.SettingData, kFolder);
  ApplyAreaDefaults(t.prog.SettingData, ScreenMode::kFullScreen);
  t.prog.WindowName = "Maple, Story";
  ConfigFile(t.prog, ConfigMode::kWrite);
  const std::string written = t.ReadFile(kConfig);
  // The opening quote stands before the ten blanks because they belong to the comment field. In
  // the window-name line the padding comes after the closing quote and is not part of the name.
  EXPECT_TRUE(Contains(written,
                       "\r\n     15 ,\"          It is time in the start to do the start "
                       "confirmation delay as for Maple, Story. (Sec)\"\r\n"));
  EXPECT_TRUE(Contains(written, "\r\n\"Maple, Story\"     , Retrieval window name.\r\n"));

  // A copy, not a reference: the read fills the same record again, and a reference would compare
  // it with itself.
  const SettingRecord before = t.prog.SettingData;
  ConfigFile(t.prog, ConfigMode::kRead);  // the same name: no question, no rewrite
  EXPECT_TRUE(Boxes(t).empty());
  EXPECT_EQ(t.prog.WindowName, "Maple, Story");
  ExpectSameSettings(t.prog.SettingData, before);
  EXPECT_EQ(t.ReadFile(kConfig), written);
}

// ---- Damaged files ------------------------------------------------------------------------------

// A file that cannot be read: the failure message, a backup of exactly what was there, the
// trap entry, the defaults and the screen-mode question; never the target question.
void ExpectReadFailure(const std::string& content, const std::string& trap_entry) {
  // Only the first box depends on the failure. Everything after it is the ordinary first start,
  // here answered Yes and OK, so the file must end up with the full-screen defaults.
  TestProgram t;
  t.fs().PutFile(kConfig, content);
  t.ui().ExpectMsgBox(kReadFailed, MsgResult::kOk);
  ExpectScreenMode(t, MsgResult::kYes, MsgResult::kOk);
  // The record is filled with other values before the read. A field that the fallback forgets to
  // reset, or one already taken from the damaged file, then shows up in the comparison of the
  // written file.
  t.prog.SettingData = Unusual();
  t.prog.WindowName = "MapleStory";
  ConfigFile(t.prog, ConfigMode::kRead);
  EXPECT_EQ(Boxes(t), (std::vector<Box>{kReadFailedBox, kScreenBox, kFullBox}));
  // The backup is compared with the content as it was put there, even when that is empty or cut in
  // the middle of a line. It has to be made before the defaults are written, or it would hold them
  // instead.
  EXPECT_EQ(t.ReadFile(kBackup), content);
  EXPECT_EQ(t.ReadFile(kConfig), FileOf(DefaultLines(ScreenMode::kFullScreen)));
  EXPECT_TRUE(Contains(t.DebugText(), trap_entry)) << t.DebugText();
  t.ui().VerifyExpectations();
}

TEST(ConfigFileTest, AFileCutAfterAnyLineFallsBackToDefaults) {
  // A valid file whose values all differ from the defaults, so that a kept value would show.
  std::vector<std::string> lines;
  {
    TestProgram t;
    t.prog.SettingData = Unusual();
    t.prog.SettingData.SaveFolder = kFolder;
    t.prog.WindowName = "Another Game";
    ConfigFile(t.prog, ConfigMode::kWrite);
    const std::string text = t.ReadFile(kConfig);
    // Relies on the text ending in a line end, as the writer's output does: each search then
    // succeeds, and the last piece is the empty line that closes the file.
    for (size_t pos = 0; pos < text.size();) {
      const size_t end = text.find("\r\n", pos);
      lines.push_back(text.substr(pos, end - pos));
      pos = end + 2;
    }
  }
  ASSERT_EQ(lines.size(), 61u);
  // Runs from an empty file up to 59 lines, where only the window name is missing. With 60 lines
  // the file would be complete and the read would succeed.
  for (size_t n = 0; n < 60; ++n) {
    SCOPED_TRACE("lines kept: " + std::to_string(n));
    ExpectReadFailure(FirstLines(lines, n),
                      "Error Trap : ConfigFile : CODE62  Input past end of file");
    // Cut inside the next line as well.
    const std::string& next = lines[n];
    // The window-name line is left out because half of it is still a whole record: it is 41
    // characters long, and its first 20 hold "Another Game", the comma and the start of the
    // comment. The size check skips lines whose half would be empty and so repeat the case above.
    if (n < 59 && next.size() > 1) {
      SCOPED_TRACE("and half of the next");
      // The code is left open here because it depends on where the cut falls: the fields may
      // simply run out, or a half-written field may fail to convert first.
      ExpectReadFailure(FirstLines(lines, n) + next.substr(0, next.size() / 2),
                        "Error Trap : ConfigFile : CODE");
    }
  }
}

TEST(ConfigFileTest, AFieldThatDoesNotConvertFallsBackToDefaults) {
  const std::vector<std::string> good = DefaultLines(ScreenMode::kFullScreen);
  struct Case {
    size_t line;  // 0-based
    std::string content;
    std::string trap_entry;
  };
  // A word, a fraction, a blank number and an unknown flag are type mismatches, while a whole
  // number too large for 32 bits is an overflow. In the last case the reader takes C:\Games as the
  // folder, Records as the file name and PayAdvice as the comment, so the real comment is read as
  // the next record's flag and fails there.
  const Case cases[] = {
      {5, "    six ,          Capture Interval. (min)", "CODE13  Type mismatch"},
      {10, "   0.5 ,          Capture adjustment time. (mSec)", "CODE13  Type mismatch"},
      {4, "    Yes ,          Auto Start Flag.", "CODE13  Type mismatch"},
      {1, "     35 ,    578 , 99999999999 ,      9 , Lv capture area(1).", "CODE6  Overflow"},
      {20, "    188 ,        , Binary making image boundary value and mask value1.",
       "CODE13  Type mismatch"},
      // A text field with a comma that was not quoted shifts every later field.
      {7, "C:\\Games, Records , PayAdvice , Hourly wage file preservation place.",
       "CODE13  Type mismatch"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    std::vector<std::string> lines = good;
    lines[c.line] = c.content;
    ExpectReadFailure(FileOf(lines), "Error Trap : ConfigFile : " + c.trap_entry);
  }
}

TEST(ConfigFileTest, AnEmptyFileFallsBackToDefaults) {
  // An existing file without content is a damaged file, with the failure message and an empty
  // backup. Only a file that does not exist counts as a first start.
  ExpectReadFailure("", "Error Trap : ConfigFile : CODE62  Input past end of file");
}

// The backup copy cannot read the file either, so the file is the only copy of the player's
// settings: this run uses the defaults, and the file is left as it was.
TEST(ConfigFileTest, AFileThatCannotBeOpenedIsKeptWhileTheDefaultsAreUsed) {
  TestProgram t;
  // The content has the full-screen areas while the answers below choose window mode. If the
  // defaults were written over the file after all, its bytes would change and the comparison
  // further down would fail.
  const std::string content = FileOf(DefaultLines(ScreenMode::kFullScreen));
  t.fs().PutFile(kConfig, content);
  t.fs().FailReads(kConfig, 70);
  t.ui().ExpectMsgBox(kReadFailedKept, MsgResult::kOk);
  ExpectScreenMode(t, MsgResult::kNo, MsgResult::kOk);
  ConfigFile(t.prog, ConfigMode::kRead);
  // The fault has to be lifted before the test reads the file itself, as the checks below do.
  t.fs().ClearFaults();
  EXPECT_EQ(t.ui().msg_boxes.at(0).text, kReadFailedKept);
  EXPECT_TRUE(Contains(t.DebugText(), "Error Trap : ConfigFile : CODE70  Permission denied"));
  EXPECT_EQ(t.ReadFile(kConfig), content);
  EXPECT_FALSE(t.fs().FileExists(kBackup));
  // This value is 3 in window mode and 0 in full-screen mode, so it tells which defaults are in
  // memory although none were written.
  EXPECT_EQ(t.prog.SettingData.CaptureArea[2].sx, 3);  // the window-mode defaults are in use
  EXPECT_EQ(t.prog.SettingData.CaptureInterval, 6);
  t.ui().VerifyExpectations();
}

TEST(ConfigFileTest, TheLastLineNeedsNoLineEnd) {
  const std::vector<std::string> lines = DefaultLines(ScreenMode::kFullScreen);
  std::string text = FirstLines(lines, 59) + lines[59];  // no CR LF after the window name
  TestProgram t;
  t.fs().PutFile(kConfig, text);
  ConfigFile(t.prog, ConfigMode::kRead);
  EXPECT_TRUE(Boxes(t).empty());
  EXPECT_EQ(t.ReadFile(kConfig), text);
  // The delimiter of the last area is the last record before the window name, so a correct value
  // here shows that the fields stayed in step up to the end.
  EXPECT_EQ(t.prog.SettingData.PatternCode[2][10], "01FF01FF01FF01FF01FF00000000");
}

// ---- Field spellings ----------------------------------------------------------------------------

TEST(ConfigFileTest, FlagsAreAcceptedInAnyCaseOrAsNumbers) {
  // Zero is false and other numbers are true, shown with -1, 1 and 7. The column widths and
  // comments of these lines also differ from what the program writes, and none of that may count
  // as damage.
  std::vector<std::string> lines = DefaultLines(ScreenMode::kFullScreen);
  lines[4] = "false,          Auto Start Flag.";
  lines[8] = "  TRUE ,          The hourly wage file is preserved with CSV.";
  lines[9] = "      0 ,          The hourly wage record file is added for one month.";
  lines[12] = "     -1 ,  C:\\a.exe ,          Is application 1 automatically started?";
  // Three fields without a blank: the flag, an empty path and an empty comment. Both commas are
  // needed, because with one fewer the reader would go on into the next line for the comment.
  lines[13] = "1,,";
  lines[15] = " tRuE ,   1000 ,          Whether the automatic ScreenShot is executed or not?";
  lines[17] = "    7 ,    500 , Gesture";
  lines[19] = "  FALSE ,     20 ,     10 ,  graph";
  TestProgram t;
  t.fs().PutFile(kConfig, FileOf(lines));
  ConfigFile(t.prog, ConfigMode::kRead);
  EXPECT_TRUE(Boxes(t).empty());
  const SettingRecord& s = t.prog.SettingData;
  EXPECT_FALSE(s.AutoStart);
  EXPECT_TRUE(s.SaveCsv);
  EXPECT_FALSE(s.SaveDistance);
  EXPECT_TRUE(s.StartUp[0]);
  EXPECT_EQ(s.StartUpPath[0], "C:\\a.exe");
  EXPECT_TRUE(s.StartUp[1]);
  EXPECT_EQ(s.StartUpPath[1], "");
  EXPECT_TRUE(s.DoHLCheckExec);
  EXPECT_TRUE(s.Gesture);
  EXPECT_FALSE(s.Graph);
  EXPECT_EQ(s.GraphAveNum, 10);
  // The first pattern comes after all the altered lines, so it would be wrong or fail to convert
  // if one of them had taken too many or too few fields.
  EXPECT_EQ(s.PatternCode[0][0], "007C00FE00820082008200FE007C");
}

// Records are counted in fields, not in lines: the reader goes on to the next line until a record
// has all its fields. Blanks inside quotes are dropped for patterns and the window name but kept
// for the record file name.
TEST(ConfigFileTest, ARecordMayRunOverLinesAndQuotedFieldsAreTrimmedWhereNeeded) {
  std::vector<std::string> lines = DefaultLines(ScreenMode::kFullScreen);
  lines[1] = "35,578";  // the area record goes on on the next line
  // From here on each index is one higher than in DefaultLines: the folder line is 8 instead of 7,
  // the first pattern 23 instead of 22 and the window name 60 instead of 59.
  lines.insert(lines.begin() + 2, "50,9,comment");
  lines[8] = "\"C:\\Ratewright\" , \" Pay, Advice \" , comment";
  lines[23] = "\"  007C00FE00820082008200FE007C  \"  , comment";
  lines[60] = "   \"  MapleStory  \"   , comment";
  TestProgram t;
  t.fs().PutFile(kConfig, FileOf(lines));
  ConfigFile(t.prog, ConfigMode::kRead);
  EXPECT_TRUE(Boxes(t).empty());
  const SettingRecord& s = t.prog.SettingData;
  EXPECT_EQ(s.CaptureArea[0], (CaptureRect{35, 578, 50, 9}));
  EXPECT_EQ(s.CaptureArea[2], (CaptureRect{0, 269, 146, 9}));
  EXPECT_EQ(s.SaveFolder, "C:\\Ratewright");
  EXPECT_EQ(s.SaveFile, " Pay, Advice ");  // other texts keep the blanks inside quotes
  EXPECT_EQ(s.PatternCode[0][0], "007C00FE00820082008200FE007C");
  EXPECT_EQ(t.prog.WindowName, "MapleStory");
}

// ---- The window-name line -----------------------------------------------------------------------

TEST(ConfigFileTest, WindowNameRules) {
  // Each row gives the name in the file and what must follow from it. The running program holds
  // MapleStory at the start, so that is the name the field is compared with.
  struct Case {
    const char* name_field;
    // The target question's answer; kOk means no question is expected.
    MsgResult answer;
    const char* window_name_after;
    bool rewritten;
  };
  // The same name is accepted silently. A different name of at least five characters leads to the
  // question, and a change of case counts as different; Yes takes it and rewrites the file, No
  // keeps the old target and leaves the file alone. A shorter name is dropped without a question
  // and the file is rewritten: Maple with five characters is asked about, Mapl with four is not.
  const Case cases[] = {
      {"MapleStory", MsgResult::kOk, "MapleStory", false},
      {"   MapleStory   ", MsgResult::kOk, "MapleStory", false},
      {"Maple", MsgResult::kYes, "Maple", true},
      {"MapleStory2", MsgResult::kYes, "MapleStory2", true},
      {"MapleStory2", MsgResult::kNo, "MapleStory", false},
      {"maplestory", MsgResult::kNo, "MapleStory", false},
      {"Mapl", MsgResult::kOk, "MapleStory", true},
      {"", MsgResult::kOk, "MapleStory", true},
      // Four characters, twelve bytes: still too short.
      {"\xE3\x83\xA1\xE3\x82\xA4\xE3\x83\x97\xE3\x83\xAB", MsgResult::kOk, "MapleStory", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("name field: ") + c.name_field);
    std::vector<std::string> lines = DefaultLines(ScreenMode::kFullScreen);
    lines[59] = std::string(c.name_field) + "     , Retrieval window name.";
    const std::string before = FileOf(lines);
    TestProgram t;
    t.fs().PutFile(kConfig, before);
    // The question and the trap entry show the name without its surrounding blanks, so the
    // expected texts are built from the trimmed form.
    const std::string name = std::string(TrimBlanks(c.name_field));
    if (c.answer != MsgResult::kOk) t.ui().ExpectMsgBox("", c.answer);
    ConfigFile(t.prog, ConfigMode::kRead);

    std::vector<Box> expected_boxes;
    if (c.answer != MsgResult::kOk) {
      expected_boxes.push_back({"Is the target done in " + name + " by being good ?",
                                MsgButtons::kYesNo, "Target change selection"});
    }
    EXPECT_EQ(Boxes(t), expected_boxes);
    EXPECT_EQ(t.prog.WindowName, c.window_name_after);
    // Checks both directions at once: the entry must be there after Yes and must be absent after
    // No or when no question was asked.
    EXPECT_EQ(Contains(t.DebugText(), "Target Change : " + name), c.answer == MsgResult::kYes);

    std::vector<std::string> after_lines = DefaultLines(ScreenMode::kFullScreen);
    const std::string window_name = c.window_name_after;
    // A new target changes two lines, since the comment of the start-delay line names it too. For
    // the rows that fall back to MapleStory both lines equal the defaults again.
    after_lines[11] =
        "     15 ,          It is time in the start to do the start confirmation delay as for " +
        window_name + ". (Sec)";
    after_lines[59] = window_name + "     , Retrieval window name.";
    // On No the file keeps the refused name, so the next start will find it and ask again.
    EXPECT_EQ(t.ReadFile(kConfig), c.rewritten ? FileOf(after_lines) : before);
    t.ui().VerifyExpectations();
  }
}

// ---- The record folder --------------------------------------------------------------------------

TEST(ConfigFileTest, AMissingRecordFolderBecomesTheProgramFolder) {
  // An empty folder field gets the same treatment as a folder that is not there: the message, the
  // program folder and a rewritten file.
  for (const std::string& folder : {std::string("C:\\Gone"), std::string("")}) {
    SCOPED_TRACE("folder: " + folder);
    TestProgram t;
    t.fs().PutFile(kConfig, FileOf(DefaultLines(ScreenMode::kWindow, folder)));
    t.ui().ExpectMsgBox(kFolderChanged, MsgResult::kOk);
    ConfigFile(t.prog, ConfigMode::kRead);
    EXPECT_EQ(Boxes(t), (std::vector<Box>{{kFolderChanged, MsgButtons::kOk, kReadCaption}}));
    EXPECT_EQ(t.prog.SettingData.SaveFolder, kFolder);
    // The rewritten file still has the window-mode areas and differs from what was read only in
    // the folder, which shows that this is a repair of one field and not the fallback to the
    // defaults.
    EXPECT_EQ(t.ReadFile(kConfig), FileOf(DefaultLines(ScreenMode::kWindow)));
    t.ui().VerifyExpectations();
  }
}

// A record folder that names a file is no folder: treated as a missing one.
TEST(ConfigFileTest, ARecordFolderThatNamesAFileBecomesTheProgramFolder) {
  TestProgram t;
  t.fs().PutFile("C:\\Records.txt", "a file");
  t.fs().PutFile(kConfig, FileOf(DefaultLines(ScreenMode::kWindow, "C:\\Records.txt")));
  t.ui().ExpectMsgBox(kFolderChanged, MsgResult::kOk);
  ConfigFile(t.prog, ConfigMode::kRead);
  t.ui().VerifyExpectations();
  EXPECT_EQ(t.prog.SettingData.SaveFolder, kFolder);
  EXPECT_EQ(t.ReadFile(kConfig), FileOf(DefaultLines(ScreenMode::kWindow)));
}

// Values far outside anything the program, its options dialog or its defaults write, texts
// longer than any it takes, and file names that name a folder: each is a damaged field, with the
// failure message, the backup, the trap entry and the defaults.
TEST(ConfigFileTest, ValuesNoRunWritesAreDamagedFields) {
  const std::string kOverflow = "Error Trap : ConfigFile : CODE6  Overflow";
  const std::string kBadName = "Error Trap : ConfigFile : CODE52  Bad file name or number";
  // One character above the longest text a field may have. The file name has a tighter limit of
  // its own, 239 characters, so 240 is already a bad name, while 1025 is reported as an overflow
  // even there.
  const std::string big(1025, 'x');
  // A number out of range or a text that is too long gives an overflow, and a file name with a
  // separator, a drive or a character that names may not hold gives a bad file name. The overlong
  // pattern is not hexadecimal either, yet it must report the overflow, so the length has to be
  // checked before the digits.
  const struct {
    size_t line;
    std::string text;
    std::string trap;
  } cases[] = {
      {10, " 2147483647 , Capture adjustment time. (mSec)", kOverflow},
      {10, "  60001 , Capture adjustment time. (mSec)", kOverflow},
      {10, "     -1 , Capture adjustment time. (mSec)", kOverflow},
      {18, "   True ,  60001 , money", kOverflow},
      {11, "  86401 , start delay", kOverflow},
      {14, "  86401 , application 2 delay", kOverflow},
      {5, "  10081 , Capture Interval. (min)", kOverflow},
      {5, "     -1 , Capture Interval. (min)", kOverflow},
      {15, "   True , 60001 , watch", kOverflow},
      {17, "   True , -5 , gesture", kOverflow},
      {19, "   True , 10001 , 10 , graph", kOverflow},
      {19, "   True , 20 , 1001 , graph", kOverflow},
      {1, " 35 , 578 , 16385 , 9 , Lv capture area(1).", kOverflow},
      {2, " -32769 , 570 , 90 , 9 , Exp capture area(2).", kOverflow},
      {3, " 0 , 269 , 146 , -1 , MMO Money capture area(3).", kOverflow},
      {21, " 1025 , 9 , Standard image size.", kOverflow},
      {7, "C:\\Ratewright , ..\\Wage , place", kBadName},
      {7, "C:\\Ratewright , Logs\\Wage , place", kBadName},
      {7, "C:\\Ratewright , Logs/Wage , place", kBadName},
      {7, "C:\\Ratewright , D:Wage , place", kBadName},
      {7, "C:\\Ratewright , Wage? , place", kBadName},
      {7, "C:\\Ratewright , \"Wa<g>e\" , place", kBadName},
      {7, "C:\\Ratewright , " + std::string(240, 'w') + " , place", kBadName},
      {7, "C:\\Ratewright , " + big + " , place", kOverflow},
      {7, big + " , PayAdvice , place", kOverflow},
      {12, "  True , " + big + " , application 1", kOverflow},
      {16, " " + big + " , extension", kOverflow},
      {22, big + "  , Standard pattern image conversion character string 10.0", kOverflow},
      {59, big + "     , Retrieval window name.", kOverflow},
  };
  for (const auto& c : cases) {
    // Cut to 60 characters because some of these texts are more than a thousand long.
    SCOPED_TRACE(c.text.substr(0, 60));
    std::vector<std::string> lines = DefaultLines(ScreenMode::kFullScreen);
    lines[c.line] = c.text;
    ExpectReadFailure(FileOf(lines), c.trap);
  }
}

// What the options dialog cannot produce is damaged too, unless the setting's row says why the
// file may hold more (Lag, the areas): one beyond each end of the dialog's ranges, a sound it
// has no option for, a screenshot format it does not offer.
TEST(ConfigFileTest, ValuesTheDialogCannotProduceAreDamagedFields) {
  const std::string kOverflow = "Error Trap : ConfigFile : CODE6  Overflow";
  const std::string kMismatch = "Error Trap : ConfigFile : CODE13  Type mismatch";
  // The rows sit directly outside the accepted ranges: the capture interval runs from 1 to 1440,
  // so 0 and 1441 fail. The range is checked even when the feature's own flag is False. The
  // picture extension is compared exactly, so .PNG fails although flags are accepted in any case.
  const struct {
    size_t line;
    std::string text;
    std::string trap;
  } cases[] = {
      {5, "      0 ,          Capture Interval. (min)", kOverflow},
      {5, "   1441 ,          Capture Interval. (min)", kOverflow},
      {6, "      6 , sound", kOverflow},
      {6, "     -1 , sound", kOverflow},
      {11, "    301 , start delay", kOverflow},
      {14, "    301 , application 2 delay", kOverflow},
      {15, "  False ,     99 , watch", kOverflow},
      {15, "  False ,   2001 , watch", kOverflow},
      {17, "  False ,     99 , gesture", kOverflow},
      {17, "  False ,   1001 , gesture", kOverflow},
      {18, "  False ,  10001 , money", kOverflow},
      {19, "   True ,      9 ,     10 , graph", kOverflow},
      {19, "   True ,    251 ,     10 , graph", kOverflow},
      {19, "   True ,     20 ,      1 , graph", kOverflow},
      {19, "   True ,     20 ,     21 , graph", kOverflow},
      {16, "   .gif ,          Preservation extension of picture file.", kMismatch},
      {16, "   .PNG ,          Preservation extension of picture file.", kMismatch},
      {16, "        ,          Preservation extension of picture file.", kMismatch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> lines = DefaultLines(ScreenMode::kFullScreen);
    lines[c.line] = c.text;
    ExpectReadFailure(FileOf(lines), c.trap);
  }
}

// A glyph pattern is upper-case hexadecimal, four digits for each column of its area's glyph
// width, and the glyph size lies within what the recogniser reads: anything else would read
// numbers wrongly without a word (a level of 51 read as 5).
TEST(ConfigFileTest, PatternsAndGlyphSizesThatCannotBeReadAreDamagedFields) {
  const std::string kOverflow = "Error Trap : ConfigFile : CODE6  Overflow";
  const std::string kMismatch = "Error Trap : ConfigFile : CODE13  Type mismatch";
  const std::string level_1_0 = "  , Standard pattern image conversion character string 10.0";
  const std::string level_1_1 = "  , Standard pattern image conversion character string 10.1";
  const std::string exp_2_0 = "  , Standard pattern image conversion character string 20.0";
  // The first area is 7 columns wide and needs exactly 28 digits, so 27 and 29 fail. The rows with
  // a blank or a plus sign inside are 28 characters long and fail only by their characters. Width
  // 8 is allowed in itself, but it asks for 32 digits and so fails at the first pattern as a
  // mismatch; widths outside 1 to 256 and heights outside 1 to 16 overflow at the size line.
  const struct {
    size_t line;
    std::string text;
    std::string trap;
  } cases[] = {
      {22, std::string("ZZZZ\x01GG") + level_1_0, kMismatch},
      {23, std::string(29, '0') + level_1_1, kMismatch},
      {22, std::string(27, '0') + level_1_0, kMismatch},
      {22, "007c00fe00820082008200fe007c" + level_1_0, kMismatch},
      {22, "007C00FE0082008 008200FE007C" + level_1_0, kMismatch},
      {22, "+07C00FE00820082008200FE007C" + level_1_0, kMismatch},
      {22, level_1_0, kMismatch},
      // The level area's glyphs are 7 columns wide, the experience area's 5.
      {35, "007C00FE00820082008200FE007C" + exp_2_0, kMismatch},
      {22, "007C008200820082007C" + level_1_0, kMismatch},
      // A width that no longer fits the patterns after it.
      {21, "      8 ,      9 , Standard image size.", kMismatch},
      {21, "      0 ,      9 , Standard image size.", kOverflow},
      {21, "     -7 ,      9 , Standard image size.", kOverflow},
      {21, "    257 ,      9 , Standard image size.", kOverflow},
      {21, "      7 ,      0 , Standard image size.", kOverflow},
      {21, "      7 ,     17 , Standard image size.", kOverflow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 40));
    std::vector<std::string> lines = DefaultLines(ScreenMode::kFullScreen);
    lines[c.line] = c.text;
    ExpectReadFailure(FileOf(lines), c.trap);
  }
}

// Blanks around a pattern are no part of it; a pattern that fits a width written in the file
// reads back with it.
TEST(ConfigFileTest, APatternFitsTheWidthOfItsArea) {
  // The blanks and the tab around this pattern are dropped before its length is checked; counted
  // in, they would make it longer than 28.
  std::vector<std::string> lines = DefaultLines(ScreenMode::kFullScreen);
  lines[22] =
      "   007C00FE00820082008200FE007C\t  , Standard pattern image conversion character string "
      "10.0";
  lines[34] = "      2 ,     16 , Standard image size.";
  // All eleven patterns of the area have to follow the new width: two columns ask for eight digits
  // each, and a single old pattern of 20 would make the file damaged. The number in the comment is
  // only text and is not compared.
  for (size_t g = 0; g < 11; ++g)
    lines[35 + g] =
        "ABCD01EF  , Standard pattern image conversion character string 20." + std::to_string(g);
  TestProgram t;
  t.fs().PutFile(kConfig, FileOf(lines));
  ConfigFile(t.prog, ConfigMode::kRead);
  EXPECT_TRUE(Boxes(t).empty());
  EXPECT_EQ(t.prog.SettingData.PatternCode[0][0], kPatterns[0][0]);
  EXPECT_EQ(t.prog.SettingData.PatternSize[1], (PatternDim{2, 16}));
  EXPECT_EQ(t.prog.SettingData.PatternCode[1][10], "ABCD01EF");
}

// The limits are far from anything a run writes: the options dialog's ends, the defaults (a
// Lag of 500 beyond the dialog's 100), and numbers that do no harm at any size.
TEST(ConfigFileTest, EverythingTheProgramWritesReadsBack) {
  // Sets the numbers to one end of what the dialog offers, and both ends must be accepted. Paired
  // with ValuesTheDialogCannotProduceAreDamagedFields, it fixes the limits from both sides: 250
  // for the graph's time scale passes here and 251 fails there.
  const auto dialog_ends = [](SettingRecord& s, bool high) {
    for (CaptureRect& r : s.CaptureArea)
      r = high ? CaptureRect{1200, 1000, 200, 100} : CaptureRect{5, 5, 4, 4};
    s.CaptureInterval = high ? 1440 : 1;
    s.StartDelay = high ? 300 : 0;
    s.Lag = high ? 100 : 0;
    s.StartUpDelay = high ? 300 : 0;
    s.DoHLInterval = high ? 2000 : 100;
    s.GestureTime = high ? 1000 : 100;
    s.MoneyWait = high ? 10000 : 0;
    s.GraphTimeScale = high ? 250 : 10;
    s.GraphAveNum = high ? 20 : 2;
    s.BeepBeep = high ? 5 : 0;
  };
  // Each function changes a record that already holds the defaults, so the empty first one tests
  // the defaults themselves, including their Lag of 500.
  const std::function<void(SettingRecord&)> cases[] = {
      [](SettingRecord&) {},  // the defaults
      [&](SettingRecord& s) { dialog_ends(s, true); },
      [&](SettingRecord& s) { dialog_ends(s, false); },
      [](SettingRecord& s) {
        s.BinaryThreshold = {-2147483647 - 1, 0, 2147483647};
        s.BinaryMask = {2147483647, -2147483647 - 1, -1};
        // The longest file name that is accepted; one of 240 characters is refused as a bad name.
        s.SaveFile = std::string(239, 'w');
        // The prefix of three characters and the 1021 after it make exactly 1024, the longest text
        // a field may have.
        s.StartUpPath[0] = "C:\\" + std::string(1021, 'p');
      },
      [](SettingRecord& s) { s.SaveFile = "Wage 2024 (main) #1, Reboot"; },
  };
  int n = 0;
  for (const auto& adjust : cases) {
    SCOPED_TRACE(n++);
    TestProgram t;
    ApplyGeneralDefaults(t.prog.SettingData, kFolder);
    ApplyAreaDefaults(t.prog.SettingData, ScreenMode::kFullScreen);
    adjust(t.prog.SettingData);
    // Copied before the write, so a value altered by writing would be noticed as well as one
    // altered by reading.
    const SettingRecord written = t.prog.SettingData;
    ConfigFile(t.prog, ConfigMode::kWrite);
    TestProgram later;
    later.fs().PutFile(kConfig, t.ReadFile(kConfig));
    ConfigFile(later.prog, ConfigMode::kRead);
    EXPECT_TRUE(Boxes(later).empty());
    ExpectSameSettings(later.prog.SettingData, written);
  }
}

// The temporary file is on the disk before it takes the configuration's place.
TEST(ConfigFileTest, TheNewFileIsOnTheDiskBeforeItReplacesTheOldOne) {
  // The flush has to come before the replacement. If the new name were put in place first, a power
  // failure could leave the configuration pointing at content that had not reached the disk, with
  // the old file already gone. The whole list is compared, so a second write would fail the test
  // too.
  TestProgram t;
  ApplyGeneralDefaults(t.prog.SettingData, kFolder);
  ApplyAreaDefaults(t.prog.SettingData, ScreenMode::kFullScreen);
  ConfigFile(t.prog, ConfigMode::kWrite);
  EXPECT_EQ(t.fs().DiskEvents(),
            (std::vector<std::string>{"flush " + kConfig + ".tmp",
                                      "replace " + kConfig + ".tmp -> " + kConfig}));
}

TEST(ConfigFileTest, ANewTargetAndAMissingFolderRewriteOnce) {
  std::vector<std::string> lines = DefaultLines(ScreenMode::kFullScreen, "C:\\Gone");
  lines[59] = "MapleStory2     , Retrieval window name.";
  TestProgram t;
  t.fs().PutFile(kConfig, FileOf(lines));
  t.ui().ExpectMsgBox("Is the target done in MapleStory2 by being good ?", MsgResult::kYes);
  t.ui().ExpectMsgBox(kFolderChanged, MsgResult::kOk);
  ConfigFile(t.prog, ConfigMode::kRead);
  const std::string text = t.ReadFile(kConfig);
  EXPECT_TRUE(Contains(text, "\r\nC:\\Ratewright , PayAdvice , "));
  EXPECT_TRUE(Contains(text, "\r\nMapleStory2     , Retrieval window name.\r\n\r\n"));
  t.ui().VerifyExpectations();
}

// ---- The older common file ----------------------------------------------------------------------

// Lines 2 to 20 of a file with unusual values: what the older program wrote.
std::string OldFile(const std::string& save_folder) {
  TestProgram t;
  t.prog.SettingData = Unusual();
  t.prog.SettingData.SaveFolder = save_folder;
  ConfigFile(t.prog, ConfigMode::kWrite);
  std::string text = t.ReadFile(kConfig);
  // Skips the title line, which the older file does not have.
  size_t start = text.find("\r\n") + 2;
  size_t end = start;
  // Moves past one line end for each of the 19 lines. The result stops after the graph record,
  // without patterns, window name or closing empty line.
  for (int line = 2; line <= 20; ++line) end = text.find("\r\n", end) + 2;
  return text.substr(start, end - start);
}

TEST(ConfigFileTest, TheOlderFileIsTakenOverOnYes) {
  TestProgram t;
  // There is no kConfig in this program, which is the condition for the older file to be looked
  // at.
  t.fs().PutFile(kOldConfig, OldFile("D:\\Nowhere"));
  t.ui().ExpectMsgBox(kOldFound, MsgResult::kYes);
  ExpectScreenMode(t, MsgResult::kYes, MsgResult::kOk);
  ConfigFile(t.prog, ConfigMode::kRead);
  EXPECT_EQ(Boxes(t), (std::vector<Box>{
                          {kOldFound, MsgButtons::kYesNo, kReadCaption}, kScreenBox, kFullBox}));
  // Everything but the areas comes from the older file, the folder unchecked.
  SettingRecord expected = Unusual();
  // Unlike a folder read from the current file, this one is taken over without the message
  // although drive D: does not exist. The areas do not come from the older file: the -7 that
  // Unusual has there is replaced by the full-screen position.
  expected.SaveFolder = "D:\\Nowhere";
  ApplyAreaDefaults(expected, ScreenMode::kFullScreen);
  ExpectSameSettings(t.prog.SettingData, expected);
  EXPECT_TRUE(Contains(t.ReadFile(kConfig), "\r\nD:\\Nowhere , \"Pay,Advice\" , "));
  // Taking over the settings copies them. The older file stays where it is, and no backup of it is
  // made.
  EXPECT_TRUE(t.fs().FileExists(kOldConfig));
  EXPECT_FALSE(t.fs().FileExists(kBackup));
  t.ui().VerifyExpectations();
}

TEST(ConfigFileTest, TheOlderFileIsIgnoredOnNo) {
  TestProgram t;
  t.fs().PutFile(kOldConfig, OldFile("D:\\Nowhere"));
  t.ui().ExpectMsgBox(kOldFound, MsgResult::kNo);
  ExpectScreenMode(t, MsgResult::kNo, MsgResult::kOk);
  ConfigFile(t.prog, ConfigMode::kRead);
  EXPECT_EQ(t.ReadFile(kConfig), FileOf(DefaultLines(ScreenMode::kWindow)));
  t.ui().VerifyExpectations();
}

// The failure to read the older file has a message of its own and no backup. The start then goes
// on as if that file had not been there, with the defaults and the screen-mode questions.
TEST(ConfigFileTest, AnUnreadableOlderFileGivesTheDefaults) {
  const std::string old = OldFile("D:\\Nowhere");
  TestProgram t;
  t.fs().PutFile(kOldConfig, old.substr(0, old.size() / 2));
  t.ui().ExpectMsgBox(kOldFound, MsgResult::kYes);
  t.ui().ExpectMsgBox(kOldUnreadable, MsgResult::kOk);
  ExpectScreenMode(t, MsgResult::kYes, MsgResult::kOk);
  ConfigFile(t.prog, ConfigMode::kRead);
  EXPECT_EQ(Boxes(t), (std::vector<Box>{{kOldFound, MsgButtons::kYesNo, kReadCaption},
                                        {kOldUnreadable, MsgButtons::kOk, kReadCaption},
                                        kScreenBox,
                                        kFullBox}));
  EXPECT_EQ(t.ReadFile(kConfig), FileOf(DefaultLines(ScreenMode::kFullScreen)));
  EXPECT_TRUE(Contains(t.DebugText(), "Error Trap : ConfigFileOld : CODE"));
  EXPECT_FALSE(t.fs().FileExists(kBackup));
  t.ui().VerifyExpectations();
}

// The older common file holds the general records: a value there that the dialog cannot
// produce makes it unreadable like a field that does not convert.
TEST(ConfigFileTest, AnOlderFileWithAValueTheDialogCannotProduceIsUnreadable) {
  std::string old = OldFile("C:\\Ratewright");
  const std::string interval = "   1440 ,          Capture Interval. (min)";
  const size_t at = old.find(interval);
  // Stops the test here, because replacing at a position that was not found would throw. It fails
  // if the written form of the interval line ever changes.
  ASSERT_NE(at, std::string::npos);
  old.replace(at, interval.size(), "      0 ,          Capture Interval. (min)");
  TestProgram t;
  t.fs().PutFile(kOldConfig, old);
  // Called directly and without prepared answers: the function reports through its result and the
  // trap entry, and the messages belong to ConfigFile.
  EXPECT_EQ(ConfigFileOld(t.prog, kOldConfig), -1);
  EXPECT_TRUE(Contains(t.DebugText(), "Error Trap : ConfigFileOld : CODE6  Overflow"));
}

// The result -1 covers both a missing file and an unreadable one. Only the trap entry tells them
// apart, so the missing file must be tried first, while the debug text is still empty.
TEST(ConfigFileTest, ConfigFileOldResults) {
  TestProgram t;
  EXPECT_EQ(ConfigFileOld(t.prog, kOldConfig), -1);
  EXPECT_EQ(t.DebugText(), "");  // a missing file is no failure
  t.fs().PutFile(kOldConfig, OldFile("C:\\Ratewright"));
  EXPECT_EQ(ConfigFileOld(t.prog, kOldConfig), 0);
  // The function itself does load the areas of the older file. It is ConfigFile that replaces them
  // afterwards through the screen-mode questions.
  EXPECT_EQ(t.prog.SettingData.CaptureArea, Unusual().CaptureArea);
  EXPECT_EQ(t.prog.SettingData.GraphAveNum, 2);
  // Two of the four numbers of the first area, so the reader looks for the third on a line that
  // does not exist.
  t.fs().PutFile(kOldConfig, "    35 ,    578\r\n");
  EXPECT_EQ(ConfigFileOld(t.prog, kOldConfig), -1);
  EXPECT_TRUE(
      Contains(t.DebugText(), "Error Trap : ConfigFileOld : CODE62  Input past end of file"));
}

// ---- Modes from the options dialog --------------------------------------------------------------

TEST(ConfigFileTest, InitialiseResetsTheSettingsButNotTheTargetOrDebugMode) {
  // The window name and the debug flag lie outside the settings record and must survive the reset.
  // The name also has to reach the new file, or the next start would go back to the old target.
  TestProgram t;
  t.prog.SettingData = Unusual();
  t.prog.WindowName = "Another Game";
  t.prog.DebugMode = true;
  ExpectScreenMode(t, MsgResult::kNo, MsgResult::kOk);
  ConfigFile(t.prog, ConfigMode::kInitialise);
  SettingRecord expected;
  ApplyGeneralDefaults(expected, kFolder);
  ApplyAreaDefaults(expected, ScreenMode::kWindow);
  ExpectSameSettings(t.prog.SettingData, expected);
  EXPECT_EQ(t.prog.WindowName, "Another Game");
  EXPECT_TRUE(t.prog.DebugMode);
  EXPECT_TRUE(Contains(t.ReadFile(kConfig), "\r\nAnother Game     , Retrieval window name.\r\n"));
  t.ui().VerifyExpectations();
}

TEST(ConfigFileTest, AreaDefaultsKeepTheGeneralSettings) {
  TestProgram t;
  t.prog.SettingData = Unusual();
  // Yes then Cancel ends in window mode. The general settings, such as the interval of 1440, must
  // still be the unusual ones afterwards.
  ExpectScreenMode(t, MsgResult::kYes, MsgResult::kCancel);
  ConfigFile(t.prog, ConfigMode::kAreaDefaults);
  SettingRecord expected = Unusual();
  ApplyAreaDefaults(expected, ScreenMode::kWindow);
  ExpectSameSettings(t.prog.SettingData, expected);
  EXPECT_TRUE(t.fs().FileExists(kConfig));
  t.ui().VerifyExpectations();
}

TEST(ConfigFileTest, AnyOtherModeOnlySizesThePixelBuffer) {
  for (int mode : {0, 3, 64, -1}) {
    SCOPED_TRACE(mode);
    TestProgram t;
    // The largest extents come from different areas, 20 from the first and 30 from the second. The
    // buffer must cover both and not just fit one area, which gives 21 by 31.
    t.prog.SettingData.CaptureArea = {CaptureRect{1, 1, 20, 4}, CaptureRect{1, 1, 5, 30},
                                      CaptureRect{1, 1, 7, 7}};
    ConfigFile(t.prog, ConfigMode{mode});
    EXPECT_TRUE(Boxes(t).empty());
    EXPECT_FALSE(t.fs().FileExists(kConfig));
    EXPECT_EQ(t.prog.capture.CapturePixels.SizeX(), 21);
    EXPECT_EQ(t.prog.capture.CapturePixels.SizeY(), 31);
  }
}

// ---- Writing failures ---------------------------------------------------------------------------

TEST(ConfigFileTest, AFailedWriteKeepsTheOldFileAndTheSettings) {
  // The two paths fail at different moments: the temporary file while the content is being
  // written, the configuration itself when the finished file is to take its place.
  struct Case {
    std::string faulty_path;
    int code;
    std::string trap_entry;
  };
  const Case cases[] = {
      {kConfig + ".tmp", 61, "Error Trap : ConfigFile 2 : CODE61  Disk full"},
      {kConfig, 75, "Error Trap : ConfigFile 2 : CODE75  Path/File access error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.faulty_path);
    TestProgram t;
    const std::string old = FileOf(DefaultLines(ScreenMode::kWindow));
    t.fs().PutFile(kConfig, old);
    // Settings that differ from the file's content, so that the comparison with the old bytes
    // would notice if any part of the write got through.
    t.prog.SettingData = Unusual();
    t.fs().FailWrites(c.faulty_path, c.code);
    t.ui().ExpectMsgBox(kWriteFailed, MsgResult::kOk);
    ConfigFile(t.prog, ConfigMode::kWrite);
    t.fs().ClearFaults();
    EXPECT_EQ(Boxes(t),
              (std::vector<Box>{{kWriteFailed, MsgButtons::kOk, "Configuration file writing"}}));
    // The trap entries of writing carry "ConfigFile 2", those of reading plain "ConfigFile", so
    // the log shows which half failed.
    EXPECT_TRUE(Contains(t.DebugText(), c.trap_entry)) << t.DebugText();
    EXPECT_EQ(t.ReadFile(kConfig), old);
    // The temporary file must be removed even when it was written completely and only the
    // replacement failed.
    EXPECT_FALSE(t.fs().FileExists(kConfig + ".tmp"));
    ExpectSameSettings(t.prog.SettingData, Unusual());
    t.ui().VerifyExpectations();
  }
}

TEST(ConfigFileTest, AFileAtADriveRootFolder) {
  TestProgram t;
  t.fs().SetProgramFolder("C:\\");
  ExpectScreenMode(t, MsgResult::kYes, MsgResult::kOk);
  ConfigFile(t.prog, ConfigMode::kRead);
  EXPECT_EQ(t.ReadFile("C:\\RW2MConfig.ini"),
            FileOf(DefaultLines(ScreenMode::kFullScreen, "C:\\")));
  t.ui().VerifyExpectations();
}

}  // namespace
}  // namespace rw
