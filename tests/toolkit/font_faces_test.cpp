// Choosing the faces of the UI and log fonts, and the list of characters they must show.
#include "toolkit/font_faces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "toolkit/utf.h"

namespace rw {
namespace {

// --- The characters the program shows ----------------------------------------------------------

// The non-ASCII characters of the string literals of one C++ source, with where each was met.
// Comments and character literals are skipped; escapes (\x.., \u...., \U........, octal) are
// decoded to the bytes or code points they stand for, and a literal's bytes read as UTF-8.
void LiteralCharacters(const std::string& path, const std::string& src,
                       std::map<char32_t, std::string>& found) {
  size_t i = 0;
  int line = 1;
  // Keeps only the first place of a character, since a code point already in the map is left
  // alone. DecodeUtf8 moves p on, which is why the loop has no step of its own. The line is read
  // when note runs, so it must be called before line moves past the literal.
  const auto note = [&](const std::string& bytes) {
    for (size_t p = 0; p < bytes.size();) {
      const char32_t cp = DecodeUtf8(bytes, p);
      if (cp >= 0x80 && found.count(cp) == 0) found[cp] = path + ":" + std::to_string(line);
    }
  };
  const auto hex_value = [&](size_t from, size_t max_digits, size_t& end) {
    uint32_t v = 0;
    for (end = from; end < src.size() && end - from < max_digits; ++end) {
      const char h = src[end];
      const int d = h >= '0' && h <= '9'   ? h - '0'
                    : h >= 'a' && h <= 'f' ? h - 'a' + 10
                    : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                           : -1;
      if (d < 0) break;
      v = v * 16 + static_cast<uint32_t>(d);
    }
    return v;
  };
  // Comments are looked for before quotes, because a quote inside a comment opens nothing. A //
  // inside a string is not seen here, as the string is consumed whole.
  while (i < src.size()) {
    const char c = src[i];
    if (c == '\n') ++line;
    if (src.compare(i, 2, "//") == 0) {
      // Leaves i on the newline rather than after it, so that the next pass counts the line.
      i = src.find('\n', i);
      if (i == std::string::npos) break;
      continue;
    }
    if (src.compare(i, 2, "/*") == 0) {
      const size_t end = src.find("*/", i + 2);
      // The jump to the end of the comment bypasses the newline count above, so its newlines are
      // added here. min covers a comment that is never closed, where end is npos and the scan runs
      // to the end of the text.
      for (size_t k = i; k < std::min(end, src.size()); ++k) line += src[k] == '\n';
      i = end == std::string::npos ? src.size() : end + 2;
      continue;
    }
    if (c == '\'' && i > 0 && src[i - 1] >= '0' && src[i - 1] <= '9') {
      ++i;  // a digit separator (1'000)
      continue;
    }
    // Skipped whole, or the quote in '"' would open a string and the text after it would be read
    // inside out. A backslash takes the next character with it, so '\'' ends at its last quote.
    if (c == '\'') {
      // A character literal: nothing to collect.
      size_t k = i + 1;
      while (k < src.size() && src[k] != '\'' && src[k] != '\n') k += src[k] == '\\' ? 2 : 1;
      i = k + 1;
      continue;
    }
    if (c != '"') {
      ++i;
      continue;
    }
    if (i > 0 && src[i - 1] == 'R') {
      // A raw string: R"delim( ... )delim".
      const size_t open = src.find('(', i);
      // The closing mark is built from the delimiter between the quote and the bracket: for
      // R"x(％)x" that is x, so the search is for )x" and a plain )" inside the body does not end
      // it.
      const std::string close = ")" + src.substr(i + 1, open - i - 1) + "\"";
      const size_t end = src.find(close, open);
      const std::string body = src.substr(open + 1, end - open - 1);
      // Noted before the newlines of the body are counted, so its characters carry the line on
      // which the literal opens. Backslashes in a raw string are ordinary characters and are not
      // decoded.
      note(body);
      for (char b : body) line += b == '\n';
      i = end + close.size();
      continue;
    }
    // The decoded bytes are gathered for the whole literal and noted once, because one character
    // may be spread over several escapes: \xE6\xA4\x9C is three bytes and only together reads as
    // 検.
    std::string bytes;
    size_t k = i + 1;
    while (k < src.size() && src[k] != '"') {
      if (src[k] != '\\') {
        bytes += src[k++];
        continue;
      }
      const char e = src[k + 1];
      size_t end = k + 2;
      if (e == 'x') {
        bytes += static_cast<char>(hex_value(k + 2, 8, end) & 0xFF);
      } else if (e == 'u' || e == 'U') {
        AppendUtf8(bytes, static_cast<char32_t>(hex_value(k + 2, e == 'u' ? 4 : 8, end)));
      } else if (e >= '0' && e <= '7') {
        // The first octal digit is e itself, so reading starts at k + 1 and takes up to three
        // digits: for \101 the value goes 1, 8, 65.
        uint32_t v = 0;
        end = k + 1;
        while (end < src.size() && end - k - 1 < 3 && src[end] >= '0' && src[end] <= '7')
          v = v * 8 + static_cast<uint32_t>(src[end++] - '0');
        bytes += static_cast<char>(v & 0xFF);
      } else {
        bytes += e;  // \" \\ \n ...: ASCII either way
      }
      k = end;
    }
    note(bytes);
    i = k + 1;
  }
}

// The checkout's src/ (named by the build: __FILE__ may be relative to a compiler cache's
// folder).
std::filesystem::path SourceFolder() { return std::filesystem::path(RW_SOURCE_ROOT) / "src"; }

TEST(ShownCharacters, AreExactlyTheNonAsciiCharactersOfTheProgramsTexts) {
  const std::filesystem::path src = SourceFolder();
  ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
  std::map<char32_t, std::string> in_sources;
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    const std::filesystem::path& p = entry.path();
    if (p.extension() != ".cpp" && p.extension() != ".h") continue;
    // The list itself holds them all.
    if (p.filename() == "font_faces.cpp") continue;
    std::ifstream in(p, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    LiteralCharacters(std::filesystem::relative(p, src).generic_string(), text.str(), in_sources);
    ++files;
  }
  // A wrong folder or a scan that finds nothing stops here, instead of reporting the whole list as
  // unused.
  ASSERT_GT(files, 50);
  ASSERT_GT(in_sources.size(), 50u);  // the scan does see the Japanese texts

  std::set<char32_t> listed;
  const std::string list = kShownCharacters;
  for (size_t p = 0; p < list.size();) listed.insert(DecodeUtf8(list, p));

  std::vector<std::string> unlisted, unused;
  for (const auto& [cp, where] : in_sources) {
    if (listed.count(cp) != 0) continue;
    std::string ch;
    AppendUtf8(ch, cp);
    unlisted.push_back(ch + " (" + where + ")");
  }
  for (char32_t cp : listed) {
    if (in_sources.count(cp) != 0) continue;
    std::string ch;
    AppendUtf8(ch, cp);
    unused.push_back(ch);
  }
  EXPECT_EQ(unlisted, std::vector<std::string>{}) << "add these to kShownCharacters";
  EXPECT_EQ(unused, std::vector<std::string>{}) << "no text shows these any more";
  // In code-point order, each once.
  std::vector<char32_t> order;
  // The set would hide both order and repeats, so the list is decoded again. is_sorted lets equal
  // neighbours pass; the size comparison catches them, as a repeated character makes order longer
  // than listed.
  for (size_t p = 0; p < list.size();) order.push_back(DecodeUtf8(list, p));
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
  EXPECT_EQ(order.size(), listed.size());
}

TEST(ShownCharacters, TheScanReadsEveryKindOfLiteral) {
  std::map<char32_t, std::string> found;
  LiteralCharacters("a.cpp",
                    "// 無視 in a comment\n"
                    "/* 無視\n*/ const char* a = \"MIN：\";\n"
                    "const char* b = \"\\xE6\\xA4\\x9C\\u51FA\";  int n = 1'000; char q = '\"';\n"
                    "const char* c = R\"x(％)x\" \"\\U0001F600\";\n",
                    found);
  std::map<char32_t, std::string> want = {{U'：', "a.cpp:3"},
                                          {U'検', "a.cpp:4"},
                                          {U'出', "a.cpp:4"},
                                          {U'％', "a.cpp:5"},
                                          {U'\U0001F600', "a.cpp:5"}};
  EXPECT_EQ(found, want);
}

// --- Choosing a face -------------------------------------------------------------------------

// Installed faces by name: pitch and the glyphs each lacks.
class TableProbe : public FaceProbe {
 public:
  struct Face {
    std::string name;
    bool fixed;
    int missing;
    double width = 0;  // Latin width in ems; 0: not known
  };
  explicit TableProbe(std::vector<Face> faces) : faces_(std::move(faces)) {}
  std::optional<InstalledFace> Find(const std::string& name) override {
    for (const Face& f : faces_)
      if (f.name == name) return InstalledFace{f.name, f.fixed};
    return std::nullopt;
  }
  std::vector<InstalledFace> All() override {
    std::vector<InstalledFace> out;
    for (const Face& f : faces_) out.push_back({f.name, f.fixed});
    return out;
  }
  // Each call is recorded, also for a name that is not in the table. Such a name gets 1000, above
  // every count in the tables below, so that it could not win by lacking the fewest.
  int MissingGlyphs(const std::string& face) override {
    asked.push_back(face);
    for (const Face& f : faces_)
      if (f.name == face) return f.missing;
    return 1000;
  }
  double LatinWidth(const std::string& face) override {
    for (const Face& f : faces_)
      if (f.name == face) return f.width;
    return 0;
  }
  std::vector<std::string> asked;

 private:
  std::vector<Face> faces_;
};

TEST(ChooseFace, TakesTheFirstInstalledCandidateWithEveryGlyph) {
  struct Case {
    const char* what;
    FontRole role;
    std::vector<TableProbe::Face> installed;
    std::string want;
    // The count that comes with the choice; -1 when no installed face was found and the name is
    // only a fallback.
    int want_missing;
  };
  const std::vector<std::string> ui = {"MS UI Gothic", "Yu Gothic UI", "Segoe UI", "IPAPGothic"};
  const std::vector<std::string> log = {"MS Gothic", "NSimSun", "IPAGothic"};
  // Zed Sans and Yu Gothic UI both lack 2, and the candidate wins although it is enumerated
  // second. Consolas with 85 beats Courier New with 90, while Arial Unicode with 0 is out because
  // it is neither listed nor fixed-pitch. A name with a leading @ is passed over even with 0
  // missing, which leaves Tahoma at 90.
  const Case cases[] = {
      {"Japanese Windows",
       FontRole::kUi,
       {{"MS UI Gothic", false, 0}, {"Yu Gothic UI", false, 0}, {"Arial", false, 90}},
       "MS UI Gothic",
       0},
      {"Western Windows",
       FontRole::kUi,
       {{"Segoe UI", false, 80}, {"Yu Gothic UI", false, 0}, {"Arial", false, 90}},
       "Yu Gothic UI",
       0},
      {"a candidate lacking glyphs is passed over",
       FontRole::kUi,
       {{"Yu Gothic UI", false, 3}, {"Segoe UI", false, 80}, {"IPAPGothic", false, 0}},
       "IPAPGothic",
       0},
      {"Wine with any CJK family: found among all",
       FontRole::kUi,
       {{"Tahoma", false, 90}, {"WenQuanYi Micro Hei", false, 0}, {"DejaVu Sans", false, 60}},
       "WenQuanYi Micro Hei",
       0},
      {"nothing covers everything: the fewest missing, candidates first",
       FontRole::kUi,
       {{"Zed Sans", false, 2}, {"Yu Gothic UI", false, 2}, {"Segoe UI", false, 80}},
       "Yu Gothic UI",
       2},
      {"vertical variants are not faces of their own",
       FontRole::kUi,
       {{"@MS UI Gothic", false, 0}, {"Tahoma", false, 90}},
       "Tahoma",
       90},
      {"log: the classic face",
       FontRole::kLog,
       {{"MS Gothic", true, 0}, {"Courier New", true, 90}},
       "MS Gothic",
       0},
      {"log: a listed face counts whatever its pitch flag says",
       FontRole::kLog,
       {{"IPAGothic", false, 0}, {"Courier New", true, 90}},
       "IPAGothic",
       0},
      {"log: only fixed-pitch faces beyond the list",
       FontRole::kLog,
       {{"Arial Unicode", false, 0}, {"Noto Sans Mono CJK SC", true, 0}, {"Courier New", true, 90}},
       "Noto Sans Mono CJK SC",
       0},
      {"log: no fixed-pitch face with every glyph",
       FontRole::kLog,
       {{"Arial Unicode", false, 0}, {"Courier New", true, 90}, {"Consolas", true, 85}},
       "Consolas",
       85},
      {"nothing installed: the classic face, for the font mapper",
       FontRole::kLog,
       {},
       "MS Gothic",
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableProbe probe(c.installed);
    const FaceChoice got = ChooseFace(c.role, c.role == FontRole::kUi ? ui : log, probe);
    EXPECT_EQ(got.face, c.want);
    EXPECT_EQ(got.missing, c.want_missing);
  }
}

// Without a face that has every glyph, the UI keeps the layout's proportions: the proportional
// face closest to the design font's Latin width, boxes and all, never a wide fixed-pitch one
// because it lacks fewer glyphs. The log takes the fixed-pitch face lacking the fewest.
TEST(ChooseFace, WithoutEveryGlyphTheUiTakesTheWidthClosestToTheDesignFont) {
  struct Case {
    const char* what;
    FontRole role;
    std::vector<TableProbe::Face> installed;
    std::string want;
  };
  const std::vector<std::string> ui = {"MS UI Gothic", "Yu Gothic UI", "Segoe UI"};
  const std::vector<std::string> log = {"MS Gothic", "IPAGothic"};
  // For 0.574 to beat 0.60, the design width must lie below their midpoint, 0.587, so Liberation
  // Sans at 0.5742 also beats DejaVu Sans at 0.62 although it lacks 70 glyphs against 40. Missing
  // glyphs decide only between equal widths, or where just fixed-pitch faces are left to choose
  // from.
  const Case cases[] = {
      {"a bare Linux: Liberation Sans, not DejaVu Sans Mono nor DejaVu Sans",
       FontRole::kUi,
       {{"DejaVu Sans", false, 40, 0.62},
        {"DejaVu Sans Mono", true, 38, 0.60},
        {"Liberation Sans", false, 70, 0.5742},
        {"Liberation Mono", true, 75, 0.60}},
       "Liberation Sans"},
      {"a wider candidate loses to a closer other face",
       FontRole::kUi,
       {{"Segoe UI", false, 60, 0.60}, {"Arimo", false, 70, 0.574}},
       "Arimo"},
      {"a tie in width: the one lacking fewer glyphs",
       FontRole::kUi,
       {{"Zed Sans", false, 9, 0.57}, {"Ypsilon Sans", false, 4, 0.57}},
       "Ypsilon Sans"},
      {"only fixed-pitch faces: the one lacking the fewest",
       FontRole::kUi,
       {{"Courier New", true, 80, 0.60}, {"DejaVu Sans Mono", true, 38, 0.60}},
       "DejaVu Sans Mono"},
      {"log: fixed-pitch only, the fewest missing",
       FontRole::kLog,
       {{"Liberation Sans", false, 70, 0.5742},
        {"DejaVu Sans Mono", true, 38, 0.60},
        {"Liberation Mono", true, 75, 0.60}},
       "DejaVu Sans Mono"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TableProbe probe(c.installed);
    EXPECT_EQ(ChooseFace(c.role, c.role == FontRole::kUi ? ui : log, probe).face, c.want);
  }
}

TEST(ChooseFace, StopsAtTheFirstFaceWithEveryGlyph) {
  // MS UI Gothic is not installed and Meiryo UI would do as well as the choice, so a single entry
  // in asked shows both that an absent face is skipped and that the search ends at once.
  TableProbe probe({{"Yu Gothic UI", false, 0}, {"Meiryo UI", false, 0}, {"Arial", false, 90}});
  ChooseFace(FontRole::kUi, {"MS UI Gothic", "Yu Gothic UI", "Meiryo UI"}, probe);
  // A missing face is not measured; nothing after the choice is.
  EXPECT_EQ(probe.asked, std::vector<std::string>{"Yu Gothic UI"});
}

TEST(FacePreferences, ClassicFacesFirstThenTheSystemFont) {
  const std::vector<std::string> ui = FacePreferences(FontRole::kUi, "Segoe UI");
  ASSERT_GE(ui.size(), 5u);
  EXPECT_EQ((std::vector<std::string>(ui.begin(), ui.begin() + 4)),
            (std::vector<std::string>{"MS UI Gothic", "Yu Gothic UI", "Meiryo UI", "Segoe UI"}));
  // Named once, whatever the system font is.
  const std::vector<std::string> same = FacePreferences(FontRole::kUi, "Meiryo UI");
  EXPECT_EQ(std::count(same.begin(), same.end(), "Meiryo UI"), 1);
  // An empty system font adds no entry. The list is shorter by exactly one because Segoe UI is
  // there only as the system font.
  EXPECT_EQ(FacePreferences(FontRole::kUi, "").size(), ui.size() - 1);

  const std::vector<std::string> log = FacePreferences(FontRole::kLog, "Segoe UI");
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ((std::vector<std::string>(log.begin(), log.begin() + 4)),
            (std::vector<std::string>{"MS Gothic", "ＭＳ ゴシック", "BIZ UDGothic", "NSimSun"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "Segoe UI"), 0);
  // The roles' names are their first candidates.
  EXPECT_EQ(ui.front(), kUiFontName);
  EXPECT_EQ(log.front(), kLogFontName);
}

TEST(FontChoiceText, NamesBothFacesOrNothing) {
  // The trailing blank is part of the text. An empty choice gives no text at all rather than
  // labels without names.
  EXPECT_EQ(FontChoiceText({"IPAPGothic", "IPAGothic"}), "Font : UI IPAPGothic / Log IPAGothic ");
  EXPECT_EQ(FontChoiceText({}), "");
}

}  // namespace
}  // namespace rw
