#include "capture/capture_file.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <utility>

#include "config/debug_log.h"
#include "config/settings.h"
#include "core/program.h"
#include "measure/column_codes.h"
#include "platform/error.h"
#include "platform/file_system.h"

namespace rw {

unsigned char BitmapRows::At(int64_t r, int64_t b) const {
  if (b < 0 || b >= row_length_) Raise(kErrSubscript);
  return Row(r)[b];
}

const unsigned char* BitmapRows::Row(int64_t r) const {
  if (r < 0 || r >= row_count_) Raise(kErrSubscript);
  for (const Band& band : bands_) {
    if (r >= band.first && r - band.first < band.count)
      return reinterpret_cast<const unsigned char*>(bytes_.data()) + band.at +
             static_cast<size_t>((r - band.first) * row_length_);
  }
  Raise(kErrSubscript);
}

namespace {

// Where the rows lie and how many there are, as the headers claim them.
struct RowLayout {
  uint64_t pixel_offset = 0;
  int64_t row_length = 0;
  int64_t row_count = 0;
};

// Parses the headers from the file's first bytes and checks everything about them that needs
// no pixel bytes: -4 unless both are there, the type is "BM", width, height and bit count are
// not 0 (width not negative) and the pixels start at or after the headers.
int CheckHeaders(std::string_view head, BitmapFileHeader& file_header,
                 BitmapInfoHeader& info_header, RowLayout& layout) {
  if (head.size() < kBitmapFileHeaderSize) return kBitmapBadFile;
  file_header = ParseBitmapFileHeader(head);
  if (file_header.type != kBitmapFileType) return kBitmapBadFile;
  if (head.size() < kBitmapFileHeaderSize + kBitmapInfoHeaderSize) return kBitmapBadFile;
  info_header = ParseBitmapInfoHeader(head.substr(kBitmapFileHeaderSize));
  // A pixel offset other than 54 is followed by four more header bytes (bit masks or the like),
  // which are not used: the rows are read from the offset itself.

  // Sizes the file cannot hold are refused like a wrong type, before anything is allocated.
  const int64_t width = info_header.width;
  const int64_t row_count = info_header.height < 0 ? -static_cast<int64_t>(info_header.height)
                                                   : static_cast<int64_t>(info_header.height);
  const int64_t row_length = BitmapRowLength(width, info_header.bit_count);
  if (width <= 0 || row_count == 0 || row_count > INT32_MAX || row_length == 0)
    return kBitmapBadFile;
  if (file_header.pixel_offset < kBitmapPlainPixelOffset) return kBitmapBadFile;
  layout = {file_header.pixel_offset, row_length, row_count};
  return kBitmapRead;
}

// True when a file of `size` bytes holds every row the layout claims.
bool HoldsAllRows(uint64_t size, const RowLayout& layout) {
  if (size < layout.pixel_offset) return false;
  // row_length < 2^48 and row_count <= 2^31: compare by division, the product may not fit.
  return static_cast<uint64_t>(layout.row_count) <=
         (size - layout.pixel_offset) / static_cast<uint64_t>(layout.row_length);
}

// The stored rows BitmapToPixels reads for the areas and that lie in the image, as runs of
// consecutive rows in file order (overlapping and touching runs joined). Area y reads stored
// row height - sy - y - 1, so an area covers rows height - sy - ey .. height - sy - 1.
std::vector<std::pair<int64_t, int64_t>> NeededRows(std::span<const CaptureRect> areas,
                                                    int32_t height, int64_t row_count) {
  std::vector<std::pair<int64_t, int64_t>> runs;  // first, last
  for (const CaptureRect& a : areas) {
    if (a.ex <= 0 || a.ey <= 0) continue;
    const int64_t first = std::max<int64_t>(int64_t{height} - a.sy - a.ey, 0);
    const int64_t last = std::min<int64_t>(int64_t{height} - a.sy - 1, row_count - 1);
    if (first <= last) runs.emplace_back(first, last);
  }
  std::sort(runs.begin(), runs.end());
  std::vector<std::pair<int64_t, int64_t>> joined;
  for (const auto& run : runs) {
    if (!joined.empty() && run.first <= joined.back().second + 1)
      joined.back().second = std::max(joined.back().second, run.second);
    else
      joined.push_back(run);
  }
  return joined;
}

bool IsBmpPath(const std::string& path) {
  if (path.size() < 3) return false;
  const auto lower = [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  };
  const size_t n = path.size();
  return lower(path[n - 3]) == 'b' && lower(path[n - 2]) == 'm' && lower(path[n - 1]) == 'p';
}

}  // namespace

int CheckBitmapBytes(std::string_view head, uint64_t size, BitmapFileHeader& file_header,
                     BitmapInfoHeader& info_header) {
  RowLayout layout;
  const int checked = CheckHeaders(head, file_header, info_header, layout);
  if (checked != kBitmapRead) return checked;
  return HoldsAllRows(size, layout) ? kBitmapRead : kBitmapBadFile;
}

int ReadBitmapBytes(std::string bytes, BitmapFileHeader& file_header, BitmapInfoHeader& info_header,
                    BitmapRows& rows) {
  RowLayout layout;
  const int checked = CheckHeaders(bytes, file_header, info_header, layout);
  if (checked != kBitmapRead) return checked;
  if (!HoldsAllRows(bytes.size(), layout)) return kBitmapBadFile;

  rows.bytes_ = std::move(bytes);
  rows.bands_ = {BitmapRows::Band{0, layout.row_count, static_cast<size_t>(layout.pixel_offset)}};
  rows.row_length_ = layout.row_length;
  rows.row_count_ = static_cast<int32_t>(layout.row_count);
  return kBitmapRead;
}

int ReadBitmapFile(Program& prog, const std::string& path, BitmapFileHeader& file_header,
                   BitmapInfoHeader& info_header, BitmapRows& rows) {
  if (path.empty()) return kBitmapEmptyPath;
  if (!IsBmpPath(path)) return kBitmapNotBmpPath;
  std::string bytes;
  try {
    bytes = prog.fs().ReadBytes(path);
  } catch (const RwError& e) {
    // A missing file holds no "BM": refused like a wrong type.
    if (e.code() == kErrFileNotFound) return kBitmapBadFile;
    throw;
  }
  return ReadBitmapBytes(std::move(bytes), file_header, info_header, rows);
}

int ReadBitmapFileForAreas(Program& prog, const std::string& path,
                           std::span<const CaptureRect> areas, BitmapFileHeader& file_header,
                           BitmapInfoHeader& info_header, BitmapRows& rows) {
  if (path.empty()) return kBitmapEmptyPath;
  if (!IsBmpPath(path)) return kBitmapNotBmpPath;
  FileSystem& fs = prog.fs();
  try {
    RowLayout layout;
    const int checked = CheckHeaders(fs.ReadBytesRange(path, 0, kBitmapPlainPixelOffset),
                                     file_header, info_header, layout);
    if (checked != kBitmapRead) return checked;
    // The file holds every row when it holds the last byte of the last one; a file that would
    // need more than 2^63 bytes does not exist.
    if (static_cast<uint64_t>(layout.row_count) >
        (static_cast<uint64_t>(INT64_MAX) - layout.pixel_offset) /
            static_cast<uint64_t>(layout.row_length))
      return kBitmapBadFile;
    const uint64_t end =
        layout.pixel_offset + static_cast<uint64_t>(layout.row_count * layout.row_length);
    if (fs.ReadBytesRange(path, end - 1, 1).size() != 1) return kBitmapBadFile;

    BitmapRows read;
    read.row_length_ = layout.row_length;
    read.row_count_ = static_cast<int32_t>(layout.row_count);
    for (const auto& [first, last] : NeededRows(areas, info_header.height, layout.row_count)) {
      const int64_t count = last - first + 1;
      const uint64_t at = layout.pixel_offset + static_cast<uint64_t>(first * layout.row_length);
      const auto size = static_cast<size_t>(count * layout.row_length);
      std::string band = fs.ReadBytesRange(path, at, size);
      // The file was cut short since its length was checked.
      if (band.size() != size) return kBitmapBadFile;
      read.bands_.push_back(BitmapRows::Band{first, count, read.bytes_.size()});
      if (read.bytes_.empty())
        read.bytes_ = std::move(band);
      else
        read.bytes_ += band;
    }
    rows = std::move(read);
  } catch (const RwError& e) {
    // A missing file holds no "BM": refused like a wrong type.
    if (e.code() == kErrFileNotFound) return kBitmapBadFile;
    throw;
  }
  return kBitmapRead;
}

void BitmapToPixels(PixelArray3& pixels, int area, const CaptureRect& rect, const BitmapRows& rows,
                    const BitmapInfoHeader& info_header) {
  for (int32_t y = 0; y < rect.ey; ++y) {
    const int64_t r = static_cast<int64_t>(info_header.height) - rect.sy - y - 1;
    const unsigned char* row = nullptr;  // looked up at the row's first pixel inside the image
    for (int32_t x = 0; x < rect.ex; ++x) {
      const int64_t column = static_cast<int64_t>(rect.sx) + x;
      if (column < 0 || column >= info_header.width) Raise(kErrSubscript);
      if (row == nullptr) row = rows.Row(r);
      const int64_t b = 3 * column;
      if (b + 2 >= rows.row_length()) Raise(kErrSubscript);
      pixels.At(area, x, y) = row[b] + 2 * row[b + 1] + row[b + 2];
    }
  }
}

namespace {

// Fills CapturePixels for one area or, with kAllAreas, all three, from a bitmap already read.
void FillCaptureAreas(Program& prog, int area, const BitmapRows& rows,
                      const BitmapInfoHeader& info_header) {
  const auto& areas = prog.SettingData.CaptureArea;
  if (area == kAllAreas) {
    for (int a = 0; a < kAreaCount; ++a)
      BitmapToPixels(prog.capture.CapturePixels, a, areas[static_cast<size_t>(a)], rows,
                     info_header);
  } else {
    if (area < 0 || area >= kAreaCount) Raise(kErrSubscript);
    BitmapToPixels(prog.capture.CapturePixels, area, areas[static_cast<size_t>(area)], rows,
                   info_header);
  }
}

}  // namespace

int LoadCaptureFile(Program& prog, const std::string& path, int area) {
  const auto& areas = prog.SettingData.CaptureArea;
  std::span<const CaptureRect> wanted;
  if (area == kAllAreas)
    wanted = areas;
  else if (area >= 0 && area < kAreaCount)
    wanted = std::span(areas).subspan(static_cast<size_t>(area), 1);
  BitmapFileHeader file_header;
  BitmapInfoHeader info_header;
  BitmapRows rows;
  if (ReadBitmapFileForAreas(prog, path, wanted, file_header, info_header, rows) != kBitmapRead) {
    DebugLog(prog, "CaptureFile Load Misstake ", 0);
    SecurePixels(prog);
    return -1;
  }
  FillCaptureAreas(prog, area, rows, info_header);
  return 0;
}

int LoadCaptureBytes(Program& prog, std::string bytes, int area) {
  BitmapFileHeader file_header;
  BitmapInfoHeader info_header;
  BitmapRows rows;
  if (ReadBitmapBytes(std::move(bytes), file_header, info_header, rows) != 0) {
    DebugLog(prog, "CaptureFile Load Misstake ", 0);
    SecurePixels(prog);
    return -1;
  }
  FillCaptureAreas(prog, area, rows, info_header);
  return 0;
}

}  // namespace rw
