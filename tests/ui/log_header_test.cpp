// The log's column header as the log scrolls sideways: whole cells scrolled out on the left
// are dropped, and the rest moves left by the part of a cell that is left over, so every title
// stays above its column.
#include <gtest/gtest.h>

#include <string>

#include "ui/main_layout.h"

namespace rw {
namespace {

TEST(HeaderForScroll, KeepsEveryTitleAboveItsColumn) {
  struct Case {
    int scroll;
    const char* caption;
    int left;
  };
  const std::string header = "Day   Time  Lv";
  const Case cases[] = {
      {0, "Day   Time  Lv", 11},
      {-6, "Day   Time  Lv", 11},  // never scrolled before the start
      {6, "ay   Time  Lv", 11},
      {9, "ay   Time  Lv", 8},  // half a cell: the rest moves left by it
      {36, "Time  Lv", 11},
      {84, "", 11},  // the whole header scrolled out
      {500, "", 11 - (500 - 14 * 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scroll);
    const ScrolledHeader got = HeaderForScroll(header, 11, 6, c.scroll);
    EXPECT_EQ(got.caption, c.caption);
    EXPECT_EQ(got.left, c.left);
  }
  // Without a measured cell nothing moves.
  EXPECT_EQ(HeaderForScroll(header, 11, 0, 30).caption, header);
}

}  // namespace
}  // namespace rw
