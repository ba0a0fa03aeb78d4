#pragma once
// Builds long texts piece by piece: a store larger than the text that grows in steps of 256
// characters, so an addition copies only what is added.
#include <cstdint>
#include <string>

namespace rw {

class clsStringBuffer {
 public:
  clsStringBuffer();
  std::string Text() const;
  void SetText(const std::string& new_text);
  int32_t BufferSize() const;
  void SetBufferSize(int32_t nuw_size);
  void Append(const std::string& add_text);
  void Append2(const std::string& add_text, const std::string& add_text2);
  void AppendLF(const std::string& add_text);
  void Append2LF(const std::string& add_text, const std::string& add_text2);
  // Characters in use.
  int32_t Length() const;

 private:
  void Grow(int64_t n);
  void Write(const std::u16string& s);
  std::u16string store_;
  int32_t length_ = 0;
};

}  // namespace rw
