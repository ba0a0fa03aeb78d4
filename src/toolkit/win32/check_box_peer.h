#pragma once
// A check box. The model decides the state (no automatic style): a click asks the model to
// toggle, and the state shown follows Value.
#include "toolkit/win32/window_handler.h"

namespace rw {

class CheckBoxPeer : public ChildPeer {
 public:
  CheckBoxPeer(UiContext& ctx, CheckBox& box, ContainerSite& site);
  void OnCommand(WORD code) override;
  HBRUSH OnCtlColor(HDC dc) override;

 protected:
  void SyncContent() override;

 private:
  CheckBox& box_;
};

}  // namespace rw
