/*
 * Shows the model's Value in a radio button and reports clicks to the model, which decides what is
 * selected.
 */
#include "toolkit/win32/option_button_peer.h"

#include "platform/win32/wide_text.h"

namespace rw {

OptionButtonPeer::OptionButtonPeer(UiContext& ctx, OptionButton& option, ContainerSite& site)
    : ChildPeer(ctx, option, site), option_(option) {
  // BS_RADIOBUTTON, unlike the automatic style, leaves the check mark alone on a click; it changes
  // only through SyncContent.
  CreateStandard(L"BUTTON", win32::Widen(option.Caption()),
                 WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_RADIOBUTTON | BS_MULTILINE, 0, 0, 0,
                 0, 0, site.site_window(), id_);
  Sync();
}

void OptionButtonPeer::SyncContent() {
  SyncText(option_.Caption());
  const WPARAM want = option_.Value() ? BST_CHECKED : BST_UNCHECKED;
  if (static_cast<WPARAM>(SendMessageW(hwnd_, BM_GETCHECK, 0, 0)) != want)
    SendMessageW(hwnd_, BM_SETCHECK, want, 0);
  if (ColorsChanged()) InvalidateRect(hwnd_, nullptr, TRUE);
}

void OptionButtonPeer::OnCommand(WORD code) {
  // The second click of a quick pair arrives as BN_DOUBLECLICKED and selects just the same.
  if (code == BN_CLICKED || code == BN_DOUBLECLICKED) option_.UserSelect();
}

HBRUSH OptionButtonPeer::OnCtlColor(HDC dc) { return ModelColors(dc); }

}  // namespace rw
