#pragma once
// Mouse gestures: short sequences of left and right clicks, made while any window is in
// front, that suspend and resume the measurement, switch the money watch and the screenshot
// watch, restart the capture interval, or take a screenshot. The buttons come as batches of
// buffered mouse items (MouseButtons) to the hidden gesture window (ui/gesture_window.h).
//
// A batch becomes tokens: "Ld"/"Lu" the left button down/up, "Rd"/"Ru" the right one; every
// other item (movement, wheel, other buttons) is ignored. A batch that comes less than
// GestureTime ms after the previous batch with tokens extends the gesture (the last 20
// characters of it are kept); otherwise it starts a new one. From 16 characters on, the
// gesture table is searched for, top row first.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/mouse_buttons.h"

namespace rw {

class Program;

// One row of the gesture table: the tokens searched for, the beep pattern (GestureFeedback's
// four codes) and the line for the text log.
struct GestureRow {
  const char* tokens;
  std::array<int, 4> feedback;
  const char* log_text;
};

// The seven click gestures, in the order they are tried.
inline constexpr std::array<GestureRow, 7> kClickGestures{{
    {"LdLuRdRuLdLuLdLu", {1, 2, 1, 1}, "マウスジェスチャ：時給測定一時停止"},
    {"LdLuRdRuLdLuRdRu", {1, 2, 1, 2}, "マウスジェスチャ：時給測定一時停止 解除"},
    {"LdLuRdRuRdRuLdLu", {1, 2, 2, 1}, "マウスジェスチャ：メル時給測定開始"},
    {"LdLuRdRuRdRuRdRu", {1, 2, 2, 2}, "マウスジェスチャ：メル時給測定停止"},
    {"RdRuLdLuLdLuLdLu", {2, 1, 1, 1}, "マウスジェスチャ：自動撮影 監視開始"},
    {"RdRuLdLuLdLuRdRu", {2, 1, 1, 2}, "マウスジェスチャ：自動撮影 監視終了"},
    {"RdRuRdRuRdRuRdRu", {2, 2, 2, 2}, "マウスジェスチャ：時給サイクルタイマリセット"},
}};
// Both buttons pressed together, both released (either order within each pair), and both
// released then both pressed again: the screenshot gesture holds one of each.
inline constexpr std::array<const char*, 4> kBothPressedReleased{"LdRdLuRu", "RdLdLuRu", "LdRdRuLu",
                                                                 "RdLdRuLu"};
inline constexpr std::array<const char*, 4> kBothReleasedPressed{"LuRuLdRd", "RuLuLdRd", "LuRuRdLd",
                                                                 "RuLuRdLd"};
inline constexpr char kScreenshotGestureText[] = "マウスジェスチャ：プリントスクリーン";

// Longest gesture kept before a batch is added, and the shortest one searched.
inline constexpr size_t kGestureKeep = 20;
inline constexpr size_t kGestureMinimum = 16;
// Items read per notification, and the device's buffer.
inline constexpr int kGestureReadItems = 16;
inline constexpr int kGestureBufferItems = 10;

// The tokens of a batch, in the order received.
std::string GestureTokens(const std::vector<MouseItem>& items);

// The gesture window's load: creates the input object and the mouse device and starts it.
// Without either, says so (debug log and a message box) and leaves gestures unavailable.
void DirectXSetUp(Program& prog);
// Its unload: stops and releases the device and the input object.
void DirectXTearDown(Program& prog);

// The device's notification: reads the waiting items and goes on with the gesture.
void DXCallback(Program& prog, int eventId);

// The beep pattern of a gesture, one code per click: 1 a beep, 2 two beeps 50 ms apart,
// 3 two beeps 100 ms apart, 0 stop; codes 500 ms apart. Silent with BeepBeep 0.
void GestureFeedback(Program& prog, int a, int b, int c, int d);

}  // namespace rw
