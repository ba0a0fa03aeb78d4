/*
 * Keeps a Windows-style file tree inside a host folder and raises the classic error codes,
 * including failures that were ordered beforehand. Split turns a path into a list of levels headed
 * by a drive letter, or by UNC, server and share; Resolve maps that list to a host path, ignoring
 * ASCII case. Reads, writes, copies and deletions put ParentChecked and the lock, fault and
 * read-only checks around these two, and WriteHostChecked applies the simulated free space.
 * PutFile, FileBytes and List skip those checks, so a tree can be set up and inspected while
 * faults are active.
 */
#include "platform/headless/headless_file_system.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "platform/error.h"

namespace rw {

namespace fs = std::filesystem;

namespace {

// Not among the constants of error.h; RaiseExists therefore supplies the description along with
// the code.
constexpr int kErrFileExists = 58;

[[noreturn]] void RaiseExists() { Raise(kErrFileExists, "File already exists"); }

// Names are UTF-8 inside the program; paths on the host are built from UTF-8 on every system.
fs::path HostName(const std::string& utf8) {
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string NameOf(const fs::path& p) {
  const std::u8string name = p.filename().u8string();
  return std::string(name.begin(), name.end());
}

// Only A to Z are folded. Bytes of multi-byte UTF-8 characters stay as they are, so names that
// differ in the case of an accented letter count as different.
std::string Fold(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

std::vector<std::string> Folded(const std::vector<std::string>& parts) {
  std::vector<std::string> out;
  out.reserve(parts.size());
  for (const std::string& p : parts) out.push_back(Fold(p));
  return out;
}

// Compares whole levels, not characters: a prefix of C:\ab covers C:\ab\x but not C:\abc. A path
// also counts as its own prefix. Both lists must have been folded already.
bool StartsWith(const std::vector<std::string>& folded, const std::vector<std::string>& prefix) {
  return prefix.size() <= folded.size() && std::equal(prefix.begin(), prefix.end(), folded.begin());
}

bool ValidName(const std::string& name) {
  for (char c : name) {
    // The unsigned value keeps UTF-8 bytes from 0x80 up from looking negative and being refused as
    // control characters.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20) return false;
    if (std::string_view("<>:\"|?*").find(c) != std::string_view::npos) return false;
  }
  return true;
}

// One character of UTF-8 text from `pos` on (advancing it); a byte that starts no character
// stands for U+FFFD.
char32_t DecodeUtf8Char(std::string_view s, size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos++]);
  if (lead < 0x80) return lead;
  // Number of continuation bytes the lead byte announces; -1 marks a stray continuation byte (0x80
  // to 0xBF).
  const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0 || pos + static_cast<size_t>(extra) > s.size()) return 0xFFFD;
  // The shifted mask keeps the payload bits of the lead byte. For C3 A9, extra is 1, the mask is
  // 0x1F and c starts as 3; the next byte makes it (3 << 6) | 0x29 = 0xE9.
  char32_t c = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    const auto next = static_cast<unsigned char>(s[pos]);
    // The offending byte is not consumed, so the next call decodes it as the start of a character
    // of its own.
    if ((next & 0xC0) != 0x80) return 0xFFFD;
    c = (c << 6) | (next & 0x3F);
    ++pos;
  }
  return c;
}

void AppendUtf8Char(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

std::vector<std::string> SplitLevels(std::string_view rest) {
  std::vector<std::string> out;
  size_t start = 0;
  // Empty levels are dropped, so doubled, leading and trailing backslashes have no effect:
  // "\a\\b\" gives a and b. The last step sets start one past the end of the text, which ends the
  // loop.
  while (start <= rest.size()) {
    size_t end = rest.find('\\', start);
    if (end == std::string_view::npos) end = rest.size();
    if (end > start) out.emplace_back(rest.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

// Up to `size` bytes from `offset` on, fewer where the file ends first.
std::string ReadHostRange(const fs::path& host, uint64_t offset, size_t size) {
  // Opening at the end makes tellg return the file's length.
  std::ifstream in(host, std::ios::binary | std::ios::ate);
  if (!in) Raise(kErrPathFileAccess);
  const std::streamoff length = in.tellg();
  if (length < 0) Raise(kErrPathFileAccess);
  const auto file_size = static_cast<uint64_t>(length);
  if (offset >= file_size) return {};
  // Clamping before the buffer is made means that a huge size costs no memory: a 10-byte file read
  // from offset 8 with size 5 gives 2 bytes.
  const uint64_t n = std::min<uint64_t>(size, file_size - offset);
  std::string bytes(static_cast<size_t>(n), '\0');
  in.seekg(static_cast<std::streamoff>(offset));
  if (!in.read(bytes.data(), static_cast<std::streamsize>(n))) Raise(kErrDeviceIO);
  return bytes;
}

std::string ReadHostFile(const fs::path& host) {
  std::ifstream in(host, std::ios::binary | std::ios::ate);
  if (!in) Raise(kErrPathFileAccess);
  const std::streamoff size = in.tellg();
  if (size < 0) Raise(kErrPathFileAccess);
  std::string bytes(static_cast<size_t>(size), '\0');
  in.seekg(0);
  if (!in.read(bytes.data(), size)) Raise(kErrDeviceIO);
  return bytes;
}

// Written from empty, an existing file is overwritten in place and then cut to length: the
// same bytes as emptying it first, at a fraction of the cost (emptying throws the file's cached
// pages away, and ext4 forces an emptied and rewritten file to disk when it is closed). A failed
// append is cut back to the length the file had, as the Windows backend does.
void WriteHostFile(const fs::path& host, std::string_view bytes, bool append) {
  std::error_code ec;
  // The length has to be taken before the file is opened, since opening it with trunc would
  // already have emptied it. A file that does not exist counts as length 0.
  uintmax_t old_size = fs::file_size(host, ec);
  if (ec) old_size = 0;
  const bool in_place = !append && old_size > 0;
  std::fstream out;
  // Opening for both in and out keeps the old content. If that fails, the file is still closed and
  // the next open tries the ordinary way, with trunc.
  if (in_place) out.open(host, std::ios::binary | std::ios::in | std::ios::out);
  if (!out.is_open())
    out.open(host, std::ios::binary | std::ios::out | (append ? std::ios::app : std::ios::trunc));
  if (!out.is_open()) Raise(kErrPathFileAccess);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing before the test matters: buffered bytes may reach the host only now, and a failure in
  // that step shows in the stream state too.
  out.close();
  if (!out) {
    // No stale old bytes behind a write that failed part way, and nothing of a failed append.
    if (append || in_place) fs::resize_file(host, append ? old_size : 0, ec);
    Raise(kErrDeviceIO);
  }
  // A shorter text leaves the old tail behind: 30 bytes written over 100 need the last 70 cut off.
  if (in_place && old_size > bytes.size()) {
    fs::resize_file(host, bytes.size(), ec);
    if (ec) Raise(kErrDeviceIO);
  }
}

}  // namespace

// The drive folder C must come first, because MakeFolders raises 76 for a path whose drive does
// not exist.
HeadlessFileSystem::HeadlessFileSystem(fs::path root) : root_(std::move(root)) {
  fs::create_directories(root_ / "C");
  MakeFolders(program_folder_);
  MakeFolders(temp_folder_);
  MakeFolders(local_app_data_);
  MakeFolders(documents_);
}

// Outside UTF-8 mode each code point up to 0xFF becomes the one byte of that value and anything
// above it becomes '?'. U+00E9 gives the byte E9, while U+20AC gives '?', which FromNarrow cannot
// turn back; NarrowHolds relies on that difference.
std::string HeadlessFileSystem::ToNarrow(std::string_view utf8) {
  if (code_page_ == NarrowCodePage::kUtf8) return std::string(utf8);
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t c = DecodeUtf8Char(utf8, pos);
    out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
  }
  return out;
}

std::string HeadlessFileSystem::FromNarrow(std::string_view narrow) {
  if (code_page_ == NarrowCodePage::kUtf8) return std::string(narrow);
  std::string out;
  out.reserve(narrow.size());
  for (char c : narrow) AppendUtf8Char(out, static_cast<unsigned char>(c));
  return out;
}

// Produces the normal form that the other methods work on: {"C", "a", "b.txt"} for c:/a/b.txt and
// {"UNC", "srv", "shr", "a"} for \\srv\shr\a. It works on the text alone and does not look at the
// disk, so the path need not exist. Malformed paths raise 52.
std::vector<std::string> HeadlessFileSystem::Split(const std::string& path) const {
  std::string p = path;
  std::replace(p.begin(), p.end(), '/', '\\');
  std::vector<std::string> parts;
  std::vector<std::string> levels;
  if (p.size() >= 2 && p[0] == '\\' && p[1] == '\\') {
    levels = SplitLevels(std::string_view(p).substr(2));
    if (levels.size() < 2 || !ValidName(levels[0]) || !ValidName(levels[1])) Raise(kErrBadFileName);
    parts = {"UNC", levels[0], levels[1]};
    levels.erase(levels.begin(), levels.begin() + 2);
  } else if (p.size() >= 2 && p[1] == ':' &&
             ((p[0] >= 'A' && p[0] <= 'Z') || (p[0] >= 'a' && p[0] <= 'z'))) {
    // Clearing bit 0x20 makes an ASCII letter upper case, so c: and C: lead to the same folder.
    parts = {std::string(1, static_cast<char>(p[0] & ~0x20))};
    levels = SplitLevels(std::string_view(p).substr(2));
  } else {
    // Rooted at the current drive, or relative to the current (program) folder.
    const bool absolute_program = (program_folder_.size() >= 2 && program_folder_[1] == ':') ||
                                  program_folder_.rfind("\\\\", 0) == 0;
    // The program folder is split by this same method, so a relative one would make the call
    // recurse without end.
    if (!absolute_program) Raise(kErrBadFileName);
    parts = Split(program_folder_);
    // A leading backslash keeps only the root of the program folder. With the program in C:\app,
    // "\x" becomes C:\x and "x" becomes C:\app\x.
    if (!p.empty() && p[0] == '\\') parts.resize(RootSize(parts));
    levels = SplitLevels(p);
  }
  for (std::string& level : levels) {
    if (level == ".") continue;
    if (level == "..") {
      // Going up stops at the drive or share: C:\a\..\..\b ends as C:\b.
      if (parts.size() > RootSize(parts)) parts.pop_back();
      continue;
    }
    if (!ValidName(level)) Raise(kErrBadFileName);
    parts.push_back(std::move(level));
  }
  return parts;
}

// Number of leading parts that name the root and must not be removed: the letter of a drive, or
// UNC with server and share. A drive part is a single letter, so it cannot be mistaken for UNC.
size_t HeadlessFileSystem::RootSize(const std::vector<std::string>& parts) {
  return !parts.empty() && parts[0] == "UNC" ? 3 : 1;
}

// Looks up the spelling level by level, as the host may tell upper and lower case apart. From the
// first level that does not exist, the names are taken as given, so the result also serves for
// files still to be created. The list must hold at least the root part.
fs::path HeadlessFileSystem::Resolve(const std::vector<std::string>& parts) const {
  fs::path host = root_ / HostName(parts[0]);
  for (size_t i = 1; i < parts.size(); ++i) {
    std::string name = parts[i];
    std::error_code ec;
    if (fs::is_directory(host, ec)) {
      // Prefer the exact spelling, else any spelling that differs only in case.
      const std::string folded = Fold(name);
      bool exact = false;
      std::string other;
      for (const fs::directory_entry& e : fs::directory_iterator(host, ec)) {
        const std::string entry = NameOf(e.path());
        if (entry == name) {
          exact = true;
          break;
        }
        // Only the first variant found is kept, and the search goes on because an exact match may
        // still follow.
        if (other.empty() && Fold(entry) == folded) other = entry;
      }
      if (!exact && !other.empty()) name = other;
    }
    host /= HostName(name);
  }
  return host;
}

// A fault covers its path and everything below it. When several match, the one registered first
// decides the code.
void HeadlessFileSystem::CheckFaults(const std::vector<Fault>& faults,
                                     const std::vector<std::string>& parts) const {
  const std::vector<std::string> folded = Folded(parts);
  for (const Fault& f : faults)
    if (StartsWith(folded, f.prefix)) Raise(f.code);
}

// A lock holds for exactly the path that was locked, not for what lies below it, unlike the
// prefixes of CheckFaults.
void HeadlessFileSystem::CheckLock(const std::vector<std::string>& parts) const {
  const std::vector<std::string> folded = Folded(parts);
  for (const std::vector<std::string>& locked : locked_)
    if (folded == locked) Raise(kErrPermissionDenied);
}

// The order decides which code is seen: a locked file raises 70 even when a write fault with
// another code covers it.
void HeadlessFileSystem::CheckWrite(const std::vector<std::string>& parts) const {
  CheckLock(parts);
  CheckFaults(write_faults_, parts);
  const std::vector<std::string> folded = Folded(parts);
  // The size comparison leaves out the folder itself, so only what lies below it is refused.
  for (const std::vector<std::string>& folder : read_only_)
    if (folded.size() > folder.size() && StartsWith(folded, folder)) Raise(kErrPermissionDenied);
}

// Gives the host path of an entry whose parent folder must exist, while the entry itself may be
// missing. Callers run it before the checks for ordered failures, so a missing folder raises 76
// even where a write fault is set.
fs::path HeadlessFileSystem::ParentChecked(const std::vector<std::string>& parts) const {
  if (parts.size() <= RootSize(parts)) Raise(kErrPathFileAccess);  // a drive or share root
  std::error_code ec;
  const std::vector<std::string> parent(parts.begin(), parts.end() - 1);
  if (!fs::is_directory(Resolve(parent), ec)) Raise(kErrPathNotFound);
  return Resolve(parts);
}

// A path that Split refuses counts as not existing instead of raising. Locks and faults are not
// consulted, so a locked file still exists; the two methods below work the same way.
bool HeadlessFileSystem::PathExists(const std::string& path) {
  try {
    std::error_code ec;
    return fs::exists(Resolve(Split(path)), ec);
  } catch (const RwError&) {
    return false;
  }
}

bool HeadlessFileSystem::FolderExists(const std::string& path) {
  try {
    std::error_code ec;
    return fs::is_directory(Resolve(Split(path)), ec);
  } catch (const RwError&) {
    return false;
  }
}

bool HeadlessFileSystem::FileExists(const std::string& path) {
  try {
    std::error_code ec;
    return fs::is_regular_file(Resolve(Split(path)), ec);
  } catch (const RwError&) {
    return false;
  }
}

std::vector<std::string> HeadlessFileSystem::FileNames(const std::string& folder) {
  const fs::path real = Resolve(Split(folder));
  std::error_code ec;
  if (!fs::is_directory(real, ec)) Raise(kErrPathNotFound);
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(real, ec))
    if (e.is_regular_file(ec)) names.push_back(e.path().filename().string());
  if (ec) Raise(kErrPathFileAccess);
  return names;
}

void HeadlessFileSystem::CreateFolder(const std::string& path) {
  const std::vector<std::string> parts = Split(path);
  std::error_code ec;
  // A root cannot be created here: an existing drive or share raises 58 and an unknown one 76.
  if (parts.size() <= RootSize(parts)) {
    if (fs::is_directory(Resolve(parts), ec)) RaiseExists();
    Raise(kErrPathNotFound);
  }
  const fs::path host = ParentChecked(parts);
  CheckWrite(parts);
  if (fs::exists(host, ec)) RaiseExists();
  if (!fs::create_directory(host, ec) || ec) Raise(kErrPathFileAccess);
}

// The source is checked completely before the destination, so when both are at fault the source's
// code is raised. The bytes pass through WriteHostChecked, so a copy counts against the simulated
// free space.
void HeadlessFileSystem::CopyFile(const std::string& from, const std::string& to, bool overwrite) {
  const std::vector<std::string> src = Split(from);
  const fs::path src_host = ParentChecked(src);
  CheckLock(src);
  CheckFaults(read_faults_, src);
  std::error_code ec;
  if (!fs::is_regular_file(src_host, ec)) Raise(kErrFileNotFound);
  const std::vector<std::string> dst = Split(to);
  const fs::path dst_host = ParentChecked(dst);
  CheckWrite(dst);
  if (fs::is_directory(dst_host, ec)) Raise(kErrPathFileAccess);
  if (fs::exists(dst_host, ec)) {
    if (!overwrite) RaiseExists();
    // Two spellings can lead to one file, so the host compares the files themselves. This test
    // comes after the overwrite test, so copying a file onto itself without overwrite raises 58
    // and with it 70.
    if (fs::equivalent(src_host, dst_host, ec)) Raise(kErrPermissionDenied);
  }
  WriteHostChecked(dst_host, ReadHostFile(src_host), false);
}

void HeadlessFileSystem::DeleteFile(const std::string& path) {
  const std::vector<std::string> parts = Split(path);
  const fs::path host = ParentChecked(parts);
  // Runs before the existence test, so a lock or fault set on a missing file shows its own code
  // and not 53.
  CheckWrite(parts);
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) Raise(kErrFileNotFound);
  if (!fs::remove(host, ec) || ec) Raise(kErrPathFileAccess);
}

void HeadlessFileSystem::ReplaceFile(const std::string& source, const std::string& target) {
  const std::vector<std::string> src = Split(source);
  const fs::path src_host = ParentChecked(src);
  // The source needs write permission as well, because its name disappears in the rename.
  CheckWrite(src);
  std::error_code ec;
  if (!fs::is_regular_file(src_host, ec)) Raise(kErrFileNotFound);
  const std::vector<std::string> dst = Split(target);
  const fs::path dst_host = ParentChecked(dst);
  CheckWrite(dst);
  if (fs::is_directory(dst_host, ec)) Raise(kErrPathFileAccess);
  fs::rename(src_host, dst_host, ec);
  if (ec) Raise(kErrPathFileAccess);
  // Recorded only after the rename has succeeded. Together with the flush entries of
  // WriteBytesToDisk this shows whether a file was flushed before it took another's place.
  disk_events_.push_back("replace " + source + " -> " + target);
}

// Shared entry of the read methods, so that they fail alike: 76 for a missing parent, then locks
// and read faults, 75 for a folder and 53 for a missing file.
fs::path HeadlessFileSystem::FileToRead(const std::string& path) const {
  const std::vector<std::string> parts = Split(path);
  const fs::path host = ParentChecked(parts);
  CheckLock(parts);
  CheckFaults(read_faults_, parts);
  std::error_code ec;
  if (fs::is_directory(host, ec)) Raise(kErrPathFileAccess);
  if (!fs::is_regular_file(host, ec)) Raise(kErrFileNotFound);
  return host;
}

std::string HeadlessFileSystem::ReadBytes(const std::string& path) {
  return ReadHostFile(FileToRead(path));
}

std::string HeadlessFileSystem::ReadBytesRange(const std::string& path, uint64_t offset,
                                               size_t size) {
  return ReadHostRange(FileToRead(path), offset, size);
}

uint64_t HeadlessFileSystem::FileSize(const std::string& path) {
  const fs::path host = FileToRead(path);
  std::error_code ec;
  const uintmax_t size = fs::file_size(host, ec);
  if (ec) Raise(kErrPathFileAccess);
  return size;
}

void HeadlessFileSystem::WriteBytes(const std::string& path, std::string_view bytes, bool append) {
  const std::vector<std::string> parts = Split(path);
  const fs::path host = ParentChecked(parts);
  CheckWrite(parts);
  std::error_code ec;
  if (fs::is_directory(host, ec)) Raise(kErrPathFileAccess);
  WriteHostChecked(host, bytes, append);
}

void HeadlessFileSystem::WriteBytesToDisk(const std::string& path, std::string_view bytes) {
  WriteBytes(path, bytes, false);
  // The flush is modelled as an entry in the event list; a failed write raises first and leaves no
  // entry.
  disk_events_.push_back("flush " + path);
}

void HeadlessFileSystem::WriteHostChecked(const fs::path& host, std::string_view bytes,
                                          bool append) {
  // An unset budget means no limit, and a write that needs exactly the remaining room still
  // succeeds. With 100 bytes free, appending 150 to a 40-byte file leaves 40 bytes and the budget
  // at 100; writing 150 from empty leaves 100 bytes and a budget of 0. Both raise 61.
  if (!free_space_ || bytes.size() <= *free_space_) {
    WriteHostFile(host, bytes, append);
    if (free_space_) *free_space_ -= bytes.size();
    return;
  }
  // The disk fills up part way: what fits goes down, the write fails, and the file is left as
  // a real disk leaves it (an append cut back, a file written from empty holding what fitted).
  std::error_code ec;
  uintmax_t old_size = fs::file_size(host, ec);
  if (ec) old_size = 0;
  WriteHostFile(host, bytes.substr(0, static_cast<size_t>(*free_space_)), append);
  // An append cut back gives its room back; a file written from empty keeps what fitted.
  if (append) {
    fs::resize_file(host, old_size, ec);
  } else {
    *free_space_ = 0;
  }
  Raise(kErrDiskFull);
}

void HeadlessFileSystem::AddDrive(char letter) {
  fs::create_directories(root_ / std::string(1, static_cast<char>(letter & ~0x20)));
}

void HeadlessFileSystem::AddShare(const std::string& server, const std::string& share) {
  // Going through Resolve reuses a server folder that already exists in another case instead of
  // making a second one beside it.
  fs::create_directories(Resolve({"UNC", server, share}));
}

// Creates each missing level below an existing drive or share. Each pass resolves the path afresh,
// so levels that exist in another case are reused and the new ones go inside them.
void HeadlessFileSystem::MakeFolders(const std::string& path) {
  const std::vector<std::string> parts = Split(path);
  const size_t root = RootSize(parts);
  std::error_code ec;
  if (!fs::is_directory(Resolve(std::vector<std::string>(parts.begin(), parts.begin() + root)), ec))
    Raise(kErrPathNotFound);
  for (size_t n = root + 1; n <= parts.size(); ++n) {
    const fs::path host = Resolve(std::vector<std::string>(parts.begin(), parts.begin() + n));
    if (!fs::is_directory(host, ec)) fs::create_directory(host);
  }
}

void HeadlessFileSystem::PutFile(const std::string& path, std::string_view bytes) {
  const std::vector<std::string> parts = Split(path);
  if (parts.size() <= RootSize(parts)) Raise(kErrPathFileAccess);
  // MakeFolders takes a path as text, so the parent is put together again from its parts: {"C",
  // "a", "b.txt"} gives C:\a, and a file directly on the drive gives just C:.
  std::string parent = parts[0] == "UNC" ? "\\\\" + parts[1] + "\\" + parts[2] : parts[0] + ":";
  for (size_t i = RootSize(parts); i + 1 < parts.size(); ++i) parent += "\\" + parts[i];
  MakeFolders(parent);
  WriteHostFile(Resolve(parts), bytes, false);
}

std::optional<std::string> HeadlessFileSystem::FileBytes(const std::string& path) {
  const fs::path host = HostPath(path);
  std::error_code ec;
  if (!fs::is_regular_file(host, ec)) return std::nullopt;
  return ReadHostFile(host);
}

// Folders carry a trailing backslash to tell them from files, and sorting makes the result
// independent of the host's listing order. A missing folder gives an empty list.
std::vector<std::string> HeadlessFileSystem::List(const std::string& folder) {
  std::vector<std::string> names;
  const fs::path host = HostPath(folder);
  std::error_code ec;
  if (!fs::is_directory(host, ec)) return names;
  for (const fs::directory_entry& e : fs::directory_iterator(host, ec))
    names.push_back(NameOf(e.path()) + (e.is_directory(ec) ? "\\" : ""));
  std::sort(names.begin(), names.end());
  return names;
}

fs::path HeadlessFileSystem::HostPath(const std::string& path) { return Resolve(Split(path)); }

void HeadlessFileSystem::FailWrites(const std::string& path_prefix, int code) {
  // Stored in the split and folded form that CheckFaults compares with, so case and slash
  // direction do not matter. A relative prefix is fixed to the program folder as it is at this
  // call.
  write_faults_.push_back({Folded(Split(path_prefix)), code});
}

void HeadlessFileSystem::FailReads(const std::string& path_prefix, int code) {
  read_faults_.push_back({Folded(Split(path_prefix)), code});
}

void HeadlessFileSystem::SetReadOnly(const std::string& folder) {
  read_only_.push_back(Folded(Split(folder)));
}

void HeadlessFileSystem::Lock(const std::string& path) { locked_.push_back(Folded(Split(path))); }

void HeadlessFileSystem::Unlock(const std::string& path) {
  const std::vector<std::string> folded = Folded(Split(path));
  // Removes every entry of this path, so one Unlock undoes repeated Locks.
  locked_.erase(std::remove(locked_.begin(), locked_.end(), folded), locked_.end());
}

// Also lifts the free-space limit; the recorded disk events stay.
void HeadlessFileSystem::ClearFaults() {
  write_faults_.clear();
  read_faults_.clear();
  read_only_.clear();
  locked_.clear();
  free_space_.reset();
}

}  // namespace rw
