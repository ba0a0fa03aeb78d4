#pragma once
// A label: a STATIC window (for clicks, tool tips and its text) that paints itself, so that a
// transparent label shows its container's drawing (shapes, lines) beneath the text.
#include "toolkit/win32/window_handler.h"

namespace rw {

class LabelPeer : public ChildPeer {
 public:
  LabelPeer(UiContext& ctx, Label& label, ContainerSite& site);
  void OnCommand(WORD code) override;

 protected:
  void SyncContent() override;
  LRESULT OnMessage(UINT msg, WPARAM wp, LPARAM lp) override;

 private:
  void Paint(HDC dc);
  // The caption's extent in the label's font, for an auto-sized label (model pixels).
  void MeasureText(int& width, int& height);
  Label& label_;
  Alignment alignment_applied_ = Alignment::kLeft;
  bool transparent_applied_ = false;
};

}  // namespace rw
