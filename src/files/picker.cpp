// The file picker: a framed list of the files and directories a pattern
// matches, walked with the cursor keys.
#include "files/picker.h"

#include <vector>

#include "console/boxes.h"
#include "console/colours.h"
#include "console/errors.h"
#include "console/keyboard.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "files/paths.h"
#include "platform/cp437.h"

namespace qz {

namespace {

constexpr int kBoxLeft = 60, kBoxTop = 2, kBoxRight = 75, kBoxBottom = 23;
constexpr int kListRows = 20;
constexpr int kListColumns = 14;
constexpr size_t kMaxEntries = 100;
constexpr size_t kMaxFileEntries = 98;
constexpr Byte kDirectoryMark = 0xAF;  // »

struct Entry {
  std::string name;  // the whole name, as the directory holds it
  bool directory;
};

// The files matching the name part, then every directory but ".".
std::vector<Entry> BuildList(Editor& ed, const std::string& namePart) {
  std::vector<Entry> list;
  DirEntry e;
  for (bool more = ed.platform.findFirst(namePart, kSearchFiles, e);
       more && list.size() < kMaxFileEntries; more = ed.platform.findNext(e))
    list.push_back({e.name, false});
  for (bool more = ed.platform.findFirst("*.*", kSearchDirectories, e);
       more && list.size() < kMaxEntries; more = ed.platform.findNext(e))
    if ((e.attribute & kAttrDirectory) != 0 && e.name != ".") list.push_back({e.name, true});
  ed.platform.takeIoResult();  // an unreadable directory just lists nothing
  return list;
}

// The entry as the list shows it, "»" before a directory's name. Names are
// UTF-8 on this system; the box shows their glyphs.
std::string Shown(const Entry& entry) {
  std::string text = Utf8ToCp437(entry.name);
  if (entry.directory) text.insert(text.begin(), static_cast<char>(kDirectoryMark));
  return text;
}

void DrawRows(Editor& ed, const std::vector<Entry>& list, size_t first, size_t selected) {
  for (int r = 0; r < kListRows; ++r) {
    size_t index = first + static_cast<size_t>(r);
    std::string text(kListColumns, ' ');
    if (index <= list.size()) {
      std::string shown = Shown(list[index - 1]);
      text.replace(1, std::min(shown.size(), static_cast<size_t>(kListColumns - 1)), shown, 0,
                   kListColumns - 1);
    }
    Byte attr =
        SchemeAttr(ed, index == selected && index <= list.size() ? kHighlight : kNormalText);
    Byte cells[kListColumns * 2];
    for (int c = 0; c < kListColumns; ++c) {
      cells[c * 2] = static_cast<Byte>(text[static_cast<size_t>(c)]);
      cells[c * 2 + 1] = attr;
    }
    ToScreen(ed, cells, CellOffset(kBoxLeft + 1, kBoxTop + 1 + r), sizeof cells);
  }
}

Byte Upper(Byte c) {
  return c >= 'a' && c <= 'z' ? static_cast<Byte>(c - 32) : c;
}

}  // namespace

std::string FilePicker(Editor& ed, const std::string& pattern) {
  Platform& p = ed.platform;
  // 1. The directory part becomes current for the time of the picker.
  const std::string startDirectory = p.currentDirectory();
  std::string full = ExpandPath(ed, pattern);
  if (full.empty()) full = pattern;
  size_t slash = full.rfind('/');
  std::string namePart = slash == std::string::npos ? full : full.substr(slash + 1);
  if (slash != std::string::npos) {
    p.changeDirectory(slash == 0 ? "/" : full.substr(0, slash));
    CheckIo(ed);
  }
  // 2.
  const int cursorX = p.cursorColumn(), cursorY = p.cursorRow();
  const uint8_t cursorType = ReadCursorType(ed);
  const Byte textAttr = ed.textAttr;
  SetCursorType(ed, 0);
  Byte* under = SaveScreenRect(ed, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom);
  if (under == nullptr) {
    // No memory for what lies under the box: the picker is not shown.
    SetCursorType(ed, cursorType);
    Beep(ed);
    ed.escPressed = true;
    p.changeDirectory(startDirectory);
    p.takeIoResult();
    return pattern;
  }
  ed.textAttr = SchemeAttr(ed, kNormalText);
  DrawFrame(ed, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, kFrameChars);
  ClearArea(ed, kBoxLeft + 1, kBoxTop + 1, kBoxRight - 1, kBoxBottom - 1);
  KeyCode k;
  std::vector<Entry> list;
  size_t selected = 1;
  for (;;) {
    // 3.
    ShowMessage(ed, "Searching ...");
    list = BuildList(ed, namePart);
    selected = 1;
    size_t first = 1;
    ShowMessage(
        ed, "Select file from list with \x18,\x19,PgUp PgDn or press first letter. Enter to load");
    // 4.
    const size_t count = list.size();
    for (;;) {
      if (first > selected) first = selected;
      if (selected - first > kListRows - 1) first = selected - (kListRows - 1);
      DrawRows(ed, list, first, selected);
      k = ReadKeyCode(ed);
      if (k == key::kUp) {
        if (selected > 1) --selected;
      } else if (k == key::kDown) {
        if (selected < count) ++selected;
      } else if (k == key::kPgUp) {
        selected = selected <= 19 ? 1 : selected - 19;
      } else if (k == key::kPgDn) {
        if (count > 0) selected = selected + 19 < count ? selected + 19 : count;
      } else if (k == key::kCtrlPgUp) {
        selected = 1;
      } else if (k == key::kCtrlPgDn) {
        if (count > 0) selected = count;
      } else if (k >= 0x20 && k <= 0x7F) {
        // Forward only, no wrap-around; case does not count.
        for (size_t i = selected + 1; i <= count; ++i) {
          const std::string& name = list[i - 1].name;
          if (!name.empty() && Upper(static_cast<Byte>(name[0])) == Upper(static_cast<Byte>(k))) {
            selected = i;
            break;
          }
        }
      } else if (k == key::kEnter) {
        // An empty list has nothing to choose.
        if (count > 0) break;
      } else if (k == key::kEsc) {
        ed.escPressed = true;
        break;
      } else {
        Beep(ed);
      }
    }
    // 5. Into the chosen directory, with the same name part.
    if (k != key::kEnter || !list[selected - 1].directory) break;
    p.changeDirectory(list[selected - 1].name);
    CheckIo(ed);
  }
  // 6.
  ShowMessage(ed, "");
  RestoreScreenRect(ed, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, under);
  ed.textAttr = textAttr;
  p.setCursorPosition(cursorX, cursorY);
  SetCursorType(ed, cursorType);
  // 7.
  std::string result = pattern;
  if (k == key::kEnter) {
    result = p.currentDirectory();
    if (result.empty() || result.back() != '/') result += '/';
    result += list[selected - 1].name;
  }
  // 8. The directory walked into does not stay current.
  p.changeDirectory(startDirectory);
  p.takeIoResult();
  return result;
}

}  // namespace qz
