/*
 * Constructor and destructor stand here because unique_ptr must see FormOption complete to delete
 * it.
 */
#include "core/option_state.h"

#include "core/form_option.h"

namespace rw {

OptionState::OptionState() = default;
OptionState::~OptionState() = default;

}  // namespace rw
