#pragma once
// Joining Windows paths without doubling the separator at a drive root ("C:\" + "debug.txt"
// is "C:\debug.txt", not "C:\\debug.txt").
#include <string>

namespace rw {

// folder + '\' + name with exactly one backslash between them; name may begin with '\'
// ("\debug.txt"). An empty folder gives name unchanged.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace rw
