#include "measure/recognition.h"

#include <algorithm>
#include <array>
#include <functional>
#include <limits>
#include <string_view>
#include <utility>

#include "config/debug_log.h"
#include "core/program.h"
#include "platform/error.h"

namespace rw {

namespace {

constexpr int kDigitGlyphs = 10;

// The first position of the code at which a digit pattern occurs and the digit found there;
// at equal positions the smaller digit wins, as when each digit's first occurrence is searched
// in turn and only a strictly earlier one replaces the one kept. Position is 0-based; npos
// when no digit pattern occurs at all.
struct FirstDigit {
  size_t pos = std::string_view::npos;
  int digit = 0;
};

FirstDigit FindFirstDigit(std::string_view code,
                          const std::array<std::string, kGlyphCount>& patterns) {
  // Each pattern is looked for by its character that is rarest in this code, so that the
  // search skips the long runs of blank columns ("0000") instead of trying every position;
  // a pattern holding a character the code lacks is not searched at all.
  std::array<size_t, 256> counts{};
  for (const char c : code) ++counts[static_cast<unsigned char>(c)];
  FirstDigit best;
  for (int g = 0; g < kDigitGlyphs && best.pos != 0; ++g) {
    const std::string_view pattern = patterns[static_cast<size_t>(g)];
    if (pattern.empty()) {
      // An empty pattern occurs at the very start.
      best = {0, g};
      continue;
    }
    size_t anchor = 0;
    size_t rarest = std::numeric_limits<size_t>::max();
    for (size_t i = 0; i < pattern.size(); ++i) {
      const size_t count = counts[static_cast<unsigned char>(pattern[i])];
      if (count < rarest) {
        rarest = count;
        anchor = i;
      }
    }
    if (rarest == 0) continue;
    // Only an occurrence before the best one so far counts.
    const std::string_view hay =
        best.pos == std::string_view::npos
            ? code
            : code.substr(0, std::min(code.size(), best.pos + pattern.size() - 1));
    const std::string_view head = pattern.substr(0, anchor);
    const std::string_view tail = pattern.substr(anchor);
    for (size_t from = anchor;;) {
      const size_t at = hay.find(tail, from);
      if (at == std::string_view::npos) break;
      const size_t start = at - anchor;
      if (hay.substr(start, anchor) == head) {
        best = {start, g};
        break;
      }
      from = at + 1;
    }
  }
  return best;
}

// The glyph whose pattern equals the code's characters from 0-based index start on (as many as
// glyph_len, fewer where the code ends), trying the glyphs from `from` to the delimiter; -1
// when none does.
int MatchGlyphAt(std::string_view code, int64_t start, int64_t glyph_len, int from,
                 const std::array<std::string, kGlyphCount>& patterns) {
  const auto n = static_cast<int64_t>(code.size());
  const int64_t avail = start >= n ? 0 : std::min(std::max<int64_t>(glyph_len, 0), n - start);
  const std::string_view piece =
      avail == 0 ? std::string_view()
                 : code.substr(static_cast<size_t>(start), static_cast<size_t>(avail));
  for (int g = from; g < kGlyphCount; ++g) {
    if (piece == patterns[static_cast<size_t>(g)]) return g;
  }
  return -1;
}

}  // namespace

CodeReading RecognizeCode(std::string_view code,
                          const std::array<std::string, kGlyphCount>& patterns, int64_t glyph_width,
                          int64_t area_width, std::string* trace,
                          const std::function<void(const std::string&)>& on_step) {
  CodeReading reading;
  const FirstDigit found = FindFirstDigit(code, patterns);
  // A pattern found only at the code's last character does not count, as the search always had it.
  if (found.pos == std::string_view::npos || found.pos + 1 >= code.size()) return reading;
  reading.digit_found = true;
  std::string& text = reading.text;
  // Positions are 1-based, as the limit is meant: a glyph starting in column k is tried only
  // while k < ex - Width.
  const int64_t glyph_len = 4 * glyph_width;
  const int64_t limit = (area_width - glyph_width) * 4;
  const auto code_length = static_cast<int64_t>(code.size());
  const auto first = static_cast<int64_t>(found.pos) + 1;
  int64_t p = first;
  int d = found.digit;
  for (;;) {
    // Past the code's end every position reads the same empty piece, so unless the empty
    // pattern met first is the delimiter's, the scan can only end at the limit without a
    // delimiter. It ends so at once instead of walking there: a negative pattern width puts
    // the limit up to billions of columns beyond the code.
    const bool past_end =
        p > code_length && MatchGlyphAt(code, p - 1, glyph_len, 0, patterns) != kDelimiterGlyph;
    if (p > limit || past_end) {
      if (trace) {
        *trace += " Delimiter undetection. ";
        *trace += text;
      }
      text.clear();
      break;
    }
    if (p != first) d = 0;
    const int g = MatchGlyphAt(code, p - 1, glyph_len, d, patterns);
    if (g == kDelimiterGlyph) {
      if (trace) *trace += " Recognitio:Delimiter";
      break;
    }
    if (g >= 0) {
      text += static_cast<char>('0' + g);
      // A glyph moves the scan by its width; a width below one column still moves it by
      // one column, so the scan always ends.
      p += std::max<int64_t>(glyph_len, 4) - 4;
      if (trace) {
        *trace += " Recognitio:";
        *trace += static_cast<char>('0' + g);
      }
    }
    if (on_step) on_step(text);
    p += 4;
  }
  return reading;
}

CodeReading RecognizeCode(std::string_view code, const SettingRecord& settings, int area) {
  if (area < 0 || area >= kAreaCount) Raise(kErrSubscript);
  const auto a = static_cast<size_t>(area);
  return RecognizeCode(code, settings.PatternCode[a], settings.PatternSize[a].Width,
                       settings.CaptureArea[a].ex);
}

AreaRecognition RecognizeAreaCode(const Program& prog, int area) {
  if (area < 0 || area >= kAreaCount) Raise(kErrSubscript);
  const auto a = static_cast<size_t>(area);
  const bool debug = prog.DebugMode;
  const std::string& code = prog.capture.AreaCode[a];
  const std::string area_text = std::to_string(area);

  AreaRecognition r;
  std::string& trace = r.trace;
  if (debug) {
    trace.reserve(code.size() + 256);
    trace += "category";
    trace += area_text;
    trace += " ConvertData : ";
    trace += code;
    trace += "\r\n";
  }
  // In debug mode the label follows the scan step by step.
  std::function<void(const std::string&)> keep_progress;
  if (debug) keep_progress = [&r](const std::string& text) { r.progress.push_back(text); };
  const SettingRecord& s = prog.SettingData;
  r.reading = RecognizeCode(code, s.PatternCode[a], s.PatternSize[a].Width, s.CaptureArea[a].ex,
                            debug ? &trace : nullptr, keep_progress);
  if (debug && !r.reading.digit_found) {
    trace += "category";
    trace += area_text;
    trace += " The numerical value was not found.";
  }
  return r;
}

void ShowRecognition(Program& prog, int area, const AreaRecognition& recognition) {
  if (area < 0 || area >= kAreaCount) Raise(kErrSubscript);
  Display& display = prog.display();
  const bool debug = prog.DebugMode;
  if (debug) {
    display.ShowRecognition(area, "Recognizing");
    for (const std::string& text : recognition.progress)
      display.ShowRecognition(area, "Recognizing…" + text);
  }
  const CodeReading& reading = recognition.reading;
  if (!reading.digit_found)
    display.ShowRecognition(area, "NotFind");
  else
    display.ShowRecognition(area,
                            reading.text.empty() ? std::string("Recognition NG") : reading.text);
  if (debug) DebugLog(prog, recognition.trace, 0);
}

std::string RecognizeArea(Program& prog, int area) {
  AreaRecognition recognition = RecognizeAreaCode(prog, area);
  ShowRecognition(prog, area, recognition);
  return std::move(recognition.reading.text);
}

namespace {

// The value of a text of decimal digits, or -1 when it is empty, holds anything else or
// exceeds max.
int64_t DigitValue(const std::string& text, int64_t max) {
  if (text.empty()) return -1;
  int64_t v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return -1;
    const int digit = c - '0';
    if (v > (max - digit) / 10) return -1;
    v = v * 10 + digit;
  }
  return v;
}

}  // namespace

int32_t ReadLevel(const std::string& text) {
  return static_cast<int32_t>(DigitValue(text, std::numeric_limits<int32_t>::max()));
}

Fixed ReadAmount(const std::string& text) {
  constexpr int64_t kMaxWhole = std::numeric_limits<int64_t>::max() / Fixed::kScale;
  const int64_t v = DigitValue(text, kMaxWhole);
  return v < 0 ? Fixed(-1) : Fixed::FromInt64(v);
}

}  // namespace rw
