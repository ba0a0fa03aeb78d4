#include "read_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/config_file.h"
#include "config/settings.h"
#include "platform/bitmap_file.h"
#include "platform/error.h"
#include "read/read_pictures.h"
#include "support/test_program.h"

namespace rw {
namespace {

using read_test::EncodeBmp32;
using read_test::PaintAt;
using read_test::PaintAtAreas;

// The mode decides where the areas lie: Lv is at 35,578 for full screen and at 38,600 for a
// window.
SettingRecord Defaults(ScreenMode mode = ScreenMode::kFullScreen) {
  SettingRecord s;
  ApplyGeneralDefaults(s, "C:\\Ratewright");
  ApplyAreaDefaults(s, mode);
  return s;
}

// The configuration file the program itself writes for these settings.
std::string ConfigFileBytes(const SettingRecord& settings, const std::string& window_name) {
  // A separate program writes the file into its own headless file system, so nothing but the
  // returned bytes reaches the test.
  TestProgram tp;
  tp.prog.SettingData = settings;
  tp.prog.WindowName = window_name;
  // The title is derived from the window name, so it has to be rebuilt after the name is set and
  // before the file is written; otherwise the two would disagree.
  tp.prog.ProgramTitle = BuildProgramTitle(window_name, tp.prog.ProgramVersion);
  ConfigFile(tp.prog, ConfigMode::kWrite);
  return tp.ReadFile("C:\\Ratewright\\RW2MConfig.ini");
}

class ReadToolTest : public ::testing::Test {
 protected:
  ReadToolTest() {
    host.read_file = [this](const std::string& path, uint64_t limit) {
      const auto it = files.find(path);
      if (it == files.end()) Raise(kErrFileNotFound);
      reads.push_back({path, limit});
      return it->second.substr(0, static_cast<size_t>(limit));
    };
  }
  ReadToolResult Read(const std::vector<std::string>& args) { return RunReadTool(args, host); }

  std::map<std::string, std::string> files;
  // Every read asked for: the file and how many bytes at most.
  std::vector<std::pair<std::string, uint64_t>> reads;
  ReadToolHost host;
};

// The numbers where a full-screen game shows them, and the same numbers elsewhere.
const Image kAtDefaults = PaintAtAreas(Defaults(), 1024, 768, {"35", "5000", "123456"});
// None of these numbers lies in a default area, so a plain read gives -1 three times.
const Image kMoved =
    PaintAt(Defaults(), 800, 600, {{{150, 420, "87"}, {250, 440, "3456789"}, {500, 60, "500000"}}});

TEST_F(ReadToolTest, PrintsTheThreeReadingsWithTheirAreas) {
  files["shot.bmp"] = EncodeBmp24(kAtDefaults);
  files["moved.bmp"] = EncodeBmp24(kMoved);
  // The same places without the money number, so even --find has one number it can't get.
  files["two.bmp"] = EncodeBmp24(
      PaintAt(Defaults(), 800, 600, {{{150, 420, "87"}, {250, 440, "3456789"}, {0, 0, nullptr}}}));
  // One picture in three 32-bit layouts; each has to print exactly what the 24-bit file prints.
  files["top-down.bmp"] = EncodeBmp32(kAtDefaults, true, false);
  files["bottom-up.bmp"] = EncodeBmp32(kAtDefaults, false, false);
  files["bitfields.bmp"] = EncodeBmp32(kAtDefaults, false, true);
  SettingRecord moved_settings = Defaults();
  // Lv starts at its first digit, but Exp starts at 240 while its first digit is at 250, so a
  // number need not begin at the area's edge. The money area stays at its default and misses the
  // picture's number.
  moved_settings.CaptureArea[0] = {150, 420, 50, 9};
  moved_settings.CaptureArea[1] = {240, 440, 90, 9};
  files["C:\\Games\\RW2MConfig.ini"] = ConfigFileBytes(moved_settings, "MapleStory");
  files["window.ini"] = ConfigFileBytes(Defaults(ScreenMode::kWindow), "MapleStory Window");

  // The cases also fix what --find prints. An area that already reads is kept: with the moved
  // settings Lv stays at 150,420, while a search from the defaults reports 143,420. A number that
  // is not found keeps its configured area, as the money does at 0,269 in two.bmp. Options may
  // stand before or after the picture's name.
  struct Case {
    std::vector<std::string> args;
    int exit_code;
    const char* out;
  } const cases[] = {
      {{"shot.bmp"},
       kReadAllRead,
       "Lv\t35\t35,578,50,9\nExp\t5000\t463,570,90,9\nMMO Money\t123456\t0,269,146,9\n"},
      {{"--find", "shot.bmp"},
       kReadAllRead,
       "Lv\t35\t35,578,50,9\nExp\t5000\t463,570,90,9\nMMO Money\t123456\t0,269,146,9\n"},
      {{"top-down.bmp"},
       kReadAllRead,
       "Lv\t35\t35,578,50,9\nExp\t5000\t463,570,90,9\nMMO Money\t123456\t0,269,146,9\n"},
      {{"bottom-up.bmp"},
       kReadAllRead,
       "Lv\t35\t35,578,50,9\nExp\t5000\t463,570,90,9\nMMO Money\t123456\t0,269,146,9\n"},
      {{"bitfields.bmp"},
       kReadAllRead,
       "Lv\t35\t35,578,50,9\nExp\t5000\t463,570,90,9\nMMO Money\t123456\t0,269,146,9\n"},
      {{"moved.bmp"},
       kReadSomeNotRead,
       "Lv\t-1\t35,578,50,9\nExp\t-1\t463,570,90,9\nMMO Money\t-1\t0,269,146,9\n"},
      {{"moved.bmp", "--find"},
       kReadAllRead,
       "Lv\t87\t143,420,50,9\nExp\t3456789\t245,440,90,9\nMMO Money\t500000\t493,60,146,9\n"},
      {{"--find", "two.bmp"},
       kReadSomeNotRead,
       "Lv\t87\t143,420,50,9\nExp\t3456789\t245,440,90,9\nMMO Money\t-1\t0,269,146,9\n"},
      {{"--settings", "C:\\Games\\RW2MConfig.ini", "moved.bmp"},
       kReadSomeNotRead,
       "Lv\t87\t150,420,50,9\nExp\t3456789\t240,440,90,9\nMMO Money\t-1\t0,269,146,9\n"},
      {{"--settings=C:\\Games\\RW2MConfig.ini", "--find", "moved.bmp"},
       kReadAllRead,
       "Lv\t87\t150,420,50,9\nExp\t3456789\t240,440,90,9\nMMO Money\t500000\t493,60,146,9\n"},
      // A window-mode file with another window name: the areas lie 3 and 22 further on, where
      // the picture shows nothing.
      {{"--settings", "window.ini", "shot.bmp"},
       kReadSomeNotRead,
       "Lv\t-1\t38,600,50,9\nExp\t-1\t466,592,90,9\nMMO Money\t-1\t3,291,146,9\n"},
      {{"--settings", "window.ini", "--find", "shot.bmp"},
       kReadAllRead,
       "Lv\t35\t28,578,50,9\nExp\t5000\t458,570,90,9\nMMO Money\t123456\t0,269,146,9\n"},
      {{"--", "shot.bmp"},
       kReadAllRead,
       "Lv\t35\t35,578,50,9\nExp\t5000\t463,570,90,9\nMMO Money\t123456\t0,269,146,9\n"},
  };
  for (const Case& c : cases) {
    const ReadToolResult r = Read(c.args);
    EXPECT_EQ(r.exit_code, c.exit_code) << c.args.back();
    EXPECT_EQ(r.out, c.out) << c.args.back();
    // An unread number is a result and not an error, so the error text stays empty even with
    // kReadSomeNotRead.
    EXPECT_EQ(r.err, "") << c.args.back();
  }
}

TEST_F(ReadToolTest, BadCommandLinesAndFilesAreRefusedWithOneLine) {
  files["shot.bmp"] = EncodeBmp24(kAtDefaults);
  files["notes.txt"] = "Lv 35, Exp 5000\r\n";
  std::string eight_bit = EncodeBmp24(Image(4, 4));
  eight_bit[28] = 8;
  files["eight.bmp"] = eight_bit;
  std::string rle = EncodeBmp32(Image(4, 4), false, false);
  rle[30] = 1;
  files["rle.bmp"] = rle;
  files["cut.bmp"] = EncodeBmp24(kAtDefaults).substr(0, 5000);
  files["shot.png"] = read_test::EncodePng(Image(4, 4));
  files["broken.ini"] = "Ratewright  for MapleStory    Ver.2.20 I\r\n    35 ,   578 ,\r\n";
  files["empty.ini"] = "";

  const std::string usage = " (usage: ratewright-read [--settings RW2MConfig.ini] [--find] IMAGE)";
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } const cases[] = {
      {{}, "no IMAGE is given" + usage},
      {{"--find"}, "no IMAGE is given" + usage},
      {{"shot.bmp", "shot.bmp"}, "more than one IMAGE is given" + usage},
      {{"--fnd", "shot.bmp"}, "unknown option --fnd" + usage},
      {{"-f", "shot.bmp"}, "unknown option -f" + usage},
      {{"shot.bmp", "--settings"}, "--settings needs the settings file's name" + usage},
      {{"--settings=", "shot.bmp"}, "--settings needs the settings file's name" + usage},
      {{"--settings", "a.ini", "--settings", "b.ini", "shot.bmp"},
       "--settings is given twice" + usage},
      {{""}, "the IMAGE's name is empty" + usage},
      {{"missing.bmp"}, "cannot read missing.bmp: File not found"},
      {{"notes.txt"}, "notes.txt is not a BMP or PNG picture"},
      {{"eight.bmp"}, "eight.bmp is not a 24-bit or 32-bit BMP picture"},
      {{"rle.bmp"}, "rle.bmp is not a 24-bit or 32-bit BMP picture"},
      {{"cut.bmp"}, "cut.bmp is a damaged BMP picture"},
      {{"shot.png"},
       "shot.png is a PNG picture, which only the Windows build reads (save it as BMP)"},
      {{"--settings", "none.ini", "shot.bmp"}, "cannot read none.ini: File not found"},
      {{"--settings", "broken.ini", "shot.bmp"},
       "broken.ini is not a settings file Ratewright can read"},
      {{"--settings", "empty.ini", "shot.bmp"},
       "empty.ini is not a settings file Ratewright can read"},
      // The settings are read before the picture.
      {{"--settings", "none.ini", "missing.bmp"}, "cannot read none.ini: File not found"},
  };
  for (const Case& c : cases) {
    const ReadToolResult r = Read(c.args);
    const std::string what = c.args.empty() ? "(nothing)" : c.args.front();
    EXPECT_EQ(r.exit_code, kReadBadInput) << what;
    EXPECT_EQ(r.out, "") << what;
    EXPECT_EQ(r.err, "ratewright-read: " + c.err + "\n") << what;
  }
}

// A header's promise, as a picture's first bytes make it: width x height of a bitmap (the rest
// of its file as long as its size field says) or of a PNG file's IHDR chunk.
std::string BmpHead(int32_t width, int32_t height, uint32_t file_size) {
  std::string b(54, '\0');
  read_test::Put16(b, 0, kBitmapFileType);
  read_test::Put32(b, 2, file_size);
  read_test::Put32(b, 10, 54);
  read_test::Put32(b, 14, 40);
  read_test::Put32(b, 18, static_cast<uint32_t>(width));
  read_test::Put32(b, 22, static_cast<uint32_t>(height));
  read_test::Put16(b, 26, 1);
  read_test::Put16(b, 28, 24);
  return b;
}

std::string PngHead(uint32_t width, uint32_t height) {
  std::string ihdr;
  read_test::PutBe32(ihdr, width);
  read_test::PutBe32(ihdr, height);
  ihdr += std::string("\x08\x02\x00\x00\x00", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + read_test::PngChunk("IHDR", ihdr) +
         read_test::PngChunk("IDAT", std::string(5000, 'z')) + read_test::PngChunk("IEND", "");
}

// Pictures beyond the bounds, and files whose header disagrees with them, are refused before
// anything is decoded, and no more is read of them than their head and what it promises.
TEST_F(ReadToolTest, PicturesOutOfBoundsAreRefusedReadingNoMoreThanTheirHeadPromises) {
  std::map<std::string, uint64_t> sizes;
  const std::string shot = EncodeBmp24(kAtDefaults);
  files["shot.bmp"] = shot;
  std::string size_max = shot;
  read_test::Put32(size_max, 2, 0xFFFFFFFFu);
  files["size-max.bmp"] = size_max;
  std::string size_short = shot;
  read_test::Put32(size_short, 2, static_cast<uint32_t>(shot.size() - 1));
  files["longer.bmp"] = size_short;
  files["huge.bmp"] = BmpHead(20000, 20000, 54 + 20000u * 60000u) + std::string(8000, '\0');
  files["huge-top-down.bmp"] =
      BmpHead(20000, -20000, 54 + 20000u * 60000u) + std::string(8000, '\0');
  files["big.bmp"] = shot;
  sizes["big.bmp"] = (uint64_t{1} << 30);  // a sparse file of 1 GB
  files["promises-1-GB.bmp"] =
      BmpHead(16384, 16384, 54 + 16384u * 16384u * 3u) + std::string(8000, '\0');
  files["huge.png"] = PngHead(20000, 20000);
  std::string bad_crc = read_test::EncodePng(kAtDefaults);
  bad_crc[100] = static_cast<char>(bad_crc[100] ^ 1);
  files["bad-checksum.png"] = bad_crc;
  files["cut.png"] = read_test::EncodePng(kAtDefaults).substr(0, 3000);
  files["zeros"] = std::string(10000, '\0');
  files["big.ini"] = "x";
  sizes["big.ini"] = 2u << 20;

  struct Case {
    std::vector<std::string> args;
    std::string err;
    uint64_t most_read;  // the largest read asked for
    // Where the file does not tell its length, when that differs.
    std::string err_untold = "";
    uint64_t most_read_untold = 0;
  } const cases[] = {
      {{"size-max.bmp"},
       "size-max.bmp is a damaged BMP picture",
       kPictureHeadBytes,
       "size-max.bmp is larger than 256 MB",
       kPictureHeadBytes},
      {{"longer.bmp"},
       "longer.bmp is a damaged BMP picture",
       kPictureHeadBytes,
       "",
       shot.size() - 1},
      {{"huge.bmp"},
       "huge.bmp is a picture of 20000 x 20000 pixels, more than 100 million",
       kPictureHeadBytes},
      {{"huge-top-down.bmp"},
       "huge-top-down.bmp is a picture of 20000 x 20000 pixels, more than 100 million",
       kPictureHeadBytes},
      {{"big.bmp"}, "big.bmp is larger than 256 MB", 0},
      {{"huge.png"},
       "huge.png is a picture of 20000 x 20000 pixels, more than 100 million",
       kPictureHeadBytes},
      {{"bad-checksum.png"}, "bad-checksum.png is a damaged PNG picture", kMaxPictureFileBytes},
      {{"cut.png"}, "cut.png is a damaged PNG picture", kPictureHeadBytes},
      {{"zeros"}, "zeros is not a BMP or PNG picture", kPictureHeadBytes},
      {{"--settings", "big.ini", "shot.bmp"}, "big.ini is larger than 1 MB", 0},
  };
  for (const bool sizes_known : {true, false}) {
    host.file_size = [&, sizes_known](const std::string& path) -> std::optional<uint64_t> {
      if (!sizes_known) return std::nullopt;
      const auto it = sizes.find(path);
      if (it != sizes.end()) return it->second;
      return files.at(path).size();
    };
    for (const Case& c : cases) {
      const std::string& name = c.args.back() == "shot.bmp" ? c.args[1] : c.args.back();
      if (!sizes_known && sizes.count(name) != 0) continue;  // only its length tells it
      SCOPED_TRACE(name + (sizes_known ? ", length known" : ", length not told"));
      reads.clear();
      const ReadToolResult r = Read(c.args);
      EXPECT_EQ(r.exit_code, kReadBadInput);
      EXPECT_EQ(r.out, "");
      const bool untold = !sizes_known && !c.err_untold.empty();
      EXPECT_EQ(r.err, "ratewright-read: " + (untold ? c.err_untold : c.err) + "\n");
      uint64_t most = 0;
      for (const auto& [path, limit] : reads) {
        EXPECT_EQ(path, name);
        most = std::max(most, limit);
      }
      EXPECT_LE(most,
                (!sizes_known && c.most_read_untold != 0 ? c.most_read_untold : c.most_read) + 1);
    }
  }
  // Bitmaps: the head, then the length the header gives (and one byte more to tell a longer
  // file where the file does not tell its length).
  host.file_size = nullptr;
  reads.clear();
  EXPECT_EQ(Read({"shot.bmp"}).exit_code, kReadAllRead);
  EXPECT_EQ(reads, (std::vector<std::pair<std::string, uint64_t>>{{"shot.bmp", kPictureHeadBytes},
                                                                  {"shot.bmp", shot.size() + 1}}));
  host.file_size = [&](const std::string& path) -> std::optional<uint64_t> {
    return files.at(path).size();
  };
  reads.clear();
  EXPECT_EQ(Read({"shot.bmp"}).exit_code, kReadAllRead);
  EXPECT_EQ(reads, (std::vector<std::pair<std::string, uint64_t>>{{"shot.bmp", kPictureHeadBytes},
                                                                  {"shot.bmp", shot.size()}}));
  // At the bound: 100 million pixels are a picture (what is said of these shows that the bound
  // let them through: no decoder here for the PNG file, the bitmap's rows missing).
  files["at-bound.png"] = PngHead(10000, 10000);
  EXPECT_EQ(Read({"at-bound.png"}).err,
            "ratewright-read: at-bound.png is a PNG picture, which only the Windows build reads "
            "(save it as BMP)\n");
  files["at-bound.bmp"] = BmpHead(10000, 10000, 54 + 10000u * 30000u);
  EXPECT_EQ(Read({"at-bound.bmp"}).err, "ratewright-read: at-bound.bmp is a damaged BMP picture\n");
}

// Where the host reads parts of files and the file tells its length, a bitmap is read in place
// (not with --find): its head, then only the rows of the areas inside the picture. Every
// picture reads as read whole: areas inside, at the picture's edges, partly or wholly outside or
// empty; bitmaps of 24 and 32 bits, stored bottom-up or top-down; files shorter than the head;
// and the same refusals.
TEST_F(ReadToolTest, ABitmapReadInPlaceReadsAsTheWholePicture) {
  using Encoder = std::string (*)(const Image&);
  const std::pair<const char*, Encoder> encodings[] = {
      {"24 bottom-up", [](const Image& i) { return EncodeBmp24(i); }},
      {"24 top-down", [](const Image& i) { return read_test::EncodeBmp24TopDown(i); }},
      {"32 bottom-up", [](const Image& i) { return EncodeBmp32(i, false, false); }},
      {"32 top-down", [](const Image& i) { return EncodeBmp32(i, true, false); }},
      {"32 bit fields", [](const Image& i) { return EncodeBmp32(i, false, true); }},
  };
  // Settings whose areas lie at the edges of an 801 x 300 picture (an odd width: the 24-bit rows
  // are padded) and inside a 60 x 12 one (a file shorter than the head), areas that lie partly
  // or wholly outside, are empty, or cover a whole picture.
  const auto areas = [](std::array<CaptureRect, kAreaCount> rects) {
    SettingRecord s = Defaults();
    for (size_t i = 0; i < kAreaCount; ++i) s.CaptureArea[i] = rects[i];
    return s;
  };
  const SettingRecord edges = areas({{{0, 0, 50, 9}, {711, 291, 90, 9}, {655, 150, 146, 9}}});
  const SettingRecord tiny = areas({{{5, 2, 50, 9}, {10, 3, 90, 9}, {0, 3, 146, 9}}});
  const std::pair<const char*, SettingRecord> settings[] = {
      {"edges.ini", edges},
      {"tiny.ini", tiny},
      {"partly-outside.ini", areas({{{-1, 0, 50, 9}, {712, 291, 90, 9}, {655, 292, 146, 9}}})},
      {"outside.ini", areas({{{2000, 10, 50, 9}, {10, -20, 90, 9}, {700, 300, 100, 9}}})},
      {"empty.ini", areas({{{10, 10, 0, 9}, {10, 10, 90, 0}, {10, 10, 0, 0}}})},
      {"whole.ini", areas({{{0, 0, 801, 300}, {0, 0, 60, 12}, {0, 0, 1024, 768}}})},
  };
  for (const auto& [name, s] : settings) {
    files[name] = ConfigFileBytes(s, "MapleStory");
    SettingRecord read;
    ASSERT_TRUE(ReadSettingsText(files[name], {}, read)) << name;
    ASSERT_EQ(read.CaptureArea, s.CaptureArea) << name;
  }
  const struct Picture {
    const char* name;
    Image image;
    // What the picture's own settings read on it (no settings file: the defaults).
    const char* own_settings;
    const char* own_out;
  } pictures[] = {
      {"shot", kAtDefaults, nullptr,
       "Lv\t35\t35,578,50,9\nExp\t5000\t463,570,90,9\nMMO Money\t123456\t0,269,146,9\n"},
      {"edges", PaintAtAreas(edges, 801, 300, {"87", "3456789", "500000"}), "edges.ini",
       "Lv\t87\t0,0,50,9\nExp\t3456789\t711,291,90,9\nMMO Money\t500000\t655,150,146,9\n"},
      {"tiny", PaintAtAreas(tiny, 60, 12, {"42", nullptr, nullptr}), "tiny.ini",
       "Lv\t42\t5,2,50,9\nExp\t-1\t10,3,90,9\nMMO Money\t-1\t0,3,146,9\n"},
  };

  host.file_size = [this](const std::string& path) -> std::optional<uint64_t> {
    return files.at(path).size();
  };
  std::vector<std::pair<uint64_t, uint64_t>> parts;  // every part read: its offset and length
  const auto read_part = [this, &parts](const std::string& path, uint64_t offset, uint64_t length) {
    parts.emplace_back(offset, length);
    const std::string& bytes = files.at(path);
    return offset >= bytes.size()
               ? std::string()
               : bytes.substr(static_cast<size_t>(offset), static_cast<size_t>(length));
  };
  // The same arguments read whole and in place; what the in-place read took of the file.
  const auto both = [&](const std::vector<std::string>& args, const std::string& picture) {
    host.read_part = nullptr;
    const ReadToolResult whole = Read(args);
    host.read_part = read_part;
    reads.clear();
    parts.clear();
    const ReadToolResult in_place = Read(args);
    EXPECT_EQ(in_place.exit_code, whole.exit_code);
    EXPECT_EQ(in_place.out, whole.out);
    EXPECT_EQ(in_place.err, whole.err);
    for (const auto& [path, limit] : reads) {
      if (path == picture) {
        EXPECT_EQ(limit, kPictureHeadBytes) << "the picture read whole";
      }
    }
    for (const auto& [offset, length] : parts)
      EXPECT_LE(offset + length, *host.file_size(picture)) << "read past the file's length";
    return in_place;
  };

  for (const Picture& p : pictures) {
    for (const auto& [encoding, encode] : encodings) {
      const std::string file = std::string(p.name) + " " + encoding + ".bmp";
      files[file] = encode(p.image);
      SCOPED_TRACE(file);
      for (const auto& [ini, s] : settings) {
        SCOPED_TRACE(ini);
        both({"--settings", ini, file}, file);
      }
      const ReadToolResult own =
          p.own_settings ? both({"--settings", p.own_settings, file}, file) : both({file}, file);
      EXPECT_EQ(own.out, p.own_out);
      uint64_t taken = 0;
      for (const auto& part : parts) taken += part.second;
      if (files[file].size() > kPictureHeadBytes) {
        EXPECT_FALSE(parts.empty());
        EXPECT_LT(taken, files[file].size() / 4) << "no more than the areas' rows";
      }
      // --find looks at the whole picture.
      reads.clear();
      parts.clear();
      Read({"--find", file});
      EXPECT_TRUE(parts.empty());
      ASSERT_FALSE(reads.empty());
      // A file shorter than the head is all in it.
      EXPECT_EQ(reads.back().second, std::max<uint64_t>(files[file].size(), kPictureHeadBytes));
    }
  }

  // Bitmaps refused from their head and length, or cut short after their length was told: the
  // same refusals.
  const std::string shot = EncodeBmp24(kAtDefaults);
  std::string eight_bits = shot;
  read_test::Put16(eight_bits, 28, 8);
  files["8-bit.bmp"] = eight_bits;
  std::string core_header = shot;
  read_test::Put32(core_header, 14, 12);
  files["core-header.bmp"] = core_header;
  std::string taller = shot;
  read_test::Put32(taller, 22, 769);
  files["taller.bmp"] = taller;
  std::string rle = EncodeBmp32(kAtDefaults, false, false);
  read_test::Put32(rle, 30, 1);
  files["compressed.bmp"] = rle;
  std::string masks = EncodeBmp32(kAtDefaults, false, true);
  read_test::Put32(masks, 54, 0x000000FF);
  files["other-fields.bmp"] = masks;
  const struct Refused {
    const char* file;
    const char* err;
  } refused[] = {
      {"8-bit.bmp", "8-bit.bmp is not a 24-bit or 32-bit BMP picture"},
      {"core-header.bmp", "core-header.bmp is a damaged BMP picture"},
      {"taller.bmp", "taller.bmp is a damaged BMP picture"},
      {"compressed.bmp", "compressed.bmp is not a 24-bit or 32-bit BMP picture"},
      {"other-fields.bmp", "other-fields.bmp is not a 24-bit or 32-bit BMP picture"},
  };
  for (const Refused& r : refused) {
    SCOPED_TRACE(r.file);
    EXPECT_EQ(both({r.file}, r.file).err, std::string("ratewright-read: ") + r.err + "\n");
  }
  // Cut short after its length was told: the length the header gives, fewer bytes there.
  files["cut.bmp"] = shot.substr(0, shot.size() - 3072 * 300);
  host.file_size = [&](const std::string& path) -> std::optional<uint64_t> {
    return path == "cut.bmp" ? shot.size() : files.at(path).size();
  };
  EXPECT_EQ(both({"cut.bmp"}, "cut.bmp").err,
            "ratewright-read: cut.bmp is a damaged BMP picture\n");
  // A part that cannot be read.
  host.read_part = [](const std::string&, uint64_t, uint64_t) -> std::string {
    Raise(kErrPermissionDenied);
  };
  EXPECT_EQ(Read({"shot 24 bottom-up.bmp"}).err,
            "ratewright-read: cannot read shot 24 bottom-up.bmp: Permission denied\n");
}

// Help counts as success and needs no picture. The first half runs with the host's default line
// end, a bare newline, before the second half changes it.
TEST_F(ReadToolTest, HelpAndLineEndsFollowTheHost) {
  files["shot.bmp"] = EncodeBmp24(kAtDefaults);
  const ReadToolResult help = Read({"--help"});
  EXPECT_EQ(help.exit_code, kReadAllRead);
  EXPECT_EQ(help.out, "usage: ratewright-read [--settings RW2MConfig.ini] [--find] IMAGE\n");
  EXPECT_EQ(help.err, "");

  // The host is consulted at each run, so the change applies to the next Read(), for readings and
  // for error messages alike.
  host.line_end = "\r\n";
  const ReadToolResult read = Read({"shot.bmp"});
  EXPECT_EQ(read.out,
            "Lv\t35\t35,578,50,9\r\nExp\t5000\t463,570,90,9\r\nMMO Money\t123456\t0,269,146,9\r\n");
  const ReadToolResult refused = Read({"missing.bmp"});
  EXPECT_EQ(refused.err, "ratewright-read: cannot read missing.bmp: File not found\r\n");
}

TEST_F(ReadToolTest, TheSettingsAreTheConfigurationReadersOwn) {
  // Another window name, a record folder that does not exist here, other thresholds: the
  // reader takes the file as the program would, asks nothing that matters and writes nothing.
  SettingRecord s = Defaults();
  s.SaveFolder = "D:\\Nowhere\\Records";
  s.CaptureArea[1] = {300, 100, 60, 9};
  s.BinaryThreshold[1] = 200;
  const std::string bytes = ConfigFileBytes(s, "MapleStory Global");
  SettingRecord read;
  ASSERT_TRUE(ReadSettingsText(bytes, {}, read));
  EXPECT_EQ(read.CaptureArea, s.CaptureArea);
  EXPECT_EQ(read.BinaryThreshold, s.BinaryThreshold);
  EXPECT_EQ(read.PatternCode, s.PatternCode);
  // A file cut short is refused, whatever it held before the cut.
  EXPECT_FALSE(ReadSettingsText(bytes.substr(0, bytes.size() / 2), {}, read));
  // A file the program wrote as UTF-8 behind its mark (a name the code page lacks) is read as
  // UTF-8, not through the code page (here a Western one).
  s.StartUpPath[0] = "C:\\\xE3\x82\xB2\xE3\x83\xBC\xE3\x83\xA0\\game.exe";  // C:\ゲーム\game.exe
  const std::string marked = "\xEF\xBB\xBF" + ConfigFileBytes(s, "MapleStory Global");
  const NarrowToUtf8 latin1 = [](std::string_view narrow) {
    std::string utf8;
    for (const char c : narrow) {
      const auto u = static_cast<unsigned char>(c);
      if (u < 0x80) {
        utf8.push_back(c);
      } else {
        utf8.push_back(static_cast<char>(0xC0 | (u >> 6)));
        utf8.push_back(static_cast<char>(0x80 | (u & 0x3F)));
      }
    }
    return utf8;
  };
  SettingRecord from_marked;
  ASSERT_TRUE(ReadSettingsText(marked, latin1, from_marked));
  EXPECT_EQ(from_marked.StartUpPath[0], s.StartUpPath[0]);
  EXPECT_EQ(from_marked.CaptureArea, s.CaptureArea);
}

}  // namespace
}  // namespace rw
