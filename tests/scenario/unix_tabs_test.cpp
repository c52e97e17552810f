// Tabs in a Unix text: Enter and word wrap copy the line's leading blanks
// and tabs as they stand, and with qz.conf's "tab = tab" Tab types a TAB.
// A DOS text keeps counting blanks only.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/scenario.h"

namespace qz::test {
namespace {

struct TabCase {
  const char* label;
  TextForm form;
  bool tabTypesTab;
  const char* text;
  std::vector<std::string> keys;
  const char* want;
};

class UnixTabsTest : public ::testing::TestWithParam<TabCase> {};

TEST_P(UnixTabsTest, KeysGiveTheText) {
  const TabCase& c = GetParam();
  Scenario s;
  s.Start();
  s.SetText(c.text);
  s.Win().form = c.form;
  s.ed.user.tabTypesTab = c.tabTypesTab;
  s.Keys(c.keys);
  s.Run();
  EXPECT_EQ(Escaped(s.TextWithCursor()), Escaped(c.want));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnixTabsTest,
    ::testing::Values(TabCase{"enter_copies_tabs",
                              TextForm::Unix,
                              false,
                              "def f():\r\n\t\treturn 1{|}",
                              {"Enter", "x"},
                              "def f():\r\n\t\treturn 1\r\n\t\tx{|}"},
                      TabCase{"enter_copies_tabs_and_blanks_as_they_stand",
                              TextForm::Unix,
                              false,
                              "\t  \tx{|}",
                              {"Enter"},
                              "\t  \tx\r\n\t  \t{|}"},
                      TabCase{"enter_inside_the_indentation_copies_none",
                              TextForm::Unix,
                              false,
                              "\t{|}\tx",
                              {"Enter"},
                              "\t\r\n{|}\tx"},
                      TabCase{"makefile_rule_with_tab_setting",
                              TextForm::Unix,
                              true,
                              "all:\r\n\tcc -o a a.c{|}",
                              {"Enter", "strip a"},
                              "all:\r\n\tcc -o a a.c\r\n\tstrip a{|}"},
                      TabCase{"tab_types_a_tab_with_the_setting",
                              TextForm::Unix,
                              true,
                              "a{|}b",
                              {"Tab", "Tab"},
                              "a\t\t{|}b"},
                      // Tab spacing 0: blanks up to the next word start of the line above.
                      TabCase{"tab_types_blanks_by_default",
                              TextForm::Unix,
                              false,
                              "one two\r\n{|}",
                              {"Tab"},
                              "one two\r\n    {|}"},
                      TabCase{"a_dos_text_keeps_blanks_only",
                              TextForm::Dos,
                              true,
                              "\t  x{|}",
                              {"Enter", "Tab"},
                              "\t  x\r\n   {|}"},
                      TabCase{"a_dos_text_copies_leading_blanks",
                              TextForm::Dos,
                              false,
                              "  \tx{|}",
                              {"Enter"},
                              "  \tx\r\n  {|}"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(UnixTabsTest, WordWrapCopiesTheTabs) {
  Scenario s;
  s.Start();
  s.SetText("\t\tone two{|}");
  s.Win().form = TextForm::Unix;
  // The two TABs take 16 screen columns, so "two" ends in column 23.
  s.ed.config.settings.wrapLength = 26;
  s.Keys({" three"});
  s.Run();
  EXPECT_EQ(Escaped(s.TextWithCursor()), Escaped("\t\tone two\r\n\t\tthree{|}"));
}

// Up and Down keep the screen column across a TAB: behind it is column 9,
// which on a line of letters is the ninth letter, and on a TAB the TAB.
TEST(UnixTabsTest, UpAndDownKeepTheScreenColumnAcrossTabs) {
  Scenario s;
  s.Start();
  s.SetText("{|}\tab\r\nabcdefghij\r\nx\tyz");
  s.Win().form = TextForm::Unix;
  s.Keys({"Right", "Down"});
  s.Run();
  EXPECT_EQ(Escaped(s.TextWithCursor()), Escaped("\tab\r\nabcdefgh{|}ij\r\nx\tyz"));
  s.Keys({"Left", "Down"});
  s.Run();
  EXPECT_EQ(Escaped(s.TextWithCursor()), Escaped("\tab\r\nabcdefghij\r\nx{|}\tyz"));
}

TEST(UnixTabsTest, TheSettingComesFromQzConf) {
  Scenario s;
  std::filesystem::create_directories(s.Path(".config/qz"));
  s.WriteFile(".config/qz/qz.conf", "tab = tab\n");
  s.WriteFile("Makefile", "all:\n\tcc a.c\n");
  s.Start("Makefile");
  s.Keys({"Down", "End", "Enter", "Tab", "x", "F2"});
  s.Run();
  EXPECT_EQ(Escaped(s.ReadFile("Makefile")), Escaped("all:\n\tcc a.c\n\t\tx\n"));
}

}  // namespace
}  // namespace qz::test
