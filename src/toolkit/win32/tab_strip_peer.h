#pragma once
// A tab strip (WC_TABCONTROL). It holds no controls: the pages are frames laid over it.
#include <string>
#include <vector>

#include "toolkit/win32/window_handler.h"

namespace rw {

class TabStripPeer : public ChildPeer {
 public:
  TabStripPeer(UiContext& ctx, TabStrip& tabs, ContainerSite& site);
  bool OnNotify(NMHDR& hdr, LRESULT& result) override;

 protected:
  void SyncContent() override;

 private:
  TabStrip& tabs_;
  std::vector<std::string> shown_;
};

}  // namespace rw
