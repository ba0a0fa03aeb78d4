/*
 * Builds, releases and refreshes the peers below a container by walking its children recursively.
 * CreateChildPeers chooses the peer by the control's kind and hands it over to the control. A
 * frame or picture box then serves as the site in which its own children are made, so the peers
 * nest as the controls do.
 */
#include "toolkit/win32/child_peers.h"

#include <memory>

#include "toolkit/win32/button_peer.h"
#include "toolkit/win32/check_box_peer.h"
#include "toolkit/win32/frame_peer.h"
#include "toolkit/win32/label_peer.h"
#include "toolkit/win32/menu_peer.h"
#include "toolkit/win32/option_button_peer.h"
#include "toolkit/win32/picture_box_peer.h"
#include "toolkit/win32/tab_strip_peer.h"
#include "toolkit/win32/text_box_peer.h"

namespace rw {

namespace {
// The peer of a frame or picture box, then the peers of its own controls inside its window.
template <class Peer, class Box>
void AttachContainerPeer(UiContext& ctx, Box& box, ContainerSite& site) {
  auto peer = std::make_unique<Peer>(ctx, box, site);
  // The reference stays valid after the move, because moving a unique_ptr does not move the
  // object. The peer must exist first, as it is the site for the controls inside.
  Peer& inner = *peer;
  box.AttachPeer(std::move(peer));
  CreateChildPeers(ctx, box, inner);
}
}  // namespace

void CreateChildPeers(UiContext& ctx, Container& container, ContainerSite& site) {
  // Windows of tab strips, moved only after the loop, when the sibling windows they must lie
  // beneath have been made.
  std::vector<HWND> to_bottom;
  for (Control* child : container.children()) {
    switch (child->kind()) {
      case ControlKind::kLabel:
        child->AttachPeer(std::make_unique<LabelPeer>(ctx, static_cast<Label&>(*child), site));
        break;
      case ControlKind::kButton:
        child->AttachPeer(std::make_unique<ButtonPeer>(ctx, static_cast<Button&>(*child), site));
        break;
      case ControlKind::kCheckBox:
        child->AttachPeer(
            std::make_unique<CheckBoxPeer>(ctx, static_cast<CheckBox&>(*child), site));
        break;
      case ControlKind::kOptionButton:
        child->AttachPeer(
            std::make_unique<OptionButtonPeer>(ctx, static_cast<OptionButton&>(*child), site));
        break;
      case ControlKind::kTextBox:
        child->AttachPeer(std::make_unique<TextBoxPeer>(ctx, static_cast<TextBox&>(*child), site));
        break;
      case ControlKind::kFrame:
        AttachContainerPeer<FramePeer>(ctx, static_cast<Frame&>(*child), site);
        break;
      case ControlKind::kPictureBox:
        AttachContainerPeer<PictureBoxPeer>(ctx, static_cast<PictureBox&>(*child), site);
        break;
      case ControlKind::kTabStrip: {
        auto peer = std::make_unique<TabStripPeer>(ctx, static_cast<TabStrip&>(*child), site);
        // The handle is read before the move, which leaves peer empty.
        to_bottom.push_back(peer->hwnd());
        child->AttachPeer(std::move(peer));
        break;
      }
      case ControlKind::kLine:
      case ControlKind::kShape:
        child->AttachPeer(std::make_unique<DrawnPeer>(*child, site));
        break;
      case ControlKind::kTimer:
        child->AttachPeer(std::make_unique<TimerPeer>());
        break;
      // A menu gets its peer from FormWindow::AttachMenuPeers instead.
      case ControlKind::kMenu:
      case ControlKind::kForm:
        break;
    }
  }
  // A tab strip lies beneath the frames that make its pages.
  for (HWND h : to_bottom)
    if (h != nullptr)
      SetWindowPos(h, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void DetachChildPeers(Container& container) {
  for (Control* child : container.children()) {
    // Windows destroys child windows along with their parent, so the inner peers are released
    // before the container's own.
    if (auto* inner = dynamic_cast<Container*>(child)) DetachChildPeers(*inner);
    child->DetachPeer();
  }
}

void SyncChildPeers(Container& container) {
  for (Control* child : container.children()) {
    // The outer peer is synced before the inner ones, the reverse of the order of release. A
    // control without a peer is passed over, but its children are still visited.
    if (ControlPeer* p = child->peer()) p->Sync();
    if (auto* inner = dynamic_cast<Container*>(child)) SyncChildPeers(*inner);
  }
}

}  // namespace rw
