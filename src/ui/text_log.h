#pragma once
// The main window's running text log: append, drop the oldest lines beyond a limit, keep the
// caret at the end.
#include <string>

namespace rw {

class TextBox;

// Appends text (which carries its own line breaks); with maxLines > 0 the oldest lines are cut
// so that at most maxLines "\r\n" remain after the cut point. Caret to the end, repaint.
void AppendText(TextBox& textBox, const std::string& text, int maxLines);
// Non-overlapping occurrences of find in text (0 for an empty find).
int CountString(const std::string& text, const std::string& find);
// 1-based position (in bytes of the UTF-8 text) of the n-th non-overlapping occurrence, or 0
// when there are fewer than n, n < 1 or find is empty.
int InStrNth(const std::string& text, const std::string& find, int n);

}  // namespace rw
