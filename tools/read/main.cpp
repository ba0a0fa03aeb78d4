// ratewright-read, the native build: files through the C++ library, no PNG decoder, LF line
// ends. See read_tool.h.
#include <cerrno>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "platform/error.h"
#include "read_tool.h"

namespace {

std::string ReadWholeFile(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!std::filesystem::exists(status)) rw::Raise(rw::kErrFileNotFound);
  if (std::filesystem::is_directory(status)) rw::Raise(rw::kErrPathFileAccess);
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  if (!in) rw::Raise(errno == EACCES ? rw::kErrPermissionDenied : rw::kErrPathFileAccess);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) rw::Raise(rw::kErrDeviceIO);
  return bytes;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  rw::ReadToolHost host;
  host.read_file = ReadWholeFile;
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
