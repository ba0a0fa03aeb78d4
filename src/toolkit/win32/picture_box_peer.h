#pragma once
// A picture box: a window of its own class that shows PictureBox::Render() from a 32-bit DIB.
// The DIB is rendered again only when the model changed, at the next paint.
#include "toolkit/win32/window_handler.h"

namespace rw {

class PictureBoxPeer : public ChildPeer, public ContainerSite {
 public:
  PictureBoxPeer(UiContext& ctx, PictureBox& box, ContainerSite& site);
  ~PictureBoxPeer() override;

  HWND site_window() const override { return hwnd_; }
  FormWindow& site_form() override { return site_.site_form(); }
  void PaintBackground(HDC dc, const RECT& area) override;
  void InvalidateArea(const RECT& area) override;
  void Repaint() override;

  // The pixels the window shows (the last rendering), for tests and screenshots.
  Image ShownImage();

 protected:
  void SyncContent() override;
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void UpdateDib();
  void FreeDib();
  PictureBox& box_;
  HBITMAP dib_ = nullptr;
  void* bits_ = nullptr;
  int dib_width_ = 0, dib_height_ = 0;
  bool dirty_ = true;
  ClickTracker click_;
};

}  // namespace rw
