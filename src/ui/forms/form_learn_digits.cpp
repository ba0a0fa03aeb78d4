#include "ui/forms/form_learn_digits.h"

namespace rw {

FormLearnDigits::FormLearnDigits(UiBackend& ui) : Form(ui, "FormLearnDigits") {
  SetCaption("Learn Digits");
  SetBorderStyle(FormBorderStyle::kFixedDialog);
  SetControlBox(false);
  SetMinButton(false);
  SetMaxButton(false);
  SetShowInTaskbar(false);
  // Over the options dialog that opens it (its owner), not over the game in the middle.
  SetStartUpPosition(StartUpPosition::kCenterOwner);
  SetClientSize(300, 124);
  for (size_t i = 0; i < kAreaCount; ++i) {
    const int top = 12 + 28 * static_cast<int>(i);
    Add(lblLearn[i]);
    lblLearn[i].Move(12, top + 3, 84, 16);
    Add(txtLearn[i]);
    txtLearn[i].Move(100, top, 188, 20);
    // The largest amount the program reads has 15 digits.
    txtLearn[i].SetMaxLength(15);
  }
  Add(cmdOK);
  cmdOK.Move(128, 92, 76, 24);
  cmdOK.SetDefault(true);
  Add(cmdCancel);
  cmdCancel.Move(212, 92, 76, 24);
}

void PrepareLearnDigits(FormLearnDigits& f, const std::array<std::string, kAreaCount>& numbers) {
  f.accepted = false;
  for (size_t i = 0; i < kAreaCount; ++i) {
    f.txtLearn[i].SetText(numbers[i]);
    f.txtLearn[i].on_key_press = [&f](int& key) {
      // Digits, Backspace and Delete; Enter is "OK" and Escape "Cancel"; anything else is
      // swallowed.
      if ((key >= '0' && key <= '9') || key == 8 || key == 127) return;
      const int k = key;
      key = 0;
      if (k == 13) f.cmdOK.Click();
      if (k == 27) f.cmdCancel.Click();
    };
  }
  f.cmdOK.on_click = [&f] {
    f.accepted = true;
    f.Hide();
  };
  f.cmdCancel.on_click = [&f] {
    f.accepted = false;
    f.Hide();
  };
  f.on_query_unload = [&f](bool&, UnloadReason) { f.accepted = false; };
  f.on_unload = [&f](bool&) { f.accepted = false; };
}

std::array<std::optional<std::string>, kAreaCount> LearnNumbers(const FormLearnDigits& f) {
  std::array<std::optional<std::string>, kAreaCount> numbers;
  for (size_t i = 0; i < kAreaCount; ++i) {
    // A pasted text may hold more than digits: the digits are what counts.
    std::string digits;
    for (const char c : f.txtLearn[i].Text()) {
      if (c >= '0' && c <= '9') digits += c;
    }
    if (!digits.empty()) numbers[i] = digits;
  }
  return numbers;
}

}  // namespace rw
