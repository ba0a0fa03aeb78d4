// Text files that keep every character: the narrow code page while it holds the text, else
// UTF-8 behind a byte-order mark, never the two in one file.
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <string>

#include "toolkit/headless/headless_platform.h"

namespace rw {
namespace {

using CodePage = HeadlessFileSystem::NarrowCodePage;

const std::string kBom = "\xEF\xBB\xBF";
const std::string kJapanese = "C:\\\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0";  // C:\ゲーム
const std::string kCyrillic = "C:\\\xD0\x98\xD0\xB3\xD1\x80\xD0\xB0";      // C:\Игра
const std::string kLatin =
    "C:\\Donn\xC3\xA9"
    "es";                                                          // C:\Données
const std::string kDots = "\xEF\xBD\xA5\xEF\xBD\xA5\xEF\xBD\xA5";  // ･･･

class TextFileTest : public ::testing::Test {
 protected:
  void SetUp() override { fs.SetNarrowCodePage(CodePage::kLatin1); }
  HeadlessPlatform platform;
  HeadlessFileSystem& fs = platform.fs;
  const std::string path = "C:\\Ratewright\\t.txt";
};

TEST_F(TextFileTest, TheCodePageWhileItHoldsEveryCharacterElseUtf8WithItsMark) {
  struct Case {
    std::string text;
    std::string bytes;
  };
  const Case cases[] = {
      {"plain\r\n", "plain\r\n"},
      {kLatin + "\r\n",
       "C:\\Donn\xE9"
       "es\r\n"},  // one byte per character, as before
      {kJapanese, kBom + kJapanese},
      {kLatin + " " + kCyrillic, kBom + kLatin + " " + kCyrillic},  // all of it UTF-8
      {"", ""},
      // "ï»¿" in the code page is the mark's bytes: as UTF-8 it reads back.
      {"\xC3\xAF\xC2\xBB\xC2\xBFx", kBom + "\xC3\xAF\xC2\xBB\xC2\xBFx"},
  };
  for (const Case& c : cases) {
    SaveTextFile(fs, path, c.text);
    EXPECT_EQ(fs.FileBytes(path), c.bytes) << c.text;
    EXPECT_EQ(LoadTextFile(fs, path), c.text) << c.text;
    SaveTextFileToDisk(fs, path, c.text);
    EXPECT_EQ(fs.FileBytes(path), c.bytes) << c.text;
  }
  // A UTF-8 code page holds everything: the file is the text itself, without a mark.
  fs.SetNarrowCodePage(CodePage::kUtf8);
  SaveTextFile(fs, path, kJapanese);
  EXPECT_EQ(fs.FileBytes(path), kJapanese);
  // Unless the text itself begins with U+FEFF: then the mark goes before it.
  SaveTextFile(fs, path, kBom + "x");
  EXPECT_EQ(fs.FileBytes(path), kBom + kBom + "x");
  EXPECT_EQ(LoadTextFile(fs, path), kBom + "x");
}

TEST_F(TextFileTest, AnAppendKeepsTheFileInOneEncoding) {
  struct Case {
    const char* name;
    std::string before;  // the file's bytes; "-" for no file
    std::string append;
    std::string after;
  };
  const Case cases[] = {
      {"new file, narrow", "-", "a\r\n", "a\r\n"},
      {"new file, wide", "-", kDots, kBom + kDots},
      {"empty file", "", kDots, kBom + kDots},
      {"narrow stays narrow", "a\r\n", kLatin,
       "a\r\nC:\\Donn\xE9"
       "es"},
      // The old text is carried over whole, its Latin-1 letters too.
      {"narrow becomes UTF-8", "\xE9\r\n", kDots, kBom + "\xC3\xA9\r\n" + kDots},
      {"UTF-8 stays UTF-8", kBom + kDots, "b", kBom + kDots + "b"},
      {"UTF-8 takes Latin letters as UTF-8", kBom + "x", kLatin, kBom + "x" + kLatin},
  };
  for (const Case& c : cases) {
    if (fs.FileExists(path)) fs.DeleteFile(path);
    if (c.before != "-") fs.PutFile(path, c.before);
    AppendTextFile(fs, path, c.append);
    EXPECT_EQ(fs.FileBytes(path), c.after) << c.name;
  }
}

TEST_F(TextFileTest, AMarkedFileIsReadAsValidUtf8) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
  const Case cases[] = {
      {kBom + kCyrillic, kCyrillic},
      {kBom, ""},
      {"\xEF\xBB", "\xC3\xAF\xC2\xBB"},  // no whole mark: Latin-1 bytes
      {kBom + "a\xFF"
              "b",
       "a" + bad + "b"},
      {kBom + "\xC0\xAF", bad + bad},                      // overlong
      {kBom + "\xED\xA0\x80", bad + bad + bad},            // a surrogate
      {kBom + "\xF4\x90\x80\x80", bad + bad + bad + bad},  // beyond U+10FFFF
      {kBom + "\xE3\x82", bad + bad},                      // cut short at the end
      {kBom + "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},     // four bytes, valid
  };
  for (const Case& c : cases) {
    fs.PutFile(path, c.bytes);
    EXPECT_EQ(LoadTextFile(fs, path), c.text);
  }
}

}  // namespace
}  // namespace rw
