#include "ui/text_log.h"

#include "toolkit/controls.h"
#include "toolkit/utf.h"

namespace rw {

void AppendText(TextBox& textBox, const std::string& text, int maxLines) {
  static const std::string kLineBreak = "\r\n";
  std::string s = textBox.Text() + text;
  const int count = CountString(s, kLineBreak);
  if (maxLines > 0 && count > maxLines) {
    // Keep from the line break that ended the last dropped line.
    const int p = InStrNth(s, kLineBreak, count - maxLines);
    s.erase(0, static_cast<size_t>(p - 1));
  }
  textBox.SetText(s);
  // The newest text in view: caret at the end (the box counts UTF-16 units), nothing selected.
  textBox.SetSelection(static_cast<int>(Utf16Length(s)), 0);
  textBox.Refresh();
}

int CountString(const std::string& text, const std::string& find) {
  if (find.empty()) return 0;
  int count = 0;
  for (size_t pos = text.find(find); pos != std::string::npos;
       pos = text.find(find, pos + find.size()))
    ++count;
  return count;
}

int InStrNth(const std::string& text, const std::string& find, int n) {
  if (find.empty() || n < 1) return 0;
  int count = 0;
  for (size_t pos = text.find(find); pos != std::string::npos;
       pos = text.find(find, pos + find.size())) {
    if (++count == n) return static_cast<int>(pos) + 1;
  }
  return 0;
}

}  // namespace rw
