#pragma once
// A flag that is set for the length of a scope and cleared when the scope ends, also by a
// failure: a busy flag left set would keep the others away for good.

namespace rw {

class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace rw
