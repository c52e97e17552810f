// The platform writes the file and its backup in one call; here the name
// is asked for and the time of the save kept.
#include "files/save.h"

#include "console/boxes.h"
#include "console/errors.h"
#include "console/prompts.h"
#include "console/shown_name.h"
#include "core/editor.h"
#include "files/backup.h"
#include "files/paths.h"
#include "text/text_form.h"

namespace qz {

namespace {

constexpr const char* kPartlyReadQuestion = "File was only partially read. Overwrite?";
constexpr const char* kChangedOnDiskQuestion = "File changed on disk. Overwrite?";
constexpr const char* kNotDurable = "File saved, but the disk did not confirm its name";

bool SameFile(const FileInfo& a, const FileInfo& b) {
  return a.kind != FileKind::Missing && b.kind != FileKind::Missing && a.device == b.device &&
         a.inode == b.inode;
}

// A save under the name the window was loaded or last saved as goes over
// that very file, and so does one under another name of it: a link, a hard
// link, a path through a linked directory. The file is the one remembered,
// or the one the remembered name reaches now.
bool OverOwnFile(Editor& ed, const EditWindow& w) {
  if (w.diskName.empty()) return false;
  if (w.fileName == w.diskName) return true;
  FileInfo now = ed.platform.fileInfo(w.fileName);
  return SameFile(now, w.diskInfo) || SameFile(now, ed.platform.fileInfo(w.diskName));
}

// Another program changed or replaced the file since; one that has gone
// holds nothing to lose.
bool ChangedOnDisk(Editor& ed, const EditWindow& w) {
  FileInfo now = ed.platform.fileInfo(w.fileName);
  return now.kind != FileKind::Missing && !SameVersion(w.diskInfo, now);
}

// Over its own file a save asks first when only the file's start was read,
// or when the file changed on disk meanwhile.
bool MayOverwrite(Editor& ed, const EditWindow& w) {
  if (!OverOwnFile(ed, w)) return true;
  if (w.partlyRead && !AskYesNo(ed, kPartlyReadQuestion)) return false;
  return !ChangedOnDisk(ed, w) || AskYesNo(ed, kChangedOnDiskQuestion);
}

// Writes window n's text to `path` in the window's form.
void SaveText(Editor& ed, const EditWindow& w, const std::string& path, const std::string& backup) {
  // A DOS text goes as it is held, end mark included.
  if (w.form == TextForm::Dos) {
    ed.platform.saveFile(path, w.text, w.textEnd, backup);
    return;
  }
  std::vector<Byte> disk(kDiskGrowth * static_cast<size_t>(w.textEnd));
  size_t length = WindowToDisk(w, disk.data());
  ed.platform.saveFile(path, disk.data(), length, backup);
}

}  // namespace

bool SaveWouldAsk(Editor& ed, int n) {
  const EditWindow& w = Window(ed, n);
  return OverOwnFile(ed, w) && (w.partlyRead || ChangedOnDisk(ed, w));
}

Outcome SaveWindow(Editor& ed, int n) {
  EditWindow& w = Window(ed, n);
  Platform& p = ed.platform;
  // The name prompt and the message take row 25 and give it back. Without
  // the memory to save the row the file is still saved; only the row stays
  // as they leave it.
  PopUp row25(ed, PopUpCursor::kUntouched, ScreenRect{1, kScreenRows, kScreenColumns, kScreenRows});
  // The field edits a copy, so the window never carries a half-typed name
  // while the prompt waits.
  if (w.fileName.empty()) {
    std::string name;
    EditFileName(ed, name, "Saving file. Filename: ");
    if (name.empty()) return Outcome::kCancelled;
    if (HasWildcard(name)) {
      w.fileName = name;
      ReportError(ed, Error::IllegalFileName);
      return Outcome::kFailed;
    }
    w.fileName = ExpandPath(ed, name);
    if (w.fileName.empty()) {
      ReportError(ed, Error::IllegalFileName);
      return Outcome::kFailed;
    }
  }
  // No, like Esc, abandons the save: the file stays as it is on disk.
  if (!MayOverwrite(ed, w)) return Outcome::kCancelled;
  ShowMessage(ed, "Saving file " + ShownName(ed, w.fileName));
  // The platform makes the backup and writes the file in one call, which
  // never leaves the file half-written: on any failure it is as it was. It
  // makes the backup only of a file that exists, beside the file a link
  // names.
  std::string target = p.resolveLinks(w.fileName);
  std::string backup = ed.config.settings.makeBackup ? BackupName(target) : std::string();
  SaveText(ed, w, target, backup);
  CheckIo(ed);
  if (ed.console.lastIoResult == 0) {
    w.changed = false;
    w.history.MarkSaved();
    // The file now holds the whole text, as it stands on disk from here on.
    w.diskName = w.fileName;
    // As the save wrote it, not as the name shows it now: another
    // program's write since is a change on disk.
    SaveOutcome saved = p.lastSave();
    w.diskInfo = saved.written.kind == FileKind::Missing ? p.fileInfo(w.fileName) : saved.written;
    w.partlyRead = false;
    // The text is in the file; only its surviving a crash is not sure.
    if (!saved.durable) ReportErrorText(ed, kNotDurable);
  }
  // Also after a failure, so auto-save retries only an interval later.
  w.savedAt = p.timeOfDay();
  ed.console.statusLineOn = true;
  return ed.console.lastIoResult == 0 ? Outcome::kDone : Outcome::kFailed;
}

}  // namespace qz
