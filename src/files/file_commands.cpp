// The file commands share one name field, which keeps the case of what is
// typed, and one offer to save a changed text before it is replaced.
#include "files/file_commands.h"

#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "files/load.h"
#include "files/paths.h"
#include "files/picker.h"
#include "files/save.h"
#include "text/position.h"

namespace qz {

namespace {

constexpr const char* kChangedQuestion = "File has been changed. Save?";
constexpr const char* kChangedOnDisk = "File had changed on disk. Loaded again";
constexpr const char* kChangedOnDiskReadOnly =
    "File had changed on disk. Loaded again. File is read-only";

// A pattern in the field goes through the picker; false after Esc there.
bool PickIfPattern(Editor& ed) {
  if (!HasWildcard(ed.files.fileNameBuffer)) return true;
  auto chosen = FilePicker(ed, ed.files.fileNameBuffer);
  if (!chosen) return false;
  ed.files.fileNameBuffer = *chosen;
  return true;
}

// Offers a changed current window for saving; false when the command must
// give up (Esc, or the window is still changed after the save).
bool OfferSave(Editor& ed) {
  EditWindow& w = CurrentWindow(ed);
  if (!w.changed) return true;
  const Reply reply = AskReply(ed, kChangedQuestion);
  if (reply == Reply::kYes) {
    SaveWindow(ed, ed.win.currentWindow);
    if (w.changed) return false;
  }
  return reply != Reply::kEsc;
}

}  // namespace

Outcome SaveCommand(Editor& ed, KeyCode) {
  return SaveWindow(ed, ed.win.currentWindow);
}

Outcome SaveAsCommand(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  std::string name = w.fileName;
  if (!EditFileName(ed, name, "New file name: ")) return Outcome::kCancelled;
  // An emptied field means no name: the save then asks for one. A path
  // too long to hold is refused rather than cut.
  std::string full = name.empty() ? std::string() : ExpandPath(ed, name);
  if (!name.empty() && full.empty()) {
    ReportError(ed, Error::IllegalFileName);
    return Outcome::kFailed;
  }
  w.fileName = full;
  return SaveWindow(ed, ed.win.currentWindow);
}

Outcome LoadCommand(Editor& ed, KeyCode) {
  EditWindow& w = CurrentWindow(ed);
  // The field starts with the window's name, or a pattern that lists all.
  ed.files.fileNameBuffer = w.fileName.empty() ? "*.*" : w.fileName;
  if (!EditFileName(ed, ed.files.fileNameBuffer, "Load file: ") || !PickIfPattern(ed) ||
      !OfferSave(ed))
    return Outcome::kCancelled;
  // Loading the window's own file again shows whether it changed on disk.
  bool again = !w.diskName.empty() && ExpandPath(ed, ed.files.fileNameBuffer) == w.diskName;
  FileInfo before = w.diskInfo;
  ReadResult r = LoadFile(ed, ed.files.fileNameBuffer);
  if (again && r.read && !SameVersion(before, r.info))
    ShowMessage(ed, r.info.writable ? kChangedOnDisk : kChangedOnDiskReadOnly);
  return Outcome::kDone;
}

Outcome InsertFileCommand(Editor& ed, KeyCode) {
  ed.files.fileNameBuffer = "*.*";
  if (!EditFileName(ed, ed.files.fileNameBuffer, "Insert file: ") || !PickIfPattern(ed))
    return Outcome::kCancelled;
  // The name as typed, not expanded, but for the home directory that "~/"
  // stands for in every file name.
  EditWindow& w = CurrentWindow(ed);
  ReadFileInto(ed, WithHomeDirectory(ed, ed.files.fileNameBuffer), w.cursor);
  // A file that starts with an LF, inserted behind a lone CR, makes the two
  // one line end; the cursor goes behind it, as after a typed LF.
  if (w.PairBefore(w.cursor.offset + 1)) {
    ComputeColumn(w, w.cursor);
    StepOffPairLf(w, w.cursor);
  }
  return Outcome::kDone;
}

Outcome NewTextCommand(Editor& ed, KeyCode) {
  if (!OfferSave(ed)) return Outcome::kCancelled;
  InitWindow(ed, ed.win.currentWindow);
  return Outcome::kDone;
}

}  // namespace qz
