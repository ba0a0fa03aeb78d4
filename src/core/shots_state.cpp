/*
 * Constructor and destructor stand here because unique_ptr must see FormDirectX complete to delete
 * it.
 */
#include "core/shots_state.h"

#include "core/form_direct_x.h"

namespace rw {

ShotsState::ShotsState() = default;
ShotsState::~ShotsState() = default;

}  // namespace rw
