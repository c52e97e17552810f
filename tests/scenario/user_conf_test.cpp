// qz.conf: read from $XDG_CONFIG_HOME/qz/ or ~/.config/qz/, the
// environment winning over it, and a line it cannot read reported with its
// number and ignored.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/user_conf.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// Checks which settings take effect when a qz.conf lies in the scenario's directory. The tests put
// the file in place with WriteConf and set the environment before Start, because the settings are
// taken up at the start. Results are then read from the window's text form, the editor's user
// settings, the platform and, in the first test, the bytes of a saved file.
void WriteConf(Scenario& s, const std::string& name, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(s.Path(name)).parent_path());
  s.WriteFile(name, text);
}

TEST(UserConfTest, ReadFromXdgConfigHomeElseDotConfig) {
  struct Case {
    const char* xdg;  // relative to the scenario's directory; nullptr unset
    const char* file;
    bool read;
  };
  for (const Case& c :
       {Case{nullptr, "home/.config/qz/qz.conf", true}, Case{"xdg", "xdg/qz/qz.conf", true},
        Case{"xdg", "home/.config/qz/qz.conf", false},
        Case{"relative", "home/.config/qz/qz.conf", true}}) {
    Scenario s;
    s.platform.setEnvironment("HOME", s.Path("home"));
    // The word "relative" goes in as it stands, without the scenario's directory in front, so it
    // is no absolute path and the file under HOME is expected to be read.
    if (c.xdg != nullptr)
      s.platform.setEnvironment("XDG_CONFIG_HOME",
                                std::string(c.xdg) == "relative" ? c.xdg : s.Path(c.xdg));
    WriteConf(s, c.file, "# new texts for Linux\ntext = unix\n");
    s.Start();
    // A new text saved as NEW shows the form by its bytes: with "text = unix" read, "a" ends in LF
    // alone; otherwise in CR LF and a 1Ah end mark.
    s.Keys({"a", "Enter", "F2", "NEW", "Enter"});
    s.Run();
    EXPECT_EQ(Escaped(s.ReadFile("NEW")), c.read ? "a\\n" : "a\\r\\n\x1a") << c.file;
    EXPECT_TRUE(s.ed.user.userConf.problems.empty());
  }
}

TEST(UserConfTest, TheEnvironmentWinsOverTheFile) {
  Scenario s;
  WriteConf(s, ".config/qz/qz.conf", "text = unix\nescdelay = 200\nprinter = |lp -d one\n");
  s.platform.setEnvironment("QZ_TEXT", "dos");
  s.platform.setEnvironment("QZ_PRINTER", "/dev/null");
  s.Start();
  EXPECT_EQ(s.Win().form, TextForm::Dos);
  EXPECT_EQ(UserSetting(s.ed, "printer"), "/dev/null");
  // Only what the environment leaves open goes to the platform.
  EXPECT_EQ(s.platform.escapeDelay(), 200);
  EXPECT_EQ(s.platform.printerSetting(), "");
}

TEST(UserConfTest, ABadLineIsReportedWithItsNumberAndIgnored) {
  Scenario s;
  WriteConf(s, ".config/qz/qz.conf",
            "text = unix\n"
            "colour = blue\n"
            "  # indented comment\n"
            "\n"
            "tab = 4\n"
            "escdelay\n"
            "escdelay = 99999\n"
            "printer = |lp -d office\n");
  s.Start();
  std::string name = s.Path(".config/qz/qz.conf");
  EXPECT_EQ(s.ed.user.userConf.problems,
            (std::vector<std::string>{
                name + ", line 2: unknown setting \"colour\"; the line was ignored",
                name + ", line 5: tab is blanks or tab; the line was ignored",
                name + ", line 6: not \"name = value\"; the line was ignored",
                name + ", line 7: escdelay is 0 to 10000 (milliseconds); the line was ignored"}));
  // The good lines around them count.
  EXPECT_EQ(s.Win().form, TextForm::Unix);
  EXPECT_EQ(s.platform.printerSetting(), "|lp -d office");
  // 99999 is dropped, not cut to 10000, so the platform has been given no delay.
  EXPECT_EQ(s.platform.escapeDelay(), -1);
  EXPECT_FALSE(s.ed.user.tabTypesTab);
}

}  // namespace
}  // namespace qz::test
