#pragma once
// The installed faces as GDI reports them, for choosing the faces of the font roles.
#include <string>

#include "platform/win32/windows_headers.h"
#include "toolkit/font_faces.h"

namespace rw {

class Win32FaceProbe : public FaceProbe {
 public:
  Win32FaceProbe();
  ~Win32FaceProbe() override;
  Win32FaceProbe(const Win32FaceProbe&) = delete;
  Win32FaceProbe& operator=(const Win32FaceProbe&) = delete;

  // A family by its name (the English or the localised one) among the installed fonts,
  // including the faces Wine maps to others.
  std::optional<InstalledFace> Find(const std::string& name) override;
  std::vector<InstalledFace> All() override;
  // The glyphs the face itself lacks (GetGlyphIndicesW; no font linking stands in).
  int MissingGlyphs(const std::string& face) override;
  // Measured at 1000 px (GetTextExtentPoint32W over kLatinSample).
  double LatinWidth(const std::string& face) override;

 private:
  bool FixedPitch(const std::wstring& face);
  HDC dc_ = nullptr;
  std::wstring shown_;
};

// The face of the system's message font ("" when the system does not say).
std::string SystemMessageFace();

// A font of a face at a pixel height, as the probe measures it (caller deletes it).
HFONT CreateFaceFont(const std::wstring& face, int pixel_height);

}  // namespace rw
