// The one place a command learns that a text is full.
#include "edit/insert.h"

#include "console/errors.h"
#include "core/editor.h"

namespace qz {

bool InsertOrReport(Editor& ed, EditWindow& w, Offset at, std::string_view bytes) {
  if (InsertBytes(w, at, bytes)) return true;
  ReportError(ed, Error::NotEnoughMemory);
  return false;
}

}  // namespace qz
