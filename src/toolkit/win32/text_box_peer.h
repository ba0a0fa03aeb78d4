#pragma once
// A text box: an EDIT window. Text and selection follow the model; what the user types goes
// through KeyPress (which may discard it) and comes back as UserEdit and UserSelection.
#include "toolkit/win32/window_handler.h"

namespace rw {

class TextBoxPeer : public ChildPeer {
 public:
  TextBoxPeer(UiContext& ctx, TextBox& box, ContainerSite& site);
  void OnCommand(WORD code) override;
  HBRUSH OnCtlColor(HDC dc) override;

 protected:
  void SyncContent() override;
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  // The styles that are fixed when the window is made.
  DWORD FixedStyle() const;
  void Create();
  // Tells the model where the caret and selection are, when they moved.
  void ReportSelection();
  // Tells the model how far the text is scrolled sideways, when it moved.
  void ReportScroll();
  // Posted to itself when the control says it scrolled or will redraw: the new place is read
  // once the control has made the change.
  static constexpr UINT kReportScroll = WM_APP + 0x52;
  // A single-line box scrolls its text to keep the caret in view. Scrolled while the box was
  // still narrower (as when its text and selection come before its size), the text would stay
  // scrolled out of a box wide enough to show it all: a new size or font scrolls it again from
  // the start.
  void ScrollFromStart();
  TextBox& box_;
  DWORD created_style_ = 0;
  bool setting_text_ = false;
};

}  // namespace rw
