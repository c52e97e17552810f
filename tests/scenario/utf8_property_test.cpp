// Random keys on random UTF-8 texts, then a save: the file is always valid
// UTF-8, and after cursor keys alone it is the file that was read.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/utf8.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

const char* const kPieces[] = {"a",
                               " ",
                               "\n",
                               "\xc3\xa9",          // é
                               "\xe2\x82\xac",      // €
                               "\xe2\x80\x9c",      // “
                               "\xe2\x80\x94",      // —
                               "\xc5\x82",          // ł
                               "e\xcc\x81",         // e and a combining acute
                               "\xe6\x9d\xb1",      // 東
                               "\xf0\x9f\x98\x80",  // 😀
                               "\t"};

const std::vector<std::string> kCursorKeys = {
    "Left", "Right", "Up",        "Down",      "Home",      "End",      "Ctrl+Left", "Ctrl+Right",
    "PgUp", "PgDn",  "Ctrl+PgUp", "Ctrl+PgDn", "Ctrl+Home", "Ctrl+End", "Tab"};

const std::vector<std::vector<std::string>> kEditSteps = {
    {"Backspace"},
    {"Del"},
    {"x"},
    {"\xc3\xa9"},
    {"\xe2\x82\xac"},
    {"\xe6\x9d\xb1"},
    {"Enter"},
    {"Ins"},
    {"Alt+W"},
    {"Alt+L"},
    {"Alt+T"},
    {"Alt+F"},
    {"Alt+J"},
    {"F5"},
    {"F6"},
    {"F7"},
    {"F8"},
    {"Shift+F6"},
    {"Alt+Backspace"},
    {"Shift+Alt+Backspace"},
    {"Shift+F4", "\xe2\x82\xac", "Enter", "\xc3\xa9", "Enter", "N", "Enter"},
    {"Shift+F4", "\xc3\x89", "Enter", "e", "Enter", "IN", "Enter"},
    {"F4", "a", "Enter", "", "Enter"}};

std::string RandomText(std::mt19937& rng) {
  // One euro sign at least, so that the file is read as a UTF-8 text.
  std::string text = "\xe2\x82\xac";
  const int n = static_cast<int>(rng() % 80);
  for (int i = 0; i < n; ++i) text += kPieces[rng() % std::size(kPieces)];
  return text + "\n";
}

TEST(Utf8PropertyTest, SavedFilesStayUtf8AndCursorKeysChangeNothing) {
  std::mt19937 rng(26);
  for (int round = 0; round < 300; ++round) {
    Scenario s;
    s.Start();
    s.ed.config.settings.wrapLength = rng() % 3 == 0 ? 10 : 0;
    s.ed.config.settings.tabSpacing = static_cast<uint16_t>(rng() % 2 * 4);
    const bool cursorOnly = round % 3 == 0;
    const std::string file = RandomText(rng);
    s.WriteFile("A.TXT", file);
    s.Keys({"F3", "A.TXT", "Enter"});
    std::string keys;
    for (int k = 0; k < 50; ++k) {
      if (cursorOnly || rng() % 2 == 0) {
        const std::string& key = kCursorKeys[rng() % kCursorKeys.size()];
        // Tab moves only in overwrite mode; in insert mode it types blanks.
        if (key == "Tab") continue;
        s.Keys({key});
        keys += key + " ";
      } else {
        const auto& step = kEditSteps[rng() % kEditSteps.size()];
        s.Keys(step);
        for (const auto& key : step) keys += key + " ";
      }
    }
    s.Keys({"Esc", "F2"});
    s.Run();
    const std::string saved = s.ReadFile("A.TXT");
    ASSERT_TRUE(IsValidUtf8(saved)) << "round " << round << " keys " << keys << "\nfile "
                                    << Escaped(file) << "\nsaved " << Escaped(saved);
    if (cursorOnly) {
      ASSERT_EQ(Escaped(saved), Escaped(file)) << "round " << round << " keys " << keys;
    }
  }
}

}  // namespace
}  // namespace qz::test
