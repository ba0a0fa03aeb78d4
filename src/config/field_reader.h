#pragma once
// The configuration file's field stream, and the written form of a text field.
//
// After a title line that is read whole, the file is a stream of fields separated by commas
// or line ends (CR LF, LF or CR); a record takes the next fields whatever line they stand on.
// Blanks (spaces and tabs) around a field are ignored. A field that begins with a double quote
// runs to the next double quote, may hold commas, and ends at the latest with its line; what
// follows the closing quote up to the next separator is dropped. No field ever holds a line end.
//
// Failures raise RwError: 62 when the text ends before a field, 13 when a number or flag does
// not convert, 6 when a number does not fit 32 bits. The reader works on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace rw {

class FieldReader {
 public:
  explicit FieldReader(std::string text) : text_(std::move(text)) {}

  // The rest of the current line, unchanged, and moves to the next line.
  std::string ReadLine();
  // The next field as text: unquoted, trimmed of blanks; quoted, the text between the quotes.
  std::string ReadText();
  // The next field as a 32-bit integer: optional sign and decimal digits, nothing else.
  int32_t ReadNumber();
  // The next field as a flag: "True" or "False" in any letter case, or an integer (0 is false,
  // any other value true).
  bool ReadFlag();
  // Reads a field and drops it (the comment that ends every record).
  void SkipField() { ReadText(); }

  // True when nothing at all is left to read.
  bool AtEnd() const { return pos_ >= text_.size() && !after_comma_; }

 private:
  // Moves past one CR LF, CR or LF at the current position, if there is one.
  void SkipLineEnd();

  std::string text_;
  size_t pos_ = 0;
  // The last field ended with a comma, so one (possibly empty) field still follows even at the
  // end of the text.
  bool after_comma_ = false;
};

// Conversions of one field's text, as the reader applies them after trimming.
int32_t ParseNumberField(std::string_view field);
bool ParseFlagField(std::string_view field);

// The text without blanks (spaces and tabs) at either end.
std::string_view TrimBlanks(std::string_view text);

// How a text field is written so that the reader gets it back without shifting any later field.
// A text is written as it is unless it holds a comma or its first non-blank character is a double
// quote; then it is written in double quotes. A quoted field cannot hold a double quote, so the
// double quotes inside such a text are dropped. Line ends are always dropped (a field cannot hold
// one, and the text would otherwise break its record in two).
std::string FieldText(std::string_view text);

}  // namespace rw
