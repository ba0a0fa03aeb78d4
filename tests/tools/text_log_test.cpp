#include "ui/text_log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "toolkit/controls.h"

namespace rw {
namespace {

// Records what the box showed when it was asked to repaint.
class RecordingPeer : public ControlPeer {
 public:
  explicit RecordingPeer(const TextBox& box) : box_(box) {}
  void Sync() override {}
  void Repaint() override {
    ++repaints;
    shown = box_.Text();
    caret = box_.SelStart();
  }
  int repaints = 0;
  std::string shown;
  int caret = -1;

 private:
  const TextBox& box_;
};

struct AppendCase {
  const char* before;
  const char* text;
  int max_lines;
  const char* after;
};

TEST(TextLogTest, AppendTextKeepsTheNewestLines) {
  const AppendCase cases[] = {
      {"", "a\r\n", 512, "a\r\n"},
      {"L1\r\nL2\r\nL3\r\n", "L4\r\n", 2, "\r\nL3\r\nL4\r\n"},
      {"L1\r\nL2", "more", 512, "L1\r\nL2more"},            // no line break: the last line grows
      {"L1\r\nL2\r\n", "L3\r\n", 3, "L1\r\nL2\r\nL3\r\n"},  // exactly at the limit: kept
      {"L1\r\nL2\r\n", "L3\r\nL4\r\nL5\r\n", 2, "\r\nL4\r\nL5\r\n"},
      {"L1\r\nL2\r\n", "L3\r\n", 0, "L1\r\nL2\r\nL3\r\n"},  // no limit
      {"L1\r\nL2\r\n", "L3\r\n", -1, "L1\r\nL2\r\nL3\r\n"},
      {"L1\r\nL2\r\nL3", "\r\n", 1, "\r\nL3\r\n"},  // the line break completes a line
  };
  for (const AppendCase& c : cases) {
    TextBox box("txtLog", c.before);
    AppendText(box, c.text, c.max_lines);
    EXPECT_EQ(box.Text(), c.after) << "'" << c.before << "' + '" << c.text << "'";
  }
}

TEST(TextLogTest, AppendTextLeavesTheCaretAtTheEndAndRepaints) {
  TextBox box("txtLog");
  auto peer = std::make_unique<RecordingPeer>(box);
  RecordingPeer& rec = *peer;
  box.AttachPeer(std::move(peer));
  AppendText(box, "a\r\n", 512);
  EXPECT_EQ(box.SelStart(), 3);
  EXPECT_EQ(box.SelLength(), 0);
  EXPECT_EQ(rec.repaints, 1);
  EXPECT_EQ(rec.shown, "a\r\n");
  EXPECT_EQ(rec.caret, 3);
  // The caret counts UTF-16 units as the native box does: "･" is one, an emoji two.
  AppendText(box, "\xEF\xBD\xA5\xF0\x9F\x98\x80\r\n", 512);
  EXPECT_EQ(box.SelStart(), 3 + 1 + 2 + 2);
  EXPECT_EQ(rec.repaints, 2);
}

TEST(TextLogTest, TheBoxKeepsAtMostTheLimitPlusOneLineBreak) {
  TextBox box("txtLog");
  for (int i = 0; i < 600; ++i) AppendText(box, "line " + std::to_string(i) + "\r\n", 512);
  EXPECT_EQ(CountString(box.Text(), "\r\n"), 513);
  EXPECT_EQ(box.Text().substr(0, 11), "\r\nline 88\r\n");
  EXPECT_EQ(box.Text().substr(box.Text().size() - 10), "line 599\r\n");
}

TEST(TextLogTest, CountString) {
  EXPECT_EQ(CountString("\r\n\r\n", "\r\n"), 2);
  EXPECT_EQ(CountString("aaa", "aa"), 1);  // matches do not overlap
  EXPECT_EQ(CountString("aaaa", "aa"), 2);
  EXPECT_EQ(CountString("", "\r\n"), 0);
  EXPECT_EQ(CountString("x\ry\nz", "\r\n"), 0);
  EXPECT_EQ(CountString("abc", ""), 0);
}

TEST(TextLogTest, InStrNth) {
  EXPECT_EQ(InStrNth("x,y,z", ",", 1), 2);
  EXPECT_EQ(InStrNth("x,y,z", ",", 2), 4);
  EXPECT_EQ(InStrNth("x,y,z", ",", 3), 0);
  EXPECT_EQ(InStrNth("x,y,z", ",", 0), 0);
  EXPECT_EQ(InStrNth("x,y,z", ",", -1), 0);
  EXPECT_EQ(InStrNth("aaaa", "aa", 2), 3);  // non-overlapping: the second match is at 3
  EXPECT_EQ(InStrNth("L1\r\nL2\r\nL3\r\nL4\r\n", "\r\n", 2), 7);
  EXPECT_EQ(InStrNth("abc", "", 1), 0);
}

}  // namespace
}  // namespace rw
