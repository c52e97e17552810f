// A name under the home directory shows as "~/..." on the status line and
// in the messages; the window keeps the whole name.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "console/shown_name.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

TEST(ShownNameTest, OnlyAWholeHomeDirectoryBecomesTilde) {
  struct Case {
    const char* path;
    const char* home;
    const char* shown;
  };
  for (const Case& c :
       {Case{"/home/ann/src/a.c", "/home/ann", "~/src/a.c"},
        Case{"/home/ann/src/a.c", "/home/ann/", "~/src/a.c"},
        Case{"/home/ann2/a.c", "/home/ann", "/home/ann2/a.c"},
        Case{"/home/ann", "/home/ann", "/home/ann"}, Case{"/etc/passwd", "/", "/etc/passwd"},
        Case{"/etc/passwd", "", "/etc/passwd"}})
    EXPECT_EQ(HomeAsTilde(c.path, c.home), c.shown) << c.path << " " << c.home;
}

TEST(ShownNameTest, TheStatusLineAndTheSaveMessageShowTheTilde) {
  Scenario s;
  std::filesystem::create_directories(s.Path("home/projects/website/src"));
  s.platform.setEnvironment("HOME", s.Path("home"));
  s.WriteFile("home/projects/website/src/index.html", "<p>\r\n\x1a");
  s.Start(s.Path("home/projects/website/src/index.html"));
  s.Run();
  EXPECT_EQ(s.Row(25).substr(21, 35), "~/projects/website/src/index.html  ");
  EXPECT_EQ(s.Win().fileName, s.Path("home/projects/website/src/index.html"));
  // The message while the file is written.
  s.platform.beforeFileOp(FileOp::Create, [&] {
    EXPECT_EQ(s.RowTrimmed(25), "Saving file ~/projects/website/src/index.html");
  });
  s.Keys({"x", "F2"});
  s.Run();
  EXPECT_EQ(s.ReadFile("home/projects/website/src/index.html"), "x<p>\r\n\x1a");
}

}  // namespace
}  // namespace qz::test
