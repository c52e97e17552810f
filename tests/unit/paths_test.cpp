// File names: full paths from relative ones, the wildcard test and the test
// for an existing file.
#include "files/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/scenario.h"

namespace qz::test {
namespace {

// Checks ExpandPath, HasWildcard and FileExists, mostly with a fresh Scenario whose directory
// stands in for both the current directory and HOME. Expansion works on the text of the name, so
// its rows need no files; only the existence test creates entries first.
struct ExpandCase {
  const char* name;
  const char* expanded;  // "$" stands for the scenario's directory
};

class ExpandPathTest : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandPathTest, GivesTheFullPathKeepingCase) {
  Scenario s;
  std::string want = GetParam().expanded;
  // rfind with position 0 is a starts-with test. "$/a.TXT" becomes the directory plus "/a.TXT",
  // and a bare "$" the directory alone; "/usr/lib/" is compared as it is.
  if (want.rfind("$", 0) == 0) want = s.dir + want.substr(1);
  EXPECT_EQ(ExpandPath(s.ed, GetParam().name), want) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExpandPathTest,
    ::testing::Values(ExpandCase{"Letter.txt", "$/Letter.txt"},
                      ExpandCase{"./sub/../a.TXT", "$/a.TXT"},
                      ExpandCase{"sub//deep///x", "$/sub/deep/x"},
                      ExpandCase{"~/notes", "$/notes"},  // HOME is the scenario's directory
                      // Only a leading "~/" is the home directory.
                      ExpandCase{"~", "$/~"}, ExpandCase{"~b.txt", "$/~b.txt"},
                      ExpandCase{"/a/b/../../..", "/"}, ExpandCase{"/usr/./lib/", "/usr/lib/"},
                      ExpandCase{"", "$"}, ExpandCase{"*.TXT", "$/*.TXT"}));

TEST(ExpandPathTest, APathTooLongToHoldIsRefusedNotCut) {
  Scenario s;
  // Below the limit by itself, but the directory and a slash go in front: from a directory of 5
  // characters on, the sum is 5 + 1 + 250 = 256.
  std::string name(250, 'x');
  EXPECT_EQ(ExpandPath(s.ed, name), "");
  // 1 + 254 = 255 bytes is the longest path accepted; one more gives the empty string.
  std::string fits = "/" + std::string(254, 'y');
  EXPECT_EQ(ExpandPath(s.ed, fits), fits);
  EXPECT_EQ(ExpandPath(s.ed, fits + "z"), "");
}

// Typed with Ctrl+2, a NUL would end the name the system sees early, at a
// file that may exist.
TEST(ExpandPathTest, ANameHoldingANulByteIsRefused) {
  Scenario s;
  s.Start();
  EXPECT_EQ(ExpandPath(s.ed, std::string("B\0x.TXT", 7)), "");
  EXPECT_NE(ExpandPath(s.ed, "B"), "");
}

TEST(HasWildcardTest, FindsStarAndQuestionMarkAnywhere) {
  EXPECT_TRUE(HasWildcard("/doc/A?.TXT"));
  EXPECT_TRUE(HasWildcard("*"));
  EXPECT_TRUE(HasWildcard("/a*b/c"));
  EXPECT_FALSE(HasWildcard("/doc/A.TXT"));
  EXPECT_FALSE(HasWildcard(""));
}

TEST(FileExistsTest, FindsAnyEntryButADirectoryAndNeverAPattern) {
  Scenario s;
  s.WriteFile("A.TXT", "a");
  s.WriteFile(".hidden", "h");
  ::mkdir(s.Path("SUB").c_str(), 0755);
  ::symlink("A.TXT", s.Path("link").c_str());
  ::symlink("nothere", s.Path("dangling").c_str());
  EXPECT_TRUE(FileExists(s.ed, "A.TXT"));
  EXPECT_TRUE(FileExists(s.ed, s.Path("A.TXT")));
  EXPECT_TRUE(FileExists(s.ed, ".hidden"));
  // A link counts by what it leads to, so the dangling one is a miss.
  EXPECT_TRUE(FileExists(s.ed, "link"));
  EXPECT_FALSE(FileExists(s.ed, "dangling"));
  EXPECT_FALSE(FileExists(s.ed, "a.txt"));  // names keep their case
  EXPECT_FALSE(FileExists(s.ed, "SUB"));
  EXPECT_FALSE(FileExists(s.ed, "*.*"));
  // As a pattern this would match A.TXT, so the miss shows that no matching takes place.
  EXPECT_FALSE(FileExists(s.ed, "A?TXT"));
  EXPECT_FALSE(FileExists(s.ed, "nodir/A.TXT"));
  EXPECT_FALSE(FileExists(s.ed, ""));
  EXPECT_EQ(s.platform.takeIoResult(), 0);  // a miss is no I/O error
}

}  // namespace
}  // namespace qz::test
