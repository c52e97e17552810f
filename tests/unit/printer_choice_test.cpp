// The printer used when none is named: the parallel port where it is a
// character device, else the print spooler's lp on the PATH.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/terminal/printer.h"

namespace qz {
namespace {

class PrinterChoiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/qz-printer-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    std::filesystem::create_directory(dir_ + "/bin");
    std::filesystem::create_directory(dir_ + "/empty");
    const char* path = std::getenv("PATH");
    oldPath_ = path == nullptr ? "/usr/bin:/bin" : path;
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::remove_all(dir_);
  }

  // A stand-in lp that records its arguments and the job it is given.
  void MakeLp() {
    std::ofstream(dir_ + "/bin/lp")
        << "#!/bin/sh\necho \"$@\" >" << dir_ << "/args\ncat >" << dir_ << "/job\n";
    ::chmod((dir_ + "/bin/lp").c_str(), 0755);
  }
  std::string Read(const std::string& name) {
    std::ifstream in(dir_ + "/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string dir_;
  std::string oldPath_;
};

TEST_F(PrinterChoiceTest, TheDeviceWhenItIsACharacterDeviceElseLpElseTheDevice) {
  MakeLp();
  const std::string bin = dir_ + "/bin", empty = dir_ + "/empty", missing = dir_ + "/lp0";
  // /dev/null stands in for a parallel port that is there.
  EXPECT_EQ(DefaultPrinter("/dev/null", bin), "/dev/null");
  EXPECT_EQ(DefaultPrinter(missing, empty + ":" + bin), "|lp");
  // Neither: the device, whose open then reports the printer's error.
  EXPECT_EQ(DefaultPrinter(missing, empty), missing);
  // A regular file named lp0, or an lp that cannot be run, does not count.
  std::ofstream(missing) << "";
  ::chmod((bin + "/lp").c_str(), 0644);
  EXPECT_EQ(DefaultPrinter(missing, bin), missing);
}

TEST_F(PrinterChoiceTest, WithNoPrinterNamedAJobGoesToLpByteForByte) {
  MakeLp();
  std::string path = dir_ + "/bin:/usr/bin:/bin";
  ::setenv("PATH", path.c_str(), 1);
  ::unsetenv("QZ_PRINTER");
  Printer printer([] {}, nullptr);
  printer.setDefaultDevice(dir_ + "/lp0");
  ASSERT_EQ(printer.beginJob(), 0);
  const std::string page = "line 1\r\n\x0c";
  for (char c : page) ASSERT_EQ(printer.write(static_cast<uint8_t>(c)), 0);
  printer.endJob();
  EXPECT_EQ(Read("job"), page);
  EXPECT_EQ(Read("args"), "\n");
}

TEST_F(PrinterChoiceTest, QzConfsPrinterIsUsedWhenTheEnvironmentNamesNone) {
  MakeLp();
  ::unsetenv("QZ_PRINTER");
  Printer printer([] {}, nullptr);
  printer.setConfigured("|" + dir_ + "/bin/lp -d office");
  ASSERT_EQ(printer.beginJob(), 0);
  ASSERT_EQ(printer.write('x'), 0);
  printer.endJob();
  EXPECT_EQ(Read("job"), "x");
  EXPECT_EQ(Read("args"), "-d office\n");
}

}  // namespace
}  // namespace qz
