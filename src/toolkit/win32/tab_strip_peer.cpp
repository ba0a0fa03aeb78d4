/*
 * Mirrors the model's tab captions and selection in a tab control. SyncContent carries the model's
 * state to the window, and OnNotify carries the user's choice back, after which the model has the
 * last word on the selected tab.
 */
#include "toolkit/win32/tab_strip_peer.h"

#include <commctrl.h>

#include "platform/win32/wide_text.h"

namespace rw {

TabStripPeer::TabStripPeer(UiContext& ctx, TabStrip& tabs, ContainerSite& site)
    : ChildPeer(ctx, tabs, site), tabs_(tabs) {
  CreateStandard(WC_TABCONTROLW, L"", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP, 0, 0, 0, 0, 0,
                 site.site_window(), id_);
  Sync();
}

void TabStripPeer::SyncContent() {
  // The items are rebuilt only when the captions differ. Deleting them loses the selection, so it
  // is compared and set afterwards.
  if (tabs_.Tabs() != shown_) {
    SendMessageW(hwnd_, TCM_DELETEALLITEMS, 0, 0);
    int index = 0;
    for (const std::string& caption : tabs_.Tabs()) {
      std::wstring text = win32::Widen(caption);
      TCITEMW item{};
      item.mask = TCIF_TEXT;
      item.pszText = text.data();
      SendMessageW(hwnd_, TCM_INSERTITEMW, static_cast<WPARAM>(index++),
                   reinterpret_cast<LPARAM>(&item));
    }
    shown_ = tabs_.Tabs();
  }
  // Selecting from here raises no notification, so the model is not told twice.
  const int want = tabs_.Tabs().empty() ? -1 : tabs_.SelectedIndex();
  // For an empty strip both sides are -1, which means no selection.
  if (static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0)) != want)
    SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(want), 0);
}

bool TabStripPeer::OnNotify(NMHDR& hdr, LRESULT& result) {
  if (hdr.code != static_cast<UINT>(TCN_SELCHANGE)) return false;
  result = 0;
  const int index = static_cast<int>(SendMessageW(hwnd_, TCM_GETCURSEL, 0, 0));
  TabStrip& tabs = tabs_;
  // UserSelect may destroy this peer. The local reference and the life token can still be used
  // then, while members such as hwnd_ may be read only after the token is checked.
  auto life = Life();
  tabs.UserSelect(index);
  // The model may have refused the tab (a disabled strip): show what it holds.
  if (!life.expired() && tabs.SelectedIndex() != index && hwnd_ != nullptr)
    SendMessageW(hwnd_, TCM_SETCURSEL, static_cast<WPARAM>(tabs.SelectedIndex()), 0);
  return true;
}

}  // namespace rw
