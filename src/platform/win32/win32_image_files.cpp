#include "platform/win32/win32_image_files.h"

#include "platform/win32/gdiplus_headers.h"

#include "platform/bitmap_file.h"
#include "platform/file_system.h"
#include "platform/win32/wide_text.h"

namespace rw {

namespace {

namespace gp = Gdiplus::DllExports;

// The encoders, by the text form of their class ids.
constexpr wchar_t kPngEncoder[] = L"{557CF406-1A04-11D3-9A73-0000F81EF32E}";
constexpr wchar_t kJpegEncoder[] = L"{557CF401-1A04-11D3-9A73-0000F81EF32E}";
// EncoderQuality {1D5BE4B5-FA4A-452D-9CDD-5DB35105E7EB}.
constexpr GUID kEncoderQuality = {
    0x1D5BE4B5, 0xFA4A, 0x452D, {0x9C, 0xDD, 0x5D, 0xB3, 0x51, 0x05, 0xE7, 0xEB}};

// Starts GDI+ for one save and shuts it down again, as every save does on its own.
class GdiplusSession {
 public:
  GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;  // version 1, everything else zero
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = FALSE;
    input.SuppressExternalCodecs = FALSE;
    status_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr);
  }
  ~GdiplusSession() {
    if (status_ == Gdiplus::Ok) Gdiplus::GdiplusShutdown(token_);
  }
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  Gdiplus::Status status() const { return status_; }

 private:
  ULONG_PTR token_ = 0;
  Gdiplus::Status status_ = Gdiplus::GenericError;
};

// Encodes the image into a file with the encoder of that class id. A save that fails removes
// what the encoder may have begun to write, so that a failure leaves no file.
int SaveWithEncoder(const Image& image, const std::string& path, const wchar_t* encoder,
                    const Gdiplus::EncoderParameters* parameters) {
  if (image.empty()) return kImageSaveNoPicture;
  GdiplusSession session;
  if (session.status() != Gdiplus::Ok) return session.status();

  CLSID clsid;
  if (FAILED(CLSIDFromString(const_cast<LPOLESTR>(encoder), &clsid))) return kImageSaveGenericError;

  // The bitmap wraps the image's own pixels (32-bit, blue in the low byte, rows top-down);
  // saving only reads them.
  Gdiplus::GpBitmap* bitmap = nullptr;
  Gdiplus::Status status = gp::GdipCreateBitmapFromScan0(
      image.width, image.height, image.width * 4, PixelFormat32bppRGB,
      reinterpret_cast<BYTE*>(const_cast<uint32_t*>(image.pixels.data())), &bitmap);
  if (status != Gdiplus::Ok) return status;

  const std::wstring wide_path = win32::Widen(path);
  status = gp::GdipSaveImageToFile(bitmap, wide_path.c_str(), &clsid, parameters);
  gp::GdipDisposeImage(bitmap);
  if (status != Gdiplus::Ok) DeleteFileW(wide_path.c_str());
  return status;
}

}  // namespace

Win32ImageFiles::Win32ImageFiles(FileSystem& fs) : fs_(fs) {}

void Win32ImageFiles::SaveBmp(const Image& image, const std::string& path) {
  fs_.WriteBytes(path, EncodeBmp24(image), false);
}

int Win32ImageFiles::SavePng(const Image& image, const std::string& path) {
  return SaveWithEncoder(image, path, kPngEncoder, nullptr);
}

int Win32ImageFiles::SaveJpeg(const Image& image, const std::string& path, int quality) {
  ULONG value = static_cast<ULONG>(ClampJpegQuality(quality));
  Gdiplus::EncoderParameters parameters;
  parameters.Count = 1;
  parameters.Parameter[0].Guid = kEncoderQuality;
  parameters.Parameter[0].NumberOfValues = 1;
  parameters.Parameter[0].Type = Gdiplus::EncoderParameterValueTypeLong;  // 4
  parameters.Parameter[0].Value = &value;
  return SaveWithEncoder(image, path, kJpegEncoder, &parameters);
}

}  // namespace rw
