/*
 * Runs one table case through a fresh Scenario and prints a case on one line for gtest, with its
 * line ends escaped; the settings go in after Start and before the keys, so the keys run under
 * them.
 */
#include "support/edit_case.h"

#include "support/scenario.h"

namespace qz::test {

void PrintTo(const EditCase& c, std::ostream* os) {
  if (c.name != nullptr) *os << c.name << ": ";
  *os << '"' << Escaped(c.before) << "\" with";
  for (const std::string& k : c.keys) *os << " [" << Escaped(k) << ']';
}

std::string EditCaseName(const ::testing::TestParamInfo<EditCase>& info) {
  return info.param.name;
}

void RunEditCase(const EditCase& c) {
  Scenario s;
  s.Start();
  s.ed.config.settings.insertMode = c.mode.insert;
  s.ed.config.settings.autoIndent = c.mode.indent;
  s.ed.config.settings.tabSpacing = c.mode.tabs;
  s.ed.config.settings.wrapLength = c.mode.wrap;
  s.SetText(c.before);
  s.Keys(c.keys);
  s.Run();  // checks every window after every key
  EXPECT_EQ(s.TextWithCursor(), c.after);
  // SetText cleared the flag, so true here comes from the keys.
  EXPECT_EQ(s.Win().changed, c.changed);
  EXPECT_TRUE(s.platform.tones().empty());
}

}  // namespace qz::test
