// ratewright-history, the native build: files and folders through the C++ library, LF line
// ends. See history_tool.h.
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "history_tool.h"
#include "platform/error.h"

namespace {

namespace fs = std::filesystem;

// A missing path and a folder are sorted out before the open, because on Linux fopen can open a
// folder for reading and the failure would show only at the first read.
void ReadWholeFile(const std::string& path, std::string& bytes) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) rw::Raise(rw::kErrFileNotFound);
  if (fs::is_directory(status)) rw::Raise(rw::kErrPathFileAccess);
  // Cleared so that the test after fopen does not see a value left by an earlier call.
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr)
    rw::Raise(errno == EACCES ? rw::kErrPermissionDenied : rw::kErrPathFileAccess);
  // In one piece of the file's size (a year of records is some tens of MB), then whatever
  // it grew by meanwhile.
  const uintmax_t size = fs::file_size(path, error);
  // When the size cannot be had, this starts empty and the block loop below reads the whole file.
  bytes.resize(error ? 0 : static_cast<size_t>(size));
  // Cuts the text to what was really read, in case the file is shorter than its size said.
  bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file));
  char block[1 << 16];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file)) > 0) bytes.append(block, got);
  // Must be asked before fclose, after which the stream may not be used. A short read alone does
  // not tell the end of the file from an error.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) rw::Raise(rw::kErrDeviceIO);
}

// Opening empties an existing file at once, so a write that fails later does not leave the old
// content in place.
void WriteWholeFile(const std::string& path, const std::string& bytes) {
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) rw::Raise(errno == EACCES ? rw::kErrPermissionDenied : rw::kErrPathNotFound);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing writes out what is still buffered, so the test after it also catches errors such as a
  // full disk that write did not show.
  out.close();
  if (!out) rw::Raise(rw::kErrDeviceIO);
}

// Returns bare names in no fixed order and does not go into subfolders; RunHistoryTool orders them
// and joins each with the folder.
std::vector<std::string> ListFiles(const std::string& folder) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) rw::Raise(rw::kErrPathNotFound);
  std::vector<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, error)) {
    if (e.is_regular_file(error)) names.push_back(e.path().filename().string());
  }
  if (error) rw::Raise(rw::kErrPathFileAccess);
  return names;
}

// On Linux this link names the running executable. Where it cannot be read, the current folder
// stands in.
std::string ProgramFolder() {
  std::error_code error;
  const fs::path exe = fs::read_symlink("/proc/self/exe", error);
  if (!error) return exe.parent_path().string();
  return fs::current_path(error).string();
}

// Uses local time, so the day changes at the user's midnight. tm_year counts from 1900 and tm_mon
// from 0, hence the two additions.
rw::HistoryDayNumber Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return rw::DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
  rw::HistoryToolHost host;
  host.read_file = ReadWholeFile;
  host.write_file = WriteWholeFile;
  host.list_files = ListFiles;
  host.file_exists = [](const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
  };
  host.file_size = [](const std::string& path) -> uint64_t {
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    // On failure file_size returns the largest possible value, which would spoil the sum of sizes;
    // 0 only makes the guess smaller.
    return error ? 0 : static_cast<uint64_t>(size);
  };
  host.folder_exists = [](const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
  };
  host.parent = [](const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    // A bare file name has an empty parent, which means the current folder.
    return parent.empty() ? std::string(".") : parent.string();
  };
  host.join = [](const std::string& folder, const std::string& name) {
    return (fs::path(folder) / name).string();
  };
  // Bytes pass unchanged here, so a settings file's text is taken as UTF-8 already.
  host.from_narrow = [](std::string_view narrow) { return std::string(narrow); };
  host.program_folder = ProgramFolder();
  host.today = Today();
  // RunHistoryTool turns the RwErrors of its file calls into results; other exceptions, such as
  // running out of memory, end up here.
  try {
    const rw::HistoryToolResult result = rw::RunHistoryTool(args, host);
    std::fwrite(result.out.data(), 1, result.out.size(), stdout);
    std::fflush(stdout);
    std::fwrite(result.err.data(), 1, result.err.size(), stderr);
    std::fflush(stderr);
    return result.exit_code;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ratewright-history: %s\n", e.what());
    return rw::kHistoryError;
  }
}
