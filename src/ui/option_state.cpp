/*
 * Defines OptionState's defaulted constructor and destructor, with ui/form_option.h included.
 */
#include "ui/option_state.h"

#include "ui/form_option.h"

namespace rw {

OptionState::OptionState() = default;
OptionState::~OptionState() = default;

}  // namespace rw
