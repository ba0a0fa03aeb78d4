#pragma once
// The options dialog as the program holds it: made at its first opening and kept (hidden
// between openings) for as long as the program runs.
#include <memory>

namespace rw {

class FormOption;

struct OptionState {
  OptionState();
  ~OptionState();
  OptionState(const OptionState&) = delete;
  OptionState& operator=(const OptionState&) = delete;

  std::unique_ptr<FormOption> form_option;
};

}  // namespace rw
