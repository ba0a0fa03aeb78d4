/*
 * Holds the table of settings and the functions that look things up in it. A row gives the line
 * and field where a value stands, a small function that reaches the value inside a SettingRecord,
 * its default and what it may be. Callers walk SettingRows or pick a row with SettingNamed, place
 * an instance with SettingLine, and test a value they have read with SettingValueProblem. The
 * table is constant, and the functions below it change no record. One order matters: an area's
 * glyph width must be in the record before that area's patterns are tested.
 */
#include "config/setting_table.h"

#include <array>
#include <string>

#include "config/settings.h"
#include "platform/error.h"
#include "toolkit/utf.h"

namespace rw {

namespace {

using S = SettingRecord;
constexpr int kG = kFirstGeneralLine;
constexpr int kB = kFirstAreaBlockLine;
// The patterns of all areas form one run of instances, area after area, so a single row can cover
// them.
constexpr int kPatternCount = kAreaCount * kGlyphCount;
// The lowest value is written as a subtraction because 2147483648 does not fit an int and so
// cannot be negated as one.
constexpr NumberLimit kAnyNumber{-2147483647 - 1, 2147483647};
// The lower bound of 0 means an empty text is within the limit, though a row's rule may still
// refuse it. The cast is there because NumberLimit holds int32_t and braces do not allow silent
// narrowing.
constexpr NumberLimit kText{0, static_cast<int32_t>(kTextFieldLimit)};

// For sx and sy: the file may hold -32768 to 32767, while the dialog keeps to 5 to 1200 across and
// 5 to 1000 down. A start of 0 in the file is therefore no damaged field, although the dialog's
// bounds exclude it.
constexpr const char* kAreaWider =
    "Find and the area defaults put an area anywhere on the game window (the money area's "
    "full-screen default starts at x 0), and a hand-measured area may start beyond it, where "
    "the picture reads as black";
// For ex and ey. The limit admits an area of 16384 by 16384, but SecurePixels then raises its
// out-of-memory error: one such area alone needs 16385 x 16385 cells, more than the 2^26 allowed
// for all areas together.
constexpr const char* kAreaSizeWider =
    "a hand-measured area of a large or scaled game window may be wider and taller than the "
    "dialog's fields; the pixel buffer refuses what it cannot hold";
// For BinaryThreshold and BinaryMask, whose limit is kAnyNumber: whatever fits an int32_t passes
// the range check.
constexpr const char* kNotOffered =
    "not offered by the options dialog: it is set in the file, and any number does no harm (no "
    "pixel or every pixel is ink)";

// clang-format off
const SettingRow kRows[] = {
    {.name = "CaptureArea.sx", .type = SettingType::kNumber, .line = 2, .field = 1,
     .count = kAreaCount,
     .number = [](S& s, int a) -> int32_t& { return s.CaptureArea[a].sx; },
     .default_from = DefaultFrom::kAreaTable, .limit = {-32768, 32767},
     .dialog = "lblCapture_sx", .dialog_limit = {5, 1200},
     .guide = "Please input starting point X value of \r\n the capture area. ",
     .why_wider = kAreaWider, .unit = "pixels"},
    {.name = "CaptureArea.sy", .type = SettingType::kNumber, .line = 2, .field = 2,
     .count = kAreaCount,
     .number = [](S& s, int a) -> int32_t& { return s.CaptureArea[a].sy; },
     .default_from = DefaultFrom::kAreaTable, .limit = {-32768, 32767},
     .dialog = "lblCapture_sy", .dialog_limit = {5, 1000},
     .guide = "Please input starting point Y value of \r\n the capture area. ",
     .why_wider = kAreaWider, .unit = "pixels"},
    {.name = "CaptureArea.ex", .type = SettingType::kNumber, .line = 2, .field = 3,
     .count = kAreaCount,
     .number = [](S& s, int a) -> int32_t& { return s.CaptureArea[a].ex; },
     .default_from = DefaultFrom::kAreaTable, .limit = {0, 16384},
     .dialog = "lblCapture_ex", .dialog_limit = {4, 200},
     .guide = "Please input capture size X value.",
     .why_wider = kAreaSizeWider, .unit = "pixels"},
    {.name = "CaptureArea.ey", .type = SettingType::kNumber, .line = 2, .field = 4,
     .count = kAreaCount,
     .number = [](S& s, int a) -> int32_t& { return s.CaptureArea[a].ey; },
     .default_from = DefaultFrom::kAreaTable, .limit = {0, 16384},
     .dialog = "lblCapture_ey", .dialog_limit = {4, 100},
     .guide = "Please input size Y value of the capture area. ",
     .why_wider = kAreaSizeWider, .unit = "pixels"},

    {.name = "AutoStart", .type = SettingType::kFlag, .line = kG, .field = 1,
     .flag = [](S& s, int) -> bool& { return s.AutoStart; },
     .default_flag = true, .dialog = "chkAutoStart"},
    {.name = "CaptureInterval", .type = SettingType::kNumber, .line = kG + 1, .field = 1,
     .number = [](S& s, int) -> int32_t& { return s.CaptureInterval; },
     .default_number = 6, .limit = {1, 1440},
     .dialog = "lblCaptureInterval", .step = 5, .guide = "Please input the capture cycle. ",
     .unit = "minutes"},
    {.name = "BeepBeep", .type = SettingType::kNumber, .line = kG + 2, .field = 1,
     .number = [](S& s, int) -> int32_t& { return s.BeepBeep; },
     .default_number = 0, .limit = {0, 5}, .dialog = "optBeepBeep"},
    {.name = "SaveFolder", .type = SettingType::kText, .line = kG + 3, .field = 1, .after = " , ",
     .text = [](S& s, int) -> std::string& { return s.SaveFolder; },
     .default_from = DefaultFrom::kProgramFolder, .limit = kText, .dialog = "txtSaveFolder"},
    {.name = "SaveFile", .type = SettingType::kText, .line = kG + 3, .field = 2, .after = " , ",
     .text = [](S& s, int) -> std::string& { return s.SaveFile; },
     .default_text = "PayAdvice", .limit = kText, .rule = TextRule::kFileName,
     .dialog = "txtSaveFile"},
    {.name = "SaveCsv", .type = SettingType::kFlag, .line = kG + 4, .field = 1,
     .flag = [](S& s, int) -> bool& { return s.SaveCsv; },
     .default_flag = false, .dialog = "chkSaveCsv"},
    {.name = "SaveDistance", .type = SettingType::kFlag, .line = kG + 5, .field = 1,
     .flag = [](S& s, int) -> bool& { return s.SaveDistance; },
     .default_flag = true, .dialog = "chkSaveDistance"},
    {.name = "Lag", .type = SettingType::kNumber, .line = kG + 6, .field = 1,
     .number = [](S& s, int) -> int32_t& { return s.Lag; },
     .default_number = 500, .limit = {0, 60000},
     .dialog = "lblLag", .dialog_limit = {0, 100}, .step = 10,
     .guide = "Please input the Capture adjustment time. ",
     .why_wider = "the default is 500 ms, above the dialog's 100, and a game that repaints "
                  "slowly needs seconds; a minute at most",
     .unit = "ms"},
    {.name = "StartDelay", .type = SettingType::kNumber, .line = kG + 7, .field = 1,
     .number = [](S& s, int) -> int32_t& { return s.StartDelay; },
     .default_number = 15, .limit = {0, 300},
     .dialog = "lblStartDelay", .step = 5,
     .guide = "Please input delay time until the start of \r\n the MMO client is confirmed when "
              "starting. ",
     .unit = "seconds"},
    {.name = "StartUp", .type = SettingType::kFlag, .line = kG + 8, .field = 1, .count = 2,
     .after = ", ",
     .flag = [](S& s, int i) -> bool& { return s.StartUp[i]; },
     .default_flag = false, .dialog = "chkStartUp"},
    {.name = "StartUpPath", .type = SettingType::kText, .line = kG + 8, .field = 2, .count = 2,
     .after = " ,",
     .text = [](S& s, int i) -> std::string& { return s.StartUpPath[i]; },
     .default_text = "", .limit = kText, .dialog = "txtStartUp"},
    {.name = "StartUpDelay", .type = SettingType::kNumber, .line = kG + 10, .field = 1,
     .number = [](S& s, int) -> int32_t& { return s.StartUpDelay; },
     .default_number = 15, .limit = {0, 300},
     .dialog = "lblStartUpDelay", .step = 5,
     .guide = "Please input time to delay the start of \r\n the application of automatic start "
              "setting 2. ",
     .unit = "seconds"},
    {.name = "DoHLCheckExec", .type = SettingType::kFlag, .line = kG + 11, .field = 1,
     .flag = [](S& s, int) -> bool& { return s.DoHLCheckExec; },
     .default_flag = false, .dialog = "chkDoHLCheckExec"},
    {.name = "DoHLInterval", .type = SettingType::kNumber, .line = kG + 11, .field = 2,
     .number = [](S& s, int) -> int32_t& { return s.DoHLInterval; },
     .default_number = 1000, .limit = {100, 2000},
     .dialog = "lblDoHLInterval", .step = 100,
     .guide = "Please input the cycle when \r\n the automatic screen shot is executed. ",
     .unit = "ms"},
    {.name = "SaveFormat", .type = SettingType::kText, .line = kG + 12, .field = 1,
     .text = [](S& s, int) -> std::string& { return s.SaveFormat; },
     .default_text = ".png", .limit = kText, .rule = TextRule::kChoice,
     .choices = {".bmp", ".png", ".jpg90", ".jpg70"}, .in_column = true,
     .dialog = "optSaveFormat"},
    {.name = "Gesture", .type = SettingType::kFlag, .line = kG + 13, .field = 1,
     .flag = [](S& s, int) -> bool& { return s.Gesture; },
     .default_flag = false, .dialog = "chkGesture"},
    {.name = "GestureTime", .type = SettingType::kNumber, .line = kG + 13, .field = 2,
     .number = [](S& s, int) -> int32_t& { return s.GestureTime; },
     .default_number = 500, .limit = {100, 1000},
     .dialog = "lblGestureTime", .step = 50,
     .guide = "Please input the input receipt time of \r\n the mouse gesture. ", .unit = "ms"},
    {.name = "MoneyScan", .type = SettingType::kFlag, .line = kG + 14, .field = 1,
     .flag = [](S& s, int) -> bool& { return s.MoneyScan; },
     .default_flag = false, .dialog = "chkMoneyScan"},
    {.name = "MoneyWait", .type = SettingType::kNumber, .line = kG + 14, .field = 2,
     .number = [](S& s, int) -> int32_t& { return s.MoneyWait; },
     .default_number = 1500, .limit = {0, 10000},
     .dialog = "lblMoneyWait", .step = 100,
     .guide = "Please input the standby time when \r\n money is done in the watch. ", .unit = "ms"},
    {.name = "Graph", .type = SettingType::kFlag, .line = kG + 15, .field = 1,
     .flag = [](S& s, int) -> bool& { return s.Graph; },
     .default_flag = true, .dialog = "chkGraph"},
    {.name = "GraphTimeScale", .type = SettingType::kNumber, .line = kG + 15, .field = 2,
     .number = [](S& s, int) -> int32_t& { return s.GraphTimeScale; },
     .default_number = 20, .limit = {10, 250},
     .dialog = "lblGraphTimeScale", .step = 10,
     .guide = "Please input the data number of axes of \r\n the time of the graph. ",
     .unit = "points"},
    {.name = "GraphAveNum", .type = SettingType::kNumber, .line = kG + 15, .field = 3,
     .number = [](S& s, int) -> int32_t& { return s.GraphAveNum; },
     .default_number = 10, .limit = {2, 20},
     .dialog = "lblGraphAveNum", .step = 1,
     .guide = "Please input the number of data that \r\n the graph levels. ", .unit = "samples"},

    {.name = "BinaryThreshold", .type = SettingType::kNumber, .line = kB, .field = 1,
     .count = kAreaCount, .line_step = kAreaBlockLines,
     .number = [](S& s, int a) -> int32_t& { return s.BinaryThreshold[a]; },
     .default_from = DefaultFrom::kAreaTable, .limit = kAnyNumber, .why_wider = kNotOffered},
    {.name = "BinaryMask", .type = SettingType::kNumber, .line = kB, .field = 2,
     .count = kAreaCount, .line_step = kAreaBlockLines,
     .number = [](S& s, int a) -> int32_t& { return s.BinaryMask[a]; },
     .default_from = DefaultFrom::kAreaTable, .limit = kAnyNumber, .why_wider = kNotOffered},
    {.name = "PatternSize.Width", .type = SettingType::kNumber, .line = kB + 1, .field = 1,
     .count = kAreaCount, .line_step = kAreaBlockLines,
     .number = [](S& s, int a) -> int32_t& { return s.PatternSize[a].Width; },
     .default_from = DefaultFrom::kAreaTable, .limit = {1, 256},
     .why_wider = "not offered by the options dialog; a glyph has a column at least, and 256 "
                  "columns of 4 digits are the longest pattern a field holds",
     .unit = "columns"},
    {.name = "PatternSize.Height", .type = SettingType::kNumber, .line = kB + 1, .field = 2,
     .count = kAreaCount, .line_step = kAreaBlockLines,
     .number = [](S& s, int a) -> int32_t& { return s.PatternSize[a].Height; },
     .default_from = DefaultFrom::kAreaTable, .limit = {1, 16},
     .why_wider = "not offered by the options dialog; a column code holds 16 rows",
     .unit = "rows"},
    {.name = "PatternCode", .type = SettingType::kText, .line = kB + 2, .field = 1,
     .count = kPatternCount, .line_step = kAreaBlockLines, .group = kGlyphCount, .after = "  , ",
     .text = [](S& s, int i) -> std::string& {
       // The quotient is the area and the remainder the glyph, so instance kGlyphCount + 3 is
       // glyph 3 of area 1. SettingLine makes the same split through the row's group, and
       // SettingValueProblem divides by kGlyphCount to find the area, so the three must change
       // together.
       return s.PatternCode[i / kGlyphCount][i % kGlyphCount];
     },
     .default_from = DefaultFrom::kAreaTable, .limit = kText, .rule = TextRule::kPattern,
     .trim = true},
};
// clang-format on

}  // namespace

std::span<const SettingRow> SettingRows() { return kRows; }

// Searches from the top and compares the whole name, case included, so "lag" does not find "Lag".
// The reference points into the constant table and stays valid while the program runs.
const SettingRow& SettingNamed(std::string_view name) {
  for (const SettingRow& row : kRows) {
    if (name == row.name) return row;
  }
  // There is no row to return here, so the function relies on Raise not coming back.
  Raise(kErrInvalidCall);
}

// The default dialog_limit of {0, -1} has its minimum above its maximum, which marks it as not
// set. Lag sets {0, 100} and gets that, though its file limit is {0, 60000}; CaptureInterval sets
// none and gets its limit, {1, 1440}.
NumberLimit DialogLimit(const SettingRow& row) {
  return row.dialog_limit.min <= row.dialog_limit.max ? row.dialog_limit : row.limit;
}

// Instances in one group stand on consecutive lines, and each new group starts line_step lines
// after the previous one. With group 1 the remainder is 0, so StartUp's instance 1 is on kG + 8 +
// 1. For PatternCode, instance kGlyphCount + 3 gives kB + 2 + kAreaBlockLines + 3. The instance is
// not checked against count.
int SettingLine(const SettingRow& row, int instance) {
  return row.line + (instance / row.group) * row.line_step + instance % row.group;
}

bool IsGlyphPattern(std::string_view text, int32_t glyph_width) {
  // The width is tested first because a negative one would turn into a huge size_t in the product.
  // A width of 6 asks for exactly 24 characters.
  if (glyph_width < 1 || text.size() != 4 * static_cast<size_t>(glyph_width)) return false;
  for (char c : text) {
    // Lower-case digits are refused too: "00ff" is no pattern of width 1, "00FF" is.
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

// Returns 0 for a good value. The row's type decides which argument counts: text is ignored for a
// number and number for a text. Nothing is raised here, so the caller chooses what to do with a
// damaged field.
int SettingValueProblem(const SettingRow& row, int instance, const SettingRecord& s, int32_t number,
                        const std::string& text) {
  switch (row.type) {
    case SettingType::kFlag:
      return 0;
    case SettingType::kNumber:
      // Both ends belong to the range: StartDelay takes 0 and 300, while 301 gives kErrOverflow.
      return row.limit.Holds(number) ? 0 : kErrOverflow;
    case SettingType::kText:
      break;
  }
  // Length comes before the rule, so an overlong pattern or file name reports kErrOverflow, not
  // the error of its rule.
  if (Utf16Length(text) > static_cast<size_t>(row.limit.max)) return kErrOverflow;
  switch (row.rule) {
    case TextRule::kAny:
      return 0;
    case TextRule::kFileName:
      // An empty name passes, since SaveFileProblem finds no refused character in it and it is
      // short enough.
      return SaveFileProblem(text).empty() ? 0 : kErrBadFileName;
    case TextRule::kPattern:
      // The width comes from the record, not from the row, so s must already hold this area's
      // PatternSize. The file's order provides for that, with the size one line above the first
      // pattern. Against a stale width, a good pattern would be refused.
      return IsGlyphPattern(text, s.PatternSize[instance / kGlyphCount].Width) ? 0
                                                                               : kErrTypeMismatch;
    case TextRule::kChoice:
      for (const char* choice : row.choices) {
        // Unused places in choices are nullptr and must be skipped, as comparing a string with a
        // null pointer is undefined. The match is exact, so ".PNG" and an empty text are refused.
        if (choice != nullptr && text == choice) return 0;
      }
      return kErrTypeMismatch;
  }
  return 0;
}

}  // namespace rw
