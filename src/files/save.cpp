// The platform writes the file and its backup in one call; here the name
// is asked for and the time of the save kept.
#include "files/save.h"

#include "console/boxes.h"
#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "files/backup.h"
#include "files/paths.h"
#include "files/text_form.h"

namespace qz {

void SaveWindow(Editor& ed, int n) {
  EditWindow& w = Window(ed, n);
  Platform& p = ed.platform;
  // The name prompt and the message take row 25 and give it back. Without
  // the memory to save the row the file is still saved; only the row stays
  // as they leave it.
  PopUp row25(ed, PopUpCursor::kUntouched, ScreenRect{1, kScreenRows, kScreenColumns, kScreenRows});
  ed.escPressed = false;
  // The field edits a copy, so the window never carries a half-typed name
  // while the prompt waits.
  if (w.fileName.empty()) {
    std::string name;
    EditFileName(ed, name, "Saving file. Filename: ");
    if (name.empty()) {
      ed.escPressed = true;
    } else if (HasWildcard(name)) {
      w.fileName = name;
      ReportError(ed, Error::IllegalFileName);
      ed.escPressed = true;
    } else {
      w.fileName = ExpandPath(ed, name);
      if (w.fileName.empty()) {
        ReportError(ed, Error::IllegalFileName);
        ed.escPressed = true;
      }
    }
  }
  if (ed.escPressed) return;
  ShowMessage(ed, "Saving file " + NameOnScreen(w.fileName));
  // The platform makes the backup and writes the file in one call, which
  // never leaves the file half-written: on any failure it is as it was. It
  // makes the backup only of a file that exists, beside the file a link
  // names.
  std::string target = p.resolveLinks(w.fileName);
  std::string backup = ed.settings.makeBackup ? BackupName(target) : std::string();
  SaveText(ed, w, target, backup);
  CheckIo(ed);
  if (ed.lastIoResult == 0) w.changed = false;
  // Also after a failure, so auto-save retries only an interval later.
  w.savedAt = p.timeOfDay();
  ed.statusLineOn = true;
}

}  // namespace qz
