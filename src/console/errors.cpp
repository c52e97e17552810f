// The numbered errors and warnings, the bell that refuses a key, and the
// check of the last file or printer result.
#include "console/errors.h"

#include <cstdint>

#include "console/keyboard.h"
#include "console/number_text.h"
#include "console/prompts.h"
#include "core/editor.h"

namespace qz {

namespace {

struct NumberedText {
  int number;
  const char* text;
};

// Error 14 and 17 take their text from a second table below.
constexpr NumberedText kErrors[] = {
    {1, "Not enough memory"},
    {4, "Block too large for paste buffer"},
    {5, "No block defined"},
    {6, "Maximum macro length reached. End of define mode"},
    {7, "File too large. Only partially read"},
    {9, "Cyclic macro definition. Key ignored"},
    {10, "Too many macros nested. Execution canceled"},
    {11, "Not in word wrap mode"},
    {12, "Position stack full"},
    {13, "Position stack empty"},
    {15, "String not found"},
    {16, "Illegal file name"},
};

constexpr NumberedText kIoErrors[] = {
    {2, "File not found"},
    {3, "Path not found"},
    {5, "File acces denied"},
    {101, "Disk write error"},
    {150, "Disk is write-protected"},
    {152, "Drive not ready"},
    {159, "Printer out of paper"},
    {160, "Device write fault"},
};

std::string ExecMessage(int code) {
  if (code == 2) return "Can not find COMMAND.COM ";
  if (code == 8) return "Not enough memory to execute DOS command";
  return "DOS error " + NumberToText(static_cast<uint16_t>(code), 2);
}

std::string IoMessage(int code) {
  for (const auto& e : kIoErrors)
    if (e.number == code) return e.text;
  return "I/O error " + NumberToText(static_cast<uint16_t>(code), 0);
}

}  // namespace

std::string ErrorMessage(const Editor& ed, int n) {
  if (n == 14) return ExecMessage(ed.lastExecResult);
  if (n == 17) return IoMessage(ed.lastIoResult);
  for (const auto& e : kErrors)
    if (e.number == n) return e.text;
  return "Error " + NumberToText(static_cast<uint16_t>(n), 0);
}

void ReportError(Editor& ed, int n) {
  if (ed.settings.bell) ed.platform.tone(880, 100);
  WriteMessageLine(ed, ErrorMessage(ed, n).substr(0, 80) + " (press Esc)");
  // The wait reads the keyboard itself: no macro answers it, nothing is
  // recorded, no help opens.
  while (ReadKeyCode(ed) != key::kEsc) {
  }
  if (ed.macroDepth > 0) {
    ed.macroDepth = 0;
    ShowMessage(ed, "Macro execution canceled");
  } else {
    ShowMessage(ed, "");
  }
}

void Beep(Editor& ed) {
  if (ed.settings.bell) ed.platform.tone(110, 100);
}

void CheckIo(Editor& ed) {
  ed.lastIoResult = ed.platform.takeIoResult();
  if (ed.lastIoResult != 0) ReportError(ed, 17);
}

}  // namespace qz
