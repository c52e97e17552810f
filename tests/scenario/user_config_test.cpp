// Where QZ.CFG is looked for: the current directory, then the user's own
// settings under $XDG_CONFIG_HOME/qz/ or ~/.config/qz/, then the program's
// directory.
#include <gtest/gtest.h>

#include <filesystem>

#include "files/settings.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

// A record whose colour scheme tells which file was read.
void WriteConfig(Scenario& s, const std::string& name, uint8_t scheme) {
  std::filesystem::create_directories(std::filesystem::path(s.Path(name)).parent_path());
  ConfigRecord r;
  r.settings.colourScheme = scheme;
  auto b = EncodeConfig(r);
  s.WriteFile(name, std::string(b.begin(), b.end()));
}

struct PlaceCase {
  const char* label;
  const char* xdg;  // XDG_CONFIG_HOME: "$" is the scenario's directory; nullptr unset
  const char* files[3];
  int found;  // 1 to 3, the file of `files` that is read; 0 none
};

class UserConfigTest : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(UserConfigTest, TheFirstPlaceThatHoldsOneWins) {
  Scenario s;
  ASSERT_TRUE(std::filesystem::create_directories(s.Path("work")));
  s.platform.setEnvironment("HOME", s.Path("home"));
  if (GetParam().xdg != nullptr) {
    std::string xdg = GetParam().xdg;
    if (xdg.starts_with("$")) xdg = s.dir + xdg.substr(1);
    s.platform.setEnvironment("XDG_CONFIG_HOME", xdg);
  }
  s.platform.setProgramPath(s.Path("bin/qz"));
  for (int i = 0; i < 3; ++i)
    if (GetParam().files[i] != nullptr)
      WriteConfig(s, GetParam().files[i], static_cast<uint8_t>(4 + i));
  std::filesystem::current_path(s.Path("work"));
  s.Start();
  // Schemes 4 to 6 name the files; 3 is the default.
  EXPECT_EQ(s.ed.config.settings.colourScheme, GetParam().found == 0 ? 3 : 3 + GetParam().found);
}

INSTANTIATE_TEST_SUITE_P(
    Places, UserConfigTest,
    ::testing::Values(
        PlaceCase{"dot_config_when_the_directory_has_none",
                  nullptr,
                  {nullptr, "home/.config/qz/QZ.CFG", "bin/QZ.CFG"},
                  2},
        PlaceCase{"the_current_directory_first",
                  nullptr,
                  {"work/QZ.CFG", "home/.config/qz/QZ.CFG", "bin/QZ.CFG"},
                  1},
        PlaceCase{"xdg_config_home", "$/xdg", {nullptr, "xdg/qz/QZ.CFG", "bin/QZ.CFG"}, 2},
        // XDG_CONFIG_HOME names the place instead of ~/.config.
        PlaceCase{"xdg_config_home_hides_dot_config",
                  "$/xdg",
                  {nullptr, "home/.config/qz/QZ.CFG", "bin/QZ.CFG"},
                  3},
        // Empty or relative, it counts as unset.
        PlaceCase{"empty_xdg", "", {nullptr, "home/.config/qz/QZ.CFG", nullptr}, 2},
        PlaceCase{"relative_xdg", "xdg", {nullptr, "home/.config/qz/QZ.CFG", nullptr}, 2},
        PlaceCase{"the_programs_directory_last", nullptr, {nullptr, nullptr, "bin/QZ.CFG"}, 3},
        PlaceCase{"none", nullptr, {nullptr, nullptr, nullptr}, 0}),
    [](const auto& info) { return info.param.label; });

TEST(UserConfigTest, SavingTheSetupStillWritesTheCurrentDirectory) {
  Scenario s;
  WriteConfig(s, ".config/qz/QZ.CFG", 5);
  s.Start();
  EXPECT_EQ(s.ed.config.settings.colourScheme, 5);
  s.Keys({"Shift+F1", "S", "Y"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "Setup saved as QZ.CFG in current directory");
  EXPECT_EQ(s.ReadFile("QZ.CFG").size(), static_cast<size_t>(kConfigRecordBytes));
  EXPECT_TRUE(s.Exists(".config/qz/QZ.CFG"));
}

}  // namespace
}  // namespace qz::test
