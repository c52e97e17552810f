// The key table: one row for every bound key code, each naming its key and
// the command it runs.
#pragma once

#include <span>

#include "core/types.h"

namespace qz {

struct Editor;

// Every command has this shape: given its key, it tells how it ended.
using Command = Outcome (*)(Editor& ed, KeyCode key);

struct KeyBinding {
  KeyCode code;
  const char* name;
  Command command;
  // The cursor is carried back towards the remembered column after the
  // command (the vertical moves); any other key remembers its column.
  bool keepsGoalColumn = false;
};

// The bound keys in code order. Characters 0 to 255 are not listed: they
// all type themselves.
std::span<const KeyBinding> KeyTable();
// The key's row, or null for a character or an unbound key.
const KeyBinding* BindingFor(KeyCode key);
// The command for a key: typing for a character, the table's row, or the
// unbound-key command.
Command CommandFor(KeyCode key);
// The name of a key code as the key table knows it ("F5", "Alt+D"), or
// empty.
const char* KeyCodeName(KeyCode key);
// The key's row says the goal column is kept; false for characters and
// unbound keys.
bool KeepsGoalColumn(KeyCode key);

}  // namespace qz
