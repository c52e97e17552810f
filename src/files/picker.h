// The file picker: a framed list of the files and directories a pattern
// matches, walked with the cursor keys.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/types.h"

namespace qz {

struct Editor;

struct PickerEntry {
  std::string name;  // the whole name, as the directory holds it
  bool directory;
};

// Where a key moves the selection (from 1) in the list: up and down one,
// PgUp and PgDn a page less one row, Ctrl+PgUp and Ctrl+PgDn to the ends,
// and a character to the next entry whose name shows it first (forward
// only, with no wrap-around; case does not count). Nothing for a key that
// is not one of these.
std::optional<size_t> MoveSelection(KeyCode key, size_t selected,
                                    const std::vector<PickerEntry>& list);

// The full path of the chosen file; nothing after Esc. The current
// directory is the same afterwards.
std::optional<std::string> FilePicker(Editor& ed, const std::string& pattern);

}  // namespace qz
