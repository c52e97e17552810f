// Every prompt writes row 25 whole, and one that moves the cursor gives it
// back when it ends.
#include "console/prompts.h"

#include <algorithm>
#include <array>

#include "console/boxes.h"
#include "console/colours.h"
#include "console/errors.h"
#include "console/keyboard.h"
#include "console/line_field.h"
#include "core/editor.h"
#include "platform/cp437.h"
#include "platform/utf8.h"
#include "text/characters.h"
#include "text/text_form.h"

namespace qz {

namespace {

// Scans once from left to right and never looks again at what it has put in, so a `to` that
// contains `from` cannot loop. `from` must not be empty: an empty one matches everywhere and
// leaves `i` where it is.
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
// As long as the CR LF pair it stands for, so swapping one for the other leaves a text's length
// unchanged.
const std::string kMark = {static_cast<char>(kLineBreakMark[0]),
                           static_cast<char>(kLineBreakMark[1])};

}  // namespace

void WriteMessageLine(Editor& ed, const std::string& text) {
  // 80 cells of two bytes each, the character first and its attribute after it.
  std::array<Byte, 160> row;
  const Byte attr = SchemeAttr(ed, kMessageLine);
  // Blanks first, then the text over them: two plain loops, since the
  // replace loop writes this line once for every replacement.
  for (size_t i = 0; i < 80; ++i) {
    row[i * 2] = ' ';
    row[i * 2 + 1] = attr;
  }
  // Text beyond 80 characters is dropped; without this bound the loop below would write past
  // `row`.
  const size_t n = std::min<size_t>(text.size(), 80);
  for (size_t i = 0; i < n; ++i) row[i * 2] = static_cast<Byte>(text[i]);
  ToScreen(ed, row.data(), CellOffset(1, 25), 160);
}

void ShowMessage(Editor& ed, const std::string& text) {
  WriteMessageLine(ed, text);
  // An empty text therefore does two things: it blanks the row and lets the status line be drawn
  // again.
  ed.console.statusLineOn = text.empty();
}

Reply AskReply(Editor& ed, const std::string& question) {
  PopUp prompt(ed, PopUpCursor::kMoved);
  ShowMessage(ed, question + " (Y/N) ");
  // " (Y/N) " is 7 characters, so the cursor stands just after it: a question of 10 characters
  // fills columns 1 to 17 and the cursor goes to 18.
  PlaceCursor(ed, static_cast<int>(question.size()) + 8, 25);
  SetCursorType(ed, ed.config.settings.cursorType);
  KeyCode k;
  do {
    k = GetKey(ed);
  } while (k != 'Y' && k != 'y' && k != 'N' && k != 'n' && k != key::kEsc);
  if (k == key::kEsc) return Reply::kEsc;
  return k == 'Y' || k == 'y' ? Reply::kYes : Reply::kNo;
}

char AskOption(Editor& ed, const std::string& menu) {
  WriteMessageLine(ed, menu);
  KeyCode k;
  char c;
  for (;;) {
    k = GetKey(ed);
    c = 0;
    // Codes from 256 up leave `c` at 0, so the test below refuses them instead of taking their low
    // byte for a letter.
    if (k < 256) c = static_cast<char>(k >= 'a' && k <= 'z' ? k - 32 : k);
    if (k == key::kEsc) c = 0;
    // Every capital in the menu text counts as a choice, whatever its place in a word. With "Save
    // Quit", s and q are taken as S and Q, and a beep answers the rest.
    if (k == key::kEsc || (c >= 'A' && c <= 'Z' && menu.find(c) != std::string::npos)) break;
    Beep(ed);
  }
  ShowMessage(ed, "");
  return c;
}

namespace {

// A paste into a field of UTF-8 (a file name's or a text's): the characters
// code page 437 has go in as a paste's glyphs, the others as their UTF-8,
// so that the name pasted is the name used; a byte that is no UTF-8 is
// left out. False when anything was left out or did not fit.
bool PasteAsUtf8(LineField& line, const std::string& utf8) {
  // An empty paste, made first so that the proposal goes even when nothing of the pasted text can
  // be used.
  bool whole = line.Apply(key::kPaste, "");  // the proposal gives way
  std::string glyphs;
  auto flush = [&] {
    // Apply stands before `whole` in the &&, so that a piece is still tried after an earlier one
    // failed.
    if (!glyphs.empty()) whole = line.Apply(key::kPaste, glyphs) && whole;
    glyphs.clear();
  };
  const auto* bytes = reinterpret_cast<const uint8_t*>(utf8.data());
  for (size_t i = 0; i < utf8.size();) {
    const Utf8Decoded d = DecodeUtf8Prefix(bytes + i, utf8.size() - i);
    if (d.status != Utf8Status::kValid) {
      whole = false;
      i += d.length;
      continue;
    }
    if (auto glyph = UnicodeToCp437(d.code, true)) {
      glyphs += static_cast<char>(*glyph);
    } else {
      // The glyphs gathered so far go in before this character, or the order would change: for
      // "a", a Cyrillic letter and "b", the field gets "a", the letter, then "b".
      flush();
      whole = line.Apply(key::kCharacter, utf8.substr(i, d.length)) && whole;
    }
    i += d.length;
  }
  flush();
  return whole;
}

// Runs the field on row 25 until Enter or Esc. It shows `width` cells from
// `first`, scrolled so that the cursor never passes column 80.
bool RunField(Editor& ed, LineField& line, const std::string& prompt) {
  PopUp field(ed, PopUpCursor::kMoved);
  SetCursorType(ed, ed.config.settings.cursorType);
  // The prompt, the cells shown and one more column for a cursor after the last of them make 80: a
  // prompt of 9 leaves 70 cells in columns 10 to 79.
  const size_t width = prompt.size() < 79 ? 79 - prompt.size() : 1;
  size_t first = 0;
  auto show = [&] {
    const size_t cursor = line.shownCursor();
    if (cursor > first + width)
      first = cursor - width;
    else if (cursor < first)
      first = cursor;
    // `first` is adjusted before this and is at most `cursor`, which keeps the start of substr
    // within the shown text.
    WriteMessageLine(ed, prompt + line.shown().substr(first, width));
    PlaceCursor(ed, static_cast<int>(prompt.size() + cursor - first + 1), kScreenRows);
  };
  show();
  KeyCode k;
  do {
    k = GetKey(ed);
    // A field holds code page 437: a pasted character without a byte is
    // refused as a key is.
    std::string pasted;
    bool refused = false;
    const bool utf8 = line.kind() != FieldText::kGlyphs;
    if (k == key::kPaste && utf8) {
      refused = !PasteAsUtf8(line, ed.platform.takePaste());
    } else if (k == key::kPaste) {
      PastedText p = PasteInForm(ed.platform.takePaste(), TextForm::Dos);
      // Beeps for the characters left out, but what remains is still pasted.
      if (p.leftOut > 0) Beep(ed);
      pasted = std::move(p.bytes);
    } else if (k == key::kCharacter) {
      AppendUtf8(pasted, ed.console.typedCharacter);
    }
    // A paste into a UTF-8 field has already gone in piece by piece and must not be applied twice.
    // Enter and Esc pass through here too, before the loop ends: Esc has to reach the field for it
    // to give the proposal back.
    if (k != key::kPaste || !utf8) refused = !line.Apply(k, pasted);
    if (refused) Beep(ed);
    show();
  } while (k != key::kEnter && k != key::kEsc);
  WriteMessageLine(ed, "");
  return k == key::kEnter;
}

}  // namespace

bool EditLine(Editor& ed, std::string& text, const std::string& prompt, int maxLength,
              bool upperCase, bool noControl) {
  LineField line(Replace(text, kCrLf, kMark), static_cast<size_t>(maxLength), upperCase, noControl);
  const bool entered = RunField(ed, line, prompt);
  // Done after Esc as well, since the proposal the field gives back holds marks too.
  text = Replace(line.text(), kMark, kCrLf);
  return entered;
}

bool EditSearchText(Editor& ed, std::string& text, const std::string& prompt, int maxLength) {
  if (!HoldsCharacters(CurrentWindow(ed)))
    return EditLine(ed, text, prompt, maxLength, false, false);
  // No swap to marks here: a kUtf8 field holds the CR LF pairs themselves.
  LineField line(text, static_cast<size_t>(maxLength), false, false, FieldText::kUtf8);
  const bool entered = RunField(ed, line, prompt);
  text = line.text();
  return entered;
}

bool EditFileName(Editor& ed, std::string& name, const std::string& prompt) {
  LineField line(name, kMaxPathLength, false, true, FieldText::kFileName);
  const bool entered = RunField(ed, line, prompt);
  name = line.text();
  return entered;
}

bool ParseNumber(const std::string& text, uint16_t& value) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // The sign comes before the "$": "+$10" is 16, while "$+10" is refused.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  int base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  }
  // Refuses an empty text, blanks alone, and a sign or "$" with no digit after it.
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
    // Tested after each digit, so `n` stays far below the limit of a long however many digits
    // follow.
    if (n > 65535) return false;
  }
  // "-0" passes as 0 and "-5" is refused. `value` is written only on success, so a caller keeps
  // its old number otherwise.
  if (negative && n != 0) return false;
  value = static_cast<uint16_t>(n);
  return true;
}

bool AskNumber(Editor& ed, uint16_t& value, const std::string& prompt, uint16_t minimum,
               uint16_t maximum) {
  std::string text = std::to_string(value);
  for (;;) {
    // Five characters are enough for both "65535" and "$FFFF".
    const bool entered = EditLine(ed, text, prompt, 5, false, true);
    uint16_t n = 0;
    // Esc is checked like Enter: on the first try it gives back the old value's digits, which pass
    // if they are within the bounds. After a refused entry, that entry is the new proposal, so Esc
    // brings it back and the loop goes on.
    if (ParseNumber(text, n) && n >= minimum && n <= maximum) {
      value = n;
      return entered;
    }
    Beep(ed);
  }
}

bool ChooseYesNo(Editor& ed, bool& flag, const std::string& prompt) {
  // Kept so that it can be set again at the end; each way out of the loop is a break, which leads
  // there.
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
      // The toggling keys change the caller's flag at once, so Esc has to undo them.
      flag = firstValue;
      break;
    } else {
      Beep(ed);
    }
  }
  WriteMessageLine(ed, "");
  SetCursorType(ed, type);
  return k != key::kEsc;
}

bool PressAnyKey(Editor& ed) {
  WriteMessageLine(ed, "Press any key to continue");
  // The key is read before the row is blanked, so the message stays up for the whole wait.
  const bool esc = ReadKeyCode(ed) == key::kEsc;
  WriteMessageLine(ed, "");
  return !esc;
}

}  // namespace qz
