#pragma once
// Every setting once: where the configuration file holds it, its type, its default, the values a
// file may give it, and the options dialog's field for it. The configuration file's reader and
// writer, the damaged-field checks, the general defaults and the dialog's number fields all go
// by these rows; the README's table of what the file may hold is checked against them.
//
// Adding a setting: its field in SettingRecord, one row here (at its place in the file), and,
// when the dialog offers it, the control on the options dialog that the row names.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/setting_record.h"

namespace rw {

// The range a number may take; for a text, the range of its length in UTF-16 units.
struct NumberLimit {
  int32_t min;
  int32_t max;
  bool Holds(int32_t v) const { return v >= min && v <= max; }
  friend bool operator==(const NumberLimit&, const NumberLimit&) = default;
};

enum class SettingType { kNumber, kFlag, kText };

// What a text setting must be besides short enough.
enum class TextRule {
  kAny,
  kFileName,  // the start of a file name (SaveFileProblem)
  kPattern,   // a glyph pattern: upper-case hexadecimal, 4 digits per column of its glyph width
  kChoice,    // one of the row's choices
};

// Where a general default comes from, for the rows the area defaults do not set.
enum class DefaultFrom { kRow, kProgramFolder, kAreaTable };

struct SettingRow {
  const char* name;  // as SettingRecord and the README name it
  SettingType type;
  // The configuration-file line of the first instance (line 1 is the title) and the field on
  // that line (from 1). Instance i stands on line + (i / group) * line_step + i % group.
  int line;
  int field;
  int count = 1;
  int line_step = 1;
  int group = 1;
  // What the writer puts after the field, before the next field or the line's comment.
  const char* after = ",";
  // The instance's field in the settings (the one of type's kind is set).
  int32_t& (*number)(SettingRecord&, int) = nullptr;
  bool& (*flag)(SettingRecord&, int) = nullptr;
  std::string& (*text)(SettingRecord&, int) = nullptr;
  // The general default of every instance (for DefaultFrom::kRow).
  DefaultFrom default_from = DefaultFrom::kRow;
  int32_t default_number = 0;
  bool default_flag = false;
  const char* default_text = "";
  // What the file may hold: a number's range, a text's length. A value outside it is a damaged
  // field. Unless why_wider says otherwise, it is what the options dialog can produce.
  NumberLimit limit{0, 0};
  TextRule rule = TextRule::kAny;
  const char* choices[4] = {};
  // Trimmed of blanks when read (the patterns).
  bool trim = false;
  // Written in the eight-character column of the numbers (SaveFormat).
  bool in_column = false;
  // The options dialog's control (nullptr: not offered there); of an array of controls, the
  // array's name (lblCapture_sx for lblCapture_sx(0) ...). A number field's bounds and step,
  // when they are narrower than what the file may hold, and its guide text.
  const char* dialog = nullptr;
  NumberLimit dialog_limit{0, -1};
  int32_t step = 1;
  const char* guide = "";
  // Why the file may hold more than the dialog can produce.
  const char* why_wider = nullptr;
  const char* unit = "";  // of a number, for the README
};

// The settings in the order of the configuration file.
std::span<const SettingRow> SettingRows();
// The row of that name; raises error 5 for a name no row has.
const SettingRow& SettingNamed(std::string_view name);

// The number field's bounds in the options dialog: dialog_limit, or limit when it has none.
NumberLimit DialogLimit(const SettingRow& row);
// The configuration-file line of an instance.
int SettingLine(const SettingRow& row, int instance);

// Lines of the configuration file: the title, the area lines, the general lines, the area
// blocks and the window name.
inline constexpr int kFirstGeneralLine = 2 + kAreaCount;
inline constexpr int kGeneralLines = 16;
inline constexpr int kFirstAreaBlockLine = kFirstGeneralLine + kGeneralLines;
inline constexpr int kAreaBlockLines = 2 + kGlyphCount;
inline constexpr int kWindowNameLine = kFirstAreaBlockLine + kAreaBlockLines * kAreaCount;

// Why a value read for an instance of a row is a damaged field: empty when it is not. Numbers
// and flags are given as number, texts as text; pattern checks read the area's glyph width
// from s. Gives the error the reader raises (6 out of range or too long, 52 a bad file name,
// 13 a pattern or choice that is none).
int SettingValueProblem(const SettingRow& row, int instance, const SettingRecord& s, int32_t number,
                        const std::string& text);

// Whether a text is a glyph pattern of glyph_width columns.
bool IsGlyphPattern(std::string_view text, int32_t glyph_width);

}  // namespace rw
