#include "config/string_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace rw {
namespace {

TEST(StringBufferTest, NewBufferIsEmptyWith1024) {
  clsStringBuffer b;
  EXPECT_EQ(b.Text(), "");
  EXPECT_EQ(b.BufferSize(), 1024);
  EXPECT_EQ(b.Length(), 0);
}

struct GrowCase {
  int appended;  // characters appended in one piece to a new buffer
  int want_size;
};

TEST(StringBufferTest, GrowsInStepsOf256KeepingOneSpare) {
  const GrowCase cases[] = {
      {1023, 1024}, {1024, 1280}, {1279, 1280}, {1280, 1536}, {2000, 2048}, {0, 1024},
  };
  for (const GrowCase& c : cases) {
    clsStringBuffer b;
    b.Append(std::string(c.appended, 'x'));
    EXPECT_EQ(b.BufferSize(), c.want_size) << c.appended;
    EXPECT_EQ(b.Text(), std::string(c.appended, 'x'));
  }
  // Many small appends grow the same way as one big one.
  clsStringBuffer b;
  for (int i = 0; i < 1024; ++i) b.Append("y");
  EXPECT_EQ(b.BufferSize(), 1280);
  EXPECT_EQ(b.Length(), 1024);
}

TEST(StringBufferTest, AppendVariants) {
  clsStringBuffer b;
  b.Append2("", "");
  b.Append("");
  EXPECT_EQ(b.Text(), "");
  b.AppendLF("");
  EXPECT_EQ(b.Text(), "\r\n");
  b.Append2("ab", "cd");
  b.Append2LF("e", "");
  b.AppendLF("f");
  b.Append2LF("", "g");
  EXPECT_EQ(b.Text(), "\r\nabcde\r\nf\r\ng\r\n");
  EXPECT_EQ(b.Length(), 15);
}

TEST(StringBufferTest, SetTextReplacesAndKeepsTheCapacity) {
  clsStringBuffer b;
  for (int i = 0; i < 20; ++i) b.Append(std::string(100, 'z'));
  EXPECT_EQ(b.BufferSize(), 2048);
  b.SetText("abc");
  EXPECT_EQ(b.Text(), "abc");
  EXPECT_EQ(b.BufferSize(), 2048);
  b.Append("d");
  EXPECT_EQ(b.Text(), "abcd");
  b.SetText("");
  EXPECT_EQ(b.Text(), "");
  EXPECT_EQ(b.BufferSize(), 2048);
  b.SetText(std::string(2048, 'q'));  // length equal to the capacity: grows
  EXPECT_EQ(b.BufferSize(), 2304);
  EXPECT_EQ(b.Length(), 2048);
}

TEST(StringBufferTest, SetBufferSize) {
  clsStringBuffer b;
  b.Append("abcdefghijklmnopqrst");
  b.SetBufferSize(10);  // cut below the length: the length stays
  EXPECT_EQ(b.BufferSize(), 10);
  EXPECT_EQ(b.Length(), 20);
  EXPECT_EQ(b.Text(), "abcdefghij");
  b.SetBufferSize(0);
  b.SetBufferSize(-5);
  EXPECT_EQ(b.BufferSize(), 10);
  b.SetBufferSize(15);  // grown again with blanks
  EXPECT_EQ(b.Text(), "abcdefghij     ");
  b.Append("X");  // written after the 20 characters in use
  EXPECT_EQ(b.BufferSize(), 271);
  EXPECT_EQ(b.Text(), "abcdefghij          X");
}

TEST(StringBufferTest, CountsUtf16Characters) {
  clsStringBuffer b;
  // 3 bytes in UTF-8 but one character; the emoji is two UTF-16 units.
  const std::string dots = "\xEF\xBD\xA5";       // U+FF65
  const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600
  b.Append(dots + emoji);
  EXPECT_EQ(b.Length(), 3);
  EXPECT_EQ(b.Text(), dots + emoji);
  clsStringBuffer c;
  for (int i = 0; i < 1023; ++i) c.Append(dots);
  EXPECT_EQ(c.BufferSize(), 1024);
  c.Append(dots);
  EXPECT_EQ(c.BufferSize(), 1280);
}

}  // namespace
}  // namespace rw
