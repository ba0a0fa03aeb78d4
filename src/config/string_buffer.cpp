/*
 * Keeps the text as UTF-16 in a store padded with spaces, where length_ marks how much of it is
 * text. The adding methods convert their UTF-8 arguments and go through Write, which lets Grow
 * make room, copies to the end of the text and then advances length_. Text converts the used part
 * back to UTF-8, so lengths and sizes count UTF-16 units, not bytes.
 */
#include "config/string_buffer.h"

#include <algorithm>
#include <limits>

#include "platform/error.h"
#include "toolkit/utf.h"

namespace rw {

namespace {
constexpr int32_t kInitialSize = 1024;
constexpr int32_t kGrowStep = 256;
}  // namespace

clsStringBuffer::clsStringBuffer() : store_(kInitialSize, u' ') {}

std::string clsStringBuffer::Text() const {
  // After the capacity was cut below the length, only what the store still holds comes back.
  const size_t n = std::min(store_.size(), static_cast<size_t>(length_));
  return Utf16ToUtf8(std::u16string_view(store_).substr(0, n));
}

void clsStringBuffer::SetText(const std::string& new_text) {
  const std::u16string s = Utf8ToUtf16(new_text);
  // Resetting the length first makes Write copy to the start; the capacity already gained is kept.
  length_ = 0;
  Write(s);
}

int32_t clsStringBuffer::BufferSize() const { return static_cast<int32_t>(store_.size()); }

void clsStringBuffer::SetBufferSize(int32_t nuw_size) {
  // Zero and negative sizes change nothing.
  if (nuw_size <= 0 || nuw_size == BufferSize()) return;
  store_.resize(static_cast<size_t>(nuw_size), u' ');
}

void clsStringBuffer::Append(const std::string& add_text) { Write(Utf8ToUtf16(add_text)); }

void clsStringBuffer::Append2(const std::string& add_text, const std::string& add_text2) {
  Write(Utf8ToUtf16(add_text) + Utf8ToUtf16(add_text2));
}

void clsStringBuffer::AppendLF(const std::string& add_text) {
  Write(Utf8ToUtf16(add_text) + u"\r\n");
}

void clsStringBuffer::Append2LF(const std::string& add_text, const std::string& add_text2) {
  Write(Utf8ToUtf16(add_text) + Utf8ToUtf16(add_text2) + u"\r\n");
}

int32_t clsStringBuffer::Length() const { return length_; }

// Grows the capacity in steps of 256 until length + n fits with one character to spare.
void clsStringBuffer::Grow(int64_t n) {
  const int64_t needed = static_cast<int64_t>(length_) + n;
  const int64_t size = BufferSize();
  if (needed < size) return;
  // With size 1024, length 1000 and 24 new characters, needed is 1024: not below size, so one step
  // gives 1280.
  const int64_t steps = (needed - size) / kGrowStep + 1;
  const int64_t new_size = size + steps * kGrowStep;
  if (new_size > std::numeric_limits<int32_t>::max()) Raise(kErrOverflow);
  SetBufferSize(static_cast<int32_t>(new_size));
}

void clsStringBuffer::Write(const std::u16string& s) {
  if (s.empty()) return;
  Grow(static_cast<int64_t>(s.size()));
  std::copy(s.begin(), s.end(), store_.begin() + length_);
  length_ += static_cast<int32_t>(s.size());
}

}  // namespace rw
