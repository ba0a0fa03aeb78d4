/*
 * Answers from fields that a test sets, and notes each call before working out the answer.
 */
#include "platform/headless/headless_instance.h"

#include <algorithm>
#include <cctype>

namespace rw {

namespace {
std::string Lower(std::string s) {
  // The unsigned char parameter keeps bytes above 127 from reaching std::tolower as negative
  // values, which it does not accept.
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}
}  // namespace

bool HeadlessInstance::PreviousInstance() {
  ++instance_checks;
  return another_copy_running;
}

bool HeadlessInstance::LibraryLoads(const std::string& file_name) {
  probed.push_back(file_name);
  const std::string name = Lower(file_name);
  return std::none_of(missing_libraries.begin(), missing_libraries.end(),
                      [&](const std::string& m) { return Lower(m) == name; });
}

}  // namespace rw
