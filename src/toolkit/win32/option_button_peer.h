#pragma once
// An option button. Its group is the option buttons of the same container, which the model
// keeps: a click asks the model to select it, and every button shows its own Value.
#include "toolkit/win32/window_handler.h"

namespace rw {

class OptionButtonPeer : public ChildPeer {
 public:
  OptionButtonPeer(UiContext& ctx, OptionButton& option, ContainerSite& site);
  void OnCommand(WORD code) override;
  HBRUSH OnCtlColor(HDC dc) override;

 protected:
  void SyncContent() override;

 private:
  OptionButton& option_;
};

}  // namespace rw
