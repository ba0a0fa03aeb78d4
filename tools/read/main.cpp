// ratewright-read, the native build: files through the C library, no PNG decoder, LF line
// ends. See read_tool.h.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/error.h"
#include "read_tool.h"

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The length of a regular file; nothing for a pipe, a device or a file that is not there (the
// read says why).
std::optional<uint64_t> FileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

// The first `limit` bytes of a file, in one block where its length is known (a regular file),
// in blocks of 1 MB up to the limit where it is not.
std::string ReadFileStart(const std::string& path, uint64_t limit) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    rw::Raise(errno == EACCES ? rw::kErrPermissionDenied : rw::kErrFileNotFound);
  if (S_ISDIR(st.st_mode)) rw::Raise(rw::kErrPathFileAccess);
  errno = 0;
  const std::unique_ptr<std::FILE, FileCloser> in(std::fopen(path.c_str(), "rb"));
  if (!in) rw::Raise(errno == EACCES ? rw::kErrPermissionDenied : rw::kErrPathFileAccess);
  const bool known = S_ISREG(st.st_mode);
  const uint64_t whole =
      known ? std::min<uint64_t>(static_cast<uint64_t>(st.st_size), limit) : limit;
  std::string bytes;
  size_t got = 0;
  constexpr size_t kBlock = size_t{1} << 20;
  while (got < whole) {
    const size_t want =
        static_cast<size_t>(known ? whole - got : std::min<uint64_t>(kBlock, whole - got));
    bytes.resize(got + want);
    const size_t n = std::fread(bytes.data() + got, 1, want, in.get());
    got += n;
    if (n < want) break;
  }
  if (std::ferror(in.get())) rw::Raise(rw::kErrDeviceIO);
  bytes.resize(got);
  return bytes;
}

// `length` bytes of a file from `offset` on, fewer where it ends sooner.
std::string ReadFilePart(const std::string& path, uint64_t offset, uint64_t length) {
  errno = 0;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    rw::Raise(errno == EACCES   ? rw::kErrPermissionDenied
              : errno == ENOENT ? rw::kErrFileNotFound
                                : rw::kErrPathFileAccess);
  }
  std::string bytes(static_cast<size_t>(length), '\0');
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n =
        ::pread(fd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      rw::Raise(rw::kErrDeviceIO);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  bytes.resize(got);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  rw::ReadToolHost host;
  host.read_file = ReadFileStart;
  host.file_size = FileSize;
  host.read_part = ReadFilePart;
  host.write_text = [](const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) rw::Raise(rw::kErrPathFileAccess);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    if (!out) rw::Raise(rw::kErrDeviceIO);
  };
  host.folder_of = [](const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return error ? std::string(".") : full.parent_path().string();
  };
  try {
    const rw::ReadToolResult result = rw::RunReadTool(args, host);
    std::fwrite(result.out.data(), 1, result.out.size(), stdout);
    std::fflush(stdout);
    std::fwrite(result.err.data(), 1, result.err.size(), stderr);
    std::fflush(stderr);
    return result.exit_code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ratewright-read: %s\n", e.what());
    return rw::kReadBadInput;
  }
}
