#pragma once
// Run-time failures carry the classic numeric codes so that the debug log's error-trap
// entries read as they always have ("Error Trap : NAME : CODE53  File not found").
#include <stdexcept>
#include <string>
#include <utility>

namespace rw {

inline constexpr int kErrInvalidCall = 5;
inline constexpr int kErrOverflow = 6;
inline constexpr int kErrOutOfMemory = 7;
inline constexpr int kErrSubscript = 9;
inline constexpr int kErrDivisionByZero = 11;
inline constexpr int kErrTypeMismatch = 13;
inline constexpr int kErrBadFileName = 52;
inline constexpr int kErrFileNotFound = 53;
inline constexpr int kErrBadFileMode = 54;
inline constexpr int kErrDeviceIO = 57;
inline constexpr int kErrInputPastEnd = 62;
inline constexpr int kErrDiskFull = 61;
inline constexpr int kErrPermissionDenied = 70;
inline constexpr int kErrPathFileAccess = 75;
inline constexpr int kErrPathNotFound = 76;
inline constexpr int kErrObjectRequired = 424;

// The description the runtime gives for a code ("Subscript out of range" for 9 ...).
std::string ErrorDescription(int code);

class RwError : public std::runtime_error {
 public:
  RwError(int code, std::string description)
      : std::runtime_error(description), code_(code), description_(std::move(description)) {}
  explicit RwError(int code) : RwError(code, ErrorDescription(code)) {}
  int code() const { return code_; }
  const std::string& description() const { return description_; }

 private:
  int code_;
  std::string description_;
};

[[noreturn]] inline void Raise(int code) { throw RwError(code); }
[[noreturn]] inline void Raise(int code, std::string description) {
  throw RwError(code, std::move(description));
}

// Runs a step whose failure goes no further and leaves no report: whatever it raises ends the
// step. An event handler at its edge, a step of the closing sequence, a statement of the status
// frame that is skipped without a trap entry, a view that must not stop the measurement.
template <typename Step>
void Quietly(Step&& step) noexcept {
  try {
    std::forward<Step>(step)();
  } catch (...) {
  }
}

}  // namespace rw
