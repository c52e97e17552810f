// The box is drawn once; each directory walked into is listed in it again.
#include "files/picker.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "console/boxes.h"
#include "console/colours.h"
#include "console/errors.h"
#include "console/keyboard.h"
#include "console/prompts.h"
#include "core/editor.h"
#include "files/paths.h"

namespace qz {

namespace {

constexpr int kBoxLeft = 60, kBoxTop = 2, kBoxRight = 75, kBoxBottom = 23;
constexpr int kListRows = 20;
constexpr int kListColumns = 14;
constexpr size_t kMaxEntries = 100;
constexpr size_t kMaxFileEntries = 98;
constexpr Byte kDirectoryMark = 0xAF;  // »

// The files matching the name part, then every directory but ".".
std::vector<PickerEntry> BuildList(Editor& ed, const std::string& namePart) {
  std::vector<PickerEntry> list;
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

// The entry as the list shows it, "»" before a directory's name. A UTF-8
// name shows its glyphs, and any other name every byte as its glyph.
std::string Shown(const PickerEntry& entry) {
  std::string text = NameOnScreen(entry.name);
  if (entry.directory) text.insert(text.begin(), static_cast<char>(kDirectoryMark));
  return text;
}

void DrawRows(Editor& ed, const std::vector<PickerEntry>& list, size_t first, size_t selected) {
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

// Makes the pattern's directory current and gives its name part.
std::string EnterDirectoryOf(Editor& ed, const std::string& pattern) {
  std::string full = ExpandPath(ed, pattern);
  if (full.empty()) full = pattern;
  const size_t slash = full.rfind('/');
  if (slash == std::string::npos) return full;
  ed.platform.changeDirectory(slash == 0 ? "/" : full.substr(0, slash));
  CheckIo(ed);
  return full.substr(slash + 1);
}

// Walks the list until Enter on an entry (true) or Esc (false).
bool Walk(Editor& ed, const std::vector<PickerEntry>& list, size_t& selected) {
  selected = 1;
  size_t first = 1;
  for (;;) {
    if (first > selected) first = selected;
    if (selected - first > kListRows - 1) first = selected - (kListRows - 1);
    DrawRows(ed, list, first, selected);
    const KeyCode k = ReadKeyCode(ed);
    if (std::optional<size_t> moved = MoveSelection(k, selected, list)) {
      selected = *moved;
    } else if (k == key::kEnter) {
      // An empty list has nothing to choose.
      if (!list.empty()) return true;
    } else if (k == key::kEsc) {
      return false;
    } else {
      Beep(ed);
    }
  }
}

// Lists the name part's matches until Enter on a file gives its full path;
// Enter on a directory goes into it and lists it with the same name part.
// Nothing after Esc.
std::optional<std::string> Choose(Editor& ed, const std::string& namePart) {
  Platform& p = ed.platform;
  for (;;) {
    ShowMessage(ed, "Searching ...");
    const std::vector<PickerEntry> list = BuildList(ed, namePart);
    ShowMessage(
        ed, "Select file from list with \x18,\x19,PgUp PgDn or press first letter. Enter to load");
    size_t selected = 1;
    if (!Walk(ed, list, selected)) return std::nullopt;
    const PickerEntry& chosen = list[selected - 1];
    if (!chosen.directory) {
      std::string path = p.currentDirectory();
      // An unknown current directory leaves the name relative, which the
      // platform then refuses.
      if (!path.empty() && path.back() != '/') path += '/';
      return path + chosen.name;
    }
    p.changeDirectory(chosen.name);
    CheckIo(ed);
  }
}

// The picker's box over the screen while the list is walked. Without the
// memory for what lies under the box it is not shown, as after Esc.
std::optional<std::string> ShowPicker(Editor& ed, const std::string& namePart) {
  PopUp box(ed, PopUpCursor::kHidden, ScreenRect{kBoxLeft, kBoxTop, kBoxRight, kBoxBottom});
  if (!box.shown()) {
    Beep(ed);
    return std::nullopt;
  }
  ed.console.textAttr = SchemeAttr(ed, kNormalText);
  DrawFrame(ed, kBoxLeft, kBoxTop, kBoxRight, kBoxBottom, kFrameChars);
  ClearArea(ed, kBoxLeft + 1, kBoxTop + 1, kBoxRight - 1, kBoxBottom - 1);
  std::optional<std::string> chosen = Choose(ed, namePart);
  ShowMessage(ed, "");
  return chosen;
}

}  // namespace

std::optional<size_t> MoveSelection(KeyCode key, size_t selected,
                                    const std::vector<PickerEntry>& list) {
  constexpr size_t kPage = kListRows - 1;
  const size_t count = list.size();
  switch (key) {
    case key::kUp:
      return selected > 1 ? selected - 1 : selected;
    case key::kDown:
      return selected < count ? selected + 1 : selected;
    case key::kPgUp:
      return selected <= kPage ? 1 : selected - kPage;
    case key::kPgDn:
      return count == 0 ? selected : std::min(selected + kPage, count);
    case key::kCtrlPgUp:
      return 1;
    case key::kCtrlPgDn:
      return count == 0 ? selected : count;
    default:
      break;
  }
  // A glyph from 80h, as a key on a UTF-8 terminal brings it, finds the
  // names that show it first.
  if (key < 0x20 || key > 0xFF) return std::nullopt;
  for (size_t i = selected + 1; i <= count; ++i) {
    const std::string first = NameOnScreen(list[i - 1].name).substr(0, 1);
    if (!first.empty() && Upper(static_cast<Byte>(first[0])) == Upper(static_cast<Byte>(key)))
      return i;
  }
  return selected;
}

std::optional<std::string> FilePicker(Editor& ed, const std::string& pattern) {
  Platform& p = ed.platform;
  const std::string startDirectory = p.currentDirectory();
  // The pattern's directory is current for the time of the picker only.
  const std::optional<std::string> chosen = ShowPicker(ed, EnterDirectoryOf(ed, pattern));
  p.changeDirectory(startDirectory);
  p.takeIoResult();
  return chosen;
}

}  // namespace qz
