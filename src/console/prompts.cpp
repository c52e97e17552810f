// Row 25 as the editor's voice: messages, yes/no questions, menu lines, the
// one-line input field, number fields, flag toggles and "press any key".
#include "console/prompts.h"

#include <algorithm>
#include <array>

#include "console/boxes.h"
#include "console/colours.h"
#include "console/errors.h"
#include "console/keyboard.h"
#include "core/editor.h"

namespace qz {

namespace {

struct SavedCursor {
  int x, y;
  uint8_t type;
};

SavedCursor RememberCursor(Editor& ed) {
  return {ed.platform.cursorColumn(), ed.platform.cursorRow(), ReadCursorType(ed)};
}

void RestoreCursor(Editor& ed, const SavedCursor& c) {
  PlaceCursor(ed, c.x, c.y);
  SetCursorType(ed, c.type);
}

bool IsMark(const std::string& s, size_t i) {
  return i + 1 < s.size() && static_cast<Byte>(s[i]) == kLineBreakMark[0] &&
         static_cast<Byte>(s[i + 1]) == kLineBreakMark[1];
}

std::string Replace(const std::string& s, const std::string& from, const std::string& to) {
  std::string out;
  for (size_t i = 0; i < s.size();) {
    if (s.compare(i, from.size(), from) == 0) {
      out += to;
      i += from.size();
    } else {
      out += s[i++];
    }
  }
  return out;
}

const std::string kCrLf = "\r\n";
const std::string kMark = {static_cast<char>(kLineBreakMark[0]),
                           static_cast<char>(kLineBreakMark[1])};

}  // namespace

void WriteMessageLine(Editor& ed, const std::string& text) {
  std::array<Byte, 160> row;
  const Byte attr = SchemeAttr(ed, kMessageLine);
  // Blanks first, then the text over them: two plain loops, since the
  // replace loop writes this line once for every replacement.
  for (size_t i = 0; i < 80; ++i) {
    row[i * 2] = ' ';
    row[i * 2 + 1] = attr;
  }
  const size_t n = std::min<size_t>(text.size(), 80);
  for (size_t i = 0; i < n; ++i) row[i * 2] = static_cast<Byte>(text[i]);
  ToScreen(ed, row.data(), CellOffset(1, 25), 160);
}

void ShowMessage(Editor& ed, const std::string& text) {
  WriteMessageLine(ed, text);
  ed.statusLineOn = text.empty();
}

bool AskYesNo(Editor& ed, const std::string& question) {
  SavedCursor saved = RememberCursor(ed);
  ShowMessage(ed, question + " (Y/N) ");
  PlaceCursor(ed, static_cast<int>(question.size()) + 8, 25);
  SetCursorType(ed, ed.settings.cursorType);
  KeyCode k;
  do {
    k = GetKey(ed);
  } while (k != 'Y' && k != 'y' && k != 'N' && k != 'n' && k != key::kEsc);
  ed.escPressed = k == key::kEsc;
  RestoreCursor(ed, saved);
  return k == 'Y' || k == 'y';
}

char AskOption(Editor& ed, const std::string& menu) {
  WriteMessageLine(ed, menu);
  KeyCode k;
  char c;
  for (;;) {
    k = GetKey(ed);
    c = 0;
    if (k < 256) c = static_cast<char>(k >= 'a' && k <= 'z' ? k - 32 : k);
    if (k == key::kEsc) c = 0;
    if (k == key::kEsc || (c >= 'A' && c <= 'Z' && menu.find(c) != std::string::npos)) break;
    Beep(ed);
  }
  ed.escPressed = k == key::kEsc;
  ShowMessage(ed, "");
  return c;
}

void EditLine(Editor& ed, std::string& text, const std::string& prompt, int maxLength,
              bool upperCase, bool noControl) {
  const size_t max = static_cast<size_t>(maxLength);
  // 1.
  text = Replace(text, kCrLf, kMark);
  // 2.
  SavedCursor savedCursor = RememberCursor(ed);
  SetCursorType(ed, ed.settings.cursorType);
  // 3. Indexes here count from 0: pos 0 is before the first character.
  const std::string saved = text;
  size_t first = 0;
  const size_t width = prompt.size() < 79 ? 79 - prompt.size() : 1;
  size_t pos = 0;
  auto show = [&] {
    WriteMessageLine(ed, prompt + text.substr(first, width));
    PlaceCursor(ed, static_cast<int>(prompt.size() + pos - first + 1), 25);
  };
  // 4.
  show();
  // 5. Typing replaces a proposed text; editing keys keep it for correction.
  KeyCode k = GetKey(ed);
  if (k < 256 || k == key::kCtrlEnter || k == key::kPaste) text.clear();
  pos = 0;
  for (;;) {
    // 6.
    if (k >= 32 && k <= 126) {
      if (text.size() < max) {
        char c = static_cast<char>(k);
        if (upperCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        text.insert(pos++, 1, c);
      } else {
        Beep(ed);
      }
    } else if (k == key::kPaste) {
      // A paste is typed into the field, its line ends left out.
      for (char c : ed.platform.takePaste()) {
        unsigned char b = static_cast<unsigned char>(c);
        if (b == '\r' || b == '\n' || (noControl && (b < 32 || b > 126))) continue;
        if (text.size() >= max) {
          Beep(ed);
          break;
        }
        if (upperCase && c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        text.insert(pos++, 1, c);
      }
    } else if ((k >= 1 && k <= 31) || (k >= 127 && k <= 255)) {
      if (!noControl && text.size() < max)
        text.insert(pos++, 1, static_cast<char>(k));
      else
        Beep(ed);
    } else if (k == key::kCtrlEnter) {
      if (!noControl && text.size() + 1 < max) {
        text.insert(pos, kMark);
        pos += 2;
      } else {
        Beep(ed);
      }
    } else if (k == key::kBackspace) {
      if (pos == 0) {
        Beep(ed);
      } else if (pos >= 2 && IsMark(text, pos - 2)) {
        text.erase(pos - 2, 2);
        pos -= 2;
      } else {
        text.erase(--pos, 1);
      }
    } else if (k == key::kDel) {
      if (IsMark(text, pos))
        text.erase(pos, 2);
      else if (pos < text.size())
        text.erase(pos, 1);
    } else if (k == key::kLeft) {
      if (pos > 0) pos -= (pos >= 2 && IsMark(text, pos - 2)) ? 2 : 1;
    } else if (k == key::kRight) {
      if (pos < text.size()) pos += IsMark(text, pos) ? 2 : 1;
    } else if (k == key::kHome) {
      pos = 0;
    } else if (k == key::kEnd) {
      pos = text.size();
    } else if (k == key::kEsc) {
      text = saved;
      if (pos > text.size()) pos = text.size();
    }
    // 7. The cursor never passes column 80.
    if (pos > first + width)
      first = pos - width;
    else if (pos < first)
      first = pos;
    show();
    // 8.
    if (k == key::kEnter || k == key::kEsc) break;
    k = GetKey(ed);
  }
  // 9.
  text = Replace(text, kMark, kCrLf);
  ed.escPressed = k == key::kEsc;
  // 10.
  WriteMessageLine(ed, "");
  RestoreCursor(ed, savedCursor);
}

bool ParseNumber(const std::string& text, uint16_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  if (i >= text.size()) return false;
  long n = 0;
  for (; i < text.size(); ++i) {
    char c = text[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      return false;
    n = n * base + d;
    if (n > 65535) return false;
  }
  if (negative && n != 0) return false;
  value = static_cast<uint16_t>(n);
  return true;
}

void AskNumber(Editor& ed, uint16_t& value, const std::string& prompt, uint16_t minimum,
               uint16_t maximum) {
  std::string text = std::to_string(value);
  for (;;) {
    EditLine(ed, text, prompt, 5, false, true);
    uint16_t n = 0;
    if (ParseNumber(text, n) && n >= minimum && n <= maximum) {
      value = n;
      return;
    }
    Beep(ed);
  }
}

void ChooseYesNo(Editor& ed, bool& flag, const std::string& prompt) {
  uint8_t type = ReadCursorType(ed);
  SetCursorType(ed, 0);
  const bool firstValue = flag;
  KeyCode k;
  for (;;) {
    WriteMessageLine(ed, prompt + (flag ? " Yes" : " No"));
    k = GetKey(ed);
    if (k == ' ' || k == key::kUp || k == key::kDown || k == key::kLeft || k == key::kRight) {
      flag = !flag;
    } else if (k == 'N' || k == 'n') {
      flag = false;
      break;
    } else if (k == 'Y' || k == 'y') {
      flag = true;
      break;
    } else if (k == key::kEnter) {
      break;
    } else if (k == key::kEsc) {
      flag = firstValue;
      break;
    } else {
      Beep(ed);
    }
  }
  ed.escPressed = k == key::kEsc;
  WriteMessageLine(ed, "");
  SetCursorType(ed, type);
}

void PressAnyKey(Editor& ed) {
  WriteMessageLine(ed, "Press any key to continue");
  ed.escPressed = ReadKeyCode(ed) == key::kEsc;
  WriteMessageLine(ed, "");
}

}  // namespace qz
