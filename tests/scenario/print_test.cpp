// Printing: the byte stream with margins, page ends and page numbers, the
// three print commands, a key pressed while printing and printer errors.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/startup.h"
#include "platform/headless/key_names.h"
#include "support/scenario.h"

namespace qz::test {
namespace {

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

struct PrintCase {
  const char* name;
  uint16_t pageLength, leftMargin, topMargin;
  bool pageNumbers;
  std::string text;  // "{|}" the cursor, "{^}" the mark
  std::string key;   // "Alt+P" (answered Y) or "Shift+F8"
  std::string printed;
};

class PrintStreamTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintStreamTest, SendsExactlyTheseBytes) {
  const PrintCase& c = GetParam();
  Scenario s;
  s.Start();
  s.ed.config.settings.pageLength = c.pageLength;
  s.ed.config.settings.leftMargin = c.leftMargin;
  s.ed.config.settings.topMargin = c.topMargin;
  s.ed.config.settings.pageNumbers = c.pageNumbers;
  s.SetText(c.text);
  if (c.key == "Alt+P")
    s.Keys({"Alt+P", "y"});
  else
    s.Keys({c.key});
  s.Run();
  EXPECT_EQ(s.platform.printed(), c.printed);
  EXPECT_EQ(s.platform.printJobs(), 1);
  EXPECT_EQ(s.RowTrimmed(25), "Printing completed");
}

INSTANTIATE_TEST_SUITE_P(
    Streams, PrintStreamTest,
    ::testing::Values(
        // The margin goes between CR and LF, so every line starts indented.
        PrintCase{"LeftMargin", 0, 5, 0, false, "ab\r\ncd\r\n", "Alt+P",
                  "     ab\r     \ncd\r     \n"},
        // The first empty line of each page carries the margin; the LF left
        // over from the page's last line follows the next page's top margin.
        PrintCase{"TopMarginOnEveryPage", 5, 1, 2, false, "1\r\n2\r\n3\r\n4\r\n5", "Alt+P",
                  " \r\n\r\n 1\r \n2\r \n3\r \f \r\n\r\n \n4\r \n5"},
        PrintCase{"TopMarginWithoutPaging", 0, 2, 3, false, "ab\r\ncd", "Alt+P",
                  "  \r\n\r\n\r\n  ab\r  \ncd"},
        PrintCase{"NoPagingNoFooter", 0, 0, 0, true, "a\r\nb", "Alt+P", "a\r\nb"},
        // The form feed in the text is followed by the page end and its own.
        PrintCase{"FormFeedInText", 10, 0, 0, true, "a\fb", "Alt+P",
                  "a\f\r\n\r\nPag  1\fb" + Repeat("\r\n", 9) + "Pag  2\f"},
        PrintCase{"EmptyTextIsAFooterPage", 66, 0, 0, true, "", "Alt+P",
                  Repeat("\r\n", 65) + "Pag  1\f"},
        PrintCase{"EmptyTextWithoutNumbers", 66, 4, 0, false, "", "Alt+P", "    "},
        PrintCase{"BlockMarkAfterCursor", 0, 0, 0, false, "ab{|}cd{^}ef", "Shift+F8", "cd"},
        PrintCase{"BlockMarkBeforeCursor", 0, 1, 0, false, "a{^}b\r\nc{|}d", "Shift+F8",
                  " b\r \nc"},
        PrintCase{"EmptyBlock", 0, 3, 0, false, "ab{^}{|}cd", "Shift+F8", "   "},
        // Pages too short for the footer hold one line of text each.
        PrintCase{"PageLengthTwoWithNumbers", 2, 0, 0, true, "a\r\nb\r\n", "Alt+P",
                  "a\r\r\n\r\nPag  1\f\nb\r\r\n\r\nPag  2\f\n\r\n\r\nPag  3\f"},
        PrintCase{"PageLengthOneWithNumbers", 1, 0, 0, true, "a\r\nb", "Alt+P",
                  "a\r\r\n\r\nPag  1\f\nb\r\n\r\nPag  2\f"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrintTest, SixtySixLinePagesCountSixtyFourLinesAndNumberThem) {
  Scenario s;
  s.Start();
  s.ed.config.settings.pageLength = 66;
  s.ed.config.settings.pageNumbers = true;
  std::string text, expected;
  for (int i = 1; i <= 70; ++i) text += "L" + std::to_string(i) + "\r\n";
  for (int i = 1; i <= 63; ++i) expected += "L" + std::to_string(i) + "\r\n";
  expected += "L64\r\r\n\r\nPag  1\f\n";
  for (int i = 65; i <= 70; ++i) expected += "L" + std::to_string(i) + "\r\n";
  // Page 2 ended on counted line 7: CR LF for lines 7 to 65, then its number.
  expected += Repeat("\r\n", 59) + "Pag  2\f";
  s.SetText(text);
  s.Keys({"Alt+P", "y"});
  s.Run();
  EXPECT_EQ(s.platform.printed(), expected);
}

TEST(PrintTest, PageNumbersWiderThanTwoDigitsArePrintedInFull) {
  Scenario s;
  s.Start();
  s.ed.config.settings.pageLength = 3;  // one counted line a page
  s.ed.config.settings.pageNumbers = true;
  s.SetText(Repeat("\r\n", 100));
  s.Keys({"Alt+P", "y"});
  s.Run();
  const std::string& out = s.platform.printed();
  EXPECT_NE(out.find("Pag 99\f"), std::string::npos);
  EXPECT_NE(out.find("Pag 100\f"), std::string::npos);
  EXPECT_EQ(out.substr(out.size() - 8), "Pag 101\f");
}

TEST(PrintTest, AltPAnsweredNoOrEscPrintsNothing) {
  for (const char* answer : {"n", "Esc"}) {
    Scenario s;
    s.Start();
    s.SetText("text");
    s.Keys({"Alt+P", answer});
    s.Run();
    EXPECT_EQ(s.platform.printJobs(), 0) << answer;
    EXPECT_EQ(s.platform.printed(), "") << answer;
  }
}

TEST(PrintTest, ShiftF8WithoutABlockIsErrorFive) {
  Scenario s;
  s.Start();
  s.SetText("no {|}block");
  s.Keys({"Shift+F8"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "No block defined (press Esc)");
  EXPECT_EQ(s.platform.printJobs(), 0);
}

TEST(PrintTest, AltEEjectsOnePage) {
  Scenario s;
  s.Start();
  s.ed.config.settings.leftMargin = 5;
  s.Keys({"Alt+E"});
  s.Run();
  EXPECT_EQ(s.platform.printed(), "\f");
  EXPECT_EQ(s.platform.printJobs(), 1);
}

TEST(PrintTest, AltEReportsAPrinterError) {
  Scenario s;
  s.Start();
  s.platform.failPrinterAt(0, dos::kDeviceWriteFault);
  s.Keys({"Alt+E"});
  s.Run();
  EXPECT_EQ(s.RowTrimmed(25), "Device write fault (press Esc)");
  s.Keys({"Esc"});
  s.Run();
  EXPECT_EQ(s.ed.console.lastIoResult, dos::kDeviceWriteFault);
}

// A printer that hands the editor keys while it prints: `interrupt` once
// byte number `interruptAt` has gone out, and each of `later` only when the
// editor waits for a key with none queued. The message line is noted each
// time one of `later` arrives.
class PrintingPlatform : public HeadlessPlatform {
 public:
  void printerWrite(uint8_t byte) override {
    HeadlessPlatform::printerWrite(byte);
    if (++written_ == interruptAt && !interrupt.empty()) Push(interrupt);
  }
  bool waitForKey(int milliseconds) override {
    Arrive();
    return HeadlessPlatform::waitForKey(milliseconds);
  }
  BiosKey readKey() override {
    Arrive();
    return HeadlessPlatform::readKey();
  }

  size_t interruptAt = 0;
  std::string interrupt;
  std::deque<std::string> later;
  std::vector<std::string> messagesSeen;

 private:
  void Push(const std::string& item) {
    if (KeyForName(item))
      pushKey(item);
    else
      pushText(item);
  }
  void Arrive() {
    if (pendingKeys() != 0 || later.empty()) return;
    std::string row = rowText(25);
    messagesSeen.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    Push(later.front());
    later.pop_front();
  }

  size_t written_ = 0;
};

struct PrintingEditor {
  explicit PrintingEditor(const std::string& text) {
    s.Start();
    s.SetText(text);
  }
  // Alt+P answered Y, then the main loop until the keys run out.
  void Run() {
    platform.pushKey("Alt+P");
    platform.pushText("y");
    try {
      MainLoop(ed);
    } catch (const OutOfKeys&) {
    }
  }
  std::string Message() { return s.RowTrimmed(25); }

  PrintingPlatform platform;
  Scenario s{platform};
  Editor& ed = s.ed;
};

TEST(PrintTest, AKeyWhilePrintingAsksAndNoGoesOn) {
  PrintingEditor p("abcdef");
  p.platform.interruptAt = 2;
  p.platform.interrupt = "x";
  p.platform.later = {"n"};
  p.Run();
  EXPECT_EQ(p.platform.messagesSeen, std::vector<std::string>{"Abort printing? (Y/N)"});
  EXPECT_EQ(p.platform.printed(), "abcdef");
  EXPECT_EQ(p.Message(), "Printing completed");
  // The key that interrupted is gone, not typed.
  EXPECT_EQ(p.platform.pendingKeys(), 0u);
  EXPECT_EQ(CurrentWindow(p.ed).textEnd, 7);
}

TEST(PrintTest, AKeyWhilePrintingAnsweredYesAborts) {
  PrintingEditor p("abcdef");
  p.ed.config.settings.pageLength = 10;
  p.ed.config.settings.pageNumbers = true;
  p.platform.interruptAt = 2;
  p.platform.interrupt = "x";
  p.platform.later = {"y"};
  p.Run();
  // The interrupted page is still filled and ejected.
  EXPECT_EQ(p.platform.printed(), "ab" + Repeat("\r\n", 9) + "Pag  1\f");
  EXPECT_EQ(p.Message(), "Printing aborted");
}

TEST(PrintTest, APrinterErrorIsReportedAndAbortsThePrint) {
  PrintingEditor p("abc");
  p.ed.config.settings.pageLength = 10;
  p.ed.config.settings.pageNumbers = true;
  p.platform.failPrinterAt(1, dos::kOutOfPaper);
  p.platform.later = {"Esc"};
  p.Run();
  EXPECT_EQ(p.platform.messagesSeen, std::vector<std::string>{"Printer out of paper (press Esc)"});
  EXPECT_EQ(p.platform.printed(), "a" + Repeat("\r\n", 9) + "Pag  1\f");
  EXPECT_EQ(p.Message(), "Printing aborted");
}

TEST(PrintTest, AFooterThatFailsIsNoCompletedPrint) {
  PrintingEditor p("ab");
  p.ed.config.settings.pageLength = 10;
  p.ed.config.settings.pageNumbers = true;
  p.platform.failPrinterAt(4, dos::kDeviceWriteFault);  // inside the final footer
  p.platform.later = {"Esc"};
  p.Run();
  EXPECT_EQ(p.platform.messagesSeen, std::vector<std::string>{"Device write fault (press Esc)"});
  EXPECT_EQ(p.Message(), "Printing aborted");
}

}  // namespace
}  // namespace qz::test
