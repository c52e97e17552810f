// Files are read aside, converted to the window's form, and inserted whole.
#include "files/load.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "console/errors.h"
#include "console/prompts.h"
#include "console/shown_name.h"
#include "core/editor.h"
#include "files/end_mark.h"
#include "files/leftovers.h"
#include "files/paths.h"
#include "text/text_form.h"

namespace qz {

namespace {

constexpr const char* kReadOnlyMessage = "File is read-only";

// The name in a message of `room` characters at most: its end, which tells
// the most, when the whole does not fit.
std::string FitName(const std::string& name, size_t room) {
  if (name.size() <= room) return name;
  return "..." + name.substr(name.size() - (room - 3));
}

// A name that is no regular file is refused before it is opened, so that a
// pipe or device is never read as a text.
bool RefuseUnreadable(Editor& ed, const std::string& name, FileKind kind) {
  constexpr size_t kRoom = 80 - std::char_traits<char>::length(" (press Esc)");
  const char* what = nullptr;
  if (kind == FileKind::Directory) what = " is a directory";
  if (kind == FileKind::Other) what = " is not a regular file";
  if (what == nullptr) return false;
  ReportErrorText(ed, FitName(name, kRoom - std::strlen(what)) + what);
  return true;
}

}  // namespace

ReadResult ReadFileInto(Editor& ed, const std::string& name, TextPos at) {
  ReadResult result;
  // An empty name opens no file; nothing is inserted and nothing shown.
  if (name.empty()) return result;
  Platform& p = ed.platform;
  FileInfo named = p.fileInfo(name);
  result.info = named;
  if (RefuseUnreadable(ed, name, named.kind)) return result;
  // Opened for reading only, so that a file the user may not write loads.
  FileHandle f = p.openFileForReading(name);
  CheckIo(ed);
  if (f == kNoFile) return result;
  result.read = true;
  result.info = p.fileInfo(f);
  result.info.writable = named.writable;
  // As much of the file as the text has room for, read aside, made the
  // window's own text and inserted in one piece.
  EditWindow& w = CurrentWindow(ed);
  uint32_t size = p.fileSize(f);
  const Offset room = RoomIn(w);
  Offset count = static_cast<Offset>(std::min<uint32_t>(size, room));
  ShowMessage(ed, "Reading file " + ShownName(ed, name));
  std::string bytes(count, '\0');
  // A file that shrank or failed part-way gives only what was read.
  Offset got = 0;
  if (count > 0)
    got = static_cast<Offset>(p.readFile(f, reinterpret_cast<Byte*>(bytes.data()), count));
  CheckIo(ed);
  bytes.resize(got);
  // A Unix text takes the window's line ends and characters.
  bool cut = false;
  result.form = ConvertRead(bytes, w.form, size > count, room, cut);
  // Nothing from the first ^Z on.
  result.endMarkAt = EndMarkHidingText(reinterpret_cast<const Byte*>(bytes.data()), bytes.size());
  bytes.resize(std::min(bytes.find(static_cast<char>(kEndMark)), bytes.size()));
  // Cannot fail: the bytes never exceed the room.
  InsertBytes(w, at.offset, bytes);
  // The inserted bytes are the block.
  w.blockMark = static_cast<Offset>(at.offset + bytes.size());
  ShowMessage(ed, "");
  // Only the part that fitted was read.
  if (size > count || cut) {
    result.partial = true;
    ReportError(ed, Error::FileTooLarge);
  }
  if (result.endMarkAt != 0) ShowMessage(ed, EndMarkMessage(result.endMarkAt));
  if (result.form != TextForm::Dos) ShowMessage(ed, FormMessage(result.form));
  p.closeFile(f);
  p.takeIoResult();
  return result;
}

ReadResult LoadFile(Editor& ed, const std::string& name) {
  InitWindow(ed, ed.win.currentWindow);
  if (name.empty()) return ReadResult{};
  // A path too long to hold would name another file when cut.
  EditWindow& w = CurrentWindow(ed);
  w.fileName = ExpandPath(ed, name);
  if (w.fileName.empty()) {
    ReportError(ed, Error::IllegalFileName);
    return ReadResult{};
  }
  // A file not read, or without a line end, keeps the form of a new text.
  // What is read starts the window's history, so it is not recorded.
  w.history.Pause();
  ReadResult result = ReadFileInto(ed, w.fileName, w.cursor);
  if (result.read) w.form = result.form;
  // A file loaded whole is the text itself, neither a block nor a change,
  // and its history starts here.
  w.blockMark = 0;
  w.changed = false;
  w.history.Reset();
  // A directory or device can never take the text, so the window keeps no
  // name that a save would fail on.
  if (result.info.kind == FileKind::Directory || result.info.kind == FileKind::Other) {
    w.fileName.clear();
    return result;
  }
  w.diskName = w.fileName;
  w.diskInfo = result.info;
  // What follows a ^Z inside the file is not in the text either.
  w.partlyRead = result.partial || result.endMarkAt != 0;
  w.lineEndAtEnd = w.textEnd == 1 || w.PairBefore(w.textEnd);
  // Both notices fit on the message line together.
  if (result.read && !result.info.writable)
    ShowMessage(ed, w.form == TextForm::Dos
                        ? std::string(kReadOnlyMessage)
                        : std::string(kReadOnlyMessage) + ". " + FormMessage(w.form));
  // A text an earlier run left beside the file is worth more than either.
  if (result.read || result.info.kind == FileKind::Missing)
    PointOutLeftovers(ed, w.fileName, result.info);
  return result;
}

}  // namespace qz
