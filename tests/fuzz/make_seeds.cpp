// Writes the seed corpora of the fuzz targets from what the program itself writes:
//   corpus/config_reader/  RW2MConfig.ini as ConfigFile writes it, full-screen and window
//                          areas, default and edited settings
//   corpus/bitmap/         Capture.bmp files of a compact screen with numbers painted into the
//                          three areas, as the capture writes them (24-bit, bottom-up); one
//                          with bit masks after the headers
//   corpus/recognize/      the column codes of painted numbers with the built-in patterns
//   corpus/picture/        screenshot files of the compact screen as ratewright-read takes
//                          them: 24-bit as the program writes them, 32-bit bottom-up, top-down
//                          and with bit fields, and PNG
//   corpus/area_finder/    each painted number on a strip of the compact screen, in the area
//                          finder target's format, with the compact areas (and a few columns off)
//   corpus/learn/          small pictures of numbers in the practice digit sets, with the
//                          typed number (the input format of learn_fuzz.cpp)
//   corpus/record_history/ wage record files as the program writes them (TXT and CSV, a
//                          month's and a start's file), behind the byte that names them
// Usage: rw_make_seeds <tests/fuzz/corpus>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "capture/capture_file.h"
#include "config/config_file.h"
#include "config/settings.h"
#include "fuzz_program.h"
#include "measure/column_codes.h"
#include "measure/digit_sets.h"
#include "measure/glyph_painter.h"
#include "measure/wage_record.h"
#include "platform/bitmap_file.h"
#include "platform/image.h"
#include "read/read_pictures.h"

namespace rw::fuzz {
namespace {

namespace stdfs = std::filesystem;

// Writes one seed byte for byte, making the folder first if it is missing. An existing file of the
// same name is replaced, so the program can be run again on a filled corpus, but seeds under names
// no longer written stay where they are.
void WriteSeed(const stdfs::path& folder, const std::string& name, const std::string& bytes) {
  stdfs::create_directories(folder);
  // Binary mode matters on Windows, where a text stream would turn each \n into \r\n and so damage
  // bitmaps and recogniser cases.
  std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A stream that could not be opened fails the write as well, so this one test covers both cases.
  if (!out) throw std::runtime_error("cannot write " + (folder / name).string());
}

// Gives the bytes ConfigFile writes for a fresh program. Both sets of defaults go in before the
// edit, as they would otherwise overwrite edited settings; a null edit keeps the defaults.
std::string WrittenConfig(void (*edit)(Program&), ScreenMode mode) {
  FuzzProgram f;
  ApplyGeneralDefaults(f.prog.SettingData, f.platform.fs.ProgramFolder());
  ApplyAreaDefaults(f.prog.SettingData, mode);
  if (edit) edit(f.prog);
  ConfigFile(f.prog, ConfigMode::kWrite);
  return f.platform.fs.FileBytes(f.InProgramFolder("RW2MConfig.ini")).value();
}

void EditEverything(Program& p) {
  SettingRecord& s = p.SettingData;
  // Commas inside the folder, file, launcher path and window name put separators within values
  // into the seed.
  s.SaveFolder = "D:\\Maple, logs";
  s.SaveFile = "Wage, night";
  s.SaveCsv = true;
  s.SaveDistance = false;
  s.AutoStart = false;
  s.CaptureInterval = 60;
  s.BeepBeep = 5;
  s.StartUp = {true, true};
  s.StartUpPath = {"C:\\Games\\Maple\\Launcher.exe", "C:\\Tools\\x,y.exe"};
  s.DoHLCheckExec = true;
  s.SaveFormat = ".jpg";
  s.Gesture = true;
  s.MoneyScan = true;
  s.Graph = false;
  s.GraphTimeScale = 10000;
  s.Lag = 60000;
  // The smallest and the largest 32-bit value. The smallest is written as a difference because
  // 2147483648 itself does not fit a 32-bit int.
  s.BinaryMask = {-2147483647 - 1, 2147483647, 0};
  p.WindowName = "MapleStory, Reboot";
}

struct Painted {
  std::string name;
  // Indexed by area, in the order PaintNumber and AreaCodeOf count them.
  std::string digits[kAreaCount];
};

// Built once and kept until the program ends, so the reference stays valid. MakeSeeds looks for
// the name "mid" to add the bit-mask and debug seeds; renaming that entry would silently drop
// them.
const std::vector<Painted>& Numbers() {
  static const std::vector<Painted> numbers = {
      {"small", {"1", "0", "0"}},
      {"mid", {"123", "4567890", "98765432"}},
      {"wide", {"250", "2147483647", "9999999999999"}},
  };
  return numbers;
}

// The settings must be the ones the picture is later read with, as they decide where each number
// is painted.
Image PaintedScreen(const SettingRecord& s, const Painted& p) {
  Image screen(kCompactWidth, kCompactHeight, 0x000000);
  for (int a = 0; a < kAreaCount; ++a) PaintNumber(screen, s, a, p.digits[a]);
  return screen;
}

// The same file with four bytes of bit masks between the headers and the pixels.
std::string WithMasks(std::string bmp) {
  // The length 4 is needed: the bytes start with a zero, so a string made from the literal alone
  // would be empty.
  bmp.insert(kBitmapFileHeaderSize + kBitmapInfoHeaderSize, std::string("\x00\x00\xFF\x00", 4));
  const auto put32 = [&bmp](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
      bmp[at + static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  // The insertion made two header fields stale: the file size at byte 2 and the pixel offset at
  // byte 10, both little-endian. The size is taken after the insertion and so counts the four new
  // bytes.
  put32(2, static_cast<uint32_t>(bmp.size()));
  put32(10, kBitmapPlainPixelOffset + 4);
  return bmp;
}

std::string AreaCodeOf(FuzzProgram& f, const std::string& bmp, int area) {
  BitmapFileHeader fh;
  BitmapInfoHeader ih;
  BitmapRows rows;
  if (ReadBitmapBytes(bmp, fh, ih, rows) != kBitmapRead) throw std::runtime_error("seed refused");
  Program& prog = f.prog;
  const auto a = static_cast<size_t>(area);
  SecurePixels(prog);
  BitmapToPixels(prog.capture.CapturePixels, area, prog.SettingData.CaptureArea[a], rows, ih);
  MakeAreaCode(prog, area, prog.SettingData.CaptureArea[a], prog.SettingData.BinaryThreshold[a],
               prog.SettingData.BinaryMask[a]);
  return prog.capture.AreaCode[a];
}

// A picture in the area finder target's input: its size, the layout byte, the pixels.
std::string FinderInput(const Image& picture, uint8_t layout) {
  std::string in;
  in.push_back(static_cast<char>(picture.width - 1));
  in.push_back(static_cast<char>((picture.height - 1) * 2));
  in.push_back(static_cast<char>(layout));
  for (const uint32_t p : picture.pixels) {
    in.push_back(static_cast<char>(p & 0xFF));
    in.push_back(static_cast<char>((p >> 8) & 0xFF));
    in.push_back(static_cast<char>((p >> 16) & 0xFF));
  }
  return in;
}

// A picture 72 x 20 of a number in a flat digit set, as learn_fuzz.cpp reads its input: the
// paper is colour 0, the ink colour 1, the area's current rectangle about the number.
std::string LearnSeed(const DigitSet& set, const std::string& number, int area) {
  constexpr int kWidth = 40, kHeight = 20;
  Image picture(kWidth, kHeight, set.paper);
  PaintDigitSet(picture, set, 0, 0, kWidth, kHeight, 3, 2, number);
  std::string bytes;
  bytes += static_cast<char>(kWidth - 8);
  bytes += static_cast<char>(kHeight - 4);
  bytes += static_cast<char>(0);  // two colours
  for (const uint32_t c : {set.paper, set.ink}) {
    bytes += static_cast<char>((c >> 16) & 0xFF);
    bytes += static_cast<char>((c >> 8) & 0xFF);
    bytes += static_cast<char>(c & 0xFF);
  }
  bytes += static_cast<char>(area);
  for (const int v : {1, 1, 38, 16}) bytes += static_cast<char>(v);
  bytes += static_cast<char>(number.size() - 1);
  bytes += number;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; x += 4) {
      int bits = 0;
      for (int i = 0; i < 4; ++i) {
        if (picture.At(x + i, y) == set.ink) bits |= 1 << (2 * i);
      }
      bytes += static_cast<char>(bits);
    }
  }
  return bytes;
}

// A record file as WriteWageRecord leaves it: the header, rows of a measurement that runs past
// New Year with a level-up, a negative money gain, a gain too long for its column, and, in one
// of them, a second header where logging started again.
std::string RecordFileSeed(bool csv, bool restarted) {
  std::string out = std::string(csv ? kWageRecordHeaderCsv : kWageRecordHeaderTxt) + "\r\n";
  const char* times[] = {"12/31 23:48", "12/31 23:54", "01/01 00:00", "01/01 00:06"};
  for (int i = 0; i < 4; ++i) {
    WageInterval w;
    w.time = times[i];
    w.level = i < 2 ? 125 : 126;
    w.exp = Fixed::FromInt64(1234567 + i);
    w.money = Fixed::FromInt64(9876543210);
    w.exp_gain = Fixed::FromInt64(i == 3 ? 123456789012 : 6024300);
    w.money_gain = Fixed::FromInt64(i == 1 ? -421500 : 421500);
    w.exp_minutes = Fixed::FromRaw(60000);
    w.exp_wage = Fixed::FromInt64(60243);
    w.money_minutes = Fixed::FromRaw(i == 2 ? 0 : 60000);
    w.money_wage = Fixed::FromInt64(i == 2 ? 0 : 4215);
    out += WageRecordRow(w, csv) + "\r\n";
    if (restarted && i == 1) out += std::string(csv ? kWageRecordHeaderCsv : kWageRecordHeaderTxt) + "\r\n";
  }
  return out;
}

void MakeSeeds(const stdfs::path& root) {
  const DigitSet& slim = *FindDigitSet("slim");
  WriteSeed(root / "learn", "slim_407.bin", LearnSeed(slim, "407", 0));
  WriteSeed(root / "learn", "slim_12345.bin", LearnSeed(slim, "12345", 1));
  WriteSeed(root / "learn", "slim_67890.bin", LearnSeed(slim, "67890", 1));
  WriteSeed(root / "learn", "slim_11.bin", LearnSeed(slim, "11", 2));
  // The first byte: bit 0 CSV, bit 1 a start's file, then the stamp's month (December: 11).
  WriteSeed(root / "record_history", "month_txt.bin", std::string(1, char(11 << 2)) + RecordFileSeed(false, false));
  WriteSeed(root / "record_history", "month_csv.bin", std::string(1, char(11 << 2 | 1)) + RecordFileSeed(true, true));
  WriteSeed(root / "record_history", "start_txt.bin", std::string(1, char(11 << 2 | 2)) + RecordFileSeed(false, true));

  const stdfs::path config = root / "config_reader";
  WriteSeed(config, "full_screen.ini", WrittenConfig(nullptr, ScreenMode::kFullScreen));
  WriteSeed(config, "window.ini", WrittenConfig(nullptr, ScreenMode::kWindow));
  WriteSeed(config, "edited.ini", WrittenConfig(EditEverything, ScreenMode::kWindow));

  FuzzProgram f;
  UseCompactAreas(f.prog.SettingData);
  const SettingRecord& s = f.prog.SettingData;
  for (const Painted& p : Numbers()) {
    const Image screen = PaintedScreen(s, p);
    const std::string bmp = EncodeBmp24(screen);
    WriteSeed(root / "bitmap", "capture_" + p.name + ".bmp", bmp);
    WriteSeed(root / "picture", "shot_" + p.name + ".bmp", bmp);
    WriteSeed(root / "picture", "shot_" + p.name + ".png", read_test::EncodePng(screen));
    for (int a = 0; a < kAreaCount; ++a) {
      // Each number on a strip of its own, two rows above and below it: the finder's work
      // grows with the picture, and a small one keeps the target fast.
      const CaptureRect& r = s.CaptureArea[static_cast<size_t>(a)];
      Image strip(r.ex + 4, r.ey + 4, 0);
      for (int y = 0; y < strip.height; ++y)
        for (int x = 0; x < strip.width; ++x) strip.Set(x, y, screen.At(x, r.sy - 2 + y));
      const std::string stem = "area" + std::to_string(a) + "_" + p.name;
      WriteSeed(root / "area_finder", stem + ".bin", FinderInput(strip, 1));
      // The area's setting a few columns off.
      if (p.name == "mid")
        WriteSeed(root / "area_finder", stem + "_moved.bin", FinderInput(strip, 1 | (5 << 1)));
    }
    if (p.name == "mid") {
      WriteSeed(root / "picture", "shot_mid_32.bmp", read_test::EncodeBmp32(screen, false, false));
      WriteSeed(root / "picture", "shot_mid_32_top_down.bmp",
                read_test::EncodeBmp32(screen, true, false));
      WriteSeed(root / "picture", "shot_mid_32_fields.bmp",
                read_test::EncodeBmp32(screen, false, true));
    }
    if (p.name == "mid") WriteSeed(root / "bitmap", "capture_masks.bmp", WithMasks(bmp));
    for (int a = 0; a < kAreaCount; ++a) {
      RecognizeCase c;
      c.area = a;
      c.width = s.PatternSize[static_cast<size_t>(a)].Width;
      c.height = s.PatternSize[static_cast<size_t>(a)].Height;
      c.code = AreaCodeOf(f, bmp, a);
      c.pattern_count = kGlyphCount;
      for (int g = 0; g < kGlyphCount; ++g)
        c.patterns[g] = s.PatternCode[static_cast<size_t>(a)][static_cast<size_t>(g)];
      const std::string stem = "area" + std::to_string(a) + "_" + p.name;
      WriteSeed(root / "recognize", stem + ".bin", EncodeRecognizeCase(c));
      if (p.name == "mid") {
        // The same code in debug mode, with the built-in patterns left implicit.
        c.debug = true;
        c.pattern_count = 0;
        WriteSeed(root / "recognize", stem + "_debug.bin", EncodeRecognizeCase(c));
      }
    }
  }
}

}  // namespace
}  // namespace rw::fuzz

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  // Failures to create a folder, write a seed or read a bitmap back arrive here as exceptions and
  // end with exit code 1; a wrong argument count gives 2.
  try {
    rw::fuzz::MakeSeeds(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rw_make_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
