// The rows are written in code order, which the build checks; a lookup is a
// binary search.
#include "core/keytable.h"

#include <algorithm>
#include <array>

#include "core/dispatch.h"
#include "edit/blocks.h"
#include "edit/brackets.h"
#include "edit/lines.h"
#include "edit/paste.h"
#include "edit/search.h"
#include "edit/typing.h"
#include "edit/undo.h"
#include "edit/wrap.h"
#include "files/file_commands.h"
#include "files/setup.h"
#include "macros/macros.h"
#include "print/print.h"
#include "screens/shell.h"
#include "text/movement.h"
#include "text/windows.h"

namespace qz {

namespace {

// Typing, for every character 0 to 255.
constexpr Command kTypeCharacter = TypeCharacter;

// Up, Down, PgUp and PgDn: the moves that carry the cursor to the goal
// column.
constexpr bool kKeepsGoalColumn = true;

// In code order, so a lookup can search it. F1 and Alt+I are taken by the
// key source and never reach this table.
constexpr KeyBinding kBindings[] = {
    {key::kBackspace, "Backspace", BackspaceKey},
    {key::kTab, "Tab", TabKey},
    {key::kCtrlEnter, "Ctrl+Enter", EnterKey},
    {key::kEnter, "Enter", EnterKey},
    {key::kAltBackspace, "Alt+Backspace", UndoCommand},
    {key::kShiftTab, "Shift+Tab", BackTabKey},
    {key::kAltW, "Alt+W", DeleteWord},
    {key::kAltE, "Alt+E", EjectPage},
    {key::kAltR, "Alt+R", RepeatFindCommand},
    {key::kAltT, "Alt+T", SwapCase},
    {key::kAltP, "Alt+P", PrintFile},
    {key::kAltA, "Alt+A", WindowA},
    {key::kAltS, "Alt+S", SavePositionCommand},
    {key::kAltD, "Alt+D", DefineMacro},
    {key::kAltF, "Alt+F", FormatParagraph},
    {key::kAltG, "Alt+G", GoToPositionCommand},
    {key::kAltJ, "Alt+J", AlignLine},
    {key::kAltL, "Alt+L", DeleteLine},
    {key::kAltZ, "Alt+Z", AboutLine},
    {key::kAltX, "Alt+X", ExitEditor},
    {key::kAltC, "Alt+C", AlignLine},
    {key::kAltN, "Alt+N", NewTextCommand},
    {key::kAltM, "Alt+M", MatchBracketCommand},
    {key::kF2, "F2", SaveCommand},
    {key::kF3, "F3", LoadCommand},
    {key::kF4, "F4", FindCommand},
    {key::kF5, "F5", SetMarkCommand},
    {key::kF6, "F6", CutCommand},
    {key::kF7, "F7", CopyCommand},
    {key::kF8, "F8", PasteCommand},
    {key::kF9, "F9", NextWindow},
    {key::kF10, "F10", DosShell},
    {key::kHome, "Home", CursorHome},
    {key::kUp, "Up", CursorUp, kKeepsGoalColumn},
    {key::kPgUp, "PgUp", PageUp, kKeepsGoalColumn},
    {key::kLeft, "Left", CursorLeft},
    {key::kRight, "Right", CursorRight},
    {key::kEnd, "End", CursorEnd},
    {key::kDown, "Down", CursorDown, kKeepsGoalColumn},
    {key::kPgDn, "PgDn", PageDown, kKeepsGoalColumn},
    {key::kIns, "Ins", InsKey},
    {key::kDel, "Del", DelKey},
    {key::kShiftF1, "Shift+F1", SetupMenu},
    {key::kShiftF2, "Shift+F2", SaveAsCommand},
    {key::kShiftF3, "Shift+F3", InsertFileCommand},
    {key::kShiftF4, "Shift+F4", ReplaceCommand},
    {key::kShiftF5, "Shift+F5", EraseMarkCommand},
    {key::kShiftF6, "Shift+F6", DeleteBlockCommand},
    {key::kShiftF7, "Shift+F7", CompareBlockCommand},
    {key::kShiftF8, "Shift+F8", PrintBlock},
    {key::kShiftF9, "Shift+F9", PreviousWindow},
    {key::kCtrlLeft, "Ctrl+Left", CursorWordLeft},
    {key::kCtrlRight, "Ctrl+Right", CursorWordRight},
    {key::kCtrlEnd, "Ctrl+End", ScreenBottom},
    {key::kCtrlPgDn, "Ctrl+PgDn", TextEnd},
    {key::kCtrlHome, "Ctrl+Home", ScreenTop},
    {key::kAlt1, "Alt+1", PlayMacro},
    {key::kAlt1 + 1, "Alt+2", PlayMacro},
    {key::kAlt1 + 2, "Alt+3", PlayMacro},
    {key::kAlt1 + 3, "Alt+4", PlayMacro},
    {key::kAlt1 + 4, "Alt+5", PlayMacro},
    {key::kAlt1 + 5, "Alt+6", PlayMacro},
    {key::kAlt1 + 6, "Alt+7", PlayMacro},
    {key::kAlt1 + 7, "Alt+8", PlayMacro},
    {key::kAlt1 + 8, "Alt+9", PlayMacro},
    {key::kAlt1 + 9, "Alt+0", PlayMacro},
    {key::kCtrlPgUp, "Ctrl+PgUp", TextStart},
    {key::kShiftAltBackspace, "Shift+Alt+Backspace", RedoCommand},
    {key::kCtrlAltY, "Ctrl+Alt+Y", RedoCommand},
    {key::kCharacter, "Character", TypeTypedCharacter},
    {key::kPaste, "Paste", PasteText},
};

// Each code once, in rising order, and none of them a character's: the
// binary search of BindingFor needs no more.
constexpr bool InCodeOrder(std::span<const KeyBinding> rows) {
  // Starting at the highest character code puts the first row under the same test as the rest: its
  // code has to be 256 or more.
  KeyCode last = 255;
  for (const KeyBinding& row : rows) {
    // Equal codes are refused along with falling ones, so a key bound twice fails too. A row for
    // kF2 (kF1 + 1) placed after the one for kF3 (kF1 + 2) fails here.
    if (row.code <= last) return false;
    last = row.code;
  }
  return true;
}
// Evaluated while compiling, so a misplaced row stops the build. At run time it would only show as
// keys that the search fails to find.
static_assert(InCodeOrder(kBindings), "a row of the key table is out of code order");

}  // namespace

// The row returned belongs to the constant table, so the pointer stays valid for the whole run and
// the caller frees nothing.
const KeyBinding* BindingFor(KeyCode key) {
  // No row has a code below 256, so the search could only fail; typed characters are spared it.
  if (key < 256) return nullptr;
  // Finds the first row whose code is not below the key, which need not be the key's own row. For
  // kF1, which has no row, it stops at F2, the next code up.
  auto it = std::lower_bound(std::begin(kBindings), std::end(kBindings), key,
                             [](const KeyBinding& b, KeyCode k) { return b.code < k; });
  // The end is tested before the row is read, because a code above the last row's leaves nothing
  // to look at. The comparison then turns away a neighbour, such as F2 found for kF1.
  if (it != std::end(kBindings) && it->code == key) return it;
  return nullptr;
}

// The span takes its length from the array, so a new row needs no count changed elsewhere.
std::span<const KeyBinding> KeyTable() {
  return kBindings;
}

// The result is never null, so DispatchKey calls it without a test.
Command CommandFor(KeyCode key) {
  // Characters have to be caught before the lookup: BindingFor answers null for them as well, and
  // they would end up at UnboundKey with its beep instead of being typed.
  if (key < 256) return kTypeCharacter;
  const KeyBinding* b = BindingFor(key);
  return b != nullptr ? b->command : UnboundKey;
}

bool KeepsGoalColumn(KeyCode key) {
  const KeyBinding* b = BindingFor(key);
  // A missing row counts as false, and so does a row that leaves the flag out, since KeyBinding
  // defaults it to false.
  return b != nullptr && b->keepsGoalColumn;
}

const char* KeyCodeName(KeyCode key) {
  const KeyBinding* b = BindingFor(key);
  // The empty string stands in for null, so the result can be used as text without a check.
  return b != nullptr ? b->name : "";
}

}  // namespace qz
