// The one place a command learns that a text is full.
#include "edit/insert.h"

#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "text/text_form.h"

namespace qz {

bool InsertOrReport(Editor& ed, EditWindow& w, Offset at, std::string_view bytes) {
  if (InsertBytes(w, at, bytes)) return true;
  ReportError(ed, Error::NotEnoughMemory);
  return false;
}

bool HoldAsUtf8OrReport(Editor& ed, EditWindow& w) {
  if (HoldAsUtf8(w)) return true;
  ReportError(ed, Error::NotEnoughMemory);
  return false;
}

void ReportLeftOut(Editor& ed, TextForm form, int count) {
  Beep(ed);
  ShowMessage(ed, LeftOutMessage(form, count));
}

}  // namespace qz
