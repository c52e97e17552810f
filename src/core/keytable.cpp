// The key table: one row for every bound key code, each naming its key and
// the command it runs.
#include "core/keytable.h"

#include <algorithm>
#include <array>

#include "core/dispatch.h"
#include "files/file_commands.h"

namespace qz {

namespace {

// Typing, for every character 0 to 255.
constexpr Command kTypeCharacter = UnboundKey;

// In code order, so a lookup can search it. F1 and Alt+I are taken by the
// key source and never reach this table.
constexpr KeyBinding kBindings[] = {
    {key::kBackspace, "Backspace", UnboundKey},
    {key::kTab, "Tab", UnboundKey},
    {key::kCtrlEnter, "Ctrl+Enter", UnboundKey},
    {key::kEnter, "Enter", UnboundKey},
    {key::kShiftTab, "Shift+Tab", UnboundKey},
    {key::kAltW, "Alt+W", UnboundKey},
    {key::kAltE, "Alt+E", UnboundKey},
    {key::kAltR, "Alt+R", UnboundKey},
    {key::kAltT, "Alt+T", UnboundKey},
    {key::kAltP, "Alt+P", UnboundKey},
    {key::kAltA, "Alt+A", UnboundKey},
    {key::kAltS, "Alt+S", UnboundKey},
    {key::kAltD, "Alt+D", UnboundKey},
    {key::kAltF, "Alt+F", UnboundKey},
    {key::kAltG, "Alt+G", UnboundKey},
    {key::kAltJ, "Alt+J", UnboundKey},
    {key::kAltL, "Alt+L", UnboundKey},
    {key::kAltZ, "Alt+Z", AboutLine},
    {key::kAltX, "Alt+X", ExitEditor},
    {key::kAltC, "Alt+C", UnboundKey},
    {key::kAltN, "Alt+N", NewTextCommand},
    {key::kAltM, "Alt+M", UnboundKey},
    {key::kF2, "F2", SaveCommand},
    {key::kF3, "F3", LoadCommand},
    {key::kF4, "F4", UnboundKey},
    {key::kF5, "F5", UnboundKey},
    {key::kF6, "F6", UnboundKey},
    {key::kF7, "F7", UnboundKey},
    {key::kF8, "F8", UnboundKey},
    {key::kF9, "F9", UnboundKey},
    {key::kF10, "F10", UnboundKey},
    {key::kHome, "Home", UnboundKey},
    {key::kUp, "Up", UnboundKey},
    {key::kPgUp, "PgUp", UnboundKey},
    {key::kLeft, "Left", UnboundKey},
    {key::kRight, "Right", UnboundKey},
    {key::kEnd, "End", UnboundKey},
    {key::kDown, "Down", UnboundKey},
    {key::kPgDn, "PgDn", UnboundKey},
    {key::kIns, "Ins", UnboundKey},
    {key::kDel, "Del", UnboundKey},
    {key::kShiftF1, "Shift+F1", UnboundKey},
    {key::kShiftF2, "Shift+F2", SaveAsCommand},
    {key::kShiftF3, "Shift+F3", InsertFileCommand},
    {key::kShiftF4, "Shift+F4", UnboundKey},
    {key::kShiftF5, "Shift+F5", UnboundKey},
    {key::kShiftF6, "Shift+F6", UnboundKey},
    {key::kShiftF7, "Shift+F7", UnboundKey},
    {key::kShiftF8, "Shift+F8", UnboundKey},
    {key::kShiftF9, "Shift+F9", UnboundKey},
    {key::kCtrlLeft, "Ctrl+Left", UnboundKey},
    {key::kCtrlRight, "Ctrl+Right", UnboundKey},
    {key::kCtrlEnd, "Ctrl+End", UnboundKey},
    {key::kCtrlPgDn, "Ctrl+PgDn", UnboundKey},
    {key::kCtrlHome, "Ctrl+Home", UnboundKey},
    {key::kAlt1, "Alt+1", UnboundKey},
    {key::kAlt1 + 1, "Alt+2", UnboundKey},
    {key::kAlt1 + 2, "Alt+3", UnboundKey},
    {key::kAlt1 + 3, "Alt+4", UnboundKey},
    {key::kAlt1 + 4, "Alt+5", UnboundKey},
    {key::kAlt1 + 5, "Alt+6", UnboundKey},
    {key::kAlt1 + 6, "Alt+7", UnboundKey},
    {key::kAlt1 + 7, "Alt+8", UnboundKey},
    {key::kAlt1 + 8, "Alt+9", UnboundKey},
    {key::kAlt1 + 9, "Alt+0", UnboundKey},
    {key::kCtrlPgUp, "Ctrl+PgUp", UnboundKey},
};

}  // namespace

std::span<const KeyBinding> KeyTable() {
  return kBindings;
}

Command CommandFor(KeyCode key) {
  if (key < 256) return kTypeCharacter;
  auto it = std::lower_bound(std::begin(kBindings), std::end(kBindings), key,
                             [](const KeyBinding& b, KeyCode k) { return b.code < k; });
  if (it != std::end(kBindings) && it->code == key) return it->command;
  return UnboundKey;
}

const char* KeyCodeName(KeyCode key) {
  for (const auto& b : kBindings)
    if (b.code == key) return b.name;
  return "";
}

}  // namespace qz
