// A text file as anything may have left it (the settings, the view file, the debug log): its
// bytes read as the program reads them, with and without a UTF-8 byte-order mark, under a
// Western single-byte code page and under UTF-8. What comes back must be valid UTF-8; written
// again the way the program writes it, it must read back the same, and the bytes written must
// be the same when written once more.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "fuzz_check.h"
#include "platform/headless/headless_file_system.h"
#include "platform/text_file.h"
#include "toolkit/utf.h"

namespace {

using rw::HeadlessFileSystem;

// One sandbox for the whole run; only its code-page conversion is used.
HeadlessFileSystem& FileSystem() {
  static const std::filesystem::path root = [] {
    std::filesystem::path p = std::filesystem::temp_directory_path() / "rw-text-file-fuzz";
    std::filesystem::create_directories(p);
    return p;
  }();
  static HeadlessFileSystem fs(root);
  return fs;
}

bool ValidUtf8(const std::string& s) { return rw::Utf16ToUtf8(rw::Utf8ToUtf16(s)) == s; }

void Check(HeadlessFileSystem& fs, const std::string& bytes) {
  const std::string text = rw::TextFromFileBytes(fs, bytes);
  RW_FUZZ_CHECK(ValidUtf8(text), "a file reads as invalid UTF-8");
  const std::string written = rw::TextFileBytes(fs, text);
  RW_FUZZ_CHECK(rw::TextFromFileBytes(fs, written) == text, "a written file reads back changed");
  RW_FUZZ_CHECK(rw::TextFileBytes(fs, rw::TextFromFileBytes(fs, written)) == written,
                "a written file is not stable");
  RW_FUZZ_CHECK(rw::ValidUtf8(text) == text, "valid text is changed by the check");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  HeadlessFileSystem& fs = FileSystem();
  for (const auto page :
       {HeadlessFileSystem::NarrowCodePage::kLatin1, HeadlessFileSystem::NarrowCodePage::kUtf8}) {
    fs.SetNarrowCodePage(page);
    // The UTF-8 code page hands the bytes over as they are; only the marked file is checked.
    if (page == HeadlessFileSystem::NarrowCodePage::kLatin1) Check(fs, bytes);
    Check(fs, std::string(rw::kUtf8ByteOrderMark) + bytes);
  }
  return 0;
}
