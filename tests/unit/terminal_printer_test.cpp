// The printer file QZ_PRINTER names, against links: a link another user
// planted in a shared sticky directory is not printed through, a dangling
// link creates nothing, and a plain name is created and appended to.
#include "platform/terminal/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qz {
namespace {

class PrinterFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/qz-printer-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir = pattern;
    shared = dir + "/sticky";
    ASSERT_EQ(::mkdir(shared.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  }
  void TearDown() override {
    ::unsetenv("QZ_PRINTER");
    std::filesystem::remove_all(dir);
  }
  // Prints "ab" to the file `name`; the error code of the first byte.
  uint8_t Print(const std::string& name) {
    ::setenv("QZ_PRINTER", name.c_str(), 1);
    Printer p(nullptr, nullptr);
    uint8_t error = p.beginJob();
    if (error == 0) error = p.write('a');
    if (error == 0) error = p.write('b');
    p.endJob();
    return error;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
  }
  std::string dir, shared;
};

TEST_F(PrinterFileTest, APlainNameIsCreatedAndAppendedTo) {
  EXPECT_EQ(Print(shared + "/print.out"), 0);
  EXPECT_EQ(Print(shared + "/print.out"), 0);
  EXPECT_EQ(Read(shared + "/print.out"), "abab");
}

TEST_F(PrinterFileTest, ADanglingLinkCreatesNothing) {
  ASSERT_EQ(::symlink((dir + "/created.txt").c_str(), (dir + "/print.out").c_str()), 0);
  EXPECT_NE(Print(dir + "/print.out"), 0);
  EXPECT_FALSE(std::filesystem::exists(dir + "/created.txt"));
}

TEST_F(PrinterFileTest, ALinkPlantedByAnotherUserIsNotPrintedThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a link to another user";
  struct passwd* pw = ::getpwnam("nobody");
  uid_t nobody = pw == nullptr ? 65534 : pw->pw_uid;
  const std::string victim = dir + "/victim.txt";
  std::ofstream(victim) << "root's own";
  ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
  const std::string link = shared + "/print.out";
  ASSERT_EQ(::symlink(victim.c_str(), link.c_str()), 0);
  ASSERT_EQ(::lchown(link.c_str(), nobody, nobody), 0);
  EXPECT_NE(Print(link), 0);
  EXPECT_EQ(Read(victim), "root's own");
}

}  // namespace
}  // namespace qz
