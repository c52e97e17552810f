// The printer gets the text's own bytes, CR LF and form feeds included; the
// margins and the page numbers are added around them.
#include "print/print.h"

#include <string>

#include "console/errors.h"
#include "console/keyboard.h"
#include "console/number_text.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "text/block.h"

namespace qz {

namespace {

constexpr Byte kFF = 0x0C;
constexpr const char* kPrintingMessage = "Printing. Press any key to interrupt";

// One print: the settings it runs with and where the paper stands.
class PrintJob {
 public:
  explicit PrintJob(Editor& ed) : ed_(ed), s_(ed.config.settings) {}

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
    return ed_.console.lastIoResult != 0;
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
  const Settings& s = ed.config.settings;
  ed.platform.printerBeginJob();
  // A page too short for the two footer lines still holds one line of
  // text: lastLine neither wraps around nor makes every byte a page.
  PrintJob job(ed);
  job.lastLine = s.pageLength;
  if (s.pageNumbers) job.lastLine = s.pageLength > 2 ? static_cast<uint16_t>(s.pageLength - 2) : 1;
  ShowMessage(ed, kPrintingMessage);
  job.Margin();
  // A wide counter, so that a range ending at the highest offset ends.
  bool pageStart = true;
  for (uint32_t j = first; j <= last && !job.aborted; ++j) {
    if (pageStart) {
      job.TopOfPage();
      job.lineOnPage = static_cast<uint16_t>(s.topMargin + 1);
      pageStart = false;
    }
    Byte b = text[j - 1];
    job.Send(b);
    // The margin goes between the CR and its LF, indenting the next line.
    if (b == kCR) {
      ++job.lineOnPage;
      job.Margin();
    }
    // A full page, or a form feed in the text, ends the page when pages
    // are counted at all.
    if (s.pageLength > 0 && (job.lineOnPage > job.lastLine || b == kFF)) {
      job.PageEnd();
      job.lineOnPage = 1;
      ++job.page;
      pageStart = true;
    }
    if (job.Failed()) job.aborted = true;
    // The key that interrupts is thrown away.
    if (!job.aborted && ed.platform.keyWaiting()) {
      FlushKeys(ed);
      if (AskYesNo(ed, "Abort printing?"))
        job.aborted = true;
      else
        ShowMessage(ed, kPrintingMessage);
    }
  }
  // The last page is filled and ejected, an interrupted one too.
  if (s.pageNumbers && s.pageLength > 0 && !ed.platform.keyWaiting()) {
    for (uint32_t line = job.lineOnPage; line <= job.lastLine + 1u; ++line) job.CrLf();
    job.PageNumber();
    job.Send(kFF);
    // A footer that did not reach the paper leaves the print incomplete.
    if (job.Failed()) job.aborted = true;
  }
  ed.platform.printerEndJob();
  ShowMessage(ed, job.aborted ? "Printing aborted" : "Printing completed");
}

Outcome PrintFile(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  if (AskYesNo(ed, "Print entire file buffer?"))
    PrintRange(ed, w.text, 1, static_cast<Offset>(w.textEnd - 1));
  return Outcome::kDone;
}

Outcome PrintBlock(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  if (w.blockMark == 0) {
    ReportError(ed, Error::NoBlock);
    return Outcome::kFailed;
  }
  BlockRange b = BlockOf(w);
  PrintRange(ed, w.text, b.lo, static_cast<Offset>(b.hi - 1));
  return Outcome::kDone;
}

Outcome EjectPage(Editor& ed, KeyCode) {
  ed.platform.printerBeginJob();
  ed.platform.printerWrite(kFF);
  ed.platform.printerEndJob();
  CheckIo(ed);
  return Outcome::kDone;
}

}  // namespace qz
