// The message table keyed by Error, and the wait for Esc after a message.
#include "console/errors.h"

#include <cstdint>

#include "console/keyboard.h"
#include "console/number_text.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "platform/platform.h"

namespace qz {

namespace {

// Turns an error number or a DOS result into message text, shows it and holds the editor until Esc
// is pressed. CheckIo and ReportError both lead to ReportErrorText, which sounds the bell, waits
// and stops macros. The texts for ExecFailed and Io depend on results kept in the editor, so those
// must be stored before the error is reported.
struct ErrorText {
  Error error;
  const char* text;
};

// ExecFailed and Io take their text from the result they report.
constexpr ErrorText kErrors[] = {
    {Error::NotEnoughMemory, "Not enough memory"},
    {Error::BlockTooLarge, "Block too large for paste buffer"},
    {Error::NoBlock, "No block defined"},
    {Error::MacroTooLong, "Maximum macro length reached. End of define mode"},
    {Error::FileTooLarge, "File too large. Only partially read"},
    {Error::CyclicMacro, "Cyclic macro definition. Key ignored"},
    {Error::MacrosTooDeep, "Too many macros nested. Execution canceled"},
    {Error::NotInWrapMode, "Not in word wrap mode"},
    {Error::PositionStackFull, "Position stack full"},
    {Error::PositionStackEmpty, "Position stack empty"},
    {Error::StringNotFound, "String not found"},
    {Error::IllegalFileName, "Illegal file name"},
};

struct NumberedText {
  int number;
  const char* text;
};

// DOS result codes of file and printer operations.
constexpr NumberedText kIoErrors[] = {
    {dos::kFileNotFound, "File not found"},
    {dos::kPathNotFound, "Path not found"},
    {dos::kAccessDenied, "File acces denied"},
    {dos::kDiskWriteError, "Disk write error"},
    {dos::kWriteProtected, "Disk is write-protected"},
    {dos::kDriveNotReady, "Drive not ready"},
    {dos::kOutOfPaper, "Printer out of paper"},
    {dos::kDeviceWriteFault, "Device write fault"},
};

// The same DOS code reads differently here: kFileNotFound names COMMAND.COM, while IoMessage gives
// the plain "File not found".
std::string ExecMessage(int code) {
  if (code == dos::kFileNotFound) return "Can not find COMMAND.COM ";
  if (code == dos::kNotEnoughMemory) return "Not enough memory to execute DOS command";
  return "DOS error " + NumberToText(static_cast<uint16_t>(code), 2);
}

std::string IoMessage(int code) {
  for (const auto& e : kIoErrors)
    if (e.number == code) return e.text;
  return "I/O error " + NumberToText(static_cast<uint16_t>(code), 0);
}

}  // namespace

std::string ErrorMessage(const Editor& ed, Error error) {
  if (error == Error::ExecFailed) return ExecMessage(ed.lastExecResult);
  if (error == Error::Io) return IoMessage(ed.console.lastIoResult);
  for (const auto& e : kErrors)
    if (e.error == error) return e.text;
  // An Error without a row in kErrors still gets a text, made of "Error " and its number.
  return "Error " + NumberToText(static_cast<uint16_t>(error), 0);
}

void ReportError(Editor& ed, Error error) {
  ReportErrorText(ed, ErrorMessage(ed, error));
}

void ReportErrorText(Editor& ed, const std::string& text) {
  if (ed.config.settings.bell) ed.platform.tone(kErrorTone.hertz, kErrorTone.milliseconds);
  WriteMessageLine(ed, text.substr(0, 80) + " (press Esc)");
  // The wait reads the keyboard itself: no macro answers it, nothing is
  // recorded, no help opens.
  while (ReadKeyCode(ed) != key::kEsc) {
  }
  // Setting the depth to 0 drops all nested macros at once: from depth 3, none of the three goes
  // on.
  if (ed.macro.macroDepth > 0) {
    ed.macro.macroDepth = 0;
    ShowMessage(ed, "Macro execution canceled");
  } else {
    ShowMessage(ed, "");
  }
}

// Sounds without a message or a wait. ReadKeyCode calls it for a refused character, even during
// the wait for Esc above, so it must not read keys itself.
void Beep(Editor& ed) {
  if (ed.config.settings.bell) ed.platform.tone(kRefuseTone.hertz, kRefuseTone.milliseconds);
}

void CheckIo(Editor& ed) {
  // Stored first because ErrorMessage takes the code from lastIoResult. A result of 0 is stored
  // too and so replaces an older failure.
  ed.console.lastIoResult = ed.platform.takeIoResult();
  if (ed.console.lastIoResult != 0) ReportError(ed, Error::Io);
}

}  // namespace qz
