// qz -: the text that came on standard input (held in a file by the
// program's entry) goes into an unnamed, changed window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scenario.h"

namespace qz::test {
namespace {

void StartOnInput(Scenario& s, const std::string& bytes) {
  s.WriteFile("input", bytes);
  s.ed.argumentIsInput = true;
  s.Start(s.Path("input"));
}

TEST(StandardInputTest, AShortInputIsAnUnnamedChangedTextAndASaveAsksForAName) {
  Scenario s;
  StartOnInput(s, "diff --git a/x b/x\n+new line\n");
  EXPECT_EQ(s.Text(), "diff --git a/x b/x\r\n+new line\r\n");
  EXPECT_EQ(s.Win().form, TextForm::Unix);
  EXPECT_EQ(s.Win().fileName, "");
  EXPECT_TRUE(s.Win().changed);
  s.Keys({"F2"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "Saving file. Filename:");
  s.Keys({"F2", "x.diff", "Enter"});
  s.Run();
  EXPECT_EQ(s.Win().fileName, s.Path("x.diff")) << s.RowTrimmed(25);
  EXPECT_EQ(s.ReadFile("x.diff"), "diff --git a/x b/x\n+new line\n");
  EXPECT_EQ(s.ReadFile("input"), "diff --git a/x b/x\n+new line\n");
}

TEST(StandardInputTest, ALongInputIsReadInPartWithItsMessage) {
  Scenario s;
  std::string bytes;
  while (bytes.size() < 100000) bytes += "0123456789";
  // The report waits for Esc, typed once the file is being read (start-up
  // throws away the keys typed before it).
  s.platform.beforeFileOp(FileOp::Read, [&] { s.platform.pushKey("Esc"); });
  StartOnInput(s, bytes);
  // The error of a partial read, with its bell.
  EXPECT_EQ(s.platform.tones(), std::vector<Tone>{kErrorTone});
  EXPECT_EQ(s.Text(), bytes.substr(0, kTextBufferSize - 1));
  // Nothing on disk to guard: a save under a name asks nothing more.
  EXPECT_FALSE(s.Win().partlyRead);
  s.Keys({"F2", "part", "Enter"});
  s.Run();
  EXPECT_EQ(s.ReadFile("part").size(), kTextBufferSize - 1u + 1u);
}

}  // namespace
}  // namespace qz::test
