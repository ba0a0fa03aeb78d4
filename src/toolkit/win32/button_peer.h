#pragma once
// A push button. The graphical style is owner-drawn so that its back colour shows.
#include "toolkit/win32/window_handler.h"

namespace rw {

class ButtonPeer : public ChildPeer {
 public:
  ButtonPeer(UiContext& ctx, Button& button, ContainerSite& site);
  void OnCommand(WORD code) override;
  bool OnDrawItem(const DRAWITEMSTRUCT& item) override;

 protected:
  void SyncContent() override;
  // Enter presses the button that has the focus, as a dialog's focused push button is its
  // default one; the dialog handling would otherwise take Enter for the form's default button.
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  DWORD ButtonType() const;
  Button& button_;
};

}  // namespace rw
