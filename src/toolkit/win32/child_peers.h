#pragma once
// Making, releasing and refreshing the peers of a container's controls.
#include "toolkit/win32/window_handler.h"

namespace rw {

// Attaches a peer to every control below `container` (windows in `site`, nested containers
// with their own children).
void CreateChildPeers(UiContext& ctx, Container& container, ContainerSite& site);
// Releases the peers below `container` (children first).
void DetachChildPeers(Container& container);
// Brings every peer below `container` up to the model again (after a DPI change).
void SyncChildPeers(Container& container);

}  // namespace rw
