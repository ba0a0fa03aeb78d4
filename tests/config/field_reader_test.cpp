// The configuration file's field stream: separators, blanks, quotes, numbers, flags, and the
// written form of text fields that must come back without shifting later fields.
#include "config/field_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/error.h"

namespace rw {
namespace {

// Every field of a text, read as text until the reader reports the end (code 62).
std::vector<std::string> AllFields(const std::string& text) {
  FieldReader r(text);
  std::vector<std::string> fields;
  for (;;) {
    try {
      fields.push_back(r.ReadText());
    } catch (const RwError& e) {
      EXPECT_EQ(e.code(), kErrInputPastEnd) << "text: " << text;
      return fields;
    }
    // Each field but the last uses up at least one separator character, so n characters hold at
    // most n + 1 fields. "," is the limit case: one character, two empty fields. More than that
    // means the reader is stuck.
    if (fields.size() > text.size() + 1) {
      ADD_FAILURE() << "reader makes no progress on: " << text;
      return fields;
    }
  }
}

// Gives 0 when nothing was thrown, which the case tables use as "no error". Exceptions other than
// RwError pass through and fail the test.
int ErrorCode(const std::function<void()>& f) {
  try {
    f();
  } catch (const RwError& e) {
    return e.code();
  }
  return 0;
}

struct StreamCase {
  const char* name;
  std::string text;
  std::vector<std::string> fields;
};

// A comma promises another field, so "a," ends with an empty one, while a final line end just
// closes the field before it. CR LF counts as one end: "a", CR LF, CR LF, "b" gives one empty
// field between, not three. Quotes count only when they open the field, after its leading blanks.
TEST(FieldReader, SplitsTheStreamAtCommasAndLineEnds) {
  const StreamCase cases[] = {
      {"commas and CR LF", "a,b\r\nc", {"a", "b", "c"}},
      {"LF and lone CR", "a\nb\rc\r\n", {"a", "b", "c"}},
      {"blanks and tabs trimmed", "  a  ,\t b \t\r\n", {"a", "b"}},
      {"inner blanks kept", " two words , x", {"two words", "x"}},
      {"quoted field holds commas", "\"x, y\" , z", {"x, y", "z"}},
      {"quoted field keeps its blanks", "  \"  q  \"  ,r", {"  q  ", "r"}},
      {"text after the closing quote dropped", "\"abc\"def,g", {"abc", "g"}},
      {"unclosed quote ends with its line", "\"open,\r\nnext", {"open,", "next"}},
      {"quote inside an unquoted field", "say \"hi\",x", {"say \"hi\"", "x"}},
      {"empty field between commas", "a,,b", {"a", "", "b"}},
      {"empty field after a comma at line end", "a,\r\nb", {"a", "", "b"}},
      {"comma at the very end", "a,", {"a", ""}},
      {"blank line is an empty field", "a\r\n\r\nb", {"a", "", "b"}},
      {"one line end", "\r\n", {""}},
      {"no line end at the end", "last", {"last"}},
      {"empty text", "", {}},
  };
  for (const StreamCase& c : cases) {
    EXPECT_EQ(AllFields(c.text), c.fields) << c.name;
  }
}

// A line end separates fields just as a comma does, so the caller's sequence of reads, not the
// line layout, decides which value belongs to which setting. One read too many or too few shifts
// those after it.
TEST(FieldReader, RecordsAreNotBoundToLines) {
  // Three numbers of one record over two lines, then a comment and a flag on the next.
  FieldReader r("   1 ,   2\r\n 3, comment\r\nTRUE");
  EXPECT_EQ(r.ReadNumber(), 1);
  EXPECT_EQ(r.ReadNumber(), 2);
  EXPECT_EQ(r.ReadNumber(), 3);
  r.SkipField();
  EXPECT_TRUE(r.ReadFlag());
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(ErrorCode([&] { r.ReadText(); }), kErrInputPastEnd);
}

// ReadLine bypasses the field rules: commas, quotes and trailing blanks come back as they stand
// and only the line end is removed. The next field read starts on the following line.
TEST(FieldReader, ReadLineTakesTheWholeLine) {
  FieldReader r("Title, with \"comma\"  \r\n  x  ,y");
  EXPECT_EQ(r.ReadLine(), "Title, with \"comma\"  ");
  EXPECT_EQ(r.ReadText(), "x");
  EXPECT_EQ(r.ReadText(), "y");

  FieldReader only("only");
  EXPECT_EQ(only.ReadLine(), "only");
  EXPECT_EQ(ErrorCode([&] { only.ReadText(); }), kErrInputPastEnd);

  // An empty text holds no line at all, so this is an error rather than an empty result.
  FieldReader empty("");
  EXPECT_EQ(ErrorCode([&] { empty.ReadLine(); }), kErrInputPastEnd);
}

// Well-formed digits outside the 32-bit range give overflow; text that is no whole number gives a
// type mismatch. 2147483648 is one above the largest value and overflows, while -2147483648 still
// fits.
TEST(FieldReader, NumbersAreWholeIntegers) {
  struct Case {
    std::string field;
    int32_t value;  // when code is 0
    int code;
  };
  const Case cases[] = {
      {"35", 35, 0},
      {" -1 ", -1, 0},
      {"+7", 7, 0},
      {"0", 0, 0},
      {"007", 7, 0},
      {"2147483647", 2147483647, 0},
      {"-2147483648", INT32_MIN, 0},
      {"2147483648", 0, kErrOverflow},
      {"-2147483649", 0, kErrOverflow},
      {"99999999999999999999999", 0, kErrOverflow},
      {"", 0, kErrTypeMismatch},
      {"   ", 0, kErrTypeMismatch},
      {"-", 0, kErrTypeMismatch},
      {"1.5", 0, kErrTypeMismatch},
      {"1e3", 0, kErrTypeMismatch},
      {"0x10", 0, kErrTypeMismatch},
      {"1 2", 0, kErrTypeMismatch},
      {"abc", 0, kErrTypeMismatch},
      {"True", 0, kErrTypeMismatch},
  };
  for (const Case& c : cases) {
    int32_t got = 0;
    EXPECT_EQ(ErrorCode([&] { got = ParseNumberField(c.field); }), c.code) << c.field;
    if (c.code == 0) {
      EXPECT_EQ(got, c.value) << c.field;
    }
  }
  // The quotes preserve the blanks as text, but the number conversion trims them, so " 12 " still
  // reads as 12.
  FieldReader quoted("\" 12 \",x");
  EXPECT_EQ(quoted.ReadNumber(), 12);
}

// A number used as a flag is judged by whether it is zero, not by its size: the 20-digit case is
// true, although ReadNumber's conversion would overflow on such a value.
TEST(FieldReader, FlagsInAnyCaseOrAsNumbers) {
  struct Case {
    std::string field;
    bool value;
    int code;
  };
  const Case cases[] = {
      {"True", true, 0},
      {"true", true, 0},
      {"TRUE", true, 0},
      {"tRuE", true, 0},
      {" True ", true, 0},
      {"False", false, 0},
      {"false", false, 0},
      {"FALSE", false, 0},
      {"0", false, 0},
      {"000", false, 0},
      {"-0", false, 0},
      {"-1", true, 0},
      {"1", true, 0},
      {"12345678901234567890", true, 0},
      {"", false, kErrTypeMismatch},
      {"Tru", false, kErrTypeMismatch},
      {"yes", false, kErrTypeMismatch},
      {"#TRUE#", false, kErrTypeMismatch},
      {"1.0", false, kErrTypeMismatch},
      {"True False", false, kErrTypeMismatch},
  };
  for (const Case& c : cases) {
    // Starts as the opposite of the expected value, so a parser that returns without an error but
    // with the wrong answer cannot pass by luck.
    bool got = !c.value;
    EXPECT_EQ(ErrorCode([&] { got = ParseFlagField(c.field); }), c.code) << c.field;
    if (c.code == 0) {
      EXPECT_EQ(got, c.value) << c.field;
    }
  }
}

// Quoting is needed for a comma, or for a double quote that comes first after any blanks, as the
// reader would take that one for an opening quote. There is no escape for a quote inside a quoted
// field: a,"b" wrapped unchanged would read back as "a,", so inner quotes are dropped. Line ends
// are dropped in either form.
TEST(FieldText, QuotesOnlyWhatWouldOtherwiseShift) {
  struct Case {
    std::string text;
    std::string written;
  };
  const Case cases[] = {
      {"C:\\Games\\Maple", "C:\\Games\\Maple"},
      {"", ""},
      {"say \"hi\"", "say \"hi\""},
      {"C:\\a,b", "\"C:\\a,b\""},
      {",", "\",\""},
      {"\"quoted", "\"quoted\""},
      {"  \"lead", "\"  lead\""},
      {"a,\"b\"", "\"a,b\""},
      {"line\r\nbreak", "linebreak"},
      {"cr\ronly,x", "\"cronly,x\""},
  };
  for (const Case& c : cases) EXPECT_EQ(FieldText(c.text), c.written) << c.text;
}

// Whatever a text holds, its written form is exactly one field: the next field follows it.
// What comes back is the text itself when it was quoted (less its double quotes and line ends),
// and the text without surrounding blanks otherwise.
TEST(FieldText, WrittenTextIsAlwaysOneFieldAndComesBack) {
  // Built from the characters the reader treats specially plus a few plain ones, so short random
  // texts hit many combinations of them.
  const std::string alphabet = "ab ,\"\t\r\n\\:";
  // A fixed seed repeats the same texts on each run with the same library, so a failure can be
  // reproduced.
  std::mt19937 gen(20240305);
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  for (int i = 0; i < 3000; ++i) {
    std::string text;
    for (int n = length(gen); n > 0; --n) text.push_back(alphabet[pick(gen)]);
    const std::string written = FieldText(text);
    // The blank before the comma and the second field show a shift at once: if the written form
    // were split or left open, the next read would not be "next".
    FieldReader r(written + " , next\r\n");
    const std::string back = r.ReadText();
    ASSERT_EQ(r.ReadText(), "next") << "text: " << text << " written: " << written;

    // The text less its line ends, which FieldText removes before anything else is compared.
    std::string plain;
    for (char c : text) {
      if (c != '\r' && c != '\n') plain.push_back(c);
    }
    // A leading quote can stand here only for added quoting, since a text that itself begins with
    // one is written quoted as well.
    const bool quoted = !written.empty() && written.front() == '"';
    if (quoted) {
      std::string unquoted;
      for (char c : plain) {
        if (c != '"') unquoted.push_back(c);
      }
      EXPECT_EQ(back, unquoted) << "text: " << text;
    } else {
      EXPECT_EQ(back, std::string(TrimBlanks(plain))) << "text: " << text;
      // An unquoted comma would split the field, so a text containing one must have taken the
      // quoted branch.
      EXPECT_EQ(plain.find(','), std::string::npos);
    }
  }
}

// Random bytes are read as a line and then as text, flag and number in turn. The loop has no
// normal exit: it ends with one of the three reader errors, or the read limit reports a reader
// that stands still.
TEST(FieldReader, AnyBytesEndInAnErrorNotALoop) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> length(0, 40);
  for (int i = 0; i < 2000; ++i) {
    std::string text;
    for (int n = length(gen); n > 0; --n) text.push_back(static_cast<char>(byte(gen)));
    FieldReader r(text);
    size_t reads = 0;
    try {
      // Inside the try because a text of length 0 already fails here with the past-end error.
      r.ReadLine();
      for (;; ++reads) {
        ASSERT_LE(reads, text.size() + 1) << "no progress";
        switch (reads % 3) {
          case 0:
            r.ReadText();
            break;
          case 1:
            (void)r.ReadFlag();
            break;
          default:
            (void)r.ReadNumber();
            break;
        }
      }
    } catch (const RwError& e) {
      EXPECT_TRUE(e.code() == kErrInputPastEnd || e.code() == kErrTypeMismatch ||
                  e.code() == kErrOverflow)
          << e.code();
    }
  }
}

}  // namespace
}  // namespace rw
