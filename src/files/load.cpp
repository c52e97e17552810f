// Files are read straight into room opened in the window's own buffer.
#include "files/load.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "console/errors.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "files/leftovers.h"
#include "files/paths.h"
#include "files/text_form.h"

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
  // As much of the file as the buffer has room for.
  EditWindow& w = CurrentWindow(ed);
  uint32_t size = p.fileSize(f);
  Offset count = static_cast<Offset>(std::min<uint32_t>(size, kTextBufferSize - w.textEnd));
  // Cannot fail: count never exceeds the room.
  OpenRoom(ed, at.offset, count);
  ShowMessage(ed, "Reading file " + NameOnScreen(name));
  // A file that shrank or failed part-way leaves in the text only what
  // was read.
  Offset got = 0;
  if (count > 0) got = static_cast<Offset>(p.readFile(f, &w.at(at.offset), count));
  CheckIo(ed);
  if (got < count) DeleteText(ed, static_cast<Offset>(at.offset + got), count - got);
  // A Unix text takes the window's line ends and characters.
  bool cut = false;
  got = ConvertRead(ed, at.offset, got, size > count, cut);
  // The inserted bytes are the block.
  w.blockMark = static_cast<Offset>(at.offset + got);
  // Nothing from the first ^Z on.
  const Byte* first = &w.at(at.offset);
  const Byte* stop = static_cast<const Byte*>(std::memchr(first, kEndMark, got));
  Offset k = stop == nullptr ? got : static_cast<Offset>(stop - first);
  DeleteText(ed, static_cast<Offset>(at.offset + k), static_cast<Offset>(got - k));
  ShowMessage(ed, "");
  // Only the part that fitted was read.
  if (size > count || cut) {
    result.partial = true;
    ReportError(ed, Error::FileTooLarge);
  }
  if (ed.lastReadForm != TextForm::Dos) ShowMessage(ed, FormMessage(ed.lastReadForm));
  p.closeFile(f);
  p.takeIoResult();
  return result;
}

ReadResult LoadFile(Editor& ed, const std::string& name) {
  InitWindow(ed, ed.currentWindow);
  if (name.empty()) return ReadResult{};
  // A path too long to hold would name another file when cut.
  EditWindow& w = CurrentWindow(ed);
  w.fileName = ExpandPath(ed, name);
  if (w.fileName.empty()) {
    ReportError(ed, Error::IllegalFileName);
    return ReadResult{};
  }
  // A file not read, or without a line end, keeps the form of a new text.
  ed.lastReadForm = w.form;
  ReadResult result = ReadFileInto(ed, w.fileName, w.cursor);
  w.form = ed.lastReadForm;
  // A file loaded whole is the text itself, neither a block nor a change.
  w.blockMark = 0;
  w.changed = false;
  // A directory or device can never take the text, so the window keeps no
  // name that a save would fail on.
  if (result.info.kind == FileKind::Directory || result.info.kind == FileKind::Other) {
    w.fileName.clear();
    return result;
  }
  w.diskName = w.fileName;
  w.diskInfo = result.info;
  w.partlyRead = result.partial;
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
