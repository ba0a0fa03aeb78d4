/*
 * Builds Programs on a headless clock and file system with a UI that answers at once, and turns
 * recogniser cases into bytes and back. The Services passed to a Program hold plain pointers into
 * its FuzzProgram, so that object must outlive every Program made from it. Decoding and encoding
 * share one little-endian header followed by newline-ended lines.
 */
#include "fuzz_program.h"

#include <cstring>

#include "config/paths.h"
#include "core/services.h"

namespace rw::fuzz {

namespace {

MsgResult FirstButton(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::kOk:
    case MsgButtons::kOkCancel:
      return MsgResult::kOk;
    case MsgButtons::kAbortRetryIgnore:
      return MsgResult::kAbort;
    case MsgButtons::kYesNoCancel:
    case MsgButtons::kYesNo:
      return MsgResult::kYes;
    case MsgButtons::kRetryCancel:
      return MsgResult::kRetry;
  }
  return MsgResult::kOk;
}

Services ServicesOf(HeadlessPlatform& p, UiBackend& ui) {
  Services s;
  s.clock = &p.clock;
  s.fs = &p.fs;
  s.ui = &ui;
  return s;
}

int32_t ReadInt32(std::string_view bytes, size_t at) {
  uint32_t v = 0;
  for (size_t i = 0; i < 4; ++i)
    v |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
  int32_t out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

void AppendInt32(std::string& out, int32_t value) {
  uint32_t v;
  std::memcpy(&v, &value, sizeof v);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

MsgResult FirstButtonUi::MsgBox(const std::string& text, MsgButtons buttons, MsgIcon icon,
                                const std::string& caption) {
  msg_boxes.push_back({text, buttons, icon, caption});
  return FirstButton(buttons);
}

// Members are built in declaration order, so platform and ui exist before prog takes their
// addresses.
FuzzProgram::FuzzProgram() : prog(ServicesOf(platform, ui)) {}

std::unique_ptr<Program> FuzzProgram::Another() {
  return std::make_unique<Program>(ServicesOf(platform, ui));
}

std::string FuzzProgram::InProgramFolder(const std::string& name) {
  return JoinPath(platform.fs.ProgramFolder(), name);
}

void UseCompactAreas(SettingRecord& s) {
  // The defaults must come first, since they set CaptureArea too and would overwrite the compact
  // areas.
  ApplyAreaDefaults(s, ScreenMode::kFullScreen);
  s.CaptureArea[0] = {2, 2, 50, 9};
  s.CaptureArea[1] = {2, 13, 90, 9};
  s.CaptureArea[2] = {2, 24, 146, 9};
}

bool DecodeRecognizeCase(std::string_view input, RecognizeCase& c) {
  if (input.size() < kRecognizeHeaderSize) return false;
  c.area = static_cast<unsigned char>(input[0]) % kAreaCount;
  c.debug = (static_cast<unsigned char>(input[1]) & 1) != 0;
  c.width = ReadInt32(input, 2);
  c.height = ReadInt32(input, 6);
  c.ex_delta = static_cast<signed char>(input[10]);
  std::string_view rest = input.substr(kRecognizeHeaderSize);
  const size_t code_end = rest.find('\n');
  c.code = std::string(rest.substr(0, code_end));
  rest = code_end == std::string_view::npos ? std::string_view() : rest.substr(code_end + 1);
  c.pattern_count = 0;
  // An empty line counts as an empty pattern, but a final newline adds none: "AB\nC\n\nD" gives
  // code AB and the three patterns C, empty and D.
  while (c.pattern_count < kGlyphCount && !rest.empty()) {
    const size_t end = rest.find('\n');
    c.patterns[c.pattern_count++] = std::string(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return true;
}

// A case survives the round trip only with area 0..2, ex_delta -128..127 and no newline inside its
// texts.
std::string EncodeRecognizeCase(const RecognizeCase& c) {
  std::string out;
  out.push_back(static_cast<char>(c.area));
  out.push_back(static_cast<char>(c.debug ? 1 : 0));
  AppendInt32(out, c.width);
  AppendInt32(out, c.height);
  out.push_back(static_cast<char>(static_cast<signed char>(c.ex_delta)));
  out += c.code;
  out.push_back('\n');
  for (int g = 0; g < c.pattern_count; ++g) {
    out += c.patterns[g];
    out.push_back('\n');
  }
  return out;
}

}  // namespace rw::fuzz
