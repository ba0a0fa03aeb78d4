/*
 * Joins two path parts by looking only at the characters where they meet; the disk is never
 * consulted.
 */
#include "config/paths.h"

namespace rw {

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  const bool folder_sep = folder.back() == '\\';
  const bool name_sep = !name.empty() && name.front() == '\\';
  if (folder_sep && name_sep) return folder + name.substr(1);
  if (folder_sep || name_sep) return folder + name;
  return folder + '\\' + name;
}

}  // namespace rw
