/*
 * Walks a configuration text with one forward-moving position, cutting it into fields and
 * converting them, and produces the matching written form of a text field. Numbers and flags are
 * first cut out by ReadText and then passed to the parse functions, so quoting and separators are
 * handled in one place. The position and the after-comma mark together decide whether another
 * field exists.
 */
#include "config/field_reader.h"

#include <cstdint>
#include <limits>

#include "platform/error.h"

namespace rw {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

// Splits an optional sign from the digits; false when the rest is not one or more digits.
bool SplitInteger(std::string_view field, bool& negative, std::string_view& digits) {
  negative = false;
  if (!field.empty() && (field[0] == '+' || field[0] == '-')) {
    negative = field[0] == '-';
    field.remove_prefix(1);
  }
  if (field.empty()) return false;
  for (char c : field) {
    if (!IsDigit(c)) return false;
  }
  digits = field;
  return true;
}

}  // namespace

// The result is a view into the caller's characters, so it must not outlive them.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

int32_t ParseNumberField(std::string_view field) {
  bool negative = false;
  std::string_view digits;
  if (!SplitInteger(TrimBlanks(field), negative, digits)) Raise(kErrTypeMismatch);
  // Accumulated as a negative value so that the most negative 32-bit number fits.
  constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
  int64_t value = 0;
  for (char c : digits) {
    value = value * 10 - (c - '0');
    // Checking after each digit also keeps the 64-bit value from overflowing on a very long digit
    // string. Unsigned "2147483648" passes here as exactly kMin and is rejected only after the
    // negation below.
    if (value < kMin) Raise(kErrOverflow);
  }
  if (!negative) {
    value = -value;
    if (value > std::numeric_limits<int32_t>::max()) Raise(kErrOverflow);
  }
  return static_cast<int32_t>(value);
}

bool ParseFlagField(std::string_view field) {
  field = TrimBlanks(field);
  if (EqualsNoCase(field, "true")) return true;
  if (EqualsNoCase(field, "false")) return false;
  bool negative = false;
  std::string_view digits;
  if (!SplitInteger(field, negative, digits)) Raise(kErrTypeMismatch);
  // The digits are scanned, not converted, so a flag of any length cannot overflow: "-0" and "000"
  // are false, "007" is true.
  return digits.find_first_not_of('0') != std::string_view::npos;
}

std::string FieldReader::ReadLine() {
  if (pos_ >= text_.size()) Raise(kErrInputPastEnd);
  after_comma_ = false;
  size_t start = pos_;
  while (pos_ < text_.size() && !IsLineEnd(text_[pos_])) ++pos_;
  std::string line(std::string_view(text_).substr(start, pos_ - start));
  SkipLineEnd();
  return line;
}

void FieldReader::SkipLineEnd() {
  if (pos_ < text_.size() && text_[pos_] == '\r') {
    ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  } else if (pos_ < text_.size() && text_[pos_] == '\n') {
    ++pos_;
  }
}

std::string FieldReader::ReadText() {
  // Must come before the mark is cleared, because AtEnd depends on it: after "a," one empty field
  // is still due, and only the read after that raises.
  if (AtEnd()) Raise(kErrInputPastEnd);
  after_comma_ = false;
  const size_t n = text_.size();
  while (pos_ < n && IsBlank(text_[pos_])) ++pos_;

  std::string field;
  if (pos_ < n && text_[pos_] == '"') {
    size_t start = ++pos_;
    while (pos_ < n && text_[pos_] != '"' && !IsLineEnd(text_[pos_])) ++pos_;
    field.assign(std::string_view(text_).substr(start, pos_ - start));
    // Without a closing quote the scan above stopped at the line end, so the field is kept as far
    // as it got and the next line stays intact.
    if (pos_ < n && text_[pos_] == '"') {
      ++pos_;
      // Whatever stands between the closing quote and the separator is not part of the field.
      while (pos_ < n && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    }
  } else {
    size_t start = pos_;
    while (pos_ < n && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    field.assign(TrimBlanks(std::string_view(text_).substr(start, pos_ - start)));
  }

  if (pos_ < n && text_[pos_] == ',') {
    ++pos_;
    after_comma_ = true;
  } else {
    // A CR LF pair counts as one separator; taken as two, it would add an empty field and shift
    // all later ones.
    SkipLineEnd();
  }
  return field;
}

// The field is consumed before it is converted, so after a failed conversion the reader already
// stands at the next field.
int32_t FieldReader::ReadNumber() { return ParseNumberField(ReadText()); }

bool FieldReader::ReadFlag() { return ParseFlagField(ReadText()); }

std::string FieldText(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (char c : text) {
    if (!IsLineEnd(c)) plain.push_back(c);
  }
  std::string_view lead = TrimBlanks(plain);
  // Tested on the trimmed text because ReadText skips blanks before looking for a quote. For
  // example, a"b is written unchanged, while a,"b" becomes "a,b".
  bool needs_quotes = plain.find(',') != std::string::npos || (!lead.empty() && lead[0] == '"');
  if (!needs_quotes) return plain;
  std::string quoted = "\"";
  for (char c : plain) {
    if (c != '"') quoted.push_back(c);
  }
  quoted.push_back('"');
  return quoted;
}

}  // namespace rw
