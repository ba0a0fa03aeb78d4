/*
 * Maps the numeric error codes to the fixed texts that an RwError carries when it is raised with a
 * code alone.
 */
#include "platform/error.h"

namespace rw {

std::string ErrorDescription(int code) {
  switch (code) {
    case kErrInvalidCall: return "Invalid procedure call or argument";
    case kErrOverflow: return "Overflow";
    case kErrOutOfMemory: return "Out of memory";
    case kErrSubscript: return "Subscript out of range";
    case kErrDivisionByZero: return "Division by zero";
    case kErrTypeMismatch: return "Type mismatch";
    case kErrBadFileName: return "Bad file name or number";
    case kErrFileNotFound: return "File not found";
    case kErrBadFileMode: return "Bad file mode";
    case kErrDeviceIO: return "Device I/O error";
    case kErrDiskFull: return "Disk full";
    case kErrInputPastEnd: return "Input past end of file";
    case kErrPermissionDenied: return "Permission denied";
    case kErrPathFileAccess: return "Path/File access error";
    case kErrPathNotFound: return "Path not found";
    case kErrObjectRequired: return "Object required";
    // A code without a case still gets a text, so building an error never fails for an unknown
    // number. A code added to the header needs its own case here, or it reports this general text.
    default: return "Application-defined or object-defined error";
  }
}

}  // namespace rw
