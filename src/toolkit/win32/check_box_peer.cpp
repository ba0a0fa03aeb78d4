/*
 * Shows a three-state check box whose mark follows the model. BS_3STATE does not change the mark
 * on a click, so OnCommand asks the model to toggle and SyncContent sets the mark from Value.
 */
#include "toolkit/win32/check_box_peer.h"

#include "platform/win32/wide_text.h"

namespace rw {

CheckBoxPeer::CheckBoxPeer(UiContext& ctx, CheckBox& box, ContainerSite& site)
    : ChildPeer(ctx, box, site), box_(box) {
  CreateStandard(L"BUTTON", win32::Widen(box.Caption()),
                 WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP | BS_3STATE | BS_MULTILINE, 0, 0, 0, 0, 0,
                 site.site_window(), id_);
  Sync();
}

void CheckBoxPeer::SyncContent() {
  SyncText(box_.Caption());
  // Values other than 1 and 2 show as unchecked. The mark is set only when it differs.
  const WPARAM want = box_.Value() == 1   ? BST_CHECKED
                      : box_.Value() == 2 ? BST_INDETERMINATE
                                          : BST_UNCHECKED;
  if (static_cast<WPARAM>(SendMessageW(hwnd_, BM_GETCHECK, 0, 0)) != want)
    SendMessageW(hwnd_, BM_SETCHECK, want, 0);
  if (ColorsChanged()) InvalidateRect(hwnd_, nullptr, TRUE);
}

void CheckBoxPeer::OnCommand(WORD code) {
  if (code == BN_CLICKED) box_.UserToggle();
}

HBRUSH CheckBoxPeer::OnCtlColor(HDC dc) { return ModelColors(dc); }

}  // namespace rw
