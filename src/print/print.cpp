// Printing a range of the text to the printer with margins, page breaks and
// page numbers, and the commands that print the text, print the block and
// eject the page.
#include "print/print.h"

#include <algorithm>
#include <string>

#include "console/errors.h"
#include "console/keyboard.h"
#include "console/number_text.h"
#include "console/prompts.h"
#include "core/editor.h"

namespace qz {

namespace {

constexpr Byte kFF = 0x0C;
constexpr const char* kPrintingMessage = "Printing. Press any key to interrupt";

// One print: the settings it runs with and where the paper stands.
class PrintJob {
 public:
  explicit PrintJob(Editor& ed) : ed_(ed), s_(ed.settings) {}

  void Send(Byte b) { ed_.platform.printerWrite(b); }
  void Send(const std::string& s) {
    for (char c : s) Send(static_cast<Byte>(c));
  }
  void Margin() {
    for (uint16_t i = 0; i < s_.leftMargin; ++i) Send(' ');
  }
  void CrLf() {
    Send(kCR);
    Send(kLF);
  }
  void TopOfPage() {
    if (s_.topMargin == 0) return;
    for (uint16_t i = 0; i < s_.topMargin; ++i) CrLf();
    Margin();
  }
  // No margin: "Pag" stands at the left edge.
  void PageNumber() { Send("Pag " + NumberToText(page, 2)); }
  void Footer() {
    CrLf();
    CrLf();
    PageNumber();
  }
  void PageEnd() {
    if (s_.pageNumbers) Footer();
    Send(kFF);
    Margin();
  }
  // Reports a printer error; true when there was one.
  bool Failed() {
    CheckIo(ed_);
    return ed_.lastIoResult != 0;
  }

  uint16_t lineOnPage = 1;
  uint16_t page = 1;
  uint16_t lastLine = 0;
  bool aborted = false;

 private:
  Editor& ed_;
  const Settings& s_;
};

}  // namespace

void PrintRange(Editor& ed, const Byte* text, Offset first, Offset last) {
  const Settings& s = ed.settings;
  ed.platform.printerBeginJob();
  // 1. A page too short for the two footer lines still holds one line of
  // text: lastLine neither wraps around nor makes every byte a page.
  PrintJob job(ed);
  job.lastLine = s.pageLength;
  if (s.pageNumbers) job.lastLine = s.pageLength > 2 ? static_cast<uint16_t>(s.pageLength - 2) : 1;
  // 2.
  ShowMessage(ed, kPrintingMessage);
  // 3.
  job.Margin();
  // 4. A wide counter, so that a range ending at the highest offset ends.
  bool pageStart = true;
  for (uint32_t j = first; j <= last && !job.aborted; ++j) {
    // 4.1
    if (pageStart) {
      job.TopOfPage();
      job.lineOnPage = static_cast<uint16_t>(s.topMargin + 1);
      pageStart = false;
    }
    // 4.2
    Byte b = text[j - 1];
    job.Send(b);
    // 4.3 The margin goes between the CR and its LF, indenting the next line.
    if (b == kCR) {
      ++job.lineOnPage;
      job.Margin();
    }
    // 4.4
    if (s.pageLength > 0 && (job.lineOnPage > job.lastLine || b == kFF)) {
      job.PageEnd();
      job.lineOnPage = 1;
      ++job.page;
      pageStart = true;
    }
    // 4.5
    if (job.Failed()) job.aborted = true;
    // 4.6 The key that interrupts is thrown away.
    if (!job.aborted && ed.platform.keyWaiting()) {
      FlushKeys(ed);
      if (AskYesNo(ed, "Abort printing?"))
        job.aborted = true;
      else
        ShowMessage(ed, kPrintingMessage);
    }
  }
  // 5. The last page is filled and ejected, an interrupted one too.
  if (s.pageNumbers && s.pageLength > 0 && !ed.platform.keyWaiting()) {
    for (uint32_t line = job.lineOnPage; line <= job.lastLine + 1u; ++line) job.CrLf();
    job.PageNumber();
    job.Send(kFF);
    // A footer that did not reach the paper leaves the print incomplete.
    if (job.Failed()) job.aborted = true;
  }
  ed.platform.printerEndJob();
  // 6.
  ShowMessage(ed, job.aborted ? "Printing aborted" : "Printing completed");
}

void PrintFile(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  if (AskYesNo(ed, "Print entire file buffer?"))
    PrintRange(ed, w.text, 1, static_cast<Offset>(w.textEnd - 1));
}

void PrintBlock(Editor& ed, KeyCode&) {
  EditWindow& w = CurrentWindow(ed);
  if (w.blockMark == 0) {
    ReportError(ed, Error::NoBlock);
    return;
  }
  Offset low = std::min(w.blockMark, w.cursor.offset);
  Offset high = std::max(w.blockMark, w.cursor.offset);
  PrintRange(ed, w.text, low, static_cast<Offset>(high - 1));
}

void EjectPage(Editor& ed, KeyCode&) {
  ed.platform.printerBeginJob();
  ed.platform.printerWrite(kFF);
  ed.platform.printerEndJob();
  CheckIo(ed);
}

}  // namespace qz
