// A terminal paste goes in as one block of bytes, with none of the work a
// typed character does; its UTF-8 becomes the text's own bytes first.
#include "edit/paste.h"

#include <algorithm>
#include <string>

#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "edit/insert.h"
#include "edit/typing.h"
#include "text/position.h"
#include "text/text_form.h"

namespace qz {

Outcome PasteText(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  const std::string text = ed.platform.takePaste();
  // A Unix text in code page 437 that is given a character it has no byte
  // for becomes a UTF-8 text, so that nothing is left out.
  if (w.form == TextForm::Unix && NeedsUtf8(text) && !HoldAsUtf8OrReport(ed, w))
    return Outcome::kFailed;
  PastedText pasted = PasteInForm(text, w.form);
  // Characters the text cannot hold are never left out unnoticed.
  if (pasted.leftOut > 0) ReportLeftOut(ed, w.form, pasted.leftOut);
  const std::string& bytes = pasted.bytes;
  if (bytes.empty()) return Outcome::kDone;
  // More than any text holds: nothing is inserted.
  if (bytes.size() >= kTextBufferSize) {
    ReportError(ed, Error::NotEnoughMemory);
    return Outcome::kFailed;
  }
  const Offset n = static_cast<Offset>(bytes.size());
  if (!InsertOrReport(ed, w, w.cursor.offset, bytes)) return Outcome::kDone;
  MoveRight(w, w.cursor, n);
  // A paste that joins a lone CR to an LF, at either end, makes the two one
  // line end: the column is counted again, and the cursor never stays on
  // the LF of a pair.
  ComputeColumn(w, w.cursor);
  StepOffPairLf(w, w.cursor);
  return Outcome::kDone;
}

}  // namespace qz
