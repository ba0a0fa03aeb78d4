#pragma once
// State of the number input dialog and the small tools that lives as long as the process.
#include <string>

namespace rw {

struct ToolsState {
  // The guide text a caller hands to InputCheckBox, kept for the call's length.
  std::string InputCheckMsg;
  // The last result of InputCheckBox: the confirmed number, or 19999 after a cancel.
  double InputCheckValue = 0;
  // Set by every InputCheckBox call: true when it ended without a confirmed number. A caller
  // tests this rather than InputCheckValue == 19999, so that a confirmed 19999 is kept.
  bool InputCheckCancelled = false;
};

}  // namespace rw
