// ratewright-read.exe, the Windows console program: files through the program's Win32 file
// services, PNG pictures through GDI+, CR LF line ends. See read_tool.h.
#include "platform/win32/gdiplus_headers.h"

#include <shlwapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "platform/win32/console.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/win32_file_system.h"
#include "read_tool.h"

namespace {

namespace gp = Gdiplus::DllExports;

// Keeps GDI+ started for the lifetime of the object. Every GDI+ object has to be disposed of
// before this one goes out of scope, because shutting down ends the library under them.
class GdiplusSession {
 public:
  GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    // With the background thread left on, GdiplusStartup may be given nullptr for its output
    // argument, as below; suppressing it would require that argument.
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    status_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr);
  }
  ~GdiplusSession() {
    if (status_ == Gdiplus::Ok) Gdiplus::GdiplusShutdown(token_);
  }
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  bool ok() const { return status_ == Gdiplus::Ok; }

 private:
  ULONG_PTR token_ = 0;
  Gdiplus::Status status_ = Gdiplus::GenericError;
};

// A PNG file's picture through GDI+: decoded from the bytes in memory and taken out as 32-bit
// pixels (blue in the low byte), rows top-down.
std::optional<rw::Image> DecodePng(const std::string& bytes) {
  GdiplusSession session;
  // The length is handed on as a 32-bit UINT, so longer input is refused before the cast could cut
  // it short.
  if (!session.ok() || bytes.size() > 0x7FFFFFFF) return std::nullopt;
  IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(bytes.data()),
                                      static_cast<UINT>(bytes.size()));
  if (stream == nullptr) return std::nullopt;
  std::optional<rw::Image> picture;
  Gdiplus::GpBitmap* bitmap = nullptr;
  if (gp::GdipCreateBitmapFromStream(stream, &bitmap) == Gdiplus::Ok) {
    UINT width = 0, height = 0;
    gp::GdipGetImageWidth(bitmap, &width);
    gp::GdipGetImageHeight(bitmap, &height);
    // Zero sizes and sides above 32767 give no picture. Within the limit a row is at most 32767 *
    // 4 = 131068 bytes, so the stride fits an INT.
    if (width > 0 && height > 0 && width <= 0x7FFF && height <= 0x7FFF) {
      rw::Image image(static_cast<int>(width), static_cast<int>(height));
      Gdiplus::GpRect rect(0, 0, static_cast<INT>(width), static_cast<INT>(height));
      Gdiplus::BitmapData data{};
      // The image's own pixels receive the conversion.
      data.Width = width;
      data.Height = height;
      // Four bytes per pixel leave no padding between rows, which matches the packed pixel vector;
      // a positive stride means top row first.
      data.Stride = static_cast<INT>(width) * 4;
      data.PixelFormat = PixelFormat32bppRGB;
      data.Scan0 = image.pixels.data();
      if (gp::GdipBitmapLockBits(bitmap, &rect,
                                 Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                                 PixelFormat32bppRGB, &data) == Gdiplus::Ok) {
        // Unlocking comes before the move below, since data.Scan0 still points into image.pixels.
        gp::GdipBitmapUnlockBits(bitmap, &data);
        // The top byte of a 32bppRGB pixel has no defined value. Clearing it makes equal colours
        // equal numbers: 0xFF203040 becomes 0x00203040.
        for (uint32_t& p : image.pixels) p &= 0x00FFFFFF;
        picture = std::move(image);
      }
    }
    // The bitmap goes before the stream, because GDI+ may read from the stream for as long as the
    // bitmap lives.
    gp::GdipDisposeImage(bitmap);
  }
  stream->Release();
  return picture;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // In text mode the C runtime would turn the LF of each CR LF into another CR LF, giving CR CR
  // LF.
  rw::win32::UseBinaryStandardStreams();
  try {
    const std::vector<std::string> args = rw::win32::Utf8Arguments(argc, argv);
    // The host's functions hold this object by reference, so it is declared before the host and
    // outlives it.
    rw::Win32FileSystem fs;
    rw::ReadToolHost host;
    host.read_file = [&fs](const std::string& path, uint64_t limit) {
      // In a 32-bit build size_t is narrower than the limit; the clamp asks for the largest
      // possible block where a plain cast would wrap to a small one.
      return fs.ReadBytesRange(path, 0, static_cast<size_t>(std::min<uint64_t>(limit, SIZE_MAX)));
    };
    host.file_size = [&fs](const std::string& path) -> std::optional<uint64_t> {
      return fs.FileSize(path);
    };
    host.read_part = [&fs](const std::string& path, uint64_t offset, uint64_t length) {
      return fs.ReadBytesRange(path, offset,
                               static_cast<size_t>(std::min<uint64_t>(length, SIZE_MAX)));
    };
    host.from_narrow = [&fs](std::string_view narrow) { return fs.FromNarrow(narrow); };
    host.decode_png = DecodePng;
    host.line_end = "\r\n";
    host.write_text = [&fs](const std::string& path, const std::string& text) {
      fs.WriteBytesToDisk(path, fs.ToNarrow(text));
    };
    host.folder_of = [](const std::string& path) {
      const std::wstring wide = rw::win32::Widen(path);
      std::wstring full(32768, L'\0');
      wchar_t* name = nullptr;
      const DWORD n = GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(),
                                       &name);
      // 0 means failure, and a result not below the buffer's size means the path did not fit; both
      // fall back to the current folder.
      if (n == 0 || n >= full.size()) return std::string(".");
      full.resize(name != nullptr ? static_cast<size_t>(name - full.data()) : n);
      while (full.size() > 3 && (full.back() == L'\\' || full.back() == L'/')) full.pop_back();
      return rw::win32::Narrow(full);
    };
    const rw::ReadToolResult result = rw::RunReadTool(args, host);
    std::fwrite(result.out.data(), 1, result.out.size(), stdout);
    // Flushed before the error text is written, so that the two outputs appear in this order on a
    // shared console.
    std::fflush(stdout);
    rw::win32::WriteErrorText(result.err);
    return result.exit_code;
  } catch (const std::exception& e) {
    // What RunReadTool or the set-up lets through as an exception ends like a refused input, with
    // one line and exit code 2.
    rw::win32::WriteErrorText(std::string("ratewright-read: ") + e.what() + "\r\n");
    return rw::kReadBadInput;
  }
}
