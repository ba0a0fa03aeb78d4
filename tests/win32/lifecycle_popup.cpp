// The message window on real windows: the close box is refused with the remark shown in the
// real label for a second, the notice comes back, and the label's real text size centres it.
#include <gtest/gtest.h>

#include "platform/win32/windows_headers.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/win32/win32_platform.h"
#include "capture/popup.h"
#include "core/program.h"
#include "toolkit/event_loop.h"
#include "ui/forms/form_popup.h"
#include "ui/forms/windows.h"
#include "ui/popup_close.h"
#include "win32/lifecycle_box_driver.h"
#include "win32/test_folder.h"
#include "win32/window_probe.h"

namespace rw {
namespace {

// What the label's window shows, sampled from a thread timer while the close is refused.
struct LabelSampler {
  explicit LabelSampler(HWND label) : label_(label) {
    current = this;
    timer_ = SetTimer(nullptr, 0, 100, &LabelSampler::Tick);
  }
  ~LabelSampler() {
    KillTimer(nullptr, timer_);
    current = nullptr;
  }
  LabelSampler(const LabelSampler&) = delete;
  LabelSampler& operator=(const LabelSampler&) = delete;

  static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (current == nullptr) return;
    const std::string text = TextOf(current->label_);
    if (current->texts.empty() || current->texts.back() != text) current->texts.push_back(text);
  }
  static inline LabelSampler* current = nullptr;
  std::vector<std::string> texts;

 private:
  HWND label_;
  UINT_PTR timer_ = 0;
};

struct PopupRig {
  PopupRig() : fs("popup") {
    Services s = platform.services();
    s.fs = &fs;
    prog = std::make_unique<Program>(s);
    WirePopupClose(*prog);
  }
  ~PopupRig() {
    prog->ProgramClosing = true;
    Forms(*prog).form_popup.Unload();
    prog.reset();
    DoEvents(platform.ui);
  }
  Win32Platform platform;
  TestFolderFileSystem fs;
  std::unique_ptr<Program> prog;
};

TEST(Win32Popup, CloseBoxIsRefusedWithTheRemark) {
  PopupRig rig;
  Program& prog = *rig.prog;
  const std::string notice = "MapleStory doesn't start.";
  ShowPopupMessage(prog, notice, "Error", 14);
  DoEvents(rig.platform.ui);
  FormPopup& popup = Forms(prog).form_popup;
  HWND window = WindowOf(popup);
  HWND label = WindowOf(popup.lblPopUpMsg);
  ASSERT_NE(window, nullptr);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(TextOf(window), "Error");
  EXPECT_EQ(TextOf(label), notice);

  const std::string remarks[] = {"Please do not close.",
                                 "If the MapleStory is started, it shuts without permission."};
  for (const std::string& remark : remarks) {
    LabelSampler sampler(label);
    // What the close box sends.
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    DoEvents(rig.platform.ui);
    ASSERT_TRUE(popup.Loaded());
    ASSERT_TRUE(IsWindow(window));
    EXPECT_TRUE(IsWindowVisible(window));
    // The remark stood in the real label during the refusal's second; the notice is back.
    EXPECT_EQ(sampler.texts, std::vector<std::string>{remark});
    EXPECT_EQ(TextOf(label), notice);
  }

  // Once the program closes, the close box closes it.
  prog.ProgramClosing = true;
  SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  DoEvents(rig.platform.ui);
  EXPECT_FALSE(popup.Loaded());
  EXPECT_FALSE(IsWindow(window));
}

// At its very first showing, as at every later one, the notice's drawn text sits in the middle
// of the window: as many pixels of background above its ink as below, left as right.
TEST(Win32Popup, TheFirstShowingCentresTheNotice) {
  PopupRig rig;
  Program& prog = *rig.prog;
  ShowPopupMessage(prog, "MapleStory doesn't start.", "Error", 14);
  DoEvents(rig.platform.ui);
  HWND window = WindowOf(Forms(prog).form_popup);
  ASSERT_NE(window, nullptr);
  SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  WaitMs(rig.platform.ui, 200);
  const Image shown = ShownClient(window);
  ASSERT_FALSE(shown.empty());
  // The ink: pixels much darker than the background (the window's top-left pixel).
  const uint32_t back = shown.At(0, 0);
  const auto luma = [](uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
  int top = shown.height, bottom = -1, left = shown.width, right = -1;
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x)
      if (luma(shown.At(x, y)) + 150 < luma(back)) {
        top = std::min(top, y);
        bottom = std::max(bottom, y);
        left = std::min(left, x);
        right = std::max(right, x);
      }
  ASSERT_GE(bottom, 0) << "no text drawn";
  const int above = top, below = shown.height - 1 - bottom;
  const int before = left, after = shown.width - 1 - right;
  EXPECT_LE(std::abs(above - below), 6) << "above " << above << ", below " << below;
  EXPECT_LE(std::abs(before - after), 6) << "left " << before << ", right " << after;
}

TEST(Win32Popup, AWideNoticeWidensTheWindowAndSitsAtTheLeft) {
  PopupRig rig;
  Program& prog = *rig.prog;
  ShowPopupMessage(prog, "MapleStory doesn't start.", "Error", 14);
  DoEvents(rig.platform.ui);
  FormPopup& popup = Forms(prog).form_popup;
  const int width_before = popup.Width();
  ShowPopupMessage(prog, std::string(120, 'W'), "Error", 14);
  DoEvents(rig.platform.ui);
  EXPECT_GT(popup.Width(), width_before);
  EXPECT_EQ(popup.lblPopUpMsg.Left(), 0);
  RECT r{};
  GetWindowRect(WindowOf(popup), &r);
  // The label's real text decided the width (96 dpi under the test display).
  EXPECT_EQ(r.right - r.left, popup.Width());
}

}  // namespace
}  // namespace rw
