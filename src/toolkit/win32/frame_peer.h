#pragma once
// A frame: a child window that holds the windows of its controls (positioned in its own
// client area, as the model places them) and draws its etched border and caption.
#include "toolkit/win32/window_handler.h"

namespace rw {

class FramePeer : public ChildPeer, public ContainerSite {
 public:
  FramePeer(UiContext& ctx, Frame& frame, ContainerSite& site);

  HWND site_window() const override { return hwnd_; }
  FormWindow& site_form() override { return site_.site_form(); }
  void PaintBackground(HDC dc, const RECT& area) override;

 protected:
  void SyncContent() override;
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  Frame& frame_;
  std::string caption_applied_;
  bool border_applied_ = true;
};

}  // namespace rw
